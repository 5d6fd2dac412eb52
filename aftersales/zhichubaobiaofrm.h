#pragma once

#include "platform/ui/filterboxes.h"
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
class RadioGroup;
}  // namespace ui

// The report of the daily income and expense entries (DM1.ADOQuery8):
// filters, totals, export, print, and the administrator's delete, which
// books the entry's reversal into the cash book.
class Tzhichubaobiao : public ui::Form {
    Q_OBJECT
  public:
    explicit Tzhichubaobiao(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCheckBox* CheckBox1;
    QComboBox* ComboBox2;  // the person
    QComboBox* ComboBox1;  // the note
    ui::RadioGroup* RadioGroup1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn6;
    QPushButton* BitBtn5;
    QPushButton* BitBtn4;
    QPushButton* BitBtn2;
    ui::DataGrid* DBGridEh2;
    QMenu* PopupMenu1;
    QAction* N1;
    QLineEdit* Edit9;  // the printed title
    QLineEdit* Edit1;  // the printed range
    QLineEdit* Edit2;
    QLineEdit* Edit4;  // "预览"
    QTimer* Timerguanbi;

    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtn6Click();
    void BitBtn5Click();
    void BitBtn4Click();

  protected:
    void FormShow() override;

  private:
    ui::DateRange dates() const;
    void setUpGrid();
    void connectHandlers();
    void fillLists();
    bool deleteCurrentEntry();
};
