/*
 * Shares the width that the shown columns leave free in the viewport among the growing columns, in
 * list order. Each one takes what it can, held between its own width and its wanted width.
 */
#include "platform/ui/columnroom.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <algorithm>

namespace ui {

void GrowIntoFreeRoom(QTableView* view, const QList<GrowingColumn>& columns) {
    if (!view->model()) return;
    int used = 0;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        if (!view->isColumnHidden(column)) used += view->columnWidth(column);
    // Counts each growing column at its own width, so any width it has already grown beyond that
    // counts as free room again.
    for (const GrowingColumn& c : columns) used += c.ownWidth - view->columnWidth(c.column);
    int room = std::max(0, view->viewport()->width() - used);
    for (const GrowingColumn& c : columns) {
        const int width = std::max(c.ownWidth, std::min(c.wantedWidth, c.ownWidth + room));
        room -= width - c.ownWidth;
        if (view->columnWidth(c.column) != width) view->setColumnWidth(c.column, width);
    }
}

}  // namespace ui
