/*
 * An entry grid built on QTableWidget. Row 0 may hold a banner that spans all columns, the next
 * row may hold the column titles, and the entry rows below carry their number in column 0. Three
 * FrozenView overlays show the same model and selection over the left edge, the top rows and their
 * corner. placeFrozenViews sizes them whenever the grid's geometry, column widths or row heights
 * change, and followScrolling keeps their scroll positions in step with the grid.
 * EntryGridDelegate chooses each editor by column kind and routes Enter to endEditWithEnter, so
 * moveAfterEnter is the one place where Enter moves the cursor.
 */
#include "platform/ui/entrygrid.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include "platform/db/values.h"
#include "platform/ui/celltips.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"
#include "platform/ui/usualvalues.h"

namespace ui {

// Picks the editor by the column's kind: a date, a list, or the default editor with an optional
// key filter for numbers. It also moves text between the editor and the model. An index past the
// columns gets the default editor.
class EntryGridDelegate : public QStyledItemDelegate {
  public:
    explicit EntryGridDelegate(EntryGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const EntryGrid::Column* column = columnOf(index);
        if (column && column->kind == EntryGrid::Kind::Date) {
            auto* editor = new QDateEdit(parent);
            editor->setDisplayFormat(QStringLiteral("yyyy-M-d"));
            editor->setAlignment(Qt::AlignCenter);
            SelectSectionOnClick(editor);
            return editor;
        }
        if (column && column->kind == EntryGrid::Kind::List) {
            auto* editor = new QComboBox(parent);
            editor->setEditable(true);
            editor->setInsertPolicy(QComboBox::NoInsert);
            // The values are fetched each time an editor opens, so the list follows changes made
            // since the last edit. Without listValues the list is empty, but free text still goes
            // in.
            if (column->listValues) editor->addItems(column->listValues());
            return editor;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (column && column->kind == EntryGrid::Kind::Number && column->filter)
            InstallKeyFilter(editor, column->filter);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* dateEdit = qobject_cast<QDateEdit*>(editor)) {
            const QDate date = db::toDate(index.data().toString());
            // An empty or unreadable cell opens on today's date, and that date is written back if
            // the edit is committed.
            dateEdit->setDate(date.isValid() ? date : Today());
            return;
        }
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            list->setEditText(index.data().toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* dateEdit = qobject_cast<QDateEdit*>(editor)) {
            model->setData(index, db::dateText(dateEdit->date()));
            return;
        }
        if (auto* list = qobject_cast<QComboBox*>(editor)) {
            // The typed text is taken even when it matches no item in the list.
            model->setData(index, list->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

  protected:
    // Enter in an open editor ends the edit and moves the cursor at once, so
    // that the next key (a scanner types on without waiting) finds its cell.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        // The delegate sees its editors' key presses because the view installs it as their event
        // filter. Returning true keeps the base handling of the same key from running as well.
        if (editor && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_grid->endEditWithEnter(editor);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    const EntryGrid::Column* columnOf(const QModelIndex& index) const {
        return m_grid->columnAt(index.column());
    }
    EntryGrid* m_grid;
};

namespace {

// A row as tall as a row of the grids the shop is used to.
constexpr int kRowHeight = 24;

QTableWidgetItem* centredItem(const QString& text) {
    // Every cell that setCell creates is centred, and so is every cell the view creates on edit,
    // through the item prototype.
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// The banner spans every column: its text stays in the middle of the part of
// it that is in view.
class FrozenCellDelegate : public QStyledItemDelegate {
  public:
    explicit FrozenCellDelegate(QTableView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shown = option;
        // Only the banner spans columns. Example: a banner 1000 pixels wide, scrolled 500 to the
        // left in a 400-pixel viewport, has its rect cut to 0..400, so its text centres at 200
        // instead of at the viewport's edge.
        if (m_view->columnSpan(index.row(), index.column()) > 1)
            shown.rect = option.rect.intersected(m_view->viewport()->rect());
        QStyledItemDelegate::paint(painter, shown, index);
    }

  private:
    QTableView* m_view;
};

// A column of serials, bar codes or numbers keeps its width unless that cuts
// an IMEI.
int shownWidth(const EntryGrid* grid, const EntryGrid::Column& column) {
    // A width of 0 stays 0, so a hidden column is not widened.
    if (column.width > 0 && NamesAnIdentifier(column.title))
        return qMax(column.width, IdentifierColumnWidth(grid));
    return column.width;
}

void place(QWidget* view, const QRect& rect) {
    view->setGeometry(rect);
    // An overlay that gets an empty rect, such as the corner when no titles show, is hidden rather
    // than left where it was.
    view->setVisible(!rect.isEmpty());
}

// Moves `bar` so that start..end lies within freeStart..freeEnd.
void bringInto(QScrollBar* bar, int start, int end, int freeStart, int freeEnd) {
    // Example: the bar is at 100 and the free part is 50..300. A cell at 30..90 moves the bar to
    // 80. A cell at 280..380 moves it by 80, to 180. A cell at 100..500, wider than the free part,
    // moves it by only 50, so its left edge stops at 50.
    if (start < freeStart)
        bar->setValue(bar->value() - (freeStart - start));
    else if (end > freeEnd)
        bar->setValue(bar->value() + qMin(end - freeEnd, start - freeStart));
}

}  // namespace

// A view of the grid's own cells and selection laid over one edge of the
// grid (the row numbers, the title rows), which stays while the grid
// scrolls under it. Clicks select the grid's cells; the wheel and the popup
// menu are the grid's.
class FrozenView : public QTableView {
  public:
    FrozenView(EntryGrid* grid, const QString& name) : QTableView(grid), m_grid(grid) {
        setObjectName(name);
        setModel(grid->model());
        // Sharing the grid's model and selection means a click here selects the grid's cells, and
        // the grid's selection is drawn here too.
        QItemSelectionModel* own = selectionModel();
        setSelectionModel(grid->selectionModel());
        // setSelectionModel leaves the replaced selection model alive, so it is freed here.
        delete own;
        setItemDelegate(new FrozenCellDelegate(this));
        setSelectionMode(grid->selectionMode());
        setEditTriggers(NoEditTriggers);
        setFocusPolicy(Qt::NoFocus);
        setAutoScroll(false);
        setFrameShape(QFrame::NoFrame);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        verticalHeader()->setDefaultSectionSize(kRowHeight);
        // The overlay's own scroll bars stay hidden; followScrolling sets their values from the
        // grid's, pixel by pixel.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        QPalette fixedCells = palette();
        // Fixed cells are painted in the button colour to set them apart from entry cells.
        fixedCells.setColor(QPalette::Base, fixedCells.color(QPalette::Button));
        setPalette(fixedCells);
        // The overlay never takes focus, so a press hands focus to the grid, and keys typed after
        // a click reach the grid.
        connect(this, &QAbstractItemView::pressed, grid,
                [grid] { grid->setFocus(Qt::MouseFocusReason); });
    }

  protected:
    bool viewportEvent(QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            // The overlay never scrolls by itself: the wheel goes to the grid, and the overlay
            // then follows the grid.
            QCoreApplication::sendEvent(m_grid->viewport(), event);
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            // The position is mapped into the grid's viewport, so the grid's popup opens where the
            // user clicked.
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
    EntryGrid* m_grid;
};

EntryGrid::Column EntryGrid::SignedNumberColumn(const char* title, int width) {
    // A number column whose keys go through SignedNumberKeyFilter, which the delegate installs on
    // each editor it makes for that column.
    return {QString::fromUtf8(title), width, Kind::Number, SignedNumberKeyFilter};
}

EntryGrid::Column EntryGrid::ListColumn(const char* title, int width,
                                        std::function<QStringList()> values) {
    Column column{QString::fromUtf8(title), width, Kind::List};
    column.listValues = std::move(values);
    return column;
}

EntryGrid::EntryGrid(QWidget* parent, const QString& name) : QTableWidget(parent) {
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setItemPrototype(centredItem(QString()));
    setItemDelegate(new EntryGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing in a cell opens its editor at once, as do a double click and the platform's edit key.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_popup = new QMenu(this);
    // Row deletion is the popup's action here; contextMenuEvent shows the popup only while it has
    // actions.
    m_deleteRow = m_popup->addAction(QStringLiteral("删除本行"));
    connect(m_deleteRow, &QAction::triggered, this, [this] { deleteCurrentRow(); });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        const auto action = m_clickActions.constFind(column);
        // Click actions fire only on entry rows and receive the row index; clicks on the banner
        // and title rows are ignored.
        if (action != m_clickActions.cend() && isEntryRow(row)) (*action)(row);
    });
    connect(qApp, &QApplication::focusChanged, this, &EntryGrid::onFocusChanged);

    // The overlays are made after the grid's own setup. placeFrozenViews and followScrolling do
    // nothing until the last of them exists.
    m_frozenNumbers = new FrozenView(this, QStringLiteral("frozenNumbers"));
    m_frozenTitles = new FrozenView(this, QStringLiteral("frozenTitles"));
    m_frozenCorner = new FrozenView(this, QStringLiteral("frozenCorner"));
    // Column widths and row heights belong to each view, so every change in the grid is copied to
    // the overlays and the overlays are placed again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) {
                for (QTableView* view : frozenViews()) view->setColumnWidth(column, width);
                placeFrozenViews();
                columnResized(column, width);
            });
    // Any change of text, whether typed or set by code, may widen a name column.
    connect(model(), &QAbstractItemModel::dataChanged, this, &EntryGrid::measureNames);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int height) {
        for (QTableView* view : frozenViews()) view->setRowHeight(row, height);
        placeFrozenViews();
    });
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &EntryGrid::followScrolling);
    // An overlay's scroll range grows only after its rows and columns are laid out, and a value
    // set earlier is clamped. The value is therefore set again whenever the range changes.
    for (QTableView* view : frozenViews())
        for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
            connect(bar, &QScrollBar::rangeChanged, this, &EntryGrid::followScrolling);
}

// The frozen views go first: they show this grid's model and selection.
EntryGrid::~EntryGrid() {
    // Deleting a child removes it from the grid's children, so QObject's own cleanup does not
    // delete it a second time.
    for (QTableView* view : frozenViews()) delete view;
}

QList<QTableView*> EntryGrid::frozenViews() const {
    return {m_frozenNumbers, m_frozenTitles, m_frozenCorner};
}

void EntryGrid::setColumns(const QList<Column>& columns) {
    m_columns = columns;
    setColumnCount(int(columns.size()));
    m_nameWidths.clear();
    m_nameTexts.clear();
    for (int c = 0; c < columns.size(); ++c) {
        // Hidden columns get width 0, which isColumnShown treats as not shown. Each name column
        // keeps the width it is given here as its least width, and the measured text widths start
        // over.
        const int width = columns[c].hidden ? 0 : shownWidth(this, columns[c]);
        if (NamesALongText(columns[c].title)) m_nameWidths.insert(c, width);
        setColumnWidth(c, width);
    }
}

// Models and goods names are read whole: their columns widen to the longest
// name entered, never below the width the window gives them, and the grid
// scrolls sideways where it has no room for them.
void EntryGrid::measureNames(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
    bool wider = false;
    for (auto it = m_nameWidths.cbegin(); it != m_nameWidths.cend(); ++it) {
        const int column = it.key();
        if (column < topLeft.column() || column > bottomRight.column()) continue;
        // Title rows are skipped. The widest text only ever grows here, so emptying a cell does
        // not narrow its column until setColumns runs again.
        for (int row = qMax(topLeft.row(), firstEntryRow()); row <= bottomRight.row(); ++row) {
            const QTableWidgetItem* entry = item(row, column);
            const int width = entry ? CellTextWidth(this, entry->text()) : 0;
            if (width <= m_nameTexts.value(column)) continue;
            m_nameTexts.insert(column, width);
            wider = true;
        }
    }
    if (wider) fitNames();
}

// A width the window sets for a name column is its own width from then on.
void EntryGrid::columnResized(int column, int width) {
    // Resizes made by fitNames are ignored, so a fitted width never becomes the base width.
    // Example: base 120, widest name 180; the window sets 150, which becomes the base, and
    // fitNames still keeps the column at 180.
    if (m_fittingNames || !m_nameWidths.contains(column)) return;
    m_nameWidths.insert(column, width);
    fitNames();
}

void EntryGrid::fitNames() {
    // setColumnWidth below fires sectionResized, which calls columnResized; the flag stops that
    // from starting another fit.
    if (m_fittingNames) return;
    m_fittingNames = true;
    for (auto it = m_nameWidths.cbegin(); it != m_nameWidths.cend(); ++it) {
        // A base of 0 keeps a hidden column hidden, however long its names are. Otherwise the
        // column takes the wider of its base and its widest name: base 120 with a name measuring
        // 180 gives 180.
        const int width = it.value() > 0 ? qMax(it.value(), m_nameTexts.value(it.key())) : 0;
        if (columnWidth(it.key()) != width) setColumnWidth(it.key(), width);
    }
    m_fittingNames = false;
}

const EntryGrid::Column* EntryGrid::columnAt(int column) const {
    // Returns null for an index outside the columns, which the delegate and edit treat as a plain
    // editable column.
    if (column < 0 || column >= m_columns.size()) return nullptr;
    return &m_columns[column];
}

void EntryGrid::setBanner(const QString& text, const QFont& font, const QColor& color, int height) {
    // The entry row count is read before m_titleRows changes, so adding or dropping the banner
    // keeps the same number of entry rows. Example: with titles on and 10 entries the grid has 11
    // rows; a banner makes m_titleRows 2 and the grid 12 rows.
    const int entries = entryRowCount();
    m_banner = text;
    m_titleRows = (m_banner.isEmpty() ? 0 : 1) + (m_showTitles ? 1 : 0);
    setEntryRowCount(entries);
    QTableWidgetItem* item = centredItem(text);
    item->setFont(font);
    item->setForeground(color);
    setItem(0, 0, item);
    // Spans belong to each view rather than to the model, so every overlay is given the same span.
    setSpan(0, 0, 1, columnCount());
    for (QTableView* view : frozenViews()) view->setSpan(0, 0, 1, columnCount());
    // The new height reaches the overlays through the vertical header's sectionResized.
    setRowHeight(0, height);
}

void EntryGrid::setShowColumnTitles(bool show) {
    const int entries = entryRowCount();
    m_showTitles = show;
    m_titleRows = (m_banner.isEmpty() ? 0 : 1) + (m_showTitles ? 1 : 0);
    setEntryRowCount(entries);
}

// A negative count is taken as 0, which leaves just the title rows.
void EntryGrid::setEntryRowCount(int rows) { setRowCount(m_titleRows + qMax(0, rows)); }

void EntryGrid::setEnterMoves(EnterMoves moves) { m_enterMoves = moves; }

void EntryGrid::setEnterAction(int column, std::function<void(int)> action) {
    m_enterActions.insert(column, std::move(action));
}

void EntryGrid::setRowEndColumn(int column) { m_rowEndColumn = column; }

void EntryGrid::setClickAction(int column, std::function<void(int)> action) {
    m_clickActions.insert(column, std::move(action));
}

void EntryGrid::setRowDeletion(RowDeletion deletion) { m_rowDeletion = deletion; }

void EntryGrid::writeTitles() {
    // The banner text is written only when its item exists, which it does once setBanner has run.
    if (!m_banner.isEmpty() && item(0, 0)) item(0, 0)->setText(m_banner);
    writeColumnTitles();
    renumber();
}

void EntryGrid::writeColumnTitles() {
    if (!m_showTitles) return;
    // The titles row is the last of the title rows: row 1 under a banner, row 0 without one.
    const int row = m_titleRows - 1;
    for (int c = 0; c < m_columns.size(); ++c) setCell(row, c, m_columns[c].title);
}

void EntryGrid::renumber() {
    // Entry rows are numbered from 1 in column 0, so the numbers close up after a row is removed.
    for (int r = firstEntryRow(); r < rowCount(); ++r)
        setCell(r, 0, QString::number(r - firstEntryRow() + 1));
}

QString EntryGrid::cell(int row, int column) const {
    // Text still in an open editor is committed first, so reading a cell during typing returns
    // what was typed.
    const_cast<EntryGrid*>(this)->commitOpenEditor();
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

QString EntryGrid::columnTitle(int column) const {
    return column >= 0 && column < m_columns.size() ? m_columns[column].title : QString();
}

void EntryGrid::setCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* it = item(row, column))
        it->setText(text);
    else
        setItem(row, column, centredItem(text));
}

