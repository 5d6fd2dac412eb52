#pragma once

#include <QList>
#include <QStringList>

namespace db {
class Connection;
}

// Databases made by the earlier release: their number checks are row
// triggers ("数字检查_<table>_insert" and "_update") and they lack indexes
// added since. The current release writes every type check as a CHECK
// constraint of its table and creates those indexes.
namespace schema {

// The objects a database made by the current scripts holds, as
// db::Connection::schema() lists them.
const QList<QStringList>& CurrentSchema();

// True when the database holds exactly the shop's tables, as tables, each
// with its columns as the current script declares them, no view, and
// triggers and indexes only under the names that the current release or
// the earlier one gives them, each on its own table. The planner's
// statistics table may be missing: the releases before this one made none.
bool HasShopShape(db::Connection& connection);

// A number that the upgrade sets to 0: the table, the row's key as the owner
// finds the row ("会员卡号“K1”") and the column.
struct CorrectedValue {
    QString table;
    QString key;
    QString column;
    bool operator==(const CorrectedValue&) const = default;
};

// True when the database's schema or the planner's statistics are not the
// current ones, so that UpgradeShopDatabase changes the file.
bool NeedsUpgrade(db::Connection& connection);

// The values that are not finite (±Inf) where the earlier release's
// arithmetic let them in (`会员卡信息.积分`, `流水记录.增减积分`), in the order
// of the tables and rows: the upgrade sets each of them to 0. Empty for a
// database of the current schema, whose checks refuse them.
QList<CorrectedValue> ValuesToCorrect(db::Connection& connection);

// Brings the database to the current schema when it differs, in one
// transaction: the values that ValuesToCorrect lists are set to 0, each
// table whose definition differs is made anew (its rows copied column by
// column, under their row ids, its AUTOINCREMENT counter kept), every
// trigger and index that the current script does not create is dropped and
// each of its indexes created, and the planner's statistics written anew
// (schema/statistics.sql). A row that the table's checks refuse, or an
// object that no step can bring in line (an extra table, a view), fails the
// whole upgrade: it throws db::DbError and leaves the file as it was.
// Returns whether it changed the file.
bool UpgradeShopDatabase(db::Connection& connection);

}  // namespace schema
