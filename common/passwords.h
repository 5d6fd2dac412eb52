#pragma once

#include <QString>

#include "platform/db/keycost.h"

// Operator passwords are kept as salted Argon2id hashes, made at the
// installation's key derivation cost; each hash keeps its own cost, so a
// check needs no setting.
QString HashPassword(const QString& password);
QString HashPassword(const QString& password, db::KeyCost cost);
bool IsPasswordHash(const QString& stored);
// Checks `typed` against what `操作员`.`密码` holds: a hash, or the clear
// text of an older database.
bool PasswordMatches(const QString& typed, const QString& stored);
