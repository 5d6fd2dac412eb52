#pragma once

#include <QList>

class QTableView;

namespace ui {

// A column that may grow beyond its own width to show its texts whole.
struct GrowingColumn {
    int column;
    int ownWidth;     // the width the window gave it; it never goes below
    int wantedWidth;  // the width its texts need
};

// Widens `columns` of `view` toward their wanted widths, in their order, as
// far as the other shown columns leave room in the view's visible area; each
// goes back toward its own width when that room shrinks.
void GrowIntoFreeRoom(QTableView* view, const QList<GrowingColumn>& columns);

}  // namespace ui
