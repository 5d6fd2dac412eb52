#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <memory>
#include <optional>

namespace db {

class Connection;
class Cursor;

// A query of the data module: its SQL text, its named parameters (":name"),
// its result rows and a current row. A window closes it, sets the text and
// parameters, then opens it (a select) or executes it (anything else).
//
// Values convert at the boundary: a QDate binds as ISO text and a column
// declared DATE reads back as a QDate; numbers read back as doubles.
// Errors throw db::DbError with a Chinese text.
//
// Paged mode, for lists that grow with the years: `open()` keeps the statement
// running and reads only its first block of rows; the grid asks for further
// blocks with `fetchMore()` as it scrolls, and moving the current row past the
// rows read so far reads on. The running statement keeps a read lock on the
// database file until its last row is read or the query is closed, re-run or
// re-sorted: writes and commits through this connection go ahead, another
// connection's writes wait until then.
class Query : public QObject {
    Q_OBJECT
  public:
    using Row = QVector<QVariant>;

    // The count of the rows of the whole result and the sums of some of its
    // fields (0 where a field is missing or holds no number).
    struct Totals {
        qint64 count = 0;
        QHash<QString, double> sums;  // by field, as asked for
    };

    Query(Connection* connection, const QString& name, QObject* parent = nullptr);
    ~Query() override;

    Connection* connection() const { return m_connection; }

    void close();
    bool active() const { return m_active; }

    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }
    // The fixed text a query was configured with; `restoreSql()` puts it back.
    void setFixedSql(const QString& sql);
    void restoreSql() { setSql(m_fixedSql); }

    // Binds ":name" (the colon is optional here).
    void bind(const QString& name, const QVariant& value);
    const QVariantMap& params() const { return m_params; }

    void open();    // runs a select and keeps its rows (the first block in paged mode)
    int execSql();  // runs any other statement; returns the rows it changed

    // Paged mode takes effect at the next open.
    void setPaged(bool on) { m_paged = on; }
    bool paged() const { return m_paged; }
    // True while a paged statement has rows not read yet.
    bool canFetchMore() const { return m_cursor != nullptr; }
    // Reads the next block of a paged statement. On an error the rows read
    // before stay, the statement ends and DbError is thrown.
    void fetchMore();

    // One aggregate statement over the statement and its parameters; kept
    // until the next open, requery or close (a re-sort keeps it).
    const Totals& totals(const QStringList& sumFields = {});

    // Paged mode: re-runs the statement ordered by `field` (a field of the
    // result) and finds the current record again among the first rows of the
    // new order (by all its values; a row of equal values is the same
    // record), else the first row is current. The order lasts until `setSql`.
    void sortBy(const QString& field, Qt::SortOrder order);
    const QString& sortField() const { return m_sortField; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // Results (in paged mode: the rows read so far).
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QStringList& fieldNames() const { return m_fields; }
    int fieldIndex(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    QVariant value(int row, int column) const;
    // The value of `field` in the current row (null when there is none).
    QVariant field(const QString& field) const { return value(m_current, field); }
    QString text(const QString& f) const { return field(f).toString(); }
    double number(const QString& f) const { return field(f).toDouble(); }

    int currentRow() const { return m_current; }
    // In paged mode a row past the rows read so far reads on up to it.
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void next() { setCurrentRow(m_current + 1); }
    bool eof() const { return m_current < 0 || m_current >= recordCount(); }

    // Re-runs the select with the same text and parameters, keeping the
    // current row where it can (in paged mode the current record, found again
    // by its values near its old row, else the old row).
    void requery();

    // Changes one cell of the result rows without touching the database
    // (used after an update that the window made itself).
    void setValue(int row, const QString& field, const QVariant& value);

  signals:
    void aboutToChange();
    void changed();  // rows replaced (opened, closed, requeried)
    void currentRowChanged(int row);
    void cellChanged(int row, int column);
    // Rows `first` to `last` are added at the end (paged mode).
    void aboutToAppend(int first, int last);
    void appended();

  private:
    struct Result;

    Result run(int keepRow, const Row& keepRecord, int searchRows) const;
    void show(Result&& result);
    Row currentRecord() const;

    Connection* m_connection;
    QString m_sql;
    QString m_fixedSql;
    QVariantMap m_params;
    QStringList m_fields;
    QVector<Row> m_rows;
    int m_current = -1;
    bool m_active = false;
    bool m_paged = false;
    std::unique_ptr<Cursor> m_cursor;
    int m_sortColumn = -1;
    QString m_sortField;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    std::optional<Totals> m_totals;
};

// One statement run at once on a connection, for code that needs no query
// object of the data module. Returns the rows it changed.
int exec(Connection* connection, const QString& sql, const QVariantMap& params = {});
// One row of `table` with exactly the columns of `values` (the table and
// column names are the program's own, never typed text).
void insertRow(Connection* connection, const QString& table, const QVariantMap& values);
// The first column of the first row, or null when there is none.
QVariant scalar(Connection* connection, const QString& sql, const QVariantMap& params = {});

}  // namespace db