// Texts are blanked but the items stay, and title rows are untouched. Passing 1 keeps the row
// numbers in column 0.
void EntryGrid::clearEntries(int from) {
    for (int r = firstEntryRow(); r < rowCount(); ++r)
        for (int c = from; c < columnCount(); ++c)
            if (item(r, c)) item(r, c)->setText(QString());
}

void EntryGrid::clearColumn(int column) {
    for (int r = firstEntryRow(); r < rowCount(); ++r)
        if (item(r, column)) item(r, column)->setText(QString());
}

bool EntryGrid::deleteCurrentRow() {
    const int row = currentRow();
    // A row that is not an entry row is refused without asking. A no to the question leaves the
    // grid as it was.
    if (!isEntryRow(row)) return false;
    if (!Ask(this, QStringLiteral("确实删除该行？"), QStringLiteral("删除"))) return false;
    removeRow(row);
    // KeepRowCount puts a blank row at the end, so the number of entry rows stays the same.
    if (m_rowDeletion == RowDeletion::KeepRowCount) insertRow(rowCount());
    renumber();
    return true;
}

bool EntryGrid::isColumnShown(int column) const {
    // Width 0 counts as hidden, because setColumns and fitNames give hidden columns width 0.
    return column >= 0 && column < columnCount() && !isColumnHidden(column) &&
           columnWidth(column) > 0;
}

