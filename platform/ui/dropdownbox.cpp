/*
 * Combo box helpers that swap in fresh items while keeping the typed text; DropDownBox refills
 * from its fill function just before its list opens.
 */
#include "platform/ui/dropdownbox.h"

#include "platform/ui/messages.h"

namespace ui {

void ReplaceItems(QComboBox* box, const QStringList& items) {
    // Read before clear(), which also empties the edit text.
    const QString typed = box->currentText();
    box->clear();
    box->addItems(items);
    if (box->isEditable()) box->setEditText(typed);
}

DropDownBox::DropDownBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
}

void DropDownBox::refill() {
    if (!m_fill) return;
    RunStatements(window(), [this] { ReplaceItems(this, m_fill()); });
}

void DropDownBox::showPopup() {
    refill();
    QComboBox::showPopup();
}

}  // namespace ui
