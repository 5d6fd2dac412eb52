#include "platform/db/rowdelete.h"

#include <QStringList>
#include <QVariantMap>

#include "platform/db/dberror.h"
#include "platform/db/query.h"

namespace db {

namespace {

// Parameters are named after their column where the name allows it, so an
// error text can name the value.
QString parameterName(const QString& field, int column) {
    for (QChar c : field)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return QStringLiteral("列%1").arg(column);
    return field.isEmpty() ? QStringLiteral("列%1").arg(column) : field;
}

}  // namespace

void DeleteCurrentRow(Query* query, const QString& table) {
    if (!query->active() || query->eof())
        throw DbError(QStringLiteral("没有选中的记录，无法删除。"));
    QStringList conditions;
    QVariantMap params;
    const QStringList& fields = query->fieldNames();
    for (int c = 0; c < fields.size(); ++c) {
        const QString name = parameterName(fields[c], c);
        conditions << QStringLiteral("[%1] is :%2").arg(fields[c], name);
        params.insert(name, query->value(query->currentRow(), c));
    }
    const QString sql =
        QStringLiteral("delete from [%1] where rowid = (select rowid from [%1] where %2 limit 1)")
            .arg(table, conditions.join(QStringLiteral(" and ")));
    exec(query->connection(), sql, params);
    query->requery();
}

}  // namespace db