// The first column from `from` to `to` (either way) that the operator sees;
// -1 when none is.
int EntryGrid::firstShownColumn(int from, int to) const {
    // Example: from 5 to 2 checks columns 5, 4, 3 and 2 in turn.
    const int step = from <= to ? 1 : -1;
    for (int column = from; column != to + step; column += step)
        if (isColumnShown(column)) return column;
    return -1;
}

bool EntryGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Column 0 (the row numbers), title rows, unseen columns and read-only columns never open an
    // editor.
    if (index.column() == 0 || !isEntryRow(index.row()) || !isColumnShown(index.column()))
        return false;
    if (const Column* column = columnAt(index.column()); column && column->readOnly) return false;
    if (!QTableWidget::edit(index, trigger, event)) return false;
    // The index is remembered so that commitOpenEditor can find the open editor later.
    m_edited = index;
    return true;
}

// What the program writes into a cell reaches its open editor (the view
// passes each change on), so committing here never brings back old text.
void EntryGrid::commitOpenEditor() {
    if (state() != EditingState || !m_edited.isValid()) return;
    QWidget* editor = indexWidget(m_edited);
    if (!editor) return;
    // A spin box may hold typed text it has not yet turned into its value. interpretText converts
    // it, so the committed value matches what is shown.
    if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(editor)) spinBox->interpretText();
    commitData(editor);
}

