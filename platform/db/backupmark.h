#pragma once

#include <QByteArray>
#include <QString>

namespace db {

class Connection;

// A copy that the program makes as a backup carries a mark of its own in the
// database header: the application id, inside the encrypted first page, so it
// is read with the key. A restore clears it in the copy it puts in place, and
// so does a start that finds it (the file is the database from then on). A
// file that still carries it at a start is a backup that was put in place by
// hand: a journal left beside it belongs to the file it replaced, unless the
// journal is that of a start that was clearing the mark (its page 1 carries
// the mark too).
inline constexpr qint32 kBackupMark = 0x5348424b;

// Each is one save on the open database; false when it failed, and the
// file is then as it was. `cause`, when given, receives why the mark could
// not be cleared and what to do about it.
bool markAsBackup(Connection& database);
bool clearBackupMark(Connection& database, QString* cause = nullptr);

bool carriesBackupMark(Connection& database);
// Whether a first page, decrypted (as at its offsets in the file), carries
// the mark.
bool pageOneCarriesBackupMark(const QByteArray& pageOne);

}  // namespace db
