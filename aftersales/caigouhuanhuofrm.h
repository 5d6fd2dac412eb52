#pragma once

#include "aftersales/returnexchange.h"

// "采购换货操作": the supplier swaps the current phone of the purchase list
// for another one, which takes over its stock row; the log keeps both.
class Tcaigouhuanhuo : public ReturnDialog {
    Q_OBJECT
  public:
    explicit Tcaigouhuanhuo(QWidget* parent = nullptr);

    // The old phone's sale price.
    QLineEdit* Edit7;
    // The new phone.
    QLineEdit* Edit10;
    QLineEdit* Edit11;
    QLineEdit* Edit12;
    QLineEdit* Edit13;
    QLineEdit* Edit14;
    QLineEdit* Edit15;
    QLineEdit* Edit17;
    QLineEdit* Edit16;

    void BitBtn1Click() override;
    // A scanner's read, wherever the focus was: the serial of the new phone.
    void ScanNewSerial(const QString& read);

  protected:
    void FormShow() override;

  private:
    QWidget* buildNewPhoneGroup();
    bool exchangeAllowed();
    void writeExchange();
};
