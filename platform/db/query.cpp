/*
 * Runs SQL on a Connection and holds the resulting rows for the grids. Statement borrows a
 * prepared statement from the connection, binds named parameters from a map and turns columns into
 * QVariants. Query either reads every row on open or, when paged, keeps a Cursor over the live
 * statement and reads kBlockRows rows per fetchMore. Sorting and totals rewrite the SQL text:
 * shapeOf finds the outer order by and limit, a sort appends an order by a column number, and
 * totals wrap the statement without its order in a count and sum select. Every change to the shown
 * rows is announced through the Query's signals.
 */
#include "platform/db/query.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QPointer>
#include <cmath>
#include <tuple>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlerrors.h"

namespace db {

namespace {

// Only doubles and floats can be infinite or NaN; every other type passes, and a non-finite number
// is refused before it is bound.
bool isFiniteOrNoNumber(const QVariant& value) {
    const int type = value.typeId();
    if (type != QMetaType::Double && type != QMetaType::Float) return true;
    return std::isfinite(value.toDouble());
}

// Drops a leading colon, so bind(":id") and bind("id") store the same key, which is the form
// bindAll looks up.
QString paramKey(const QString& name) {
    return name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
}

// A prepared statement of the connection, handed back to it after use.
class Statement {
  public:
    // A null connection or one without a handle throws before anything is prepared; a statement
    // the connection cannot supply throws the engine's own error.
    Statement(Connection* connection, const QString& sql, const QVariantMap& params)
        : m_connection(connection),
          m_db(connection ? connection->handle() : nullptr),
          m_text(sql.toUtf8()),
          m_params(params) {
        if (!m_db) throw DbError(QStringLiteral("数据库没有连接。"));
        m_stmt = connection->takeStatement(m_text);
        if (!m_stmt) fail();
        try {
            bindAll();
        } catch (...) {
            // No destructor runs for a half-made object: hand the statement back here.
            connection->giveBack(m_text, m_stmt);
            throw;
        }
    }
    // Handed back only while the connection still has the handle it was prepared on; otherwise it
    // is finalized here.
    ~Statement() {
        if (stillOpen())
            m_connection->giveBack(m_text, m_stmt);
        else
            sqlite3_finalize(m_stmt);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while a row is available.
    bool step() {
        // Returns false once the statement is done; any other code throws with the bound
        // parameters in the error.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        return false;
    }

    int columnCount() const { return sqlite3_column_count(m_stmt); }
    QString columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }
    bool isDateColumn(int i) const {
        const char* type = sqlite3_column_decltype(m_stmt, i);
        return type && qstricmp(type, "DATE") == 0;
    }

    // Integers come back as doubles (3 becomes 3.0). Text in a column declared DATE becomes a
    // QDate only when it parses as an ISO date and stays text otherwise; blobs take the text
    // branch too.
    QVariant column(int i, bool isDate) const {
        switch (sqlite3_column_type(m_stmt, i)) {
            case SQLITE_NULL:
                return {};
            case SQLITE_INTEGER:
                return double(sqlite3_column_int64(m_stmt, i));
            case SQLITE_FLOAT:
                return sqlite3_column_double(m_stmt, i);
            default: {
                const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
                const QString text = QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, i));
                if (isDate) {
                    const QDate date = QDate::fromString(text, Qt::ISODate);
                    if (date.isValid()) return date;
                }
                return text;
            }
        }
    }

    // Counts the rows changed by the latest insert, update or delete on the handle, not by this
    // statement alone.
    int changes() const { return sqlite3_changes(m_db); }

    // False once the connection was closed (or opened again) since the prepare.
    bool stillOpen() const { return m_connection && m_connection->handle() == m_db; }

  private:
    // SQLite's names keep their prefix character, which name + 1 drops; unnamed parameters have no
    // name and stay unbound (NULL). Each named parameter must be in the map, and keys the
    // statement does not use are ignored.
    void bindAll() {
        const int count = sqlite3_bind_parameter_count(m_stmt);
        for (int i = 1; i <= count; ++i) {
            const char* name = sqlite3_bind_parameter_name(m_stmt, i);
            if (!name) continue;
            const QString key = QString::fromUtf8(name + 1);
            const auto it = m_params.constFind(key);
            if (it == m_params.constEnd())
                throw DbError(QStringLiteral("数据库操作出错：参数“%1”没有赋值。").arg(key));
            if (!isFiniteOrNoNumber(*it)) throw DbError(outOfRangeText(key));
            bindValue(i, *it);
        }
    }

