/*
 * Stock-in helpers that work through DM1's ADOConnection1. NextDocumentNumber gives the next
 * ten-digit document number for a table. CheckGridDuplicates copies a grid's key column into the
 * scratch table 重复 and lets the database find the repeated keys.
 */
#include "phones/stockinrules.h"

#include <QTableWidget>

#include "app/dm1frm.h"
#include "app/forms.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"

QString NextDocumentNumber(const QString& table) {
    const QString greatest =
        db::scalar(DM1()->ADOConnection1,
                   QStringLiteral("select max(编号) as 最大编号 from [%1]").arg(table))
            .toString();
    // A blank or empty table starts from zero. Only the first ten characters count: a greatest
    // value of "0000000123" gives 123.
    const QString digits = greatest.trimmed().isEmpty() ? QStringLiteral("0000000000")
                                                        : greatest.left(10);
    bool ok = false;
    const int number = digits.toInt(&ok);
    // Any prefix that is not a whole number stops the numbering with a DbError.
    if (!ok) throw db::DbError(QStringLiteral("“%1”不是有效的单号。").arg(digits));
    // Adds one and pads with zeros to width 10: 123 becomes "0000000124", and an empty table gives
    // "0000000001".
    return QStringLiteral("%1").arg(qint64(number) + 1, 10, 10, QLatin1Char('0'));
}

bool CheckGridDuplicates(QTableWidget* grid, int keyColumn, int firstRow, const QString& keyWord,
                         const QString& closingText) {
    db::Connection* connection = DM1()->ADOConnection1;
    // The scratch rows are written in one transaction of their own: one sync instead of one per row.
    db::SaveInTransaction scratch(connection);
    // The table is emptied first, so only this grid's keys are counted.
    db::exec(connection, QStringLiteral("delete from 重复"));
    for (int row = firstRow; row < grid->rowCount(); ++row) {
        const QTableWidgetItem* item = grid->item(row, keyColumn);
        const QString key = item ? item->text().trimmed() : QString();
        // Blank and missing cells are skipped, so empty rows never count as repeats.
        if (!key.isEmpty())
            db::exec(connection, QStringLiteral("insert into 重复 ([重复]) values (:重复)"),
                     {{QStringLiteral("重复"), key}});
    }
    // The commit comes before the select below, which reads the rows just written.
    scratch.commit();
    db::Query* query = DM1()->ADO123;
    query->close();
    query->setSql(QStringLiteral(
        "select 重复 from 重复 where 重复 is not null group by 重复 having COUNT(*)>1"));
    query->open();
    QString list;
    for (query->first(); !query->eof(); query->next())
        list += query->text(QStringLiteral("重复")) + QStringLiteral("。");
    query->close();
    // With no repeats the grid passes. Otherwise the warning lists the keys, each followed by 。,
    // then closingText, and false is returned.
    if (list.isEmpty()) return true;
    ui::ShowWarning(grid->window(), QStringLiteral("请您认真核对，表格中") + keyWord +
                                        QStringLiteral("重复的是：") + list + closingText);
    return false;
}