// Enter is handled here and nowhere else: the text goes into the cell, the
// editor closes and the cursor moves once.
void EntryGrid::endEditWithEnter(QWidget* editor) {
    if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(editor)) spinBox->interpretText();
    commitData(editor);
    // NoHint keeps the view from moving the cursor itself; moveAfterEnter is the single move.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    moveAfterEnter();
}

void EntryGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter with no editor open moves the cursor the same way, without opening an editor.
        moveAfterEnter();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void EntryGrid::moveAfterEnter() {
    // With no current cell, the move starts from the first entry row and column 0.
    const int row = qMax(currentRow(), firstEntryRow());
    const int column = qMax(currentColumn(), 0);
    if (const auto action = m_enterActions.constFind(column); action != m_enterActions.cend()) {
        (*action)(row);
        return;
    }
    if (m_enterMoves == EnterMoves::Down) {
        // On the last entry row the cursor stays where it is and enterPastEnd is emitted. A move
        // down never lands on column 0.
        if (row >= lastEntryRow())
            emit enterPastEnd();
        else
            setCurrentCell(row + 1, qMax(column, 1));
        return;
    }
    // The row ends at m_rowEndColumn when that is set, and never past the last column. Example:
    // seven columns, row end 4, cursor in column 4. No shown column lies to its right, so the
    // cursor goes to the next row's first shown column from 1; on the last entry row it stays put.
    const int rowEnd =
        qMin(m_rowEndColumn < 0 ? columnCount() - 1 : m_rowEndColumn, columnCount() - 1);
    const int right = column < rowEnd ? firstShownColumn(column + 1, rowEnd) : -1;
    if (right >= 0)
        setCurrentCell(row, right);
    else if (row < lastEntryRow())
        setCurrentCell(row + 1, qMax(firstShownColumn(1, columnCount() - 1), 1));
}

