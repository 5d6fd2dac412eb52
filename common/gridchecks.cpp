/*
 * Checks the keys of a grid before a save by copying them into the scratch table 重复.
 * CheckGridDuplicates empties and fills the table and looks for repeats. CheckKeysNotStored reads
 * the same rows back, so it only sees keys when it runs after a passing CheckGridDuplicates. Both
 * report through ShowKeysWarning and return false to stop the save.
 */
#include "common/gridchecks.h"

#include <QAbstractItemModel>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"

namespace {

// The scratch rows live in a temporary table of the connection, kept in
// memory: it hides the file's table of the same name for every statement of
// the connection (so a window reads the keys of its check from 重复 as
// before), and filling it writes nothing to the file.
void clearScratchTable(db::Connection* connection) {
    // "if not exists" lets each check reuse the table once the connection has made it, and the
    // delete drops the keys of the previous check. COLLATE NOCASE makes the grouping and having
    // clause treat "ab" and "AB" as one key.
    db::exec(connection,
             QStringLiteral("create temp table if not exists 重复 (重复 TEXT COLLATE NOCASE)"));
    db::exec(connection, QStringLiteral("delete from temp.重复"));
}

QStringList repeatedKeys(db::Connection* connection) {
    db::Query repeated(connection, QStringLiteral("repeatedKeys"));
    repeated.setSql(QStringLiteral(
        "select 重复 from 重复 where 重复 is not null group by 重复 having COUNT(*)>1"));
    repeated.open();
    QStringList keys;
    for (repeated.first(); !repeated.eof(); repeated.next())
        keys << repeated.text(QStringLiteral("重复"));
    return keys;
}

}  // namespace

bool CheckGridDuplicates(QWidget* parent, const QAbstractItemModel* grid, int keyColumn,
                         int firstRow, const QString& keyWord, const QString& closingText) {
    db::Connection* connection = DM1()->ADOConnection1;
    clearScratchTable(connection);
    for (int row = firstRow; row < grid->rowCount(); ++row) {
        // Keys are read in the edit role and trimmed. Blank cells are skipped, so empty rows never
        // count as repeats.
        const QString key = grid->index(row, keyColumn).data(Qt::EditRole).toString().trimmed();
        if (key.isEmpty()) continue;
        db::exec(connection, QStringLiteral("insert into 重复 (重复) values (:重复)"),
                 {{QStringLiteral("重复"), key}});
    }
    const QStringList repeated = repeatedKeys(connection);
    if (repeated.isEmpty()) return true;
    ui::ShowKeysWarning(
        parent, QStringLiteral("请您认真核对，表格中") + keyWord + QStringLiteral("重复的是："),
        repeated, closingText);
    return false;
}

bool CheckKeysNotStored(QWidget* parent, const QString& table, const QString& column,
                        const QString& keyWord, const QString& closingText) {
    db::Connection* connection = DM1()->ADOConnection1;
    // Only the table and column names are formatted into the text; the key itself is bound as
    // :key.
    const QString inStock =
        QStringLiteral("select count(*) from %1 where %2 = :key").arg(table, column);
    db::Query keys(connection, QStringLiteral("checkedKeys"));
    keys.setSql(QStringLiteral("select 重复 from 重复"));
    keys.open();
    QStringList stored;
    for (keys.first(); !keys.eof(); keys.next()) {
        const QString key = keys.text(QStringLiteral("重复")).trimmed();
        if (key.isEmpty()) continue;
        // Runs one count per key. A key is listed when the table holds it at least once.
        if (db::scalar(connection, inStock, {{QStringLiteral("key"), key}}).toInt() > 0)
            stored << key;
    }
    if (stored.isEmpty()) return true;
    ui::ShowKeysWarning(
        parent,
        QStringLiteral("请您认真核对，表格中") + keyWord + QStringLiteral("在软件中已经存在的是："),
        stored, closingText);
    return false;
}
