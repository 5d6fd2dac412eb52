#pragma once

#include "aftersales/returnexchange.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

namespace db {
class Query;
}

// The phones sold (the lines of 出库明细, DM1.ADOQuery40) that can come back:
// "销售退货" or "销售换货" of the current line, as the main window set the
// mode.
class Txiaoshoutuihuan : public ReturnList {
    Q_OBJECT
  public:
    explicit Txiaoshoutuihuan(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCheckBox* CheckBox3;
    QComboBox* ComboBox1;  // 出库原因
    QComboBox* ComboBox2;  // 业务员
    QComboBox* ComboBox3;  // 供应商
    QComboBox* ComboBox4;  // 顾客名称
    QPushButton* BitBtn2;
    QLineEdit* Edit2;  // the operator
    // The window's own query for the lists of reasons and salespeople.
    db::Query* ADOQuery2;

    void BitBtn1Click() override;
    void Edit4Change() override;

  protected:
    void FormShow() override;
    void FormClose() override;

  private:
    QLayout* buildFilters();
    void setUpGrid();
    void fillLists();

    db::Query* m_suppliers;
    db::Query* m_customers;
};
