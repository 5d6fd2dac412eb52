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
class QToolButton;

namespace ui {
class DataGrid;
}

// The SIM stock-in query: the stock-in records of the SIM cards
// (DM1.ADOQuery14) by operator, store room and dates, their export, and the
// undo of one record or of all of them, each taking its card out of the SIM
// stock again.
class Thaokarukuchaxun : public ui::Form {
    Q_OBJECT
  public:
    explicit Thaokarukuchaxun(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCheckBox* CheckBox2;
    QComboBox* ComboBox1;  // "全部运营商" and the operators
    QComboBox* ComboBox2;  // "全部库房" and the store rooms
    QPushButton* BitBtn4;
    QPushButton* BitBtn3;
    QPushButton* BitBtn5;
    QToolButton* RzMenuButton1;
    QMenu* PopupMenu2;
    QAction* N2;  // "删除单条号卡入库记录"
    QAction* N3;  // "删除全部号卡入库记录"
    QPushButton* BitBtn1;
    QCheckBox* CheckBox5;
    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N1;       // "删除本条号卡入库记录"
    QLineEdit* Edit1;  // the operator
    QTimer* Timerguanbi;

    ui::DateRange Dates() const;

    void BitBtn4Click();
    void BitBtn3Click();
    void BitBtn5Click();
    void N2Click();
    void N3Click();

  protected:
    void FormShow() override;

  private:
    void buildLayout();
    void setUpGrid();
    void connectHandlers();
};
