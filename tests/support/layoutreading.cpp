/*
 * Reads the texts shown beside a field in its layout row, so tests can check the labels a user
 * sees around it.
 */
#include "layoutreading.h"

#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace {

// Searches depth-first through the nested layouts for the one that holds the field directly.
const QLayout* layoutHolding(const QLayout* layout, const QWidget* field) {
    if (!layout) return nullptr;
    if (layout->indexOf(const_cast<QWidget*>(field)) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (const QLayout* found = layoutHolding(layout->itemAt(i)->layout(), field)) return found;
    return nullptr;
}

}  // namespace

QStringList TextsAround(const QWidget* field) {
    QStringList texts;
    const QLayout* row = layoutHolding(field->parentWidget()->layout(), field);
    if (!row) return texts;
    for (int i = 0; i < row->count(); ++i) {
        const QWidget* widget = row->itemAt(i)->widget();
        if (widget == field)
            texts << QStringLiteral("|");
        else if (const auto* label = qobject_cast<const QLabel*>(widget);
                 label && !label->isHidden())
            texts << label->text();
    }
    return texts;
}
