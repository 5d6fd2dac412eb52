#pragma once

#include "common/stockfilter.h"
#include "platform/ui/form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace ui {
class DataGrid;
}

// The stock-in detail query: every stock-in line of a phone (DM1.ADOQuery44),
// with the filters of the stock query, a quick search, the summary by model,
// the print, the export and the reprint of a stock-in slip. It only reads.
class Trukumingxi : public ui::Form {
    Q_OBJECT
  public:
    explicit Trukumingxi(QWidget* parent = nullptr);

    QLineEdit* Edit13;
    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QComboBox* ComboBox1;
    QCheckBox* CheckBox1;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    QCheckBox* CheckBox2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn9;
    QPushButton* BitBtn6;
    QCheckBox* CheckBox5;
    QLineEdit* Edit9;
    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N1;
    QLineEdit* Edit1;  // the operator
    QTimer* Timerguanbi;

    // The list's filter boxes, for FilterStockRows.
    StockFilter LineFilter() const;

    void Edit13Change();
    void BitBtn1Click();
    void BitBtn2Click();
    void ComboBox3Select();
    void BitBtn4Click();
    void BitBtn9Click();
    void N1Click();

  protected:
    void FormShow() override;

  private:
    QLayout* buildFilters();
    void setUpGrid();
    void connectHandlers();
};
