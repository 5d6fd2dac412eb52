#pragma once

#include <QVariant>

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;
class QTimer;

// "销售退货操作": the phone of the current sale line comes back into stock;
// the price is paid back, the member's points are taken back and the gifts
// of the whole slip go back to stock.
class Txiaoshoutuihuo : public ui::Form {
    Q_OBJECT
  public:
    explicit Txiaoshoutuihuo(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit9;
    QLineEdit* Edit7;
    QLineEdit* Edit20;
    QLineEdit* Edit21;
    QLineEdit* Edit22;
    QLineEdit* Edit6;   // 进价
    QLineEdit* Edit8;   // 底价
    QLineEdit* Edit10;  // 出库单号
    QLineEdit* Edit18;
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;
    QTimer* Timerguanbi;

    void BitBtn1Click();

  protected:
    void FormShow() override;

  private:
    void writeReturn();
    void giveGiftsBack(const QString& slip);

    QVariant m_line;    // 编号 of the sale line
    QString m_account;  // its 收款账户
};
