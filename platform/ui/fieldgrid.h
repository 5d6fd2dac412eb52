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
// second, the units in the third. Each field is wide enough for the usual
// value of what its label names (FitUsualValue).
QGridLayout* FieldGrid(const QList<LabelledField>& rows);

// Puts `label` at (row, column) of `grid` and `field` after it, wide enough
// for the usual value of what the label names.
void AddLabelledField(QGridLayout* grid, int row, int column, const QString& label, QWidget* field);

// Makes a line edit, combo box or spin box at least wide enough to show
// `sample` whole in its own font.
void FitText(QWidget* field, const QString& sample);

// FitText with the usual value of what `label` names (UsualValueOf). Other
// fields are left as they are.
void FitUsualValue(QWidget* field, const QString& label);

}  // namespace ui
