#include "platform/db/backupmark.h"

#include <sqlcipher/sqlite3.h>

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

// Why a save of the mark failed, as the engine's error code tells it.
QString markNotWritten(int engineCode) {
    // Extended codes keep the primary code in the low byte, so extended variants of SQLITE_BUSY
    // get the locked message too.
    switch (engineCode & 0xff) {
        case SQLITE_FULL:
            return QStringLiteral("磁盘已满。请删除不需要的文件、腾出磁盘空间后重新启动程序。");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral(
                "文件正被另一个程序使用（已被锁定）。请关闭正在使用这个文件的程序（例如备份、"
                "复制或杀毒软件）后重新启动本程序。");
        default:
            return QStringLiteral(
                "文件无法写入（文件或文件夹只读，或者读写出错）。请检查后重新启动程序。");
    }
}

}  // namespace

bool markAsBackup(Connection& database) { return setApplicationId(database, kBackupMark); }

bool clearBackupMark(Connection& database, QString* cause) {
    // A file without the mark needs no write and succeeds untouched.
    if (!carriesBackupMark(database) || setApplicationId(database, 0)) return true;
    if (cause) *cause = markNotWritten(sqlite3_extended_errcode(database.handle()));
    return false;
}

bool carriesBackupMark(Connection& database) {
    try {
        return scalar(&database, QStringLiteral("PRAGMA application_id")).toInt() == kBackupMark;
    } catch (const DbError&) {
        // A header that cannot be read counts as unmarked.
        return false;
    }
}

bool pageOneCarriesBackupMark(const QByteArray& pageOne) {
    // The id is four big-endian bytes at offsets 68 to 71, so a page shorter than 72 bytes never
    // carries the mark.
    return pageOne.size() >= kApplicationIdAt + 4 &&
           qFromBigEndian<qint32>(pageOne.constData() + kApplicationIdAt) == kBackupMark;
}

}  // namespace db
