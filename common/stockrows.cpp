/*
 * Reads and writes a phone's `库存资料` and `入库明细` rows from one column list that pairs each column
 * name with a StockPhone member. valuesOf walks that list into a name-to-value map for inserts,
 * and storedPhones selects the same columns and uses store() to copy each one back into a record.
 * StockIn, TakeOutOfStock and PutBackIntoStock are built only from these helpers on the data
 * module's connection.
 */
#include "common/stockrows.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <type_traits>
#include <variant>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

namespace {

using Member = std::variant<QString StockPhone::*, QVariant StockPhone::*, QDate StockPhone::*>;

// The variant lets one list hold members of three different types; std::visit picks the right one
// when reading or writing.
struct Column {
    QString name;
    Member member;
};

// Every column of `库存资料` and where the record keeps it: the statements
// below are all made from this one list.
const QList<Column>& stockColumns() {
    static const QList<Column> columns = {
        {QStringLiteral("串码"), &StockPhone::serial},
        {QStringLiteral("机型"), &StockPhone::model},
        {QStringLiteral("配件"), &StockPhone::kit},
        {QStringLiteral("颜色"), &StockPhone::colour},
        {QStringLiteral("供应商"), &StockPhone::supplier},
        {QStringLiteral("入库原因"), &StockPhone::reason},
        {QStringLiteral("进价"), &StockPhone::purchasePrice},
        {QStringLiteral("售价"), &StockPhone::salePrice},
        {QStringLiteral("底价"), &StockPhone::floorPrice},
        {QStringLiteral("提成标准"), &StockPhone::commission},
        {QStringLiteral("当前库"), &StockPhone::storeRoom},
        {QStringLiteral("入库日期"), &StockPhone::date},
        {QStringLiteral("备注"), &StockPhone::note},
    };
    return columns;
}

// The overloads are chosen by the member's type; for a date, an invalid one becomes a null
// QVariant and is written as null.
QVariant bound(const QString& text) { return text; }
QVariant bound(const QVariant& value) { return value; }
QVariant bound(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

// The phone's values under their column names, leaving out `without`.
QVariantMap valuesOf(const StockPhone& phone, const QStringList& without = {}) {
    QVariantMap values;
    for (const Column& column : stockColumns()) {
        // Lets a table leave out columns it lacks or must keep empty, e.g. the stock-in line
        // without `提成标准`.
        if (without.contains(column.name)) continue;
        values.insert(
            column.name,
            std::visit([&phone](auto member) { return bound(phone.*member); }, column.member));
    }
    return values;
}

void store(StockPhone& phone, const Member& member, const QVariant& value) {
    std::visit(
        [&](auto field) {
            using Type = std::remove_reference_t<decltype(phone.*field)>;
            // Type is the member's own type, so the column's value is converted to it; a null
            // value gives an empty QString or an invalid QDate.
            phone.*field = value.value<Type>();
        },
        member);
}

db::Connection* connection() { return DM1()->ADOConnection1; }

// One row of `table` with exactly the columns of `values`.
void insertRow(const QString& table, const QVariantMap& values) {
    // A QVariantMap's keys come sorted, and both lists below are joined from the same keys, so
    // columns and placeholders line up: keys 串码 and 机型 give `insert into T ([串码], [机型]) values
    // (:串码, :机型)`.
    const QStringList columns = values.keys();
    const QString sql =
        QStringLiteral("insert into %1 ([%2]) values (:%3)")
            .arg(table, columns.join(QStringLiteral("], [")), columns.join(QStringLiteral(", :")));
    db::exec(connection(), sql, values);
}

QList<StockPhone> storedPhones(const QString& serial) {
    QStringList names;
    for (const Column& column : stockColumns()) names << column.name;
    db::Query stored(connection(), QStringLiteral("storedPhones"));
    stored.setSql(QStringLiteral("select [%1] from 库存资料 where 串码 = :串码")
                      .arg(names.join(QStringLiteral("], ["))));
    stored.bind(QStringLiteral("串码"), serial);
    stored.open();
    QList<StockPhone> phones;
    // Every row holding the serial is read, so a caller can tell a missing serial from a
    // duplicated one.
    for (stored.first(); !stored.eof(); stored.next()) {
        StockPhone phone;
        for (const Column& column : stockColumns())
            store(phone, column.member, stored.field(column.name));
        phones << phone;
    }
    return phones;
}

}  // namespace

void StockIn(const StockPhone& phone, const QString& slipNumber, const QString& operatorName) {
    insertRow(QStringLiteral("库存资料"), valuesOf(phone));
    QVariantMap line = valuesOf(phone, {QStringLiteral("提成标准")});
    line.insert(QStringLiteral("入库单号"), slipNumber);
    line.insert(QStringLiteral("经手人"), operatorName);
    insertRow(QStringLiteral("入库明细"), line);
}

bool PhoneInStock(const QString& serial) {
    return db::scalar(connection(),
                      QStringLiteral("select count(*) from 库存资料 where 串码 = :串码"),
                      {{QStringLiteral("串码"), serial}})
               .toInt() > 0;
}

StockPhone TakeOutOfStock(const QString& serial, const QString& notInStockText) {
    const QList<StockPhone> stored = storedPhones(serial);
    // Both counts must be one: with two stored rows the && stops before the delete runs, so
    // nothing is removed.
    const bool takenOut =
        stored.size() == 1 &&
        db::exec(connection(), QStringLiteral("delete from 库存资料 where 串码 = :串码"),
                 {{QStringLiteral("串码"), serial}}) == 1;
    if (!takenOut)
        throw db::DbError(notInStockText.isEmpty()
                              ? QStringLiteral("串码“%1”不在库存中。").arg(serial)
                              : notInStockText);
    // stored holds exactly one phone here, so this is the row as it was read before the delete.
    return stored.first();
}

void PutBackIntoStock(const StockPhone& phone) {
    insertRow(QStringLiteral("库存资料"),
              valuesOf(phone, {QStringLiteral("备注"), QStringLiteral("提成标准")}));
}
