#include "platform/ui/form.h"

#include <QShowEvent>

#include "platform/ui/seam.h"

namespace ui {

Form::Form(QWidget* parent) : QDialog(parent) {}

int Form::ShowModal() { return seam().execModal(this); }

// Show events also come when an ancestor (a tab of the main window) is shown
// again; only the first one after the window itself was shown counts.
void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous() || m_open) return;
    m_open = true;
    FormShow();
}

// Hiding the window itself closes it, even while an ancestor hides it already
// (no hide event comes then).
void Form::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (visible || !m_open) return;
    m_open = false;
    FormClose();
}

}  // namespace ui
