/*
 * Checks and writes a phone stock-in read from a worksheet held as a PhoneSheet, whose cells are
 * found by column title and returned trimmed. RepeatedSerials, StoredSerials and FirstBadNumber
 * only read: they report serials repeated within the sheet, serials already in 库存资料, and the first
 * price cell that is not a number. WritePhoneStockIn then writes the 入库单 header and, for each row,
 * a 库存资料 row and an 入库明细 row inside one transaction. Every pass skips rows whose 串码 is empty. A
 * price that is not a number makes the write throw part way, so checking with FirstBadNumber first
 * reports it before anything is written.
 */
#include "phones/phoneimport.h"

#include <QSet>

#include "app/dm1frm.h"
#include "app/forms.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"

namespace {

// The four price titles FirstBadNumber checks; the write reads the same four titles through
// price().
const QStringList kPriceColumns = {QStringLiteral("进价"), QStringLiteral("售价"),
                                   QStringLiteral("底价"), QStringLiteral("设定提成")};

// Blank means 0. Any other text must convert wholly, otherwise this throws and aborts
// WritePhoneStockIn before its commit.
double price(const PhoneSheet& sheet, int row, const QString& title) {
    const QString text = sheet.text(row, title);
    if (text.isEmpty()) return 0;
    bool ok = false;
    const double value = db::toNumber(text, &ok);
    if (!ok) throw db::DbError(QStringLiteral("“%1”不是有效的数值。").arg(text));
    return value;
}

}  // namespace

QString PhoneSheet::text(int row, const QString& title) const {
    // When several titles match, the loop keeps going, so the last matching column wins. Titles
    // are compared trimmed and ignoring case.
    int column = -1;
    for (int c = 0; c < titles.size(); ++c)
        if (titles[c].trimmed().compare(title, Qt::CaseInsensitive) == 0) column = c;
    // A missing column or a row outside the sheet gives an empty string, which callers read as "no
    // serial" or "price 0".
    if (column < 0 || row < 0 || row >= rows.size()) return {};
    // value() returns an empty string when a short row has fewer cells than the column index.
    return rows[row].value(column).trimmed();
}

// For example, serials "A1", "a1", "A1" fold to the same key. The second one, "a1", is listed as
// repeated. The third is skipped because the key is already listed.
QStringList RepeatedSerials(const PhoneSheet& sheet) {
    QSet<QString> seen, listed;
    QStringList repeated;
    for (int row = 0; row < sheet.rows.size(); ++row) {
        const QString serial = sheet.text(row, QStringLiteral("串码"));
        if (serial.isEmpty()) continue;
        // Case folding makes "A1" and "a1" count as one serial; text() has already trimmed both.
        const QString key = serial.toCaseFolded();
        if (seen.contains(key) && !listed.contains(key)) {
            repeated << serial;
            listed.insert(key);
        }
        seen.insert(key);
    }
    return repeated;
}

// Runs one lookup per row that has a serial, on the shared DM1 query ADO123. Whether a match
// ignores case is left to the database's own comparison.
QStringList StoredSerials(const PhoneSheet& sheet) {
    QStringList stored;
    db::Query* query = DM1()->ADO123;
    for (int row = 0; row < sheet.rows.size(); ++row) {
        if (!sheet.hasSerial(row)) continue;
        // The shared query must be closed before its SQL can change; it is closed again at the end
        // so other code can reuse it.
        query->close();
        query->setSql(QStringLiteral("select 串码 from 库存资料 where 串码 = :串码"));
        query->bind(QStringLiteral("串码"), sheet.text(row, QStringLiteral("串码")));
        query->open();
        // The serial is listed with the sheet's spelling, not the stored one.
        if (query->recordCount() > 0) stored << sheet.text(row, QStringLiteral("串码"));
    }
    query->close();
    return stored;
}

