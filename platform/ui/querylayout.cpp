#include "platform/ui/querylayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/datagrid.h"

namespace ui {

QLayout* DateRows(QDateEdit* from, QDateEdit* to, QCheckBox* allDates) {
    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("从")), 0, 0);
    dates->addWidget(from, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("到")), 1, 0);
    dates->addWidget(to, 1, 1);
    if (allDates) dates->addWidget(allDates, 2, 0, 1, 2);
    return dates;
}

namespace {

// A value box of choices (a model, a supplier) takes the width of the longest
// value it offers, as far as the window has room, and keeps the least width
// it had, so that the window can still be made as narrow as before.
void WidenToItsValues(QWidget* value) {
    auto* box = qobject_cast<QComboBox*>(value);
    if (!box) return;
    box->setMinimumWidth(qMax(box->minimumWidth(), box->minimumSizeHint().width()));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

}  // namespace

QLayout* FieldRows(QComboBox* field, QWidget* value, QCheckBox* allOther, const QString& relation) {
    WidenToItsValues(value);
    auto* other = new QGridLayout;
    other->addWidget(field, 0, 0);
    other->addWidget(new QLabel(relation), 0, 1);
    other->addWidget(value, 0, 2);
    other->addWidget(allOther, 1, 0, 1, 3);
    return other;
}

QGroupBox* Framed(const QString& caption, QWidget* content) {
    auto* box = new QGroupBox(caption);
    (new QVBoxLayout(box))->addWidget(content);
    return box;
}

QBoxLayout* LeftRow(QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->addWidget(widget);
    row->addStretch();
    return row;
}

void FooterTotals(DataGrid* grid, const QString& labelField,
                  std::initializer_list<const char*> sumFields) {
    grid->setFooterText(labelField, QStringLiteral("合计"));
    for (const char* field : sumFields) grid->setFooterSum(QString::fromUtf8(field));
}

}  // namespace ui
