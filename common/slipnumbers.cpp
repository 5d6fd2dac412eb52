#include "common/slipnumbers.h"

#include <QLineEdit>

#include "platform/db/dberror.h"
#include "platform/db/values.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/messages.h"

namespace {

QString cellRefusal(const ui::EntryGrid* grid, int row, int column) {
    return QStringLiteral("第%1行的%2“%3”不是有效的数值，请改正。")
        .arg(row - grid->firstEntryRow() + 1)
        .arg(grid->columnTitle(column), grid->cell(row, column).trimmed());
}

QString fieldRefusal(const NumberField& number) {
    return QStringLiteral("%1“%2”不是有效的数值，请改正。")
        .arg(number.label, number.field->text().trimmed());
}

}  // namespace

std::optional<double> SlipNumber(const QString& text) {
    if (text.trimmed().isEmpty()) return 0.0;
    bool ok = false;
    const double value = db::toNumber(text, &ok);
    if (!ok) return std::nullopt;
    return value;
}

bool CheckGridNumbers(QWidget* parent, ui::EntryGrid* grid, int keyColumn,
                      const QList<int>& columns) {
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        if (grid->cell(row, keyColumn).trimmed().isEmpty()) continue;
        for (int column : columns) {
            if (SlipNumber(grid->cell(row, column))) continue;
            ui::ShowError(parent, cellRefusal(grid, row, column));
            return false;
        }
    }
    return true;
}

double GridNumber(const ui::EntryGrid* grid, int row, int column) {
    const std::optional<double> value = SlipNumber(grid->cell(row, column));
    if (!value) throw db::DbError(cellRefusal(grid, row, column));
    return *value;
}

bool CheckFieldNumbers(QWidget* parent, const QList<NumberField>& fields) {
    for (const NumberField& number : fields) {
        if (SlipNumber(number.field->text())) continue;
        ui::ShowError(parent, fieldRefusal(number));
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
