/*
 * Adds check marks to an unchanged source model. The checked row numbers live in a set; the check
 * column's CheckStateRole is read from it and written to it, and every other role and column
 * passes through to the source.
 */
#include "platform/ui/checkedrows.h"

namespace ui {

CheckedRowsModel::CheckedRowsModel(QObject* parent) : QIdentityProxyModel(parent) {
    // Row numbers of the replaced rows mean nothing for the new ones.
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_checked.clear(); });
}

void CheckedRowsModel::setChecked(int row, bool checked) {
    if (checked)
        m_checked.insert(row);
    else
        m_checked.remove(row);
    const QModelIndex cell = index(row, m_checkColumn);
    // Only this cell's check role changes, so views redraw just that box.
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
}

void CheckedRowsModel::checkAll(bool checked) {
    for (int row = 0; row < rowCount(); ++row) setChecked(row, checked);
}

QVariant CheckedRowsModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::CheckStateRole && index.column() == m_checkColumn)
        return isChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return QIdentityProxyModel::data(index, role);
}

bool CheckedRowsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != m_checkColumn) return false;
    // A partly checked value counts as unchecked.
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags CheckedRowsModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    if (index.column() == m_checkColumn) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace ui
