#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTableWidget>
#include <functional>

#include "platform/ui/keys.h"

class QMenu;
class QAction;

namespace ui {

class FrozenView;

// The entry grid of a slip: an optional banner row, a row of column titles,
// a fixed number of entry rows and the row numbers in column 0. Enter moves
// one column to the right and from the last column on to the first entry
// column of the next row (or, for a list, down one row); a right click first
// selects the clicked cell; the popup item "删除本行" removes a row after a
// question and renumbers the rest. Columns may take numbers only (a key
// filter), dates (a date editor) or a value of a list (a drop-down editor);
// a column may be read-only or hidden. The row numbers and the title rows
// stay in place while the grid scrolls.
class EntryGrid : public QTableWidget {
    Q_OBJECT
  public:
    enum class Kind { Text, Number, Date, List };
    struct Column {
        QString title;
        int width = 64;
        Kind kind = Kind::Text;
        KeyFilter filter = nullptr;  // for Kind::Number
        // For Kind::List: the values the drop-down editor offers, read each
        // time it opens; a value not in the list may still be typed.
        std::function<QStringList()> listValues = nullptr;
        bool readOnly = false;
        bool hidden = false;  // width 0
    };
    // A number column whose cells take signed amounts.
    static Column SignedNumberColumn(const char* title, int width);
    // A column whose drop-down editor offers `values`.
    static Column ListColumn(const char* title, int width, std::function<QStringList()> values);
    enum class EnterMoves { Right, Down };
    // What "删除本行" leaves: as many entry rows as before (an empty row at
    // the end), or one entry row fewer.
    enum class RowDeletion { KeepRowCount, OneRowFewer };

    EntryGrid(QWidget* parent, const QString& name);
    ~EntryGrid() override;

    // Column 0 (the row numbers) is the first of `columns`.
    void setColumns(const QList<Column>& columns);
    // A title row of its own, merged across the grid, above the column titles.
    void setBanner(const QString& text, const QFont& font, const QColor& color, int height);
    void setShowColumnTitles(bool show);
    void setEntryRowCount(int rows);
    void setEnterMoves(EnterMoves moves);
    // Enter in `column` runs `action` on the current row instead of moving.
    void setEnterAction(int column, std::function<void(int row)> action);
    // Enter in `column` or a column after it goes on to the first entry
    // column of the next row (by default only from the last column).
    void setRowEndColumn(int column);
    // A left click on a cell of `column` runs `action` with the cell's row.
    void setClickAction(int column, std::function<void(int row)> action);
    void setRowDeletion(RowDeletion deletion);

    // The height that shows the title rows and the first `rows` entry rows
    // whole, with room for the horizontal scroll bar: a window that lays
    // the grid out gives it at least that much.
    int heightForRows(int rows) const;
    // Whether the operator sees `column`: neither hidden nor 0 px wide. A
    // column not seen takes no typing, and Enter, Tab and the arrow keys
    // pass over it.
    bool isColumnShown(int column) const;

    int firstEntryRow() const { return m_titleRows; }
    int lastEntryRow() const { return rowCount() - 1; }
    int entryRowCount() const { return rowCount() - m_titleRows; }
    bool isEntryRow(int row) const { return row >= m_titleRows && row < rowCount(); }

    // Writes the banner, the column titles and the row numbers 1..n.
    void writeTitles();
    void renumber();

    // A cell's text. An editor still open over a cell (a button that takes
    // no focus, a menu command or a shortcut ends no edit) gives its text to
    // the cell first, so that every reading sees what the user typed.
    QString cell(int row, int column) const;
    // Writes the text of the open editor, if any, into its cell; the editor
    // stays open.
    void commitOpenEditor();
    // The title that `setColumns` gave the column.
    QString columnTitle(int column) const;
    void setCell(int row, int column, const QString& text);
    // Empties the entry cells of columns `from`..last.
    void clearEntries(int from = 1);
    // Empties one column of every entry row.
    void clearColumn(int column);

    QMenu* popupMenu() const { return m_popup; }
    QAction* deleteRowAction() const { return m_deleteRow; }
    // The popup item's action: asks "确实删除该行？" and removes the current
    // entry row as `setRowDeletion` says. True when a row was removed.
    bool deleteCurrentRow();

  signals:
    // The focus came into the grid from another control of its window.
    void entered();
    // Enter on the last row of a list that moves down.
    void enterPastEnd();

  protected:
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    friend class EntryGridDelegate;
    void endEditWithEnter(QWidget* editor);
    void moveAfterEnter();
    int firstShownColumn(int from, int to) const;
    void writeColumnTitles();
    void onFocusChanged(QWidget* old, QWidget* now);
    bool contains(QWidget* widget) const;
    const Column* columnAt(int column) const;
    QList<QTableView*> frozenViews() const;
    int bannerHeight() const;
    int titlesHeight() const;
    void placeFrozenViews();
    void followScrolling();
    void measureNames(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void columnResized(int column, int width);
    void fitNames();

    QList<Column> m_columns;
    QString m_banner;
    bool m_showTitles = true;
    int m_titleRows = 1;
    EnterMoves m_enterMoves = EnterMoves::Right;
    QPersistentModelIndex m_edited;  // the cell of the last editor opened
    QHash<int, std::function<void(int)>> m_enterActions;
    QHash<int, std::function<void(int)>> m_clickActions;
    int m_rowEndColumn = -1;  // -1: the last column
    RowDeletion m_rowDeletion = RowDeletion::KeepRowCount;
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
    QMenu* m_popup;
    QAction* m_deleteRow;
    FrozenView* m_frozenNumbers = nullptr;  // column 0
    FrozenView* m_frozenTitles = nullptr;   // the banner and the column titles
    FrozenView* m_frozenCorner = nullptr;   // the title of column 0
    QMap<int, int> m_nameWidths;            // model and name columns: their own widths
    QHash<int, int> m_nameTexts;            // the width of their longest entry so far
    bool m_fittingNames = false;
};

}  // namespace ui
