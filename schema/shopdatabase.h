#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/keycost.h"

// The delivered shop database: its creation script, its seed rows and the
// names of its 32 tables.
namespace schema {

QString CreationScript();
QString SeedScript();
const QStringList& ShopTables();

// Writes a new database file at `path`: every table, the seed rows and the
// administrator with `adminPassword` (stored hashed), its key and the hash
// made at `keyCost`. Never overwrites.
bool CreateShopDatabase(const QString& path, const QString& databasePassword,
                        const QString& adminPassword, QString* error,
                        db::KeyCost keyCost = db::kStandardKeyCost);

}  // namespace schema
