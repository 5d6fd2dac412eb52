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

// The objects a database made by the current creation script holds, as
// db::Connection::schema() lists them.
const QList<QStringList>& CurrentSchema();

// True when the database holds exactly the shop's tables, as tables, each
// with its columns as the current script declares them, no view, and
// triggers and indexes only under the names that the current release or
// the earlier one gives them, each on its own table.
bool HasShopShape(db::Connection& connection);

// Brings the database to the current schema when it differs, in one
// transaction: each table whose definition differs is made anew (its rows
// copied column by column, under their row ids, its AUTOINCREMENT counter
// kept), every trigger and index that the current script does not create is
// dropped and each of its indexes created. A row that the table's checks
// refuse, or an object that no step can bring in line (an extra table, a
// view), fails the whole upgrade: it throws db::DbError and leaves the file
// as it was. Returns whether it changed the file.
bool UpgradeShopDatabase(db::Connection& connection);

}  // namespace schema
