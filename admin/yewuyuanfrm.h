/*
 * Declares the salespeople window: a grid inside GroupBox3, the add and delete buttons, and the
 * timer passed to the success tip, all created by the constructor.
 */
#pragma once

#include "platform/ui/form.h"

class QGroupBox;
class QPushButton;
class QTimer;

namespace ui {
class DataGrid;
}

// "业务员档案管理": the salespeople; add and delete one.
class Tyewuyuan : public ui::Form {
    Q_OBJECT
  public:
    explicit Tyewuyuan(QWidget* parent = nullptr);

    QGroupBox* GroupBox3 = nullptr;
    ui::DataGrid* DBGridEh1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QTimer* Timerguanbi = nullptr;

  protected:
    void FormShow() override;

  private:
    void BitBtn1Click();
    void BitBtn2Click();
};
