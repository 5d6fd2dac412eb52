/*
 * Finds or deletes the stored row behind a query's current row by matching the values of every
 * result column, with no key needed. matchCurrentRow turns the current row into an "is" condition
 * joined with "and" and a map of named parameters. DeleteCurrentRow puts that condition in a rowid
 * subselect limited to one row, deletes that row and requeries. CurrentRowId runs the same
 * subselect through scalar.
 */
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
    // Any character other than a letter, digit or underscore falls back to the column position: a
    // field "单 价" at column 3 binds as ":列3".
    for (QChar c : field)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return QStringLiteral("列%1").arg(column);
    // An empty field name takes the same positional name.
    return field.isEmpty() ? QStringLiteral("列%1").arg(column) : field;
}

// The condition that picks the stored rows holding the current row's values.
struct RowMatch {
    QString condition;
    QVariantMap params;
};

RowMatch matchCurrentRow(const Query* query) {
    // Without an open query and a current row there are no values to match, so this throws instead
    // of building a condition.
    if (!query->active() || query->eof())
        throw DbError(QStringLiteral("没有选中的记录，无法删除。"));
    QStringList conditions;
    RowMatch match;
    const QStringList& fields = query->fieldNames();
    for (int c = 0; c < fields.size(); ++c) {
        const QString name = parameterName(fields[c], c);
        // "is" rather than "=" lets a null in the current row match a stored null; with "=" such a
        // row would never match.
        conditions << QStringLiteral("[%1] is :%2").arg(fields[c], name);
        match.params.insert(name, query->value(query->currentRow(), c));
    }
    match.condition = conditions.join(QStringLiteral(" and "));
    return match;
}

}  // namespace

void DeleteCurrentRow(Query* query, const QString& table) {
    const RowMatch match = matchCurrentRow(query);
    const QString sql =
        QStringLiteral("delete from [%1] where rowid = (select rowid from [%1] where %2 limit 1)")
            .arg(table, match.condition);
    exec(query->connection(), sql, match.params);
    // Re-reads the query so the deleted row leaves the result.
    query->requery();
}

std::optional<qint64> CurrentRowId(Query* query, const QString& table) {
    const RowMatch match = matchCurrentRow(query);
    const QVariant rowId = scalar(
        query->connection(),
        QStringLiteral("select rowid from [%1] where %2 limit 1").arg(table, match.condition),
        match.params);
    // A null result means no stored row holds these values any longer.
    if (rowId.isNull()) return std::nullopt;
    return rowId.toLongLong();
}

}  // namespace db
