#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace db {
class Query;
}

// The statement of a query list: "select * from" its table, the conditions
// that apply joined by and, in the order they were added, every value a
// bound parameter, then the order. Table and column names come from the
// program's own lists, never from what the user typed.
//
//     ListStatement list(QStringLiteral("库存资料"));
//     list.equals(QStringLiteral("当前库"), room);
//     list.between(QStringLiteral("入库日期"), from, to);
//     list.orderBy(QStringLiteral("入库日期"));
//     list.runOn(DM1()->ADOQuery26);
//
// The footers of a paged list count and sum over the same statement.
class ListStatement {
  public:
    // `columns` is what is selected: every column, or for instance
    // "rowid as 记录号, *" where a list must find its stored rows again.
    explicit ListStatement(const QString& table, const QString& columns = QStringLiteral("*"));

    // `column` = value.
    void equals(const QString& column, const QVariant& value);
    // One of `columns` = value.
    void equalsAny(const QStringList& columns, const QVariant& value);
    // `column` <> value (a row without a value meets neither condition).
    void differs(const QString& column, const QVariant& value);
    // `column` between the two days, both included (compared as dates).
    void between(const QString& column, const QDate& first, const QDate& last);
    // `column` >= value, `column` <= value.
    void atLeast(const QString& column, double value);
    void atMost(const QString& column, double value);
    // One of `columns` contains `text` (the text taken literally: "%" and
    // "_" are no wildcards).
    void containsAny(const QStringList& columns, const QString& text);
    void orderBy(const QString& columns);

    QString sql() const;
    const QVariantMap& params() const { return m_params; }
    bool hasConditions() const { return !m_conditions.isEmpty(); }

    // Closes `query`, sets the statement and its values and opens it.
    void runOn(db::Query* query) const;

  private:
    QString bindValue(const QVariant& value);

    QString m_table;
    QString m_columns;
    QStringList m_conditions;
    QVariantMap m_params;
    QString m_order;
};

// The distinct values of `column` in `table`, in ascending order (an empty
// value where rows hold none). Runs on a query of its own.
QStringList DistinctValues(const QString& table, const QString& column);
// Its statement, for a list read in blocks.
QString DistinctValuesSql(const QString& table, const QString& column);
// The same values, found one after the other, each by one look-up in the
// column's index: a list read in blocks shows its first values at once, and
// a column of few values is read without a walk over every row. The column
// must have an index: without one each value costs a walk over the table.
QString DistinctIndexedValuesSql(const QString& table, const QString& column);
// The same without blank values.
QStringList DistinctNonBlankValues(const QString& table, const QString& column);
// The values of `column` of every row of `table`, in the order of `order`.
QStringList ColumnValues(const QString& table, const QString& column, const QString& order);

// A LIKE pattern (escape '\\') that finds `text` anywhere in a value, its
// own % and _ taken literally.
QString ContainsPattern(const QString& text);

// The first column of the rows of `sql`, in the statement's order. Runs on
// a query of its own.
QStringList FirstColumnValues(const QString& sql, const QVariantMap& params = {});

// Reads every row of a paged list (reports and walks need them all); the
// current row stays.
void ReadWholeList(db::Query* query);
