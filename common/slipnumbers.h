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

// The sizes a phone shop books: money below a thousand million yuan (nine
// integer digits), quantities below a million pieces (six). A larger value
// was pasted, or is a code read by a scanner slower than a scanner's pace.
enum class NumberSize { Money, Quantity };
inline constexpr int kMoneyDigits = 9;
inline constexpr int kQuantityDigits = 6;
// The refusal of `value` (typed as `text` where `where` says) when it has
// more integer digits than `size` allows ("第1行的销售数量“1234567”超过6位整数，
// 请改正。"); empty when it fits.
QString OversizeRefusal(const QString& where, const QString& text, double value, NumberSize size);

// The numeric cells of `columns` in every entry row whose `keyColumn` is not
// blank: the first one that is no number ("第2行的进价“abc”不是有效的数值，请
// 改正。") or that is larger than a shop books (`quantityColumns` are
// quantities, the other columns money) is named in an error box, and the
// focus and the cursor go to it. True when all are numbers of a booked size.
bool CheckGridNumbers(QWidget* parent, ui::EntryGrid* grid, int keyColumn,
                      const QList<int>& columns, const QList<int>& quantityColumns = {});
// A save refuses a cell of the grid: the error box, then the focus in the
// grid and the cursor in the cell, where the correction goes.
void RefuseGridCell(QWidget* parent, ui::EntryGrid* grid, int row, int column,
                    const QString& refusal);
// A save refuses a row that is filled in part: the error box, then the
// cursor in the first of `columns` that the row leaves blank and the
// operator sees, and the focus in the grid.
void RefuseGridRow(QWidget* parent, ui::EntryGrid* grid, int row, const QList<int>& columns,
                   const QString& refusal);
// The refusal of a numeric cell that is no number (the words of the error
// box above).
QString GridNumberRefusal(const ui::EntryGrid* grid, int row, int column);
// A numeric cell as a number (blank is 0); throws db::DbError naming the
// cell when it is none.
double GridNumber(const ui::EntryGrid* grid, int row, int column);

// A numeric field, the label that names it in a refusal and, for money and
// quantities that a save books, the size it may have.
struct NumberField {
    QLineEdit* field;
    QString label;
    std::optional<NumberSize> size = std::nullopt;
};
// The first field that is no number ("进价“abc”不是有效的数值，请改正。") or
// larger than its size is named in an error box and focused. True when all
// are numbers of their sizes.
bool CheckFieldNumbers(QWidget* parent, const QList<NumberField>& fields);
// A numeric field as a number (blank is 0); throws db::DbError naming the
// field when it is none.
double FieldNumber(const NumberField& field);

// Products and sums of typed numbers that are stored must stay finite. A
// refusal names the number typed that takes the result out of range, not the
// result: "第1行的销售数量“1e308”使金额超出了可以计算的范围，请改正。"

// A typed number: the words naming where it stands ("第1行的销售数量", "进价"),
// its text as typed and its value.
struct TypedNumber {
    QString where;
    QString text;
    double value = 0;
};
TypedNumber GridTypedNumber(const ui::EntryGrid* grid, int row, int column);
TypedNumber FieldTypedNumber(const NumberField& field);

// The refusal of `typed` for taking `result` out of range.
QString OutOfRangeRefusal(const TypedNumber& typed, const QString& result);
// `left` times `right`; when that is not finite, throws db::DbError naming
// the factor of the larger size.
double FiniteProduct(const TypedNumber& left, const TypedNumber& right, const QString& result);
// `sum` plus `typed`; when that is not finite, throws db::DbError naming `typed`.
double FiniteSum(double sum, const TypedNumber& typed, const QString& result);

// When cells `left` and `right` of the row both hold numbers: throws
// db::DbError naming the larger when their product is out of range.
void CheckGridProduct(const ui::EntryGrid* grid, int row, int left, int right,
                      const QString& result);

// A product stored with a row: `result` is `left` times `right`.
struct FieldProduct {
    NumberField left;
    NumberField right;
    QString result;
};
// After CheckFieldNumbers: the first product that is not finite is refused in
// an error box naming its larger factor, which is focused. True when all are
// finite.
bool CheckFieldProducts(QWidget* parent, const QList<FieldProduct>& products);
