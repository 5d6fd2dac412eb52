/*
 * Implements the seam for the desktop with real Qt message boxes, file dialogs, input dialogs and
 * the shell, and the clock with the system time. Module-level pointers pick which seam and clock
 * the free functions use; both start at the built-in objects, and the setters go back to those
 * when given null. `MakeMessageBox` builds every box that `message` shows, so its buttons and
 * escape behaviour apply to each kind.
 */
#include "platform/ui/seam.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "platform/ui/filedialog.h"

namespace ui {

namespace {

// The return after the switch covers any value outside the listed enumerators.
QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Question:
            return QMessageBox::Question;
        case MessageKind::Plain:
            return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// Only the buttons the box actually has are renamed, so an OK-only box skips Cancel.
void nameButtons(QMessageBox& box) {
    if (auto* ok = box.button(QMessageBox::Ok)) ok->setText(QStringLiteral("确定"));
    if (auto* cancel = box.button(QMessageBox::Cancel)) cancel->setText(QStringLiteral("取消"));
}

// A box belongs to the window that shows it, or else to the active window.
QWidget* owner(QWidget* parent) { return parent ? parent : QApplication::activeWindow(); }

class DesktopSeam : public Seam {
  public:
    // Escape on a question gives Cancel and so false; on any other kind Escape counts as OK and
    // gives true.
    bool message(QWidget* parent, const Message& m) override {
        return MakeMessageBox(parent, m)->exec() == QMessageBox::Ok;
    }

    void autoCloseTip(QWidget* parent, QTimer* timer, const QString& text) override {
        QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::Ok,
                        owner(parent));
        nameButtons(box);
        // The timer closes this box and nothing else: another box titled
        // "提示" may be an error or a question the user has not read yet.
        const auto connection = QObject::connect(timer, &QTimer::timeout, &box, [timer, &box] {
            timer->stop();
            box.done(QMessageBox::Ok);
        });
        // The timer starts just before the box is shown, so its interval counts from when the user
        // sees it. It is stopped again after `exec` because the user may close the box first, and
        // it is then disconnected so a later start of the same timer does not reach this closed
        // box.
        timer->start();
        box.exec();
        timer->stop();
        QObject::disconnect(connection);
    }

    int execModal(QDialog* dialog) override { return dialog->exec(); }

    QString showOpenDialog(QWidget* parent, const QString& caption, const QString& folder,
                           const QString& filter) override {
        const auto dialog =
            MakeFileDialog(parent, caption, folder, filter, QFileDialog::AcceptOpen);
        // A cancelled dialog, or one with no selected file, gives an empty text.
        if (dialog->exec() != QDialog::Accepted) return {};
        return dialog->selectedFiles().value(0);
    }

    QString showSaveDialog(QWidget* parent, const QString& caption, const QString& folder,
                           const QString& fileName, const QString& filter,
                           QString* selectedFilter) override {
        // The folder and file name are joined into one path, so the dialog opens in that folder
        // with the name already filled in.
        const auto dialog = MakeFileDialog(parent, caption, QDir(folder).filePath(fileName), filter,
                                           QFileDialog::AcceptSave);
        // The caller's previous filter is preselected. The chosen filter is written back only when
        // the dialog is accepted.
        if (selectedFilter && !selectedFilter->isEmpty()) dialog->selectNameFilter(*selectedFilter);
        if (dialog->exec() != QDialog::Accepted) return {};
        if (selectedFilter) *selectedFilter = dialog->selectedNameFilter();
        return dialog->selectedFiles().value(0);
    }

    bool inputText(QWidget* parent, const QString& title, const QString& label,
                   QString* value) override {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, title, label, QLineEdit::Normal, *value, &ok);
        // `value` supplies the starting text and is left unchanged when the dialog is cancelled.
        if (ok) *value = text;
        return ok;
    }

    void shellOpen(const QString& path) override {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

class SystemClock : public Clock {
  public:
    QDate today() const override { return QDate::currentDate(); }
    QTime timeOfDay() const override { return QTime::currentTime(); }
};

DesktopSeam g_desktop;
Seam* g_seam = &g_desktop;
QString g_fileDialogFolder;
SystemClock g_systemClock;
Clock* g_clock = &g_systemClock;

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const Message& m) {
    const bool question = m.kind == MessageKind::Question;
    auto box = std::make_unique<QMessageBox>(
        iconOf(m.kind), m.title, m.text,
        question ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, owner(parent));
    // Escape on a non-question presses OK, so closing the box counts as acknowledging it.
    box->setEscapeButton(question ? QMessageBox::Cancel : QMessageBox::Ok);
    if (!m.detail.isEmpty()) box->setDetailedText(m.detail);
    nameButtons(*box);
    return box;
}

QString Seam::openFileName(QWidget* parent, const QString& caption, const QString& filter) {
    return showOpenDialog(parent, caption, fileDialogFolder(), filter);
}

QString Seam::saveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                           const QString& filter, QString* selectedFilter) {
    if (fileName.isEmpty())
        return showSaveDialog(parent, caption, fileDialogFolder(), fileName, filter,
                              selectedFilter);
    // A relative name is resolved against the dialog folder and may carry subfolders. For example,
    // folder "C:/app" with "out/a.xls" opens in "C:/app/out" offering "a.xls". An absolute name
    // keeps its own folder.
    const QFileInfo file(QDir(fileDialogFolder()), fileName);
    return showSaveDialog(parent, caption, QDir::cleanPath(file.absolutePath()), file.fileName(),
                          filter, selectedFilter);
}

Seam& seam() { return *g_seam; }

void setSeam(Seam* seam) { g_seam = seam ? seam : &g_desktop; }

// An empty folder makes `fileDialogFolder` fall back to the program file's folder.
void setFileDialogFolder(const QString& folder) { g_fileDialogFolder = QDir::cleanPath(folder); }

QString fileDialogFolder() {
    return g_fileDialogFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                        : g_fileDialogFolder;
}

QDate Today() { return g_clock->today(); }

QTime TimeOfDay() { return g_clock->timeOfDay(); }

// The hour has no leading zero, so 9:05:03 rather than 09:05:03.
QString TimeText() { return TimeOfDay().toString(QStringLiteral("H:mm:ss")); }

void setClock(Clock* clock) { g_clock = clock ? clock : &g_systemClock; }

}  // namespace ui
