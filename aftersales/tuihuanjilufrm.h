#pragma once

#include "platform/ui/filterboxes.h"
#include "platform/ui/form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class DataGrid;
}

// The history of the phone returns and exchanges (DM1.ADOQuery41): the rows
// of `退换记录` of one kind, the one in `Edit2`, which the main window sets
// with the caption. The caption decides the columns shown and the columns to
// search. It only reads.
class Ttuihuanjilu : public ui::Form {
    Q_OBJECT
  public:
    explicit Ttuihuanjilu(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCheckBox* CheckBox1;
    QComboBox* ComboBox1;
    QLineEdit* Edit1;
    QCheckBox* CheckBox2;
    QPushButton* BitBtn2;
    QPushButton* BitBtn6;
    QPushButton* BitBtn3;
    QLineEdit* Edit2;  // the kind: 类别 of the rows listed
    ui::DataGrid* DBGridEh1;
    QTimer* Timerguanbi;

    void BitBtn2Click();
    void BitBtn6Click();

  protected:
    void FormShow() override;

  private:
    QLayout* buildFilters();
    void showColumnsOfKind();
    void setUpFooter();

    ui::FieldList m_searchColumns;
};
