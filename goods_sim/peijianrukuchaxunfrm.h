#pragma once

#include "platform/ui/form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace ui {
class DataGrid;
}

// The goods stock-in query: the goods stock-in records (DM1.ADOQuery13) by
// category, store room, item and dates; the administrator's export and the
// undo of one or of every stock-in, each taking its quantity out of the goods
// stock again.
class Tpeijianrukuchaxun : public ui::Form {
    Q_OBJECT
  public:
    explicit Tpeijianrukuchaxun(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QDateEdit* DateTimePicker2;
    QCheckBox* CheckBox1;
    QComboBox* ComboBox3;
    QComboBox* ComboBox2;
    QComboBox* ComboBox1;
    QPushButton* BitBtn4;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;
    QToolButton* RzMenuButton1;
    QMenu* PopupMenu2;
    QAction* N2;
    QAction* N3;
    QPushButton* BitBtn1;
    QCheckBox* CheckBox5;
    ui::DataGrid* DBGridEh1;
    QMenu* PopupMenu1;
    QAction* N1;
    QTimer* Timerguanbi;

    void BitBtn4Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void N2Click();
    void N3Click();

  protected:
    void FormShow() override;

  private:
    QLayout* buildFilters();
    void buildMenus();
    void FormCreate();
    void connectHandlers();
    bool mayUndo();
    bool hasCurrentRecord();
};
