#include "platform/ui/datagrid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <algorithm>

#include "platform/db/datasource.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/celltips.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"
#include "platform/ui/usualvalues.h"

namespace ui {

namespace {

// How many rows, from those in view on, a column's width is measured on.
constexpr int kRowsMeasured = 60;

}  // namespace

// The grid's own view of the data source: sorted on request (by the stored
// values, so numbers and dates sort as such; a paged query sorts itself) and
// titled as the grid says.
class GridModel : public QSortFilterProxyModel {
  public:
    explicit GridModel(DataGrid* grid) : QSortFilterProxyModel(grid), m_grid(grid) {
        setSortRole(Qt::EditRole);
        setSortCaseSensitivity(Qt::CaseInsensitive);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_grid->columnTitle(m_grid->fieldOfColumn(section));
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

    void sort(int column, Qt::SortOrder order) override {
        if (m_grid->isPaged())
            m_grid->sortPaged(column, order);
        else
            QSortFilterProxyModel::sort(column, order);
    }

    void unsort() { QSortFilterProxyModel::sort(-1); }

    // The view asks for more rows as it scrolls; a failed read is shown here.
    void fetchMore(const QModelIndex& parent) override {
        RunStatements(m_grid, [&] { QSortFilterProxyModel::fetchMore(parent); });
    }

  private:
    DataGrid* m_grid;
};

// The footer row under the cells, aligned with the columns.
class GridFooter : public QWidget {
  public:
    explicit GridFooter(DataGrid* grid) : QWidget(grid), m_grid(grid) {
        setObjectName(QStringLiteral("footer"));
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QHeaderView* header = m_grid->horizontalHeader();
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (header->isSectionHidden(column)) continue;
            const QRect cell(header->sectionViewportPosition(column), 0,
                             header->sectionSize(column), height());
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawLine(cell.topRight(), cell.bottomRight());
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             m_grid->footerTextOfColumn(column));
        }
    }

  private:
    DataGrid* m_grid;
};

// The first shown column, drawn over the grid's left edge: it shows the
// grid's model and current row and scrolls up and down with the grid.
class FrozenColumn : public QTableView {
  public:
    explicit FrozenColumn(DataGrid* grid) : QTableView(grid), m_grid(grid) {
        setObjectName(QStringLiteral("frozenColumn"));
        setModel(grid->model());
        QItemSelectionModel* own = selectionModel();
        setSelectionModel(grid->selectionModel());
        delete own;
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        verticalHeader()->hide();
        horizontalHeader()->setSectionsClickable(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(this, &QAbstractItemView::doubleClicked, grid, &QAbstractItemView::doubleClicked);
        connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(),
                &QScrollBar::setValue);
    }

    // The column at the grid's left edge, or -1.
    int shownColumn() const {
        const QHeaderView* header = m_grid->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int column = header->logicalIndex(visual);
            if (!m_grid->isColumnHidden(column) && m_grid->columnWidth(column) > 0) return column;
        }
        return -1;
    }

    void follow() {
        const int shown = shownColumn();
        for (int column = 0; column < model()->columnCount(); ++column) {
            setColumnHidden(column, column != shown);
            if (column == shown) setColumnWidth(column, m_grid->columnWidth(column));
        }
        verticalHeader()->setDefaultSectionSize(m_grid->verticalHeader()->defaultSectionSize());
        horizontalHeader()->setFixedHeight(m_grid->horizontalHeader()->height());
        verticalScrollBar()->setValue(m_grid->verticalScrollBar()->value());
        setVisible(shown >= 0);
    }

  protected:
    // The grid reads on when scrolled to its end. The frozen column only
    // mirrors its scrolling, and its range may not yet count rows just read.
    void verticalScrollbarValueChanged(int) override {}

    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            QCoreApplication::sendEvent(m_grid->viewport(), event);
            return true;
        }
        // The grid's popup menu, at the same place.
        if (event->type() == QEvent::ContextMenu) {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            QContextMenuEvent forwarded(menu->reason(),
                                        m_grid->viewport()->mapFromGlobal(menu->globalPos()),
                                        menu->globalPos(), menu->modifiers());
            QCoreApplication::sendEvent(m_grid->viewport(), &forwarded);
            return true;
        }
        if (ShowCutCellText(this, event)) return true;
        return QTableView::viewportEvent(event);
    }

  private:
    DataGrid* m_grid;
};

