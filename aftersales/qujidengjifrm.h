#pragma once

#include "platform/ui/form.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ui {
class RadioGroup;
}

// The pick-up of a repaired phone: the repair's row, which the pick-up list
// fills in before showing it, gets its pick-up data and the fee goes into the
// cash book, in one save.
class Tqujidengji : public ui::Form {
    Q_OBJECT
  public:
    explicit Tqujidengji(QWidget* parent = nullptr);

    // "基本信息": the repair as registered; the customer, the telephone and
    // the fee may be corrected.
    QLineEdit* Edit10;
    QLineEdit* Edit7;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit12;
    QLineEdit* Edit13;
    QLineEdit* Edit4;
    QLineEdit* Edit6;
    QLineEdit* Edit9;
    QLineEdit* Edit14;

    QLineEdit* Edit11;
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit8;
    ui::RadioGroup* RadioGroup1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QLineEdit* Edit5;  // the operator
    QTimer* Timerguanbi;

    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    void buildControls();
    void connectHandlers();
    bool writePickUp();
};