    // Null and invalid values bind as NULL and booleans as 1 or 0. A date binds as ISO text, and a
    // date-time keeps only its date, so it matches what column() reads back from a DATE column.
    void bindValue(int index, const QVariant& value) {
        if (value.isNull() || !value.isValid()) {
            sqlite3_bind_null(m_stmt, index);
            return;
        }
        switch (value.typeId()) {
            case QMetaType::Bool:
                sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
                return;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                sqlite3_bind_int64(m_stmt, index, value.toLongLong());
                return;
            case QMetaType::Double:
            case QMetaType::Float:
                sqlite3_bind_double(m_stmt, index, value.toDouble());
                return;
            case QMetaType::QDate:
                bindText(index, value.toDate().toString(Qt::ISODate));
                return;
            case QMetaType::QDateTime:
                bindText(index, value.toDateTime().date().toString(Qt::ISODate));
                return;
            default:
                bindText(index, value.toString());
        }
    }

    void bindText(int index, const QString& text) {
        const QByteArray bytes = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since the local bytes are gone when this
        // returns.
        sqlite3_bind_text(m_stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }

    [[noreturn]] void fail() {
        throw engineError(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)),
                          m_params);
    }

    // A QPointer becomes null when the Connection is destroyed, which makes stillOpen false
    // instead of leaving a dangling pointer.
    QPointer<Connection> m_connection;
    sqlite3* m_db;
    QByteArray m_text;
    sqlite3_stmt* m_stmt = nullptr;
    QVariantMap m_params;
};

// Rows are read and handed to the grids in blocks of this size.
constexpr int kBlockRows = 256;
// How many rows a re-sort reads at most to find the current record again
// (a re-query reads this far past the record's old row).
constexpr int kSearchRows = 2048;

struct Columns {
    QStringList fields;
    QVector<bool> dates;
};

// Names and DATE flags are read once per statement and reused for every row.
Columns columnsOf(const Statement& statement) {
    Columns columns;
    for (int i = 0; i < statement.columnCount(); ++i) {
        columns.fields << statement.columnName(i);
        columns.dates << statement.isDateColumn(i);
    }
    return columns;
}

Query::Row rowOf(const Statement& statement, const Columns& columns) {
    Query::Row row(columns.fields.size());
    for (int i = 0; i < row.size(); ++i) row[i] = statement.column(i, columns.dates[i]);
    return row;
}

// Inner quotes are doubled: a"b becomes "a""b".
QString quotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// Where the statement's own "order by" starts and whether it limits its rows,
// looking only at its outer level (not inside brackets, quotes or comments).
struct Shape {
    QString text;  // without trailing blanks and semicolons
    // The index of the word "order" in text, or -1 when the outer level has no order by.
    int orderBy = -1;
    bool limited = false;
};

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The index just past the quoted text or comment that starts at `i`, or `i`
// when none starts there.
int skipQuotedOrComment(const QString& sql, int i) {
    const QChar c = sql[i];
    const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
    auto pastEnd = [&](const QString& end, int from) {
        const int at = sql.indexOf(end, from);
        return at < 0 ? int(sql.size()) : at + int(end.size());
    };
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) return pastEnd(QStringLiteral("\n"), i);
    if (c == QLatin1Char('/') && next == QLatin1Char('*'))
        return pastEnd(QStringLiteral("*/"), i + 2);
    if (c == QLatin1Char('[')) return pastEnd(QStringLiteral("]"), i + 1);
    if (c != QLatin1Char('\'') && c != QLatin1Char('"') && c != QLatin1Char('`')) return i;
    int end = i + 1;
    for (;;) {  // a doubled quote stays inside
        end = pastEnd(QString(c), end);
        if (end >= sql.size() || sql[end] != c) return end;
        ++end;
    }
}

