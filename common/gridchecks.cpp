#include "common/gridchecks.h"

#include <QAbstractItemModel>
#include <optional>

#include "app/dm1frm.h"
#include "app/forms.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"

bool CheckGridDuplicates(QWidget* parent, const QAbstractItemModel* grid, int keyColumn,
                         int firstRow, const QString& keyWord, const QString& closingText) {
    TDM1* dm = DM1();
    // The scratch rows go in together, one disk flush instead of one per row;
    // inside a caller's transaction they simply join it.
    std::optional<db::SaveInTransaction> scratch;
    if (!dm->ADOConnection1->inTransaction()) scratch.emplace(dm->ADOConnection1);
    dm->ADO456->close();
    dm->ADO456->setSql(QStringLiteral("delete from 重复"));
    dm->ADO456->execSql();
    dm->ADOall->close();
    dm->ADOall->setSql(QStringLiteral("insert into 重复 (重复) values (:重复)"));
    for (int row = firstRow; row < grid->rowCount(); ++row) {
        const QString key = grid->index(row, keyColumn).data(Qt::EditRole).toString().trimmed();
        if (key.isEmpty()) continue;
        dm->ADOall->bind(QStringLiteral("重复"), key);
        dm->ADOall->execSql();
    }
    if (scratch) scratch->commit();
    dm->ADO123->close();
    dm->ADO123->setSql(QStringLiteral(
        "select 重复 from 重复 where 重复 is not null group by 重复 having COUNT(*)>1"));
    dm->ADO123->open();
    if (dm->ADO123->isEmpty()) return true;
    QString repeated;
    for (dm->ADO123->first(); !dm->ADO123->eof(); dm->ADO123->next())
        repeated += dm->ADO123->text(QStringLiteral("重复")) + QStringLiteral("。");
    ui::ShowWarning(parent, QStringLiteral("请您认真核对，表格中") + keyWord +
                                QStringLiteral("重复的是：") + repeated + closingText);
    return false;
}
