#pragma once

#include "goods_sim/countersale.h"

class QLineEdit;
class QPushButton;

namespace db {
class Query;
}

// The SIM counter sale: SIM cards leave stock by phone number, to a customer
// or a member; one save writes the cash book, one sale row per card at its
// purchase price of the moment, takes the cards out of stock and raises the
// member's points, then sends the purchase SMS and offers a receipt.
class Thaokaxiaoshou : public CounterSale {
    Q_OBJECT
  public:
    explicit Thaokaxiaoshou(QWidget* parent = nullptr);

    QLineEdit* Edit11;  // the member's card
    QPushButton* BitBtn7;
    QLineEdit* Edit3;   // the sale number, hidden
    QLineEdit* Edit4;   // the picker's filter
    QLineEdit* Edit12;  // the member search's filter

    enum Column {
        kNumber = 1,
        kCardSerial,
        kPrice,
        kCommission,
        kSalesperson,
        kBonus,
        kCarrier,
        kStoreRoom,
        kHolder,
        kAddress,
        kNote
    };

  protected:
    void FormShow() override;
    void LookUpKey(int row) override;
    bool TakeKey(int row, const QString& number) override;
    void FilterPicker(const QString& text) override;
    void TakePicked(int record, int row) override;
    bool CheckSale() override;
    void WriteLines() override;
    void SaleNumbered() override;

  private:
    void CopyCard(int row, const db::Query& card, int record);
    void takeCardOfFilter();
    bool rowsComplete();
    bool numbersInStock();
    bool numbersUnique();
    void writeCard(int row);
};
