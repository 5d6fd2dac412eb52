#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace db {
class Query;
}

namespace report {

// The rows a report reads: fields by name, rows by index. The engine knows
// nothing else of where they come from.
class DataSet {
  public:
    virtual ~DataSet() = default;
    virtual int rowCount() const = 0;
    // Null for a missing row or field.
    virtual QVariant value(int row, const QString& field) const = 0;
};

// The rows of an open query of the data module, as they stand.
class QueryDataSet : public DataSet {
  public:
    explicit QueryDataSet(const db::Query* query) : m_query(query) {}
    int rowCount() const override;
    QVariant value(int row, const QString& field) const override;

  private:
    const db::Query* m_query;
};

// A plain list of rows, each a map of field name to value.
class RowsDataSet : public DataSet {
  public:
    RowsDataSet() = default;
    explicit RowsDataSet(QList<QVariantMap> rows) : m_rows(std::move(rows)) {}
    void append(const QVariantMap& row) { m_rows.append(row); }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, const QString& field) const override;

  private:
    QList<QVariantMap> m_rows;
};

}  // namespace report
