#pragma once

#include "admin/rightboxes.h"
#include "platform/ui/form.h"

class QAction;
class QComboBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QTimer;

namespace ui {
class DataGrid;
}

// "操作人员及权限管理": the operators other than the administrator and the
// rights of the selected one; add, modify and delete.
class Tcaozuorenyuan : public ui::Form {
    Q_OBJECT
  public:
    explicit Tcaozuorenyuan(QWidget* parent = nullptr);

    QGroupBox* GroupBox4 = nullptr;
    ui::DataGrid* DBGridEh1 = nullptr;
    QComboBox* ComboBox1 = nullptr;  // the name whose rights are shown
    QGroupBox* GroupBox3 = nullptr;
    RightBoxes RzCheckBoxes;  // RzCheckBox1 .. RzCheckBox38, read-only
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QTimer* Timerguanbi = nullptr;

  protected:
    void FormShow() override;

  private:
    void makeButtons();
    void makePopupMenu();
    void ShowSelectedRights();
    void BitBtn3Click();
    void BitBtn1Click();
    void BitBtn4Click();
    void DeleteSelectedOperator();
};
