#include "platform/db/query.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlerrors.h"

namespace db {

namespace {

QString paramKey(const QString& name) {
    return name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
}

// A prepared statement of the connection, handed back to it after use.
class Statement {
  public:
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
    ~Statement() { m_connection->giveBack(m_text, m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while a row is available.
    bool step() {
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

    int changes() const { return sqlite3_changes(m_db); }

  private:
    void bindAll() {
        const int count = sqlite3_bind_parameter_count(m_stmt);
        for (int i = 1; i <= count; ++i) {
            const char* name = sqlite3_bind_parameter_name(m_stmt, i);
            if (!name) continue;
            const QString key = QString::fromUtf8(name + 1);
            const auto it = m_params.constFind(key);
            if (it == m_params.constEnd())
                throw DbError(QStringLiteral("数据库操作出错：参数“%1”没有赋值。").arg(key));
            bindValue(i, *it);
        }
    }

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
        sqlite3_bind_text(m_stmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
    }

    [[noreturn]] void fail() {
        throw engineError(sqlite3_extended_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db)),
                          m_params);
    }

    Connection* m_connection;
    sqlite3* m_db;
    QByteArray m_text;
    sqlite3_stmt* m_stmt = nullptr;
    QVariantMap m_params;
};

}  // namespace

Query::Query(Connection* connection, const QString& name, QObject* parent)
    : QObject(parent), m_connection(connection) {
    setObjectName(name);
}

void Query::close() {
    if (!m_active && m_rows.isEmpty()) return;
    emit aboutToChange();
    m_rows.clear();
    m_fields.clear();
    m_current = -1;
    m_active = false;
    emit changed();
    emit currentRowChanged(m_current);
}

void Query::setSql(const QString& sql) {
    m_sql = sql;
    m_params.clear();
}

void Query::setFixedSql(const QString& sql) {
    m_fixedSql = sql;
    setSql(sql);
}

void Query::bind(const QString& name, const QVariant& value) {
    m_params.insert(paramKey(name), value);
}

void Query::open() {
    Statement statement(m_connection, m_sql, m_params);
    QStringList fields;
    QVector<bool> dates;
    for (int i = 0; i < statement.columnCount(); ++i) {
        fields << statement.columnName(i);
        dates << statement.isDateColumn(i);
    }
    QVector<QVector<QVariant>> rows;
    while (statement.step()) {
        QVector<QVariant> row(fields.size());
        for (int i = 0; i < fields.size(); ++i) row[i] = statement.column(i, dates[i]);
        rows.push_back(std::move(row));
    }
    emit aboutToChange();
    m_fields = fields;
    m_rows = std::move(rows);
    m_active = true;
    m_current = m_rows.isEmpty() ? -1 : 0;
    emit changed();
    emit currentRowChanged(m_current);
}

int Query::execSql() {
    Statement statement(m_connection, m_sql, m_params);
    while (statement.step()) {
    }
    return statement.changes();
}

void Query::requery() {
    const int keep = m_current;
    open();
    if (keep >= 0 && keep < recordCount()) setCurrentRow(keep);
}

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

void Query::setCurrentRow(int row) {
    if (row < 0 || row >= recordCount())
        row = recordCount() == 0 ? -1 : qBound(-1, row, recordCount());
    if (row == m_current) return;
    m_current = row;
    emit currentRowChanged(m_current);
}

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

QVariant scalar(Connection* connection, const QString& sql, const QVariantMap& params) {
    Statement statement(connection, sql, params);
    if (!statement.step()) return {};
    return statement.column(0, statement.isDateColumn(0));
}

}  // namespace db
