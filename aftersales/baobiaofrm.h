#pragma once

#include "platform/ui/filterboxes.h"
#include "platform/ui/form.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class RadioGroup;
}  // namespace ui

// The cashier report over the cash book 收支记录: totals by operator and
// account (DM1.ADOQuery9), the rows (ADOQuery10) and the grand total
// (ADOQuery11), for a date range and an account.
class Tbaobiao : public ui::Form {
    Q_OBJECT
  public:
    explicit Tbaobiao(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCheckBox* CheckBox1;
    ui::RadioGroup* RadioGroup1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn2;
    ui::DataGrid* DBGridEh1;
    ui::DataGrid* DBGridEh2;
    QLineEdit* Edit9;   // the printed title
    QLineEdit* Edit1;   // the printed account
    QLineEdit* Edit11;  // the printed range
    QLineEdit* Edit12;

    void BitBtn1Click();
    void BitBtn3Click();

  protected:
    void FormShow() override;

  private:
    ui::DateRange dates() const;
    void setUpGrids();
};
