#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// The rows that move a phone into and out of stock, written the same way by
// every window that does it. They run on the data module's connection and
// belong inside the caller's SaveInTransaction; a failure throws db::DbError.

// One phone in stock: the columns of its `库存资料` row. A price is a number
// or null; an invalid date is written as null.
struct StockPhone {
    QString serial;          // `串码`
    QString model;           // `机型`, brand and model in one
    QString kit;             // `配件`
    QString colour;          // `颜色`
    QString supplier;        // `供应商`
    QString reason;          // `入库原因`
    QVariant purchasePrice;  // `进价`
    QVariant salePrice;      // `售价`
    QVariant floorPrice;     // `底价`
    QVariant commission;     // `提成标准`
    QString storeRoom;       // `当前库`
    QDate date;              // `入库日期`
    QString note;            // `备注`
};

// Whether a `库存资料` row holds `serial`.
bool PhoneInStock(const QString& serial);

// A stock-in: the phone's `库存资料` row with every column, and its
// `入库明细` line with the same columns but `提成标准`, plus the slip number
// `入库单号` and the operator `经手人`.
void StockIn(const StockPhone& phone, const QString& slipNumber, const QString& operatorName);

// Deletes the `库存资料` row of `serial` and returns it as it was stored.
// Unless exactly one row holds the serial, nothing is deleted and a
// db::DbError is thrown with `notInStockText` (a text of its own when empty).
StockPhone TakeOutOfStock(const QString& serial, const QString& notInStockText = {});

// A sold phone that comes back: its `库存资料` row with every column but
// `备注` and `提成标准`, which stay empty.
void PutBackIntoStock(const StockPhone& phone);
