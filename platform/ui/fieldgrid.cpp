#include "platform/ui/fieldgrid.h"

#include <QGridLayout>
#include <QLabel>

namespace ui {

QGridLayout* FieldGrid(const QList<LabelledField>& rows) {
    auto* grid = new QGridLayout;
    for (int i = 0; i < rows.size(); ++i) {
        const LabelledField& row = rows[i];
        grid->addWidget(new QLabel(row.label), i, 0);
        grid->addWidget(row.field, i, 1);
        if (!row.unit.isEmpty()) grid->addWidget(new QLabel(row.unit), i, 2);
    }
    return grid;
}

}  // namespace ui
