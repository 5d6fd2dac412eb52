#pragma once

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QTimer;

// "采购换货操作": the supplier swaps the current phone of the purchase list
// for another one, which takes over its stock row; the log keeps both.
class Tcaigouhuanhuo : public ui::Form {
    Q_OBJECT
  public:
    explicit Tcaigouhuanhuo(QWidget* parent = nullptr);

    // The old phone.
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit7;
    QLineEdit* Edit9;
    QLineEdit* Edit6;  // 进价
    QLineEdit* Edit8;  // 底价
    // The new phone.
    QLineEdit* Edit10;
    QLineEdit* Edit11;
    QLineEdit* Edit12;
    QLineEdit* Edit13;
    QLineEdit* Edit14;
    QLineEdit* Edit15;
    QLineEdit* Edit17;
    QLineEdit* Edit16;
    QLineEdit* Edit18;
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;
    QTimer* Timerguanbi;

    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    QWidget* buildNewPhoneGroup();
    bool exchangeAllowed();
    void writeExchange();
};
