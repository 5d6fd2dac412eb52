/*
 * Declares the store-room dialog: a grid of store rooms beside a column of add, delete and exit
 * buttons, with the list reopened each time the dialog is shown.
 */
#pragma once

#include "platform/ui/form.h"

class QGroupBox;
class QPushButton;
class QTimer;

namespace ui {
class DataGrid;
}

// "库房名称设置": the store rooms; add and delete one.
class Tkuming : public ui::Form {
    Q_OBJECT
  public:
    explicit Tkuming(QWidget* parent = nullptr);

    QGroupBox* GroupBox3 = nullptr;
    ui::DataGrid* DBGridEh1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QTimer* Timerguanbi = nullptr;

  protected:
    void FormShow() override;

  private:
    void BitBtn4Click();
    void BitBtn3Click();
};
