#pragma once

#include "platform/ui/form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
}

// The history of phones by a part of their serial: their stock-in lines
// (DM1.ADOQuery46) and their sale lines (ADOQuery47). It only reads.
class Tlishiziliao : public ui::Form {
    Q_OBJECT
  public:
    explicit Tlishiziliao(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    ui::DataGrid* DBGridEh1;
    ui::DataGrid* DBGridEh2;
    QCheckBox* CheckBox5;
    QPushButton* BitBtn2;

    void Edit1Change();

  protected:
    void FormShow() override;

  private:
    void setUpGrids();
};
