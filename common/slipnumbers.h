#pragma once

#include <QList>
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace ui {
class EntryGrid;
}

// Numbers typed into a slip or a stock-in dialog, read strictly before the
// save's transaction: a blank is 0, anything else must be wholly a finite
// number. A refusal names where the number stands.

std::optional<double> SlipNumber(const QString& text);

// The numeric cells of `columns` in every entry row whose `keyColumn` is not
// blank: the first one that is no number is named in an error box ("第2行的
// 进价“abc”不是有效的数值，请改正。"). True when all are numbers.
bool CheckGridNumbers(QWidget* parent, ui::EntryGrid* grid, int keyColumn,
                      const QList<int>& columns);
// A numeric cell as a number (blank is 0); throws db::DbError naming the
// cell when it is none.
double GridNumber(const ui::EntryGrid* grid, int row, int column);

// A numeric field and the label that names it in a refusal.
struct NumberField {
    QLineEdit* field;
    QString label;
};
// The first field that is no number is named in an error box ("进价“abc”不是
// 有效的数值，请改正。") and focused. True when all are numbers.
bool CheckFieldNumbers(QWidget* parent, const QList<NumberField>& fields);
// A numeric field as a number (blank is 0); throws db::DbError naming the
// field when it is none.
double FieldNumber(const NumberField& field);