// Tab and the arrow keys pass over the columns the operator does not see,
// on to the next one in their direction.
QModelIndex EntryGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex moved = QTableWidget::moveCursor(action, modifiers);
    if (!moved.isValid() || isColumnShown(moved.column())) return moved;
    // Leftward moves and MoveEnd, which lands on the last column, search backwards; all other
    // moves search forwards. Only MoveNext and MovePrevious go on to another row; the arrow keys
    // stop at the edge and leave the cursor where it was. Example: Tab from column 2 lands on
    // hidden column 3; column 4 is shown, so the cursor goes to 4.
    const int step = action == MoveLeft || action == MovePrevious || action == MoveEnd ? -1 : 1;
    const bool wraps = action == MoveNext || action == MovePrevious;
    int row = moved.row();
    for (int column = moved.column() + step;; column += step) {
        if (column < 0 || column >= columnCount()) {
            if (!wraps || row + step < 0 || row + step >= rowCount()) break;
            row += step;
            column = step > 0 ? 0 : columnCount() - 1;
        }
        if (isColumnShown(column)) return model()->index(row, column);
    }
    return currentIndex();
}

int EntryGrid::bannerHeight() const {
    // The banner is always row 0, so its height is that row's height.
    return m_banner.isEmpty() || rowCount() == 0 ? 0 : rowHeight(0);
}

