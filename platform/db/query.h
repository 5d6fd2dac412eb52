#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

namespace db {

class Connection;

// A query of the data module: its SQL text, its named parameters (":name"),
// its result rows and a current row. A window closes it, sets the text and
// parameters, then opens it (a select) or executes it (anything else).
//
// Values convert at the boundary: a QDate binds as ISO text and a column
// declared DATE reads back as a QDate; numbers read back as doubles.
// Errors throw db::DbError with a Chinese text.
class Query : public QObject {
    Q_OBJECT
  public:
    Query(Connection* connection, const QString& name, QObject* parent = nullptr);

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

    void open();    // runs a select and keeps its rows
    int execSql();  // runs any other statement; returns the rows it changed

    // Results.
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
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void next() { setCurrentRow(m_current + 1); }
    bool eof() const { return m_current < 0 || m_current >= recordCount(); }

    // Re-runs the select with the same text and parameters, keeping the
    // current row where it can.
    void requery();

    // Changes one cell of the result rows without touching the database
    // (used after an update that the window made itself).
    void setValue(int row, const QString& field, const QVariant& value);

  signals:
    void aboutToChange();
    void changed();  // rows replaced (opened, closed, requeried)
    void currentRowChanged(int row);
    void cellChanged(int row, int column);

  private:
    Connection* m_connection;
    QString m_sql;
    QString m_fixedSql;
    QVariantMap m_params;
    QStringList m_fields;
    QVector<QVector<QVariant>> m_rows;
    int m_current = -1;
    bool m_active = false;
};

// One statement run at once on a connection, for code that needs no query
// object of the data module. Returns the rows it changed.
int exec(Connection* connection, const QString& sql, const QVariantMap& params = {});
// The first column of the first row, or null when there is none.
QVariant scalar(Connection* connection, const QString& sql, const QVariantMap& params = {});

}  // namespace db