// Only words at bracket depth 0 count, so in "select a from t where b in (select c from u order by
// c) order by a" only the last order by is recorded; a later outer order by replaces an earlier
// one.
Shape shapeOf(const QString& sql) {
    Shape shape;
    shape.text = sql;
    while (!shape.text.isEmpty() &&
           (shape.text.back().isSpace() || shape.text.back() == QLatin1Char(';')))
        shape.text.chop(1);
    const QString& text = shape.text;
    int depth = 0;
    QString previousWord;
    int previousWordAt = -1;
    for (int i = 0; i < text.size();) {
        const int skipped = skipQuotedOrComment(text, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (!isWordChar(text[i])) {
            if (text[i] == QLatin1Char('(')) ++depth;
            if (text[i] == QLatin1Char(')')) --depth;
            ++i;
            continue;
        }
        const int start = i;
        while (i < text.size() && isWordChar(text[i])) ++i;
        // The word is skipped but i has moved past it; depth is tracked only by the bracket
        // characters.
        if (depth != 0) continue;
        const QString word = text.mid(start, i - start).toLower();
        if (word == QLatin1String("by") && previousWord == QLatin1String("order"))
            shape.orderBy = previousWordAt;
        if (word == QLatin1String("limit")) shape.limited = true;
        previousWord = word;
        previousWordAt = start;
    }
    return shape;
}

// The statement without its own order, for an aggregate or another order.
// A statement that limits its rows keeps its order: it decides which rows.
QString unorderedSql(const Shape& shape) {
    // A limit keeps the order, because the order decides which rows the limit keeps.
    if (shape.limited || shape.orderBy < 0) return shape.text;
    return shape.text.left(shape.orderBy);
}

// The statement ordered by its result column `column` (from 0).
QString orderedSql(const QString& sql, int column, Qt::SortOrder order) {
    // A limited statement is wrapped, so the new order sorts only the rows its own order and limit
    // chose. SQL numbers result columns from 1: column 2 descending gives "order by 3 desc".
    const Shape shape = shapeOf(sql);
    const QString base = shape.limited ? QStringLiteral("select * from (\n%1\n)").arg(shape.text)
                                       : unorderedSql(shape);
    // A new line ends a comment that the statement may end with.
    return QStringLiteral("%1\norder by %2%3")
        .arg(base)
        .arg(column + 1)
        .arg(order == Qt::DescendingOrder ? QStringLiteral(" desc") : QString());
}

}  // namespace

// A paged statement between its blocks.
class Cursor {
  public:
    // The Statement stays stepped between blocks, so each read continues where the previous one
    // stopped.
    Cursor(Connection* connection, const QString& sql, const QVariantMap& params)
        : m_statement(connection, sql, params), m_columns(columnsOf(m_statement)) {}

    const QStringList& fields() const { return m_columns.fields; }

    // Reads up to `count` rows onto `rows`; false once no row is left (or the
    // connection was closed since).
    bool read(QVector<Query::Row>& rows, int count) {
        // Once the connection has been closed or reopened, reading stops without stepping a
        // statement of the old handle.
        if (!m_statement.stillOpen()) return false;
        for (int i = 0; i < count; ++i) {
            if (!m_statement.step()) return false;
            rows.push_back(rowOf(m_statement, m_columns));
        }
        return true;
    }

  private:
    Statement m_statement;
    Columns m_columns;
};

// Filled apart from the shown rows and moved in by show, so a failing run leaves what is shown
// untouched.
struct Query::Result {
    QStringList fields;
    QVector<Row> rows;
    std::unique_ptr<Cursor> cursor;  // null once every row is read
    int current = -1;
};

Query::Query(Connection* connection, const QString& name, QObject* parent)
    : QObject(parent), m_connection(connection) {
    setObjectName(name);
}

Query::~Query() = default;

// The cursor and the totals are always dropped; the signals fire only if there was something
// shown.
void Query::close() {
    m_cursor.reset();
    m_totals.reset();
    if (!m_active && m_rows.isEmpty()) return;
    emit aboutToChange();
    m_rows.clear();
    m_fields.clear();
    m_current = -1;
    m_active = false;
    emit changed();
    emit currentRowChanged(m_current);
}

// Clears the parameters and the sort, so bind has to come after setSql.
void Query::setSql(const QString& sql) {
    m_sql = sql;
    m_params.clear();
    m_sortColumn = -1;
    m_sortField.clear();
    m_sortOrder = Qt::AscendingOrder;
}

void Query::setFixedSql(const QString& sql) {
    m_fixedSql = sql;
    setSql(sql);
}

void Query::bind(const QString& name, const QVariant& value) {
    m_params.insert(paramKey(name), value);
}

