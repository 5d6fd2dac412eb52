#include "platform/ui/form.h"

#include <QShowEvent>

#include "platform/ui/seam.h"

namespace ui {

Form::Form(QWidget* parent) : QDialog(parent) {}

int Form::ShowModal() { return seam().execModal(this); }

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void Form::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) FormClose();
}

}  // namespace ui
