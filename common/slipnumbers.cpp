/*
 * Reads numbers typed into slip grids and dialog fields and words the refusals for them. Checking
 * comes in two steps. Before the save, the Check functions show the first refusal in an error box,
 * move the focus to it and return false. Inside the save, GridNumber, FieldNumber, FiniteProduct
 * and FiniteSum throw db::DbError with the same words for any value that got past the checks.
 * Every reading goes through SlipNumber, so both steps agree that a blank is 0.
 */
#include "common/slipnumbers.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <cmath>

#include "platform/db/dberror.h"
#include "platform/db/values.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/messages.h"

namespace {

QString fieldRefusal(const NumberField& number) {
    return QStringLiteral("%1“%2”不是有效的数值，请改正。")
        .arg(number.label, number.field->text().trimmed());
}

// A product out of range is refused naming its factor of the larger size.
bool leftIsLarger(const TypedNumber& left, const TypedNumber& right) {
    // Compares magnitudes, and a tie names the left factor: 5 × 1e308 names the right, while 1e200
    // × 1e200 names the left.
    return std::abs(left.value) >= std::abs(right.value);
}

// Where a cell stands, in the words of a refusal: "第2行的进价".
QString cellWhere(const ui::EntryGrid* grid, int row, int column) {
    // Rows are counted from the first entry row, so the row after firstEntryRow reads "第2行".
    return QStringLiteral("第%1行的%2")
        .arg(row - grid->firstEntryRow() + 1)
        .arg(grid->columnTitle(column));
}

}  // namespace

std::optional<double> SlipNumber(const QString& text) {
    // A blank or all-space entry is accepted as 0, never refused.
    if (text.trimmed().isEmpty()) return 0.0;
    bool ok = false;
    const double value = db::toNumber(text, &ok);
    if (!ok) return std::nullopt;
    return value;
}

QString OversizeRefusal(const QString& where, const QString& text, double value, NumberSize size) {
    const int digits = size == NumberSize::Quantity ? kQuantityDigits : kMoneyDigits;
    // The limit is 10 to the number of digits: with 9 digits, 999999999 passes and 1000000000 is
    // refused; with 6, 1234567 is refused.
    if (std::abs(value) < std::pow(10.0, digits)) return {};
    return QStringLiteral("%1“%2”超过%3位整数，请改正。").arg(where, text).arg(digits);
}

QString GridNumberRefusal(const ui::EntryGrid* grid, int row, int column) {
    return QStringLiteral("%1“%2”不是有效的数值，请改正。")
        .arg(cellWhere(grid, row, column), grid->cell(row, column).trimmed());
}

void RefuseGridCell(QWidget* parent, ui::EntryGrid* grid, int row, int column,
                    const QString& refusal) {
    ui::ShowError(parent, refusal);
    {
        // The refusal's cursor, not a move of the user's: the window's
        // handlers of a move (totals and their checks) do not say it again.
        const QSignalBlocker quiet(grid);
        grid->setCurrentCell(row, column);
    }
    // Focus is set after the blocker is gone and the cursor already sits in the cell.
    grid->setFocus();
}

void RefuseGridRow(QWidget* parent, ui::EntryGrid* grid, int row, const QList<int>& columns,
                   const QString& refusal) {
    // If no shown column of the list is blank, the cursor keeps its column, but never column 0.
    int blank = qMax(grid->currentColumn(), 1);
    for (int column : columns) {
        // A column the operator cannot see is never chosen, even when it is blank.
        if (!grid->isColumnShown(column) || !grid->cell(row, column).trimmed().isEmpty()) continue;
        blank = column;
        break;
    }
    RefuseGridCell(parent, grid, row, blank, refusal);
}

