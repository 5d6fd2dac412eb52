#pragma once

#include <QAbstractTableModel>
#include <QItemSelectionModel>

namespace db {

class Query;

// An item model over a query. Every grid bound to one data source shares its
// selection model, so they show the same rows and the same current row; the
// current row is the query's current row. Over a paged query the rows grow by
// blocks as a view asks for more (`fetchMore` throws db::DbError).
class DataSource : public QAbstractTableModel {
    Q_OBJECT
  public:
    DataSource(Query* query, const QString& name, QObject* parent = nullptr);

    Query* dataSet() const { return m_query; }
    QItemSelectionModel* selection() const { return m_selection; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    void followQueryRow(int row);
    void followSelection(const QModelIndex& current);

    Query* m_query;
    QItemSelectionModel* m_selection;
    bool m_syncing = false;
};

}  // namespace db
