#pragma once

#include "goods_sim/countersale.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class Query;
}

// The goods counter sale: goods of one store room sold by code or bar code
// to a customer or a member; one save writes the cash book, the member's
// points, lowers each item's stock (below zero if need be) and writes one
// sale line per row at the purchase price of the moment, then sends the
// purchase SMS and offers a receipt.
class Tpeijianxiaoshou : public CounterSale {
    Q_OBJECT
  public:
    explicit Tpeijianxiaoshou(QWidget* parent = nullptr);

    QComboBox* ComboBox3;  // the store room
    QLineEdit* Edit4;      // the member's card
    QPushButton* BitBtn3;
    QLineEdit* Edit11;  // the picker's filter
    QLineEdit* Edit3;   // the member search's filter

    enum Column {
        kCode = 1,
        kName,
        kUnit,
        kCategory,
        kInStock,
        kPrice,
        kQuantity,
        kAmount,
        kBonus,
        kNote,
        kBonusRate
    };

  protected:
    void FormShow() override;
    void RefreshLists() override;
    void LookUpKey(int row) override;
    bool ReadyToLookUp() override;
    bool TakeKey(int row, const QString& code) override;
    void OpenPicker() override;
    void FilterPicker(const QString& text) override;
    void TakePicked(int record, int row) override;
    bool CheckSale() override;
    void WriteLines() override;
    void ResetSale() override;

  private:
    void fillStoreRooms();
    static QStringList storeRooms();
    bool storeRoomChosen();
    QString storeRoom() const;
    void CopyGoods(int row, const db::Query& goods, int record);
    void AdvStringGrid1SetEditText(int row, int column);
    void ComboBox1Select();
    bool rowsCompleteAndInStock();
    void writeLine(int row);
};
