/*
 * Drives editable combo boxes and other fields through key events, the way a user's keys would
 * reach them.
 */
#include "boxtyping.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

void TypeKeys(QWidget* field, const QString& text) {
    // Key_unknown carrying the character as its text lets characters that have no key code, such
    // as Chinese ones, reach the field.
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), {});
}

void TypeInto(QComboBox* box, const QString& text) {
    box->lineEdit()->selectAll();
    // Select-all followed by Delete clears the old text through key events before the new keys are
    // typed.
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    TypeKeys(box->lineEdit(), text);
}

void PickOrType(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(text);
}

bool HasWindowFocus(const QWidget* field) { return field->window()->focusWidget() == field; }
