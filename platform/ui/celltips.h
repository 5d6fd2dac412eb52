#pragma once

class QAbstractItemView;
class QEvent;
class QModelIndex;

namespace ui {

// Whether the cell of `index` is too narrow in `view` for its text, which
// the view then cuts short.
bool IsCellTextCut(const QAbstractItemView* view, const QModelIndex& index);

// A tooltip event over a cell whose text is cut shows the whole text as the
// tip. True when it did; any other event is the view's own.
bool ShowCutCellText(QAbstractItemView* view, QEvent* event);

}  // namespace ui
