/*
 * Adapts a Query to Qt's item-model interface: the query's signals become model reset, row-insert
 * and data-changed notifications, and each cell is read straight from the query. The query's
 * current row and the shared selection's current row follow each other, and a guard flag stops
 * each update from echoing back.
 */
#include "platform/db/datasource.h"

#include "platform/db/query.h"
#include "platform/db/values.h"

namespace db {

DataSource::DataSource(Query* query, const QString& name, QObject* parent)
    : QAbstractTableModel(parent),
      m_query(query),
      m_selection(new QItemSelectionModel(this, this)) {
    setObjectName(name);
    // Begin and end must pair: the query's aboutToChange and changed signals become one model
    // reset.
    connect(query, &Query::aboutToChange, this, [this] { beginResetModel(); });
    connect(query, &Query::changed, this, [this] { endResetModel(); });
    connect(query, &Query::aboutToAppend, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(query, &Query::appended, this, [this] { endInsertRows(); });
    connect(query, &Query::cellChanged, this, [this](int row, int column) {
        emit dataChanged(index(row, column), index(row, column));
    });
    connect(query, &Query::currentRowChanged, this, &DataSource::followQueryRow);
    connect(m_selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { followSelection(current); });
}

int DataSource::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_query->recordCount();
}

int DataSource::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_query->fieldNames().size());
}

QVariant DataSource::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const QVariant value = m_query->value(index.row(), index.column());
    // Display gets formatted text; edit gets the raw value.
    if (role == Qt::DisplayRole) return displayText(value);
    if (role == Qt::EditRole) return value;
    return {};
}

QVariant DataSource::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return m_query->fieldNames().value(section);
    // Row headers count from 1, so section 0 shows 1.
    return section + 1;
}

bool DataSource::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_query->canFetchMore();
}

void DataSource::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid()) m_query->fetchMore();
}

void DataSource::followQueryRow(int row) {
    // Setting the selection fires followSelection, which would set the query's row and signal back
    // here; the flag breaks that loop.
    if (m_syncing) return;
    m_syncing = true;
    // Keeps the current column, or column 0 when there is none (column -1). A row out of range
    // clears the selection.
    if (row >= 0 && row < rowCount())
        m_selection->setCurrentIndex(
            index(row, qMax(0, m_selection->currentIndex().column())),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_selection->clear();
    m_syncing = false;
}

void DataSource::followSelection(const QModelIndex& current) {
    // An invalid index, as after clear(), leaves the query's row unchanged.
    if (m_syncing || !current.isValid()) return;
    m_syncing = true;
    m_query->setCurrentRow(current.row());
    m_syncing = false;
}

}  // namespace db
