/*
 * Lays the items out as radio buttons in a grid and uses each item's position as its button id, so
 * the group's checked id is the item index. Columns fill top to bottom before the next one starts.
 */
#include "platform/ui/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent, int columns)
    : QGroupBox(title, parent), m_buttons(new QButtonGroup(this)), m_columns(qMax(1, columns)) {
    auto* layout = new QGridLayout(this);
    // Rows per column is the item count divided by the columns, rounded up, and at least 1. For
    // example, 5 items in 2 columns gives 3 rows: items 0–2 fill column 0 and items 3–4 fill
    // column 1.
    const int rows = qMax(1, int((items.size() + m_columns - 1) / m_columns));
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_buttons->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows);
    }
    connect(m_buttons, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

int RadioGroup::itemIndex() const { return m_buttons->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    // An index with no button (out of range, or -1) leaves the checked item as it was.
    if (QAbstractButton* button = m_buttons->button(index)) button->setChecked(true);
}

}  // namespace ui
