#pragma once

#include <QString>

// Operator passwords are kept as salted Argon2id hashes.
QString HashPassword(const QString& password);
bool IsPasswordHash(const QString& stored);
// Checks `typed` against what `操作员`.`密码` holds: a hash, or the clear
// text of an older database.
bool PasswordMatches(const QString& typed, const QString& stored);
