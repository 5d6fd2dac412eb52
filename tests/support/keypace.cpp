/*
 * Sends key presses at a chosen pace into whichever widget holds the focus as each key comes, so
 * the program can tell a scanner's burst of keys from a person's typing. PressKeys does the work;
 * TypeAsPerson and ScanInto pass it a window's focus widget, and FocusOn sets that focus before a
 * case types.
 */
#include "keypace.h"

#include <QPointer>
#include <QWidget>
#include <QtTest>

#include "platform/ui/entrygrid.h"

namespace {

void keyEvent(QTest::KeyAction action, QWidget* field, QChar key, int delay) {
    const bool press = action == QTest::Press;
    // A carriage return becomes Return, and other ASCII characters use their own key codes.
    // Anything else goes as text with Key_unknown.
    if (key == QLatin1Char('\r')) {
        press ? QTest::keyPress(field, Qt::Key_Return, Qt::NoModifier, delay)
              : QTest::keyRelease(field, Qt::Key_Return, Qt::NoModifier, delay);
    } else if (key.unicode() < 0x80) {
        press ? QTest::keyPress(field, key.toLatin1(), Qt::NoModifier, delay)
              : QTest::keyRelease(field, key.toLatin1(), Qt::NoModifier, delay);
    } else {
        QTest::sendKeyEvent(action, field, Qt::Key_unknown, QString(key), Qt::NoModifier, delay);
    }
}

}  // namespace

// Each key goes down `gapMs` after the one before and comes up at once, where
// it went down, unless that field is gone.
void PressKeys(const std::function<QWidget*()>& focus, const QString& keys, int gapMs) {
    for (const QChar key : keys) {
        // QPointer turns null if the press deletes the field, for example when Enter closes a cell
        // editor; the release is then sent to the new focus.
        QPointer<QWidget> field = focus();
        // qVerify records the failure without aborting the test, and the return stops the
        // remaining keys.
        if (!QTest::qVerify(field != nullptr, "focus()", "nothing has the focus", __FILE__,
                            __LINE__))
            return;
        keyEvent(QTest::Press, field, key, gapMs);
        if (!field) field = focus();
        if (field) keyEvent(QTest::Release, field, key, 0);
    }
}

void TypeAsPerson(QWidget* window, const QString& keys) {
    PressKeys([window] { return window->focusWidget(); }, keys, kPersonKeyGapMs);
}

void ScanInto(QWidget* window, const QString& code) {
    QTest::qWait(kPersonKeyGapMs);
    PressKeys([window] { return window->focusWidget(); }, code + QLatin1Char('\r'), 0);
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
