#pragma once

#include <QList>
#include <QString>

class QGridLayout;
class QWidget;

namespace ui {

// One row of a dialog's fields: its label, the field and the unit after it
// ("元"), if any.
struct LabelledField {
    QString label;
    QWidget* field;
    QString unit;
};

// The rows in a grid: the labels in the first column, the fields in the
// second, the units in the third.
QGridLayout* FieldGrid(const QList<LabelledField>& rows);

}  // namespace ui