// The unpaged path runs m_sql as it stands, so a sort set by sortBy applies only to paged queries.
// Every row is read before aboutToChange, so a failing step throws while the old rows are still
// shown.
void Query::open() {
    if (m_paged) {
        Result result = run(-1, {}, 0);
        m_totals.reset();
        show(std::move(result));
        return;
    }
    Statement statement(m_connection, m_sql, m_params);
    const Columns columns = columnsOf(statement);
    QVector<Row> rows;
    while (statement.step()) rows.push_back(rowOf(statement, columns));
    emit aboutToChange();
    m_cursor.reset();
    m_totals.reset();
    m_fields = columns.fields;
    m_rows = std::move(rows);
    m_active = true;
    m_current = m_rows.isEmpty() ? -1 : 0;
    emit changed();
    emit currentRowChanged(m_current);
}

// Runs the statement (in the order asked for) and reads its first block, then
// on until `keepRecord` is found within `searchRows` rows or `keepRow` is
// read; that row becomes current, else the first.
Query::Result Query::run(int keepRow, const Row& keepRecord, int searchRows) const {
    // The record is searched for first, then the row number is tried; with blocks of 256, keepRow
    // 300 reads a second block (512 rows) and makes row 300 current. An empty result leaves
    // current at -1.
    Result result;
    result.cursor = std::make_unique<Cursor>(
        m_connection, m_sortColumn < 0 ? m_sql : orderedSql(m_sql, m_sortColumn, m_sortOrder),
        m_params);
    result.fields = result.cursor->fields();
    bool more = result.cursor->read(result.rows, kBlockRows);
    // True once row `row` is read, reading on as far as needed.
    const auto reach = [&](int row) {
        while (more && row >= result.rows.size())
            more = result.cursor->read(result.rows, kBlockRows);
        return row < result.rows.size();
    };
    // Whole rows are compared, so with duplicate rows the first one wins.
    for (int row = 0; !keepRecord.isEmpty() && row < searchRows && reach(row); ++row) {
        if (result.rows[row] != keepRecord) continue;
        result.current = row;
        break;
    }
    if (result.current < 0 && keepRow >= 0 && reach(keepRow)) result.current = keepRow;
    if (result.current < 0 && !result.rows.isEmpty()) result.current = 0;
    // A cursor that has read every row is dropped, which is what makes canFetchMore false.
    if (!more) result.cursor.reset();
    return result;
}

void Query::show(Result&& result) {
    emit aboutToChange();
    m_cursor = std::move(result.cursor);
    m_fields = std::move(result.fields);
    m_rows = std::move(result.rows);
    m_active = true;
    m_current = result.current;
    emit changed();
    emit currentRowChanged(m_current);
}

Query::Row Query::currentRecord() const {
    return m_current >= 0 && m_current < m_rows.size() ? m_rows[m_current] : Row();
}

// On a throw the cursor is dropped so that the failed statement is not stepped again. The
// announced range is inclusive: with 256 rows shown, a block of 100 appends rows 256 to 355.
void Query::fetchMore() {
    if (!m_cursor) return;
    QVector<Row> block;
    bool more = false;
    try {
        more = m_cursor->read(block, kBlockRows);
    } catch (...) {
        m_cursor.reset();
        throw;
    }
    if (!more) m_cursor.reset();
    if (block.isEmpty()) return;
    const int first = recordCount();
    emit aboutToAppend(first, first + int(block.size()) - 1);
    m_rows.append(std::move(block));
    emit appended();
}

// Cached: the fields already summed and the ones asked for are merged, and the sums are worked out
// again only when a new field appears or nothing is cached. The select wraps the statement without
// its order, so it covers the whole result and not just the rows read. A field that is not a
// column stays at 0, and an inactive query caches a count of 0 with no sums.
const Query::Totals& Query::totals(const QStringList& sumFields) {
    QStringList fields = m_totals ? m_totals->sums.keys() : QStringList();
    bool known = m_totals.has_value();
    for (const QString& field : sumFields) {
        if (fields.contains(field)) continue;
        fields << field;
        known = false;
    }
    if (known) return *m_totals;
    Totals totals;
    if (!m_active) return *(m_totals = totals);
    QStringList columns = {QStringLiteral("count(*)")};
    QStringList summed;
    for (const QString& field : std::as_const(fields)) {
        totals.sums.insert(field, 0);
        const int column = fieldIndex(field);
        if (column < 0) continue;
        columns << QStringLiteral("sum(%1)").arg(quotedName(m_fields[column]));
        summed << field;
    }
    const QString sql = QStringLiteral("select %1 from (\n%2\n)")
                            .arg(columns.join(QStringLiteral(", ")), unorderedSql(shapeOf(m_sql)));
    Statement statement(m_connection, sql, m_params);
    if (statement.step()) {
        totals.count = qint64(statement.column(0, false).toDouble());
        for (int i = 0; i < summed.size(); ++i)
            totals.sums[summed[i]] = statement.column(i + 1, false).toDouble();
    }
    return *(m_totals = totals);
}

