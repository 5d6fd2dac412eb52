#include "keypace.h"

#include <QPointer>
#include <QWidget>
#include <QtTest>

#include "platform/ui/entrygrid.h"

namespace {

// One key down and up in the focus field of `window`, `delay` ms after the
// key before. The key comes up where it went down, unless that field is gone.
void press(QWidget* window, QChar key, int delay) {
    QPointer<QWidget> field = window->focusWidget();
    if (!QTest::qVerify(field != nullptr, "window->focusWidget()", "nothing has the focus",
                        __FILE__, __LINE__))
        return;
    const bool enter = key == QLatin1Char('\r');
    if (enter)
        QTest::keyPress(field, Qt::Key_Return, Qt::NoModifier, delay);
    else
        QTest::keyPress(field, key.toLatin1(), Qt::NoModifier, delay);
    if (!field) field = window->focusWidget();
    if (!field) return;
    if (enter)
        QTest::keyRelease(field, Qt::Key_Return);
    else
        QTest::keyRelease(field, key.toLatin1());
}

}  // namespace

void TypeAsPerson(QWidget* window, const QString& keys) {
    for (const QChar key : keys) press(window, key, kPersonKeyGapMs);
}

void ScanInto(QWidget* window, const QString& code) {
    QTest::qWait(kPersonKeyGapMs);
    for (const QChar key : code) press(window, key, 0);
    press(window, QLatin1Char('\r'), 0);
}

QWidget* FocusOn(QWidget* window, ui::EntryGrid* grid, const QString& where, int entryRow) {
    if (auto* field = window->findChild<QWidget*>(where)) {
        field->setFocus();
        return field;
    }
    int column = 1;
    while (column < grid->columnCount() && grid->columnTitle(column) != where) ++column;
    QTest::qVerify(column < grid->columnCount(), "column", qPrintable("no column " + where),
                   __FILE__, __LINE__);
    grid->setFocus();
    grid->setCurrentCell(grid->firstEntryRow() + entryRow, column);
    return nullptr;
}
