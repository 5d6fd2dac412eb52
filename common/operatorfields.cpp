/*
 * Keeps the registered fields as QPointers, which become null once their widget is deleted. Each
 * registration drops those nulls and skips a field already listed, so the list neither grows with
 * closed windows nor writes a field twice.
 */
#include "common/operatorfields.h"

#include <QLineEdit>
#include <QList>
#include <QPointer>

namespace {

QList<QPointer<QLineEdit>>& fields() {
    static QList<QPointer<QLineEdit>> list;
    return list;
}

}  // namespace

void RegisterOperatorField(QLineEdit* field) {
    fields().removeAll(QPointer<QLineEdit>());
    if (!fields().contains(field)) fields().append(field);
}

void WriteOperatorFields(const QString& name) {
    for (const QPointer<QLineEdit>& field : fields())
        if (field) field->setText(name);
}
