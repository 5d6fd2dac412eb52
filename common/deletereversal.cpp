/*
 * Deletes one row, picked by a rowid subquery, and runs the reversal in the same transaction. The
 * commit comes only after both have succeeded; an early false return skips it.
 */
#include "common/deletereversal.h"

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

bool DeleteWithReversal(const RowToDelete& row, const std::function<void()>& bookReversal) {
    db::Connection* connection = DM1()->ADOConnection1;
    db::SaveInTransaction save(connection);
    const QString sql =
        QStringLiteral("delete from [%1] where rowid = (select rowid from [%1] where %2 limit 1)")
            .arg(row.table, row.condition);
    if (db::exec(connection, sql, row.params) != 1) return false;
    bookReversal();
    save.commit();
    return true;
}
