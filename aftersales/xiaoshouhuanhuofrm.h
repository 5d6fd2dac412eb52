#pragma once

#include <QVariant>

#include "aftersales/returnexchange.h"

class QGroupBox;
class QToolButton;

namespace ui {
class DataGrid;
}

// "销售换货操作": the customer swaps the phone of the current sale line for
// a phone from stock. The returned phone takes the new phone's stock row,
// the sale line names the new phone, the member's points move from the old
// price to the new one and the difference goes into the cash book.
class Txiaoshouhuanhuo : public ReturnDialog {
    Q_OBJECT
  public:
    explicit Txiaoshouhuanhuo(QWidget* parent = nullptr);

    // The old phone's sale price and its buyer.
    QLineEdit* Edit7;
    QLineEdit* Edit20;
    QLineEdit* Edit21;
    QLineEdit* Edit22;
    // The new phone.
    QLineEdit* Edit10;
    QLineEdit* Edit11;
    QLineEdit* Edit12;
    QLineEdit* Edit13;
    QLineEdit* Edit14;
    QLineEdit* Edit16;
    QLineEdit* Edit15;  // 新进价
    QLineEdit* Edit17;  // 新底价
    // The stock search and its pick list.
    QLineEdit* Edit19;
    QPushButton* BitBtn2;
    QGroupBox* GroupBox3;
    QToolButton* SpeedButton1;
    ui::DataGrid* DBGridEh1;

    void BitBtn2Click();
    void TakeChosenPhone();
    // A scanner's read, wherever the focus was: the serial of the new phone.
    void ScanNewPhone(const QString& read);
    void BitBtn1Click() override;

  protected:
    void FormShow() override;

  private:
    QWidget* buildNewPhoneGroup();
    QWidget* buildPickList();
    bool exchangeAllowed();
    void writeExchange();
    void rewriteStockRow();
    void rewriteSaleLine();
    void movePoints(const QString& operatorName);

    QVariant m_line;    // 编号 of the sale line
    QString m_account;  // its 收款账户
};
