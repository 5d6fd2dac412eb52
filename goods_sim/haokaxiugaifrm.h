#pragma once

#include "platform/ui/form.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

// The record of one SIM card in stock: its `号卡管理` row and, with it, every
// `号卡入库记录` row of its number. Changing the store room moves the card.
// The opener puts the card's `号码` into `Edit1` and shows the window modally.
class Thaokaxiugai : public ui::Form {
    Q_OBJECT
  public:
    explicit Thaokaxiugai(QWidget* parent = nullptr);

    QLineEdit* Edit1;      // "号码"
    QLineEdit* Edit2;      // "卡号"
    QComboBox* ComboBox1;  // "运营商"
    QLineEdit* Edit3;      // "进价"
    QLineEdit* Edit4;      // "售价"
    QLineEdit* Edit5;      // "佣金"
    QLineEdit* Edit7;      // "设定提成"
    QComboBox* ComboBox2;  // "当前库房"
    QComboBox* ComboBox3;  // "备注"
    QPushButton* BitBtn2;  // "保存修改"
    QPushButton* BitBtn1;  // "退出"
    QTimer* Timerguanbi;

    void BitBtn2Click();

  protected:
    void FormShow() override;

  private:
    void buildLayout();
    void fillFromCard();
    void refillLists();
    bool checksPass();
    void writeCard();
};
