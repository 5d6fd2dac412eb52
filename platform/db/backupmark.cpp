#include "platform/db/backupmark.h"

#include <QtEndian>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

namespace db {

namespace {

// The application id's place in the database header.
constexpr int kApplicationIdAt = 68;

bool setApplicationId(Connection& database, qint32 id) {
    try {
        database.execScript(QStringLiteral("PRAGMA application_id = %1").arg(id));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

}  // namespace

bool markAsBackup(Connection& database) { return setApplicationId(database, kBackupMark); }

bool clearBackupMark(Connection& database) {
    return !carriesBackupMark(database) || setApplicationId(database, 0);
}

bool carriesBackupMark(Connection& database) {
    try {
        return scalar(&database, QStringLiteral("PRAGMA application_id")).toInt() == kBackupMark;
    } catch (const DbError&) {
        return false;
    }
}

bool pageOneCarriesBackupMark(const QByteArray& pageOne) {
    return pageOne.size() >= kApplicationIdAt + 4 &&
           qFromBigEndian<qint32>(pageOne.constData() + kApplicationIdAt) == kBackupMark;
}

}  // namespace db
