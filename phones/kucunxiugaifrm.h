#pragma once

#include "platform/ui/form.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class DropDownBox;
}

// The record edit of one phone in stock (the current row of the phone list,
// DM1.ADOQuery26): its `库存资料` row and every `入库明细` line of its serial.
class Tkucunxiugai : public ui::Form {
    Q_OBJECT
  public:
    explicit Tkucunxiugai(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    ui::DropDownBox* ComboBox1;
    QLineEdit* Edit2;
    QLineEdit* Edit4;
    QLineEdit* Edit3;
    QLineEdit* Edit5;
    ui::DropDownBox* ComboBox2;
    ui::DropDownBox* ComboBox3;
    ui::DropDownBox* ComboBox4;
    QDateEdit* DateTimePicker1;
    ui::DropDownBox* ComboBox5;
    ui::DropDownBox* ComboBox6;
    ui::DropDownBox* ComboBox7;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTimer* Timerguanbi;

    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    void fillFromPhone();
    bool writePhone();
};
