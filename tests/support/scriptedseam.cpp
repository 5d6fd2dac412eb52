/*
 * Stands in for the interface seam in tests. Each call is recorded in the public lists, and
 * answers are taken first in first out from the queues. An empty queue falls back to OK, rejected
 * or cancelled. clear() empties the records but leaves the queued answers.
 */
#include "scriptedseam.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

namespace {

bool waitCursorShows() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

}  // namespace

bool ScriptedSeam::message(QWidget* parent, const ui::Message& m) {
    // The wait cursor state is recorded as it was when the box came up.
    messages.append({m.kind, m.title, m.text, m.autoClose, m.detail, waitCursorShows()});
    if (!boxScripts.isEmpty()) {
        const auto box = ui::MakeMessageBox(parent, m);
        // The zero timer fires after exec has started the box's event loop, so the script acts on
        // the shown box; the answer is whether it ended with Ok.
        QTimer::singleShot(0, box.get(),
                           [script = boxScripts.takeFirst(), shown = box.get()] { script(shown); });
        return box->exec() == QMessageBox::Ok;
    }
    // Without box scripts only a question consumes a queued answer, and it defaults to true.
    if (m.kind != ui::MessageKind::Question) return true;
    return answers.isEmpty() ? true : answers.takeFirst();
}

void ScriptedSeam::autoCloseTip(QWidget*, QTimer* timer, const QString& text) {
    messages.append(
        {ui::MessageKind::Information, QStringLiteral("提示"), text, true, {}, waitCursorShows()});
    // The tip is recorded as an auto-closing information box, and its timer is stopped so it does
    // not fire later.
    if (timer) timer->stop();
}

int ScriptedSeam::execModal(QDialog* dialog) {
    modalShown.append(dialog->objectName());
    dialog->show();
    // The window stays shown while its script runs and is hidden before the result returns.
    const int result =
        modalScripts.isEmpty() ? int(QDialog::Rejected) : modalScripts.takeFirst()(dialog);
    dialog->hide();
    return result;
}

QString ScriptedSeam::showOpenDialog(QWidget*, const QString&, const QString& folder,
                                     const QString& filter) {
    fileDialogFilters.append(filter);
    dialogFolders.append(folder);
    return openFiles.isEmpty() ? QString() : openFiles.takeFirst();
}

QString ScriptedSeam::showSaveDialog(QWidget*, const QString&, const QString& folder,
                                     const QString& fileName, const QString& filter,
                                     QString* selectedFilter) {
    fileDialogFilters.append(filter);
    dialogFolders.append(folder);
    saveDialogNames.append(fileName);
    // The caller's preset filter is left alone unless a filter is queued.
    if (selectedFilter && !selectedFilters.isEmpty()) *selectedFilter = selectedFilters.takeFirst();
    return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
}

bool ScriptedSeam::inputText(QWidget*, const QString&, const QString&, QString* value) {
    if (inputs.isEmpty()) return false;
    *value = inputs.takeFirst();
    return true;
}

void ScriptedSeam::shellOpen(const QString& path) { shellOpened.append(path); }

void ScriptedSeam::clear() {
    messages.clear();
    modalShown.clear();
    shellOpened.clear();
    fileDialogFilters.clear();
    saveDialogNames.clear();
    dialogFolders.clear();
}

RecordedMessage ScriptedSeam::last() const {
    // With nothing recorded, a Plain record with empty texts comes back.
    return messages.isEmpty() ? RecordedMessage{ui::MessageKind::Plain, {}, {}, false, {}, false}
                              : messages.last();
}

QStringList ScriptedSeam::texts() const {
    QStringList list;
    for (const auto& m : messages) list << m.text;
    return list;
}

bool ScriptedSeam::shown(const QString& text) const { return texts().contains(text); }
