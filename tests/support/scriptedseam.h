#pragma once

#include <QDate>
#include <QList>
#include <QStringList>
#include <QTime>
#include <functional>

#include "platform/ui/seam.h"

class QDialog;
class QMessageBox;

// The seam of the tests: records every box, answers questions from a script
// (OK when nothing is scripted), runs scripts for modal windows and returns
// scripted file names and input texts.
struct RecordedMessage {
    ui::MessageKind kind;
    QString title;
    QString text;
    bool autoClose;
    QString detail;
    bool waitCursor = false;  // the wait cursor showed over the box
};

class ScriptedSeam : public ui::Seam {
  public:
    using ModalScript = std::function<int(QDialog*)>;
    using BoxScript = std::function<void(QMessageBox*)>;

    // What happened.
    QList<RecordedMessage> messages;
    QStringList modalShown;  // objectName of each window shown modally
    QStringList shellOpened;
    QStringList fileDialogFilters;
    QStringList saveDialogNames;  // the file name each save dialog was preset to
    QStringList dialogFolders;    // the folder each file dialog started in

    // What to answer, first in first out.
    QList<bool> answers;  // questions; OK when empty
    // While scripts wait here, each box (a question too) is shown as the
    // desktop shows it, and its script runs inside; the box's own buttons
    // and keys answer it.
    QList<BoxScript> boxScripts;
    QList<ModalScript> modalScripts;  // modal windows; rejected at once when empty
    QStringList openFiles;            // open dialogs; cancelled when empty
    QStringList saveFiles;            // save dialogs; cancelled when empty
    QStringList selectedFilters;      // filter chosen in a save dialog; the preset when empty
    QStringList inputs;               // input boxes; cancelled when empty

    bool message(QWidget* parent, const ui::Message& message) override;
    void autoCloseTip(QWidget* parent, QTimer* timer, const QString& text) override;
    int execModal(QDialog* dialog) override;
    bool inputText(QWidget* parent, const QString& title, const QString& label,
                   QString* value) override;
    void shellOpen(const QString& path) override;

    // Helpers for checks.
    void clear();
    RecordedMessage last() const;
    QStringList texts() const;
    bool shown(const QString& text) const;

  protected:
    QString showOpenDialog(QWidget* parent, const QString& caption, const QString& folder,
                           const QString& filter) override;
    QString showSaveDialog(QWidget* parent, const QString& caption, const QString& folder,
                           const QString& fileName, const QString& filter,
                           QString* selectedFilter) override;
};

class FixedClock : public ui::Clock {
  public:
    QDate date = QDate(2024, 3, 7);
    QTime time = QTime(10, 30, 15);
    QDate today() const override { return date; }
    QTime timeOfDay() const override { return time; }
};
