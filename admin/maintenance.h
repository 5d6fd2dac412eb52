#pragma once

#include "platform/db/keycost.h"

class QAction;
class QString;
class QWidget;

namespace db {
class Connection;
}

// The data maintenance commands of the main window, and the backup at exit.
// The database file is always the one the connection opened.

// Run by the main window as it closes (after "确定要退出系统吗？"): today's
// automatic backup into "backup" under the program folder, then, when the
// setting "备份提示" is "是", the reminder `Tbeifentishi`. Its answer "备份"
// triggers `N9` (the manual backup) only while that item is enabled. A
// backup that could not be made is reported (and no reminder shown), the
// last good one kept; nothing runs once the program has been ended
// (EndProgram).
void ExitBackup(QAction* N9);

// How a backup ended: made; not written (the folder, the disk); not made
// because the open database is damaged.
enum class Backup { Made, NotWritten, DatabaseDamaged };
// A checked, consistent copy of the open `database` at `target`, opening
// with the database's password; an existing file there is replaced only by a
// copy that passed the check.
Backup BackupDatabase(db::Connection& database, const QString& target);

// N9 "数据备份": a consistent copy of the database under a chosen name + ".bak".
void N9Backup(QWidget* parent);
// N68 "数据恢复" (administrator): replaces the database with a chosen backup,
// then ends the program. Only a database with the tables, columns, indexes
// and triggers that the program makes (or its earlier release made: the copy
// is brought up to date before it replaces the database), and with the
// administrator, is taken.
void N68Restore(QWidget* parent);
// N10 "历史数据删除" (administrator): three questions, then `Tzhengli`.
void N10DeleteHistory(QWidget* parent);
// N31 "数据初始化" (administrator): empties the database down to its seed rows
// and the administrator, then ends the program.
void N31InitialiseData(QWidget* parent);

// Brings the database the connection has just opened to the current schema
// (a database of the earlier release, say) before anything reads it. When
// that fails the file is left as it was, a message names it and the
// connection is closed: the program must not go on with it. Before any
// upgrade the file as it was is copied beside it under the date; an upgrade
// whose copy cannot be made does not run. Where the upgrade sets values that
// are not finite to 0, one message (and a list beside the database) names
// the rows that changed.
bool UpgradeOpenedDatabase();

// Removes the temporary copies that a restore or an upgrade ended by force
// left beside the database, with the journal of a save on such a copy, and
// the trial copies of the database that the earlier release's check of a
// journal left in the system's temporary folder when it was ended by force
// (run at start-up).
void RemoveStaleTemporaryCopies();

// What the user can do when the database is damaged: the newest backup in
// the folder "backup" (its name, and when it was made), and how to start
// from it by copying it over the database.
QString StartFromBackupAdvice();

// Today's automatic backup file: program folder + "backup/" + "yyyy-M-d" + ".bak".
QString DailyBackupPath();
