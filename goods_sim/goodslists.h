#pragma once

#include <QString>
#include <QStringList>

namespace ui {
class DropDownBox;
}

// The lists that the goods stock-in dialogs choose from, read from the
// database each time they are wanted.

// The store rooms (`库房名称`) in the order they were made (`id`).
QStringList StoreRoomNames();

// Fills `box` with the distinct values of `column` in `table`, blanks left
// out, each time it drops down.
void FillOnDropDown(ui::DropDownBox* box, const QString& table, const QString& column);
