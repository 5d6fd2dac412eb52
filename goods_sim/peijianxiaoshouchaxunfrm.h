#pragma once

#include "common/salesfilters.h"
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

// The goods sales query: the goods sale lines (DM1.ADOQuery3) by category, one
// field and the dates, with their gross profit; the administrator's export
// and the return of one line.
class Tpeijianxiaoshouchaxun : public ui::Form {
    Q_OBJECT
  public:
    explicit Tpeijianxiaoshouchaxun(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker3;
    QDateEdit* DateTimePicker4;
    QCheckBox* CheckBox7;
    QComboBox* ComboBox7;
    QComboBox* ComboBox5;
    QCheckBox* CheckBox3;
    ui::RadioGroup* RadioGroup1;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn3;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;
    QLineEdit* Edit1;
    QCheckBox* CheckBox5;
    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N1;
    QTimer* Timerguanbi;

    GoodsSalesFilter GoodsFilter() const;

    void BitBtn4Click();
    void BitBtn5Click();
    void ComboBox7Select();
    void BitBtn3Click();
    void BitBtn2Click();

  protected:
    void FormShow() override;

  private:
    QLayout* buildFilters();
    void FormCreate();
    void connectHandlers();
};
