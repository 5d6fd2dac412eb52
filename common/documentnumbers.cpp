/*
 * Gives the next document number. It reads max(编号) through the data module's shared query ADOall,
 * closing it before and after, then takes the first ten characters, adds one and zero-pads the
 * result.
 */
#include "common/documentnumbers.h"

#include <QStringList>
#include <limits>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

namespace {

const QStringList& numberedTables() {
    static const QStringList tables = {QStringLiteral("入库单"), QStringLiteral("出库单"),
                                       QStringLiteral("商品销售记录"),
                                       QStringLiteral("号卡销售记录"), QStringLiteral("返修记录")};
    return tables;
}

}  // namespace

QString NextDocumentNumber(const QString& table) {
    // The table name goes into the statement's text: only the known ones.
    if (!numberedTables().contains(table))
        throw db::DbError(QStringLiteral("表“%1”没有单号。").arg(table));
    db::Query* q = DM1()->ADOall;
    q->close();
    q->setSql(QStringLiteral("select max(编号) as 最大编号 from ") + table);
    q->open();
    QString greatest = q->text(QStringLiteral("最大编号"));
    q->close();
    // A table with no rows (empty text) or a lone space counts as "0000000000", so the first
    // number is "0000000001".
    if (greatest.isEmpty() || greatest == QStringLiteral(" "))
        greatest = QString(kDocumentNumberDigits, QLatin1Char('0'));
    // Trace: a stored "0000000041X" gives head "0000000041", so n is 41 and the result is
    // "0000000042".
    const QString head = greatest.left(kDocumentNumberDigits);
    bool ok = false;
    const int n = head.toInt(&ok);
    if (!ok) throw db::DbError(QStringLiteral("单号“%1”不是整数，无法生成新的单号。").arg(head));
    // Stops n + 1 from overflowing int.
    if (n == std::numeric_limits<int>::max())
        throw db::DbError(QStringLiteral("单号已经用到%1，无法生成新的单号。").arg(n));
    return QStringLiteral("%1").arg(n + 1, kDocumentNumberDigits, 10, QLatin1Char('0'));
}