int EntryGrid::titlesHeight() const {
    int height = 0;
    for (int row = 0; row < qMin(m_titleRows, rowCount()); ++row) height += rowHeight(row);
    return height;
}

int EntryGrid::heightForRows(int rows) const {
    int height = 2 * frameWidth();
    // Rows not made yet count at the default height, and one scroll bar's extent is added for the
    // sideways bar. Example: titles only, 3 rows of 24 and a frame of 1 give 2 + 96 plus the bar.
    for (int row = 0; row < m_titleRows + rows; ++row)
        height += row < rowCount() ? rowHeight(row) : verticalHeader()->defaultSectionSize();
    return height + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

// The row numbers lie over the left of the grid, the title rows over its top
// and the title of the row numbers over the corner where both meet.
void EntryGrid::placeFrozenViews() {
    // The corner overlay is made last, so once it exists all three overlays do.
    if (!m_frozenCorner) return;  // not made yet
    const QRect area = viewport()->geometry();
    // Both sizes are capped at the viewport, so a grid narrower than its number column, or lower
    // than its titles, is covered by the overlays rather than overrun.
    const int numbers = columnCount() > 0 ? qMin(columnWidth(0), area.width()) : 0;
    const int titles = qMin(titlesHeight(), area.height());
    const int banner = qMin(bannerHeight(), titles);
    place(m_frozenNumbers, QRect(area.x(), area.y(), numbers, area.height()));
    place(m_frozenTitles, QRect(area.x(), area.y(), area.width(), titles));
    // The corner starts below the banner, because the banner row in the titles overlay spans the
    // full width. Example: banner 40 and a titles row of 24 give a titles overlay 64 high and a
    // corner at 40 that is 24 high.
    place(m_frozenCorner, QRect(area.x(), area.y() + banner, numbers, titles - banner));
    followScrolling();
}

// The row numbers scroll up and down with the rows, the titles left and
// right with the columns; the corner stays.
void EntryGrid::followScrolling() {
    if (!m_frozenCorner) return;
    m_frozenNumbers->horizontalScrollBar()->setValue(0);
    m_frozenNumbers->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_frozenTitles->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_frozenTitles->verticalScrollBar()->setValue(0);
    // Where the banner text is painted depends on the scroll offset (FrozenCellDelegate), so the
    // titles overlay is repainted on every scroll.
    m_frozenTitles->viewport()->update();
    m_frozenCorner->horizontalScrollBar()->setValue(0);
    // Scrolled down by the banner's height, the corner shows the titles row's first cell instead
    // of the banner.
    m_frozenCorner->verticalScrollBar()->setValue(bannerHeight());
}

void EntryGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    // The viewport may have moved or been resized, so the overlays are placed again.
    placeFrozenViews();
}

