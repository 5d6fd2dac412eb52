/*
 * Builds and runs the select statements behind query lists and their value lookups. ListStatement
 * collects conditions, binding each value under a generated parameter name, and turns them into
 * one statement that runOn sets on a given query. The free functions read a column's values on a
 * query of their own through FirstColumnValues. DistinctValues asks SQLite for a query plan to
 * choose between stepping through the column's index and one plain pass.
 */
#include "common/liststatement.h"

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/query.h"

QString ContainsPattern(const QString& text) {
    // The backslash is doubled first: escaping it after % and _ would also double the backslashes
    // just added. For "5%_a" the result is "%5\%\_a%".
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

QStringList FirstColumnValues(const QString& sql, const QVariantMap& params) {
    db::Query query(DM1()->ADOConnection1, QStringLiteral("listValues"));
    query.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) query.bind(it.key(), it.value());
    query.open();
    QStringList values;
    // An empty result gives an empty list.
    for (query.first(); !query.eof(); query.next())
        values << query.value(query.currentRow(), 0).toString();
    return values;
}

ListStatement::ListStatement(const QString& table, const QString& columns)
    : m_table(table), m_columns(columns) {}

QString ListStatement::bindValue(const QVariant& value) {
    // Names run p1, p2, … from the count already bound; each call adds one entry, so no name
    // repeats within a statement.
    const QString name = QStringLiteral("p%1").arg(m_params.size() + 1);
    m_params.insert(name, value);
    return QLatin1Char(':') + name;
}

void ListStatement::equals(const QString& column, const QVariant& value) {
    m_conditions << QStringLiteral("%1 = %2").arg(column, bindValue(value));
}

void ListStatement::equalsAny(const QStringList& columns, const QVariant& value) {
    // One parameter serves every alternative: for columns A and B the condition reads "(A = :p1 or
    // B = :p1)".
    const QString name = bindValue(value);
    QStringList alternatives;
    for (const QString& column : columns)
        alternatives << QStringLiteral("%1 = %2").arg(column, name);
    m_conditions << QLatin1Char('(') + alternatives.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

void ListStatement::differs(const QString& column, const QVariant& value) {
    m_conditions << QStringLiteral("%1 <> %2").arg(column, bindValue(value));
}

void ListStatement::between(const QString& column, const QDate& first, const QDate& last) {
    // The first day is bound in a statement of its own because the evaluation order of one call's
    // arguments is unspecified; this keeps the first day :pN and the last day :pN+1.
    const QString from = bindValue(first);
    m_conditions << QStringLiteral("%1 between %2 and %3").arg(column, from, bindValue(last));
}

void ListStatement::atLeast(const QString& column, double value) {
    m_conditions << QStringLiteral("%1 >= %2").arg(column, bindValue(value));
}

void ListStatement::atMost(const QString& column, double value) {
    m_conditions << QStringLiteral("%1 <= %2").arg(column, bindValue(value));
}

void ListStatement::containsAny(const QStringList& columns, const QString& text) {
    // The pattern is bound as a value, not written into the statement text, and escape '\' matches
    // the escapes ContainsPattern adds.
    const QString pattern = bindValue(ContainsPattern(text));
    QStringList alternatives;
    for (const QString& column : columns)
        alternatives << QStringLiteral("%1 like %2 escape '\\'").arg(column, pattern);
    m_conditions << QLatin1Char('(') + alternatives.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

void ListStatement::orderBy(const QString& columns) { m_order = columns; }

QString ListStatement::sql() const {
    // With no conditions there is no where clause, so every row is selected.
    QString sql = QStringLiteral("select %1 from %2").arg(m_columns, m_table);
    if (!m_conditions.isEmpty())
        sql += QStringLiteral(" where ") + m_conditions.join(QStringLiteral(" and "));
    if (!m_order.isEmpty()) sql += QStringLiteral(" order by ") + m_order;
    return sql;
}

void ListStatement::runOn(db::Query* query) const {
    query->close();
    query->setSql(sql());
    for (auto it = m_params.begin(); it != m_params.end(); ++it) query->bind(it.key(), it.value());
    query->open();
}

namespace {

// Past this many values a list is read in one pass: seeking costs more per
// value than reading on.
constexpr int kSeekValues = 500;

// True when the next larger value of `column` is found through an index.
bool seeksByIndex(const QString& table, const QString& column) {
    db::Query plan(DM1()->ADOConnection1, QStringLiteral("listPlan"));
    // This is the step DistinctIndexedValuesSql repeats for each value, so its plan shows whether
    // each step is a look-up.
    plan.setSql(QStringLiteral("explain query plan select min(%1) from %2 where %1 > ''")
                    .arg(column, table));
    plan.open();
    for (plan.first(); !plan.eof(); plan.next()) {
        const QString detail =
            plan.value(plan.currentRow(), plan.fieldNames().size() - 1).toString();
        // The plan's description is its last column; a SEARCH that names an INDEX is a look-up,
        // whereas a SCAN walks the table.
        if (detail.startsWith(QLatin1String("SEARCH")) && detail.contains(QLatin1String("INDEX")))
            return true;
    }
    return false;
}

}  // namespace

// With an index on the column the values are found one after the other,
// a few page reads each, instead of reading every row of a table that may
// hold years of lines; a long list is read in one pass instead.
QStringList DistinctValues(const QString& table, const QString& column) {
    // With an index, up to 501 values are sought. A 501st value shows the list is longer than
    // kSeekValues, so the sought values are dropped for one plain pass. Without an index the plain
    // pass runs at once.
    if (seeksByIndex(table, column)) {
        const QStringList sought =
            FirstColumnValues(DistinctIndexedValuesSql(table, column) +
                              QStringLiteral(" limit %1").arg(kSeekValues + 1));
        if (sought.size() <= kSeekValues) return sought;
    }
    return FirstColumnValues(DistinctValuesSql(table, column));
}

QString DistinctValuesSql(const QString& table, const QString& column) {
    return QStringLiteral("select distinct %1 from %2 order by %1").arg(column, table);
}

QString DistinctIndexedValuesSql(const QString& table, const QString& column) {
    // The recursive part yields the smallest value, then the smallest above it, until a step gives
    // null. min skips nulls, so a separate branch puts one null first when any row holds none: a,
    // a, null, b give null, a, b.
    return QStringLiteral(
               "with recursive v(x) as (select min(%1) from %2 union all select (select min(%1) "
               "from %2 where %1 > v.x) from v where v.x is not null) select null where exists "
               "(select 1 from %2 where %1 is null) union all select x from v where x is not null")
        .arg(column, table);
}

QStringList DistinctNonBlankValues(const QString& table, const QString& column) {
    // trim leaves out values made only of spaces; null values fail the comparison and are left out
    // too.
    return FirstColumnValues(
        QStringLiteral("select distinct %1 from %2 where trim(%1) <> '' order by %1")
            .arg(column, table));
}

QStringList ColumnValues(const QString& table, const QString& column, const QString& order) {
    return FirstColumnValues(
        QStringLiteral("select %1 from %2 order by %3").arg(column, table, order));
}

void ReadWholeList(db::Query* query) {
    while (query->canFetchMore()) query->fetchMore();
}
