#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// The rows that take goods into stock, written the same way by every window
// that does it: one history row in `商品入库记录` per stock-in and the item's
// row in `商品管理`, keyed by the pair (`商品编号`, `当前库`). The stock row
// keeps no average cost: a stock-in overwrites its prices and commission and
// adds its quantity. They run on the data module's connection and belong
// inside the caller's SaveInTransaction; a failure throws db::DbError.

// One stock-in of an item into one store room; texts already trimmed.
struct GoodsStockIn {
    QString code;              // `商品编号`
    QString storeRoom;         // `当前库`
    QString name;              // `商品名称`
    QString category;          // `商品类别`
    QString unit;              // `单位`
    double purchasePrice = 0;  // `进价`
    double salePrice = 0;      // `售价`
    double commission = 0;     // `提成标准` of the stock row
    double quantity = 0;       // `数量`
    QString note;              // `备注`
    QDate date;                // `日期` of the history row
};

// The stock row of an item in a store room, as stored.
struct GoodsStockRow {
    QString code, storeRoom, name, category, unit;
    QVariant purchasePrice, salePrice, commission, quantity;
    QString note;
};

// The note of a stock row after a stock-in with `newNote`: the old note
// (trimmed), followed by one blank and the new note when that is not empty
// and differs from the whole old note; the result trimmed.
QString CombinedNote(const QString& oldNote, const QString& newNote);

// The stock row of `code` in `storeRoom`, if there is one.
std::optional<GoodsStockRow> FindGoodsStockRow(const QString& code, const QString& storeRoom);

// A new item: its history row and its stock row.
void StockInNewGoods(const GoodsStockIn& goods, const QString& operatorName);
// More units of an item the store room holds: its history row, and its stock
// row updated (prices, commission, name, unit and category overwritten, the
// quantity added, the note combined). Throws when the row is missing.
void StockInMoreGoods(const GoodsStockIn& goods, const QString& operatorName);
// Either of the two, by whether the store room holds the item.
void StockInGoods(const GoodsStockIn& goods, const QString& operatorName);

// Closes and reopens the goods stock list (DM1.ADOQuery2) where a window
// has opened it, so that it shows a stock-in.
void RefreshGoodsStockList();
