/*
 * An editable combo box that signals just before its list opens, so that its owner can set fresh
 * items with setItems.
 */
#include "platform/ui/dropdowncombo.h"

namespace ui {

DropDownComboBox::DropDownComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void DropDownComboBox::setItems(const QStringList& items) {
    const QString text = currentText();
    clear();
    addItems(items);
    setEditText(text);
}

void DropDownComboBox::showPopup() {
    emit droppingDown();
    QComboBox::showPopup();
}

}  // namespace ui