DataGrid::DataGrid(QWidget* parent)
    : QTableView(parent), m_model(new GridModel(this)), m_footerBar(new GridFooter(this)) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
    m_footerBar->hide();
    setModel(m_model);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { pushToShared(current); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        refreshFooter();
        applyColumns();
        if (isPaged()) showQueryOrder();
    });
    // A paged footer counts and sums all rows, not the rows read so far.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, [this] {
            if (!isPaged()) refreshFooter();
        });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] {
        if (!isPaged()) refreshFooter();
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_footerBar,
            qOverload<>(&QWidget::update));
    connect(horizontalHeader(), &QHeaderView::sectionMoved, m_footerBar,
            qOverload<>(&QWidget::update));
}

// The frozen column goes first: it shows this grid's model and selection.
DataGrid::~DataGrid() { delete m_frozen; }

void DataGrid::setDataSource(db::DataSource* source) {
    if (m_source) disconnect(m_source->selection(), nullptr, this, nullptr);
    m_source = source;
    m_model->setSourceModel(source);
    if (!source) return;
    connect(source->selection(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { followShared(current); });
    followShared(source->selection()->currentIndex());
}

void DataGrid::setColumns(const QList<Column>& columns) {
    m_columns = columns;
    applyColumns();
}

QString DataGrid::columnTitle(const QString& field) const {
    for (const Column& column : m_columns)
        if (column.field == field) return column.title.isEmpty() ? field : column.title;
    return field;
}

// Before its query first opens, the grid shows the fields it lists.
bool DataGrid::isFieldShown(const QString& field) const {
    const int column = columnOfField(field);
    if (column >= 0) return !isColumnHidden(column);
    return m_model->columnCount() == 0 && isListed(field);
}

// Listed (every field is, with no list) and not hidden.
bool DataGrid::isListed(const QString& field) const {
    if (m_hiddenFields.contains(field, Qt::CaseInsensitive)) return false;
    if (m_columns.isEmpty()) return true;
    for (const Column& column : m_columns)
        if (column.field.compare(field, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString DataGrid::fieldOfColumn(int column) const {
    if (!m_source) return {};
    return m_source->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

int DataGrid::columnOfField(const QString& field) const {
    for (int column = 0; column < m_model->columnCount(); ++column)
        if (fieldOfColumn(column).compare(field, Qt::CaseInsensitive) == 0) return column;
    return -1;
}

namespace {

enum class ColumnKind { Identifier, Name, Other };

ColumnKind KindOf(const DataGrid* grid, int column) {
    const QString field = grid->fieldOfColumn(column);
    const QString title = grid->columnTitle(field);
    if (NamesAnIdentifier(field) || NamesAnIdentifier(title)) return ColumnKind::Identifier;
    if (NamesALongText(field) || NamesALongText(title)) return ColumnKind::Name;
    return ColumnKind::Other;
}

// Sets `bar` to scroll the sections of `header` through `extent` pixels.
void FitScrollRange(QScrollBar* bar, QHeaderView* header, int extent,
                    QAbstractItemView::ScrollMode mode) {
    int inView = 0;
    for (int length = 0, visual = header->count() - 1; visual >= 0; --visual) {
        const int section = header->logicalIndex(visual);
        if (header->isSectionHidden(section)) continue;
        length += header->sectionSize(section);
        if (length > extent) break;
        ++inView;
    }
    inView = std::max(inView, 1);
    if (mode == QAbstractItemView::ScrollPerPixel) {
        bar->setPageStep(extent);
        bar->setRange(0, header->length() - extent);
        return;
    }
    const int shown = header->count() - header->hiddenSectionCount();
    bar->setRange(0, shown - inView);
    bar->setPageStep(inView);
    if (inView >= shown) header->setOffset(0);
}

// A column of long texts, and the frozen column that stays over the rows as
// they scroll sideways, take no more than this share of the rows' width, so
// that the columns beside them stay in view: a longer text is cut, whole in
// its tip.
int ColumnWidthMost(const DataGrid* grid) { return grid->viewport()->width() / 2; }

// The width that shows the column's title, its rows in view and, once the
// grid is shown, its footer whole.
int ContentWidth(DataGrid* grid, int column) {
    QAbstractItemView* view = grid;
    int width = std::max(view->sizeHintForColumn(column),
                         grid->horizontalHeader()->sectionSizeHint(column));
    if (grid->hasFooter() && grid->isVisible())
        width = std::max(width, CellTextWidth(grid, grid->footerTextOfColumn(column)));
    return width;
}

// Serials, bar codes, SIM and card numbers are read whole: their columns take
// at least an IMEI's width, their title's and that of the rows in view.
// Models, goods names and faults take the width of their texts, never less
// than the grid's usual width nor more than half the rows' width: where the
// grid has no room for them, it scrolls sideways. The other columns narrow to what their own values
// need. A grid that fills its width spreads the room left over the columns that are not
// identifiers. The frozen column (-1: none) is kept to its share.
void FitColumns(DataGrid* grid, bool fillWidth, int frozen) {
    const int least = IdentifierColumnWidth(grid);
    const int usual = grid->horizontalHeader()->defaultSectionSize();
    QList<int> spreading;
    int used = 0;
    for (int column = 0; column < grid->model()->columnCount(); ++column) {
        if (grid->isColumnHidden(column) || grid->columnWidth(column) == 0) continue;
        if (grid->horizontalHeader()->sectionResizeMode(column) == QHeaderView::Interactive) {
            const int content = ContentWidth(grid, column);
            const ColumnKind kind = KindOf(grid, column);
            switch (kind) {
                case ColumnKind::Identifier:
                    if (grid->columnWidth(column) < std::max(least, content))
                        grid->setColumnWidth(column, std::max(least, content));
                    break;
                case ColumnKind::Name:
                    grid->setColumnWidth(column,
                                         std::max(usual, std::min(content, ColumnWidthMost(grid))));
                    break;
                case ColumnKind::Other:
                    grid->setColumnWidth(column, std::min(usual, content));
                    break;
            }
            if (column == frozen)
                grid->setColumnWidth(column,
                                     std::min(grid->columnWidth(column), ColumnWidthMost(grid)));
            else if (kind != ColumnKind::Identifier)
                spreading << column;
        }
        used += grid->columnWidth(column);
    }
    const int room = grid->viewport()->width() - used;
    if (!fillWidth || room <= 0 || spreading.isEmpty()) return;
    for (int n = 0; n < spreading.size(); ++n) {
        const int share = room / int(spreading.size()) + (n < room % spreading.size() ? 1 : 0);
        grid->setColumnWidth(spreading[n], grid->columnWidth(spreading[n]) + share);
    }
}

// The cell of `index`'s row in the column the reader looks at: the current
// one while it is whole in view, else the one at the left edge. The shared
// record's own column, or a current column out of view, would scroll the
// grid sideways.
QModelIndex InColumnInView(const QTableView* view, const QModelIndex& index) {
    const int current = view->currentIndex().column();
    const int left = current >= 0 ? view->columnViewportPosition(current) : -1;
    const bool inView = current >= 0 && !view->isColumnHidden(current) && left >= 0 &&
                        left + view->columnWidth(current) <= view->viewport()->width();
    const int column = inView ? current : view->columnAt(0);
    return column >= 0 ? index.siblingAtColumn(column) : index;
}

}  // namespace

void DataGrid::applyColumns() {
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < m_model->columnCount(); ++column)
        setColumnHidden(column, !isListed(fieldOfColumn(column)));
    int visual = 0;
    for (const Column& c : m_columns) {
        const int column = columnOfField(c.field);
        if (column < 0) continue;
        header->moveSection(header->visualIndex(column), visual++);
    }
    fitColumns();
    placeFrozenColumn();
}

void DataGrid::fitColumns() {
    if (!m_source) return;
    m_fittedWidth = viewport()->width();
    FitColumns(this, m_fillsWidth, m_frozen ? m_frozen->shownColumn() : -1);
}

void DataGrid::setFillsWidth(bool on) {
    m_fillsWidth = on;
    fitColumns();
}

void DataGrid::setFieldHidden(const QString& field, bool hidden) {
    m_hiddenFields.removeAll(field);
    if (hidden) m_hiddenFields << field;
    refreshFooter();
    applyColumns();
}

void DataGrid::setFrozenFirstColumn(bool on) {
    if (on && !m_frozen) {
        m_frozen = new FrozenColumn(this);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this,
                &DataGrid::placeFrozenColumn);
        connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &DataGrid::placeFrozenColumn);
    } else if (!on && m_frozen) {
        delete m_frozen;
        m_frozen = nullptr;
    }
    placeFrozenColumn();
}

QTableView* DataGrid::frozenColumn() const { return m_frozen; }

void DataGrid::placeFrozenColumn() {
    if (!m_frozen) return;
    m_frozen->follow();
    const int column = m_frozen->shownColumn();
    if (column < 0) return;
    const QRect area = viewport()->geometry();
    const int top =
        horizontalHeader()->isVisible() ? horizontalHeader()->geometry().top() : area.top();
    m_frozen->setGeometry(area.left(), top, qMin(columnWidth(column), area.width()),
                          area.bottom() + 1 - top);
    m_frozen->raise();
}

void DataGrid::setUpList(db::DataSource* source, const QList<Column>& columns) {
    setDataSource(source);
    setColumns(columns);
    setTitleSort(true);
    setFindDialog(true);
}

void DataGrid::setTitleSort(bool on) {
    horizontalHeader()->setSortIndicatorShown(on);
    horizontalHeader()->setSectionsClickable(on);
    if (on) horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(on);
}

bool DataGrid::isPaged() const { return m_source && m_source->dataSet()->paged(); }

void DataGrid::sortPaged(int column, Qt::SortOrder order) {
    if (column >= 0)
        RunStatements(this, [&] { m_source->dataSet()->sortBy(fieldOfColumn(column), order); });
    showQueryOrder();
}

// The title's sort mark shows the order the query runs in.
void DataGrid::showQueryOrder() {
    if (m_model->sortColumn() >= 0) m_model->unsort();
    const db::Query* query = m_source->dataSet();
    const QSignalBlocker blocker(horizontalHeader());
    horizontalHeader()->setSortIndicator(
        query->sortField().isEmpty() ? -1 : columnOfField(query->sortField()), query->sortOrder());
}

void DataGrid::setFindDialog(bool on) { m_findEnabled = on; }

void DataGrid::keyPressEvent(QKeyEvent* event) {
    if (m_findEnabled && event->matches(QKeySequence::Find)) {
        findDialog();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::findDialog() {
    QString text;
    if (!seam().inputText(this, QStringLiteral("查找"), QStringLiteral("查找内容："), &text))
        return;
    if (text.isEmpty()) return;
    if (!findNext(text)) ShowInfo(this, QStringLiteral("没有找到“%1”。").arg(text));
}

bool DataGrid::findNext(const QString& text) {
    const int start = currentIndex().isValid() ? currentIndex().row() + 1 : 0;
    for (int row = start; row < m_model->rowCount() || fetchMoreRows(); ++row)
        if (selectRowHolding(row, text)) return true;
    for (int row = 0; row < start && row < m_model->rowCount(); ++row)
        if (selectRowHolding(row, text)) return true;
    return false;
}

// Reads the next block of a paged query; false when no row was added.
bool DataGrid::fetchMoreRows() {
    const int rows = m_model->rowCount();
    if (m_model->canFetchMore({})) m_model->fetchMore({});
    return m_model->rowCount() > rows;
}

bool DataGrid::selectRowHolding(int row, const QString& text) {
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (isColumnHidden(column)) continue;
        const QModelIndex index = m_model->index(row, column);
        if (!index.data(Qt::DisplayRole).toString().contains(text, Qt::CaseInsensitive)) continue;
        selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
        return true;
    }
    return false;
}

int DataGrid::currentSourceRow() const {
    return m_source ? m_source->selection()->currentIndex().row() : -1;
}

void DataGrid::followShared(const QModelIndex& sourceIndex) {
    if (m_syncing) return;
    m_syncing = true;
    const QModelIndex index = InColumnInView(this, m_model->mapFromSource(sourceIndex));
    if (index.isValid()) {
        // Rows just read count in the scroll range before the grid scrolls: a
        // stale range would put the grid at its end, which reads on.
        executeDelayedItemsLayout();
        selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    m_syncing = false;
}

void DataGrid::pushToShared(const QModelIndex& viewIndex) {
    if (m_syncing || !m_source || !viewIndex.isValid()) return;
    m_syncing = true;
    m_source->selection()->setCurrentIndex(
        m_model->mapToSource(viewIndex),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
}

void DataGrid::setFooterCount(const QString& field) { setFooter(field, {FooterKind::Count, {}}); }

void DataGrid::setFooterSum(const QString& field) { setFooter(field, {FooterKind::Sum, {}}); }

void DataGrid::setFooterText(const QString& field, const QString& text) {
    setFooter(field, {FooterKind::Text, text});
}

void DataGrid::clearFooter() {
    m_footer.clear();
    refreshFooter();
}

void DataGrid::setFooter(const QString& field, FooterCell cell) {
    m_footer.insert(field, cell);
    refreshFooter();
}

QString DataGrid::footerText(const QString& field) const {
    computeFooter();
    return m_footerValues.value(field);
}

QString DataGrid::footerTextOfColumn(int column) const {
    computeFooter();
    const QString field = fieldOfColumn(column);
    for (auto it = m_footerValues.begin(); it != m_footerValues.end(); ++it)
        if (it.key().compare(field, Qt::CaseInsensitive) == 0) return it.value();
    return {};
}

// The footer's values, worked out when they are first asked for after a change.
void DataGrid::computeFooter() const {
    if (!m_footerStale) return;
    m_footerStale = false;
    m_footerValues.clear();
    if (!isPaged()) {
        for (auto it = m_footer.begin(); it != m_footer.end(); ++it)
            m_footerValues.insert(it.key(), rowsFooter(columnOfField(it.key()), it.value()));
        return;
    }
    QStringList sums;
    bool counted = false;
    for (auto it = m_footer.begin(); it != m_footer.end(); ++it) {
        if (it.value().kind == FooterKind::Sum) sums << it.key();
        counted = counted || it.value().kind != FooterKind::Text;
    }
    db::Query::Totals totals;
    bool known = true;
    try {
        if (counted) totals = m_source->dataSet()->totals(sums);
    } catch (const db::DbError&) {
        known = false;  // this may run while painting: the cells stay empty, with no message
    }
    const auto text = [&](const QString& field, const FooterCell& cell) {
        if (cell.kind == FooterKind::Text) return cell.text;
        if (!known) return QString();
        if (cell.kind == FooterKind::Count) return QString::number(totals.count);
        return db::numberText(totals.sums.value(field));
    };
    for (auto it = m_footer.begin(); it != m_footer.end(); ++it)
        m_footerValues.insert(it.key(), text(it.key(), it.value()));
}

QString DataGrid::rowsFooter(int column, const FooterCell& cell) const {
    if (cell.kind == FooterKind::Text) return cell.text;
    const int rows = m_model->rowCount();
    if (cell.kind == FooterKind::Count) return QString::number(rows);
    double sum = 0;
    for (int row = 0; row < rows && column >= 0; ++row) {
        bool ok = false;
        const double value = m_model->index(row, column).data(Qt::EditRole).toDouble(&ok);
        if (ok) sum += value;
    }
    return db::numberText(sum);
}

void DataGrid::refreshFooter() {
    m_footerStale = true;
    const bool wasShown = !m_footerBar->isHidden();
    m_footerBar->setVisible(hasFooter());
    if (wasShown != hasFooter()) updateGeometries();
    m_footerBar->update();
}

// The table lays out its headers and scroll bars for rows that reach down
// to the scroll bar; the footer row then takes its room under them. Its own
// layout resizes the rows' area, which calls back here: the table would give
// the rows the footer's room again, so that call is left out.
void DataGrid::updateGeometries() {
    if (m_inGeometry) return;
    QTableView::updateGeometries();
    m_inGeometry = true;
    if (viewport()->width() != m_fittedWidth) fitColumns();
    if (hasFooter()) makeRoomForFooter();
    m_inGeometry = false;
    placeFrozenColumn();
}

int DataGrid::footerHeight() const {
    return hasFooter() ? verticalHeader()->defaultSectionSize() : 0;
}

void DataGrid::makeRoomForFooter() {
    const QMargins margins = viewportMargins();
    setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight());
    const QRect rows = viewport()->geometry();
    QHeaderView* rowHeader = verticalHeader();
    rowHeader->setGeometry(rowHeader->x(), rows.top(), rowHeader->width(), rows.height());
    fitScrollRanges();
    placeFooterBar();
}

// The scroll ranges for the rows' area as it is, worked out as the table
// does: the area without scroll bars when everything fits in it.
void DataGrid::fitScrollRanges() {
    QSize area = viewport()->size();
    const QSize most = maximumViewportSize();
    if (most.width() >= horizontalHeader()->length() && most.height() >= verticalHeader()->length())
        area = most;
    FitScrollRange(horizontalScrollBar(), horizontalHeader(), area.width(), horizontalScrollMode());
    FitScrollRange(verticalScrollBar(), verticalHeader(), area.height(), verticalScrollMode());
    QScrollBar* bar = verticalScrollBar();
    if (verticalScrollMode() == ScrollPerPixel)
        verticalHeader()->setOffset(bar->value());
    else if (bar->maximum() > 0 && bar->value() == bar->maximum())
        verticalHeader()->setOffsetToLastSection();
    else
        verticalHeader()->setOffsetToSectionPosition(bar->value());
}

// The footer row sits right under the rows, also when a scroll bar that
// comes or goes changes the rows' area without resizing the grid.
void DataGrid::placeFooterBar() {
    const QRect area = viewport()->geometry();
    m_footerBar->setGeometry(area.left(), area.bottom() + 1, area.width(), footerHeight());
}

bool DataGrid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize && hasFooter()) placeFooterBar();
    if (ShowCutCellText(this, event)) return true;
    return QTableView::viewportEvent(event);
}

void DataGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0) m_footerBar->update();
}

}  // namespace ui
