/*
 * Decides whether a cell's text is drawn cut short by comparing the width its delegate asks for
 * with the cell's width on screen. For such a cell it answers the view's tooltip event with the
 * whole text.
 */
#include "platform/ui/celltips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace ui {

bool IsCellTextCut(const QAbstractItemView* view, const QModelIndex& index) {
    const QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    if (!delegate || index.data(Qt::DisplayRole).toString().isEmpty()) return false;
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    return delegate->sizeHint(option, index).width() > view->visualRect(index).width();
}

bool ShowCutCellText(QAbstractItemView* view, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = view->indexAt(help->pos());
    if (!index.isValid() || !IsCellTextCut(view, index)) return false;
    // Given the cell's rectangle, the tip hides once the cursor leaves that cell.
    QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                       view->visualRect(index));
    return true;
}

}  // namespace ui
