#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ui {
class DropDownComboBox;
}

// The lists that the goods stock-in dialogs choose from, read from the
// database each time they are wanted.

// The store rooms (`库房名称`) in the order they were made (`id`).
QStringList StoreRoomNames();
// The distinct values of `column` in `table`, ascending; blanks left out.
QStringList DistinctValues(const QString& table, const QString& column);

// Fills `box` with the distinct values of `column` in `table` each time it
// drops down; a failing statement is shown in `window`.
void FillOnDropDown(QWidget* window, ui::DropDownComboBox* box, const QString& table,
                    const QString& column);
