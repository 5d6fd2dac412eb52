#pragma once

#include <QIdentityProxyModel>
#include <QSet>

namespace ui {

// The rows of a data source with a check box in one column, for the
// check-list views; the checks are cleared whenever the rows are replaced.
class CheckedRowsModel : public QIdentityProxyModel {
    Q_OBJECT
  public:
    explicit CheckedRowsModel(QObject* parent);

    void setCheckColumn(int column) { m_checkColumn = column; }
    bool isChecked(int row) const { return m_checked.contains(row); }
    void setChecked(int row, bool checked);
    void checkAll(bool checked);

    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QSet<int> m_checked;
    int m_checkColumn = 0;
};

}  // namespace ui