// An unknown field is ignored. The new order is rerun only on an active paged query, which looks
// for the current record in the first kSearchRows rows; if that fails, the old order is restored
// and rethrown.
void Query::sortBy(const QString& field, Qt::SortOrder order) {
    const int column = fieldIndex(field);
    if (column < 0) return;
    const auto oldOrder = std::make_tuple(m_sortColumn, m_sortField, m_sortOrder);
    m_sortColumn = column;
    m_sortField = m_fields[column];
    m_sortOrder = order;
    if (!m_paged || !m_active) return;
    try {
        show(run(-1, currentRecord(), kSearchRows));
    } catch (...) {
        std::tie(m_sortColumn, m_sortField, m_sortOrder) = oldOrder;
        throw;
    }
}

// Steps to the end so every row of the statement is executed before the count is taken.
int Query::execSql() {
    Statement statement(m_connection, m_sql, m_params);
    while (statement.step()) {
    }
    return statement.changes();
}

// A paged query looks for the old record up to kSearchRows rows past its old index (index 500
// searches 2548 rows), then falls back to the index itself; an unpaged one reopens and restores
// the index if it still exists.
void Query::requery() {
    const int keep = m_current;
    if (m_paged) {
        Result result = run(keep, currentRecord(), qMax(keep, 0) + kSearchRows);
        m_totals.reset();
        show(std::move(result));
        return;
    }
    open();
    if (keep >= 0 && keep < recordCount()) setCurrentRow(keep);
}

// Case-insensitive; the first matching column wins.
int Query::fieldIndex(const QString& field) const {
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Query::value(int row, const QString& field) const { return value(row, fieldIndex(field)); }

QVariant Query::value(int row, int column) const {
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size()) return {};
    return m_rows[row][column];
}

// Asking for a row beyond those read makes it read blocks until the row is there or the statement
// has no more rows; a negative row on a non-empty result becomes -1.
void Query::setCurrentRow(int row) {
    while (row >= recordCount() && canFetchMore()) fetchMore();
    if (row < 0 || row >= recordCount())
        row = recordCount() == 0 ? -1 : qBound(-1, row, recordCount());
    if (row == m_current) return;
    m_current = row;
    emit currentRowChanged(m_current);
}

// Changes only the row held in memory, not the database; an unknown field or a row outside the
// shown rows is ignored.
void Query::setValue(int row, const QString& field, const QVariant& value) {
    const int column = fieldIndex(field);
    if (row < 0 || row >= m_rows.size() || column < 0) return;
    m_rows[row][column] = value;
    emit cellChanged(row, column);
}

int exec(Connection* connection, const QString& sql, const QVariantMap& params) {
    Statement statement(connection, sql, params);
    while (statement.step()) {
    }
    return statement.changes();
}

// Each key serves both as a bracketed column name and as a parameter name: keys a and b give
// "insert into T ([a], [b]) values (:a, :b)". Both joins use the same keys() order, so columns and
// values line up.
void insertRow(Connection* connection, const QString& table, const QVariantMap& values) {
    const QStringList columns = values.keys();
    exec(connection,
         QStringLiteral("insert into %1 ([%2]) values (:%3)")
             .arg(table, columns.join(QStringLiteral("], [")), columns.join(QStringLiteral(", :"))),
         values);
}

// The first column of the first row, converted as a DATE column if it is declared one; an invalid
// QVariant when there is no row.
QVariant scalar(Connection* connection, const QString& sql, const QVariantMap& params) {
    Statement statement(connection, sql, params);
    if (!statement.step()) return {};
    return statement.column(0, statement.isDateColumn(0));
}

}  // namespace db
