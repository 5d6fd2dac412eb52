#pragma once

#include <QVariant>

#include "aftersales/returnexchange.h"

// "销售退货操作": the phone of the current sale line comes back into stock;
// the price is paid back, the member's points are taken back and the gifts
// of the whole slip go back to stock.
class Txiaoshoutuihuo : public ReturnDialog {
    Q_OBJECT
  public:
    explicit Txiaoshoutuihuo(QWidget* parent = nullptr);

    QLineEdit* Edit7;
    QLineEdit* Edit20;
    QLineEdit* Edit21;
    QLineEdit* Edit22;
    QLineEdit* Edit10;  // 出库单号

    void BitBtn1Click() override;

  protected:
    void FormShow() override;

  private:
    void writeReturn();
    void giveGiftsBack(const QString& slip);

    QVariant m_line;    // 编号 of the sale line
    QString m_account;  // its 收款账户
};