QString FirstBadNumber(const PhoneSheet& sheet) {
    for (int row = 0; row < sheet.rows.size(); ++row) {
        if (!sheet.hasSerial(row)) continue;
        for (const QString& title : kPriceColumns) {
            const QString text = sheet.text(row, title);
            bool ok = true;
            if (!text.isEmpty()) db::toNumber(text, &ok);
            if (!ok)
                return QStringLiteral("表格第%1行串码“%2”的“%3”不是有效的数值：%4。没有导入任何手机，"
                                      "请改正后重新导入。")
                    .arg(row + 2)
                    .arg(sheet.text(row, QStringLiteral("串码")), title, text);
        }
    }
    return {};
}

void WritePhoneStockIn(const PhoneSheet& sheet, const QString& slipNumber,
                       const QString& operatorName, const QDate& date) {
    // Every insert below goes through this transaction. An exception thrown before commit() leaves
    // it uncommitted.
    db::SaveInTransaction save(DM1()->ADOConnection1);
    db::Query* query = DM1()->ADOall;
    query->close();
    query->setSql(QStringLiteral("insert into 入库单 ([编号], [进货日期], [经手人]) "
                                 "values (:编号, :进货日期, :经手人)"));
    query->bind(QStringLiteral("编号"), slipNumber);
    query->bind(QStringLiteral("进货日期"), date);
    query->bind(QStringLiteral("经手人"), operatorName);
    query->execSql();
    // The header above is written without totals; only these per-row inserts follow it.
    const QString stockSql = QStringLiteral(
        "insert into 库存资料 ([串码], [机型], [配件], [颜色], [供应商], [入库原因], [进价], [售价], "
        "[底价], [提成标准], [当前库], [入库日期], [备注]) values (:串码, :机型, :配件, :颜色, "
        ":供应商, :入库原因, :进价, :售价, :底价, :提成标准, :当前库, :入库日期, :备注)");
    const QString detailSql = QStringLiteral(
        "insert into 入库明细 ([串码], [机型], [配件], [颜色], [供应商], [入库原因], [进价], [售价], "
        "[底价], [当前库], [入库日期], [备注], [入库单号], [经手人]) values (:串码, :机型, :配件, "
        ":颜色, :供应商, :入库原因, :进价, :售价, :底价, :当前库, :入库日期, :备注, :入库单号, "
        ":经手人)");
    for (int row = 0; row < sheet.rows.size(); ++row) {
        if (!sheet.hasSerial(row)) continue;
        // Looks up a cell of the current row by a UTF-8 title literal.
        const auto text = [&](const char* title) { return sheet.text(row, QString::fromUtf8(title)); };
        const QVariantMap values = {
            {QStringLiteral("串码"), text("串码")},
            {QStringLiteral("机型"), text("品牌") + text("型号")},
            {QStringLiteral("配件"), text("配件")},
            {QStringLiteral("颜色"), text("颜色")},
            {QStringLiteral("供应商"), text("供应商")},
            {QStringLiteral("入库原因"), text("入库原因")},
            {QStringLiteral("进价"), price(sheet, row, QStringLiteral("进价"))},
            {QStringLiteral("售价"), price(sheet, row, QStringLiteral("售价"))},
            {QStringLiteral("底价"), price(sheet, row, QStringLiteral("底价"))},
            {QStringLiteral("当前库"), text("当前库房")},
            {QStringLiteral("入库日期"), date},
            {QStringLiteral("备注"), text("备注")},
        };
        query->close();
        query->setSql(stockSql);
        // The same map feeds both inserts. 库存资料 also gets 提成标准 from "设定提成", and 入库明细 also gets the
        // slip number and the operator.
        for (auto it = values.begin(); it != values.end(); ++it) query->bind(it.key(), it.value());
        query->bind(QStringLiteral("提成标准"), price(sheet, row, QStringLiteral("设定提成")));
        query->execSql();
        query->close();
        query->setSql(detailSql);
        for (auto it = values.begin(); it != values.end(); ++it) query->bind(it.key(), it.value());
        query->bind(QStringLiteral("入库单号"), slipNumber);
        query->bind(QStringLiteral("经手人"), operatorName);
        query->execSql();
    }
    // Reached only when every row with a serial was written.
    save.commit();
}
