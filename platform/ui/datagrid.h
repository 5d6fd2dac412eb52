#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTableView>

class QSortFilterProxyModel;

namespace db {
class DataSource;
}

namespace ui {

class GridModel;
class GridFooter;
class FrozenColumn;

// The read-only grid of a data source: whole-row selection, the data
// source's shared current row (every grid on one source shows the same
// record as current, however each one is sorted), column titles, and on
// request sorting by a click on a column title, the find dialog (Ctrl+F)
// and a footer row of counts, sums or fixed texts.
//
// Over a paged query the grid reads further rows as it scrolls; a title click
// re-runs the query in that order (so every grid on the source shows it), and
// the footer's counts and sums come from the query's aggregate over all its
// rows, as of its last open or re-query.
class DataGrid : public QTableView {
    Q_OBJECT
  public:
    struct Column {
        QString field;
        QString title;  // empty: the field name
    };

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return m_source; }

    // The fields shown, in this order; fields not listed are hidden. With no
    // list every field is shown under its own name.
    void setColumns(const QList<Column>& columns);
    QString columnTitle(const QString& field) const;
    bool isFieldShown(const QString& field) const;

    // Hides or shows a listed field, whatever the query it shows (the
    // purchase-price switches).
    void setFieldHidden(const QString& field, bool hidden);

    // Widens the columns to fill the grid where their texts leave room over;
    // where they do not, the grid scrolls sideways as any other.
    void setFillsWidth(bool on);

    // Keeps the first shown column in place while the grid scrolls sideways.
    void setFrozenFirstColumn(bool on);
    QTableView* frozenColumn() const;

    // A query window's list: `source` in `columns`, sorted by a click on a
    // column title, with the find dialog.
    void setUpList(db::DataSource* source, const QList<Column>& columns);
    void setTitleSort(bool on);
    void setFindDialog(bool on);

    // Asks for a text and moves to the next row that holds it in a shown
    // column, from the row after the current one round to the top (reading
    // on through a paged query).
    void findDialog();
    bool findNext(const QString& text);

    // The footer row: per field a count of rows, a sum or a fixed text.
    void setFooterCount(const QString& field);
    void setFooterSum(const QString& field);
    void setFooterText(const QString& field, const QString& text);
    void clearFooter();
    bool hasFooter() const { return !m_footer.isEmpty(); }
    QString footerText(const QString& field) const;
    QString footerTextOfColumn(int column) const;

    // The current record's row in the data source (-1 when there is none).
    int currentSourceRow() const;
    // The field of a model column, as the data source names it.
    QString fieldOfColumn(int column) const;

  protected:
    void updateGeometries() override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

  private:
    enum class FooterKind { Count, Sum, Text };
    struct FooterCell {
        FooterKind kind;
        QString text;
    };

    friend class GridModel;
    friend class FrozenColumn;

    bool isPaged() const;
    void sortPaged(int column, Qt::SortOrder order);
    void showQueryOrder();
    int columnOfField(const QString& field) const;
    bool isListed(const QString& field) const;
    void applyColumns();
    void fitColumns();
    void placeFrozenColumn();
    int footerHeight() const;
    void makeRoomForFooter();
    void fitScrollRanges();
    void placeFooterBar();
    bool fetchMoreRows();
    bool selectRowHolding(int row, const QString& text);
    void followShared(const QModelIndex& sourceIndex);
    void pushToShared(const QModelIndex& viewIndex);
    void setFooter(const QString& field, FooterCell cell);
    void refreshFooter();
    void computeFooter() const;
    QString rowsFooter(int column, const FooterCell& cell) const;

    db::DataSource* m_source = nullptr;
    GridModel* m_model;
    GridFooter* m_footerBar;
    QList<Column> m_columns;
    QStringList m_hiddenFields;
    FrozenColumn* m_frozen = nullptr;
    QHash<QString, FooterCell> m_footer;
    mutable QHash<QString, QString> m_footerValues;  // by field, computed when asked for
    mutable bool m_footerStale = false;
    bool m_findEnabled = false;
    bool m_syncing = false;
    bool m_inGeometry = false;
    bool m_fillsWidth = false;
    int m_fittedWidth = -1;  // the rows' area that the columns were last fitted to
};

}  // namespace ui
