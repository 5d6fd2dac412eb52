#pragma once

#include <QString>
#include <initializer_list>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLayout;
class QWidget;

namespace ui {

class DataGrid;

// The pieces that the query windows lay out alike.

// The rows of a date group: "从" [from], "到" [to], and under them the
// check box that asks for every date, when the window has one.
QLayout* DateRows(QDateEdit* from, QDateEdit* to, QCheckBox* allDates = nullptr);

// The rows of a field group: [field] `relation` [value], and under them the
// check box that asks for every other condition. A value box of choices
// widens to its longest value as far as the window has room.
QLayout* FieldRows(QComboBox* field, QWidget* value, QCheckBox* allOther,
                   const QString& relation = QStringLiteral("="));

// A titled group around one widget (a list under its caption).
QGroupBox* Framed(const QString& caption, QWidget* content);

// A row with `widget` at its left (the purchase-price switch under a list).
QBoxLayout* LeftRow(QWidget* widget);

// The footer of a list: "合计" under `labelField`, the sums of `sumFields`.
void FooterTotals(DataGrid* grid, const QString& labelField,
                  std::initializer_list<const char*> sumFields);

}  // namespace ui
