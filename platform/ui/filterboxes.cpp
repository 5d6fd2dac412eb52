#include "platform/ui/filterboxes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

namespace ui {

void FillAllBox(QComboBox* box, const QString& allText, const QStringList& values) {
    FillBox(box, QStringList{allText} + values);
}

bool InForceByText(const QComboBox* box) {
    return box->count() == 0 || box->currentText().trimmed() != box->itemText(0);
}

bool InForceBySelection(const QComboBox* box) {
    return box->count() == 0 || box->currentIndex() != 0 ||
           box->currentText() != box->itemText(0) ||
           (box->lineEdit() && box->lineEdit()->isModified());
}

QString TrimBack(QComboBox* box) {
    const QString text = box->currentText().trimmed();
    if (box->isEditable() && box->currentText() != text) box->setEditText(text);
    return text;
}

void FillFieldBox(QComboBox* box, const FieldList& fields) {
    QStringList texts;
    for (const FieldEntry& field : fields) texts << field.text;
    FillBox(box, texts);
}

QString ColumnOf(const QComboBox* box, const FieldList& fields) {
    const int index = box->currentIndex();
    if (index < 0 || index >= fields.size()) return {};
    return fields[index].column;
}

void FillBox(QComboBox* box, const QStringList& items) {
    box->clear();
    box->addItems(items);
    if (box->count() > 0) box->setCurrentIndex(0);
}

bool DateRange::inForce() const { return !allDates->isChecked(); }

QDate DateRange::first() const { return from->date(); }

QDate DateRange::last() const { return to->date(); }

void DateRange::reset(const QDate& day) const {
    from->setDate(day);
    to->setDate(day);
    allDates->setChecked(true);
}

}  // namespace ui