bool CheckGridNumbers(QWidget* parent, ui::EntryGrid* grid, int keyColumn,
                      const QList<int>& columns, const QList<int>& quantityColumns) {
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        // Rows with a blank key are not entries and are skipped entirely, numbers and all.
        if (grid->cell(row, keyColumn).trimmed().isEmpty()) continue;
        for (int column : columns) {
            const QString text = grid->cell(row, column).trimmed();
            const std::optional<double> value = SlipNumber(text);
            const NumberSize size =
                quantityColumns.contains(column) ? NumberSize::Quantity : NumberSize::Money;
            const QString refusal =
                value ? OversizeRefusal(cellWhere(grid, row, column), text, *value, size)
                      : GridNumberRefusal(grid, row, column);
            // Stops at the first refusal, row by row and within a row in the order of `columns`.
            if (refusal.isEmpty()) continue;
            RefuseGridCell(parent, grid, row, column, refusal);
            return false;
        }
    }
    return true;
}

double GridNumber(const ui::EntryGrid* grid, int row, int column) {
    const std::optional<double> value = SlipNumber(grid->cell(row, column));
    // Throws the same words the pre-save check would have shown.
    if (!value) throw db::DbError(GridNumberRefusal(grid, row, column));
    return *value;
}

bool CheckFieldNumbers(QWidget* parent, const QList<NumberField>& fields) {
    for (const NumberField& number : fields) {
        const QString text = number.field->text().trimmed();
        const std::optional<double> value = SlipNumber(text);
        // A field with no size is only checked for being a number; its magnitude is never limited.
        const QString refusal = !value ? fieldRefusal(number)
                                : number.size
                                    ? OversizeRefusal(number.label, text, *value, *number.size)
                                    : QString();
        if (refusal.isEmpty()) continue;
        ui::ShowError(parent, refusal);
        number.field->setFocus();
        return false;
    }
    return true;
}

double FieldNumber(const NumberField& field) {
    const std::optional<double> value = SlipNumber(field.field->text());
    if (!value) throw db::DbError(fieldRefusal(field));
    return *value;
}

TypedNumber GridTypedNumber(const ui::EntryGrid* grid, int row, int column) {
    return {cellWhere(grid, row, column), grid->cell(row, column).trimmed(),
            GridNumber(grid, row, column)};
}

TypedNumber FieldTypedNumber(const NumberField& field) {
    return {field.label, field.field->text().trimmed(), FieldNumber(field)};
}

QString OutOfRangeRefusal(const TypedNumber& typed, const QString& result) {
    return QStringLiteral("%1“%2”使%3超出了可以计算的范围，请改正。")
        .arg(typed.where, typed.text, result);
}

double FiniteProduct(const TypedNumber& left, const TypedNumber& right, const QString& result) {
    const double product = left.value * right.value;
    // Two finite factors give a non-finite product only by overflowing to infinity.
    if (std::isfinite(product)) return product;
    throw db::DbError(OutOfRangeRefusal(leftIsLarger(left, right) ? left : right, result));
}

double FiniteSum(double sum, const TypedNumber& typed, const QString& result) {
    const double total = sum + typed.value;
    if (!std::isfinite(total)) throw db::DbError(OutOfRangeRefusal(typed, result));
    return total;
}

void CheckGridProduct(const ui::EntryGrid* grid, int row, int left, int right,
                      const QString& result) {
    const QString leftText = grid->cell(row, left), rightText = grid->cell(row, right);
    // A blank or non-numeric cell is left to the number checks; no exception is thrown here for
    // it.
    if (leftText.trimmed().isEmpty() || rightText.trimmed().isEmpty()) return;
    if (!SlipNumber(leftText) || !SlipNumber(rightText)) return;
    // The product is discarded; the call is made only for its throw.
    FiniteProduct(GridTypedNumber(grid, row, left), GridTypedNumber(grid, row, right), result);
}

bool CheckFieldProducts(QWidget* parent, const QList<FieldProduct>& products) {
    for (const FieldProduct& product : products) {
        // FieldTypedNumber throws on a non-number, so this must run after CheckFieldNumbers has
        // passed.
        const TypedNumber left = FieldTypedNumber(product.left);
        const TypedNumber right = FieldTypedNumber(product.right);
        if (std::isfinite(left.value * right.value)) continue;
        const bool larger = leftIsLarger(left, right);
        ui::ShowError(parent, OutOfRangeRefusal(larger ? left : right, product.result));
        (larger ? product.left : product.right).field->setFocus();
        return false;
    }
    return true;
}
