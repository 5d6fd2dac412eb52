#pragma once

#include <QString>

class QWidget;

namespace ui {

// Whether a column title or field names a serial, a bar code, a SIM or card
// number: the values that tell one phone, article or card from another, where
// a cut value makes two rows look alike.
bool NamesAnIdentifier(const QString& name);

// The least width of such a column in `view`'s font: a 15-digit IMEI read
// whole, with the cell's margins.
int IdentifierColumnWidth(const QWidget* view);

}  // namespace ui
