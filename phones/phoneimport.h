#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

// The rows of a phone import worksheet as the cells' texts, with the
// columns found by their titles.
struct PhoneSheet {
    QStringList titles;
    QVector<QStringList> rows;

    // The trimmed text of the cell titled `title` in `row` (empty when the
    // sheet has no such column).
    QString text(int row, const QString& title) const;
    bool hasSerial(int row) const { return !text(row, QStringLiteral("串码")).isEmpty(); }
};

// The serials that occur more than once (compared trimmed and ignoring
// case, as stock compares them), each listed once in sheet order.
QStringList RepeatedSerials(const PhoneSheet& sheet);
// The serials of the sheet that stock already holds, in sheet order.
QStringList StoredSerials(const PhoneSheet& sheet);
// The first price cell ("进价", "售价", "底价", "设定提成") that is neither
// empty nor a number, as a message; empty when every row converts.
QString FirstBadNumber(const PhoneSheet& sheet);

// Writes the stock-in: the `入库单` header numbered `slipNumber` (without
// totals), then for each row with a serial its `库存资料` and `入库明细`
// rows, all in one transaction. Throws db::DbError.
void WritePhoneStockIn(const PhoneSheet& sheet, const QString& slipNumber,
                       const QString& operatorName, const QDate& date);
