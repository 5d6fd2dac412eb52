#pragma once

#include "platform/ui/form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

// The repair registration: a phone brought in for repair, found by its
// serial among the sale lines or typed in, saved as one row of 返修记录 in
// repair, then the repair slip on request.
class Tsongxiu : public ui::Form {
    Q_OBJECT
  public:
    explicit Tsongxiu(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QDateEdit* DateTimePicker1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox4;
    QComboBox* ComboBox5;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QComboBox* ComboBox3;
    QLineEdit* Edit7;
    QLineEdit* Edit4;
    QPushButton* BitBtn1;
    QToolButton* SpeedButton1;

    // Hidden fields: the operator, the number of the last registration, and
    // the slip's title and footer.
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit9;
    QLineEdit* Edit10;

    void Edit1Exit();
    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    void buildControls();
    void connectHandlers();

    void emptyPhoneFields();
    bool serialInRepair(bool* inRepair);
    void fillFromSaleLine();
    void writeRepair();
    void PrintRepairSlip();
    void resetForNextPhone();
};
