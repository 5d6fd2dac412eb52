#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/keycost.h"

// The delivered shop database: its creation script, its seed rows and the
// names of its 32 tables.
namespace schema {

// The tables and indexes, each column with its type check.
QString CreationScript();
QString SeedScript();
// The planner's statistics of every index (statistics.sql), written with the
// tables and again at every upgrade: they describe a shop's data, so that
// the plans never depend on what the file holds.
QString StatisticsScript();

// `tables` (CREATE TABLE statements, one column definition a line) with the
// type check of each typed column added to its definition: a REAL column
// takes finite numbers only ("数字_<column>" and "范围_<column>"), a BOOLEAN (yes/no) column -1, 0
// or 1
// ("数字_<column>"), a DATE column a real ISO date as text ("日期_<column>").
// The checks are plain CHECK constraints: a write needs no statement journal
// for them, which row triggers would (one encrypted page copy per touched
// page and statement).
QString WithTypeChecks(const QString& tables);
const QStringList& ShopTables();

// Writes a new database file at `path`: every table, the seed rows, the
// statistics and the administrator with `adminPassword` (stored hashed), its key and the hash
// made at `keyCost`. Never overwrites.
bool CreateShopDatabase(const QString& path, const QString& databasePassword,
                        const QString& adminPassword, QString* error,
                        db::KeyCost keyCost = db::kStandardKeyCost);

}  // namespace schema
