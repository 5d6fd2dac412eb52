#pragma once

#include "aftersales/returnexchange.h"
#include "common/stockfilter.h"

class QCheckBox;
class QComboBox;
class QDateEdit;

// The phones in stock (DM1.ADOQuery39) that can go back to their supplier:
// "采购退货" or "采购换货" of the current phone, as the main window set the
// mode.
class Tcaituihuan : public ReturnList {
    Q_OBJECT
  public:
    explicit Tcaituihuan(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCheckBox* CheckBox1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QCheckBox* CheckBox2;
    QPushButton* BitBtn8;
    QLineEdit* Edit3;  // the operator

    StockFilter PhoneFilter() const;

    void BitBtn1Click() override;
    void Edit4Change() override;
    void ComboBox3Select();

  protected:
    void FormShow() override;

  private:
    QLayout* buildFilters();
    void setUpGrid();
};