bool EntryGrid::viewportEvent(QEvent* event) {
    if (ShowCutCellText(this, event)) return true;
    const bool handled = QTableWidget::viewportEvent(event);
    // Placed after the base handling, so the viewport's new size is the one used.
    if (event->type() == QEvent::Resize) placeFrozenViews();
    return handled;
}

// A cell is scrolled into the part of the grid that the frozen row numbers
// and titles leave free; they themselves never need scrolling.
void EntryGrid::scrollTo(const QModelIndex& index, ScrollHint) {
    if (!index.isValid()) return;
    const QRect cell = visualRect(index);
    const int numbers = columnCount() > 0 ? columnWidth(0) : 0;
    // The number column and the title rows lie under overlays, so the free part leaves them out;
    // the scroll hint is ignored.
    const QRect free = viewport()->rect().adjusted(numbers, titlesHeight(), 0, 0);
    if (free.isEmpty()) return;
    // Column 0 and the title rows are always shown by the overlays, so they need no scrolling on
    // that axis.
    if (index.column() > 0)
        bringInto(horizontalScrollBar(), cell.left(), cell.right(), free.left(), free.right());
    if (index.row() >= m_titleRows)
        bringInto(verticalScrollBar(), cell.top(), cell.bottom(), free.top(), free.bottom());
}

void EntryGrid::mousePressEvent(QMouseEvent* event) {
    // A right click only makes the cell under it current, without selecting a range or opening an
    // editor. The popup that follows then acts on that row.
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid()) setCurrentCell(index.row(), index.column());
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void EntryGrid::contextMenuEvent(QContextMenuEvent* event) {
    // A popup with no actions is not shown.
    if (!m_popup->actions().isEmpty()) m_popup->exec(event->globalPos());
}

bool EntryGrid::contains(QWidget* widget) const {
    // Returns true for the grid itself and for any widget inside it, such as an open editor.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (w == this) return true;
    return false;
}

void EntryGrid::focusInEvent(QFocusEvent* event) {
    // The reason is kept for onFocusChanged, which needs to know how the focus arrived.
    m_focusReason = event->reason();
    QTableWidget::focusInEvent(event);
}

// Entered means moved here from another control; the focus coming back with
// its window (a dialog closed, the program reactivated) or after a popup is not.
void EntryGrid::onFocusChanged(QWidget* old, QWidget* now) {
    // Focus coming back to the grid from one of its own editors does not count as entering it.
    if (now != this || contains(old)) return;
    if (m_focusReason == Qt::ActiveWindowFocusReason || m_focusReason == Qt::PopupFocusReason)
        return;
    emit entered();
}

}  // namespace ui
