#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <memory>

class QDialog;
class QMessageBox;
class QTimer;
class QWidget;

namespace ui {

enum class MessageKind { Information, Error, Warning, Question, Plain };

struct Message {
    MessageKind kind = MessageKind::Information;
    QString title;
    QString text;
    bool autoClose = false;  // an AutoCloseTip
    QString detail;          // shown behind the box's details button; often empty
};

// Everything that would block a test or reach outside the program goes
// through one seam: message boxes, modal windows, file dialogs, input boxes
// and the shell. The program runs on the desktop implementation; tests
// install a scripting one.
class Seam {
  public:
    virtual ~Seam() = default;
    // Shows a box; returns true for OK (questions: false for Cancel or close).
    virtual bool message(QWidget* parent, const Message& message) = 0;
    // A success box that `timer` closes after its interval.
    virtual void autoCloseTip(QWidget* parent, QTimer* timer, const QString& text) = 0;
    virtual int execModal(QDialog* dialog) = 0;
    // Both return an empty text when cancelled. A dialog starts in the
    // program folder (setFileDialogFolder), or in the folder that a save
    // dialog's file name gives.
    QString openFileName(QWidget* parent, const QString& caption, const QString& filter);
    QString saveFileName(QWidget* parent, const QString& caption, const QString& fileName,
                         const QString& filter, QString* selectedFilter);
    // Returns false when cancelled.
    virtual bool inputText(QWidget* parent, const QString& title, const QString& label,
                           QString* value) = 0;
    virtual void shellOpen(const QString& path) = 0;

  protected:
    // The file dialogs themselves: `folder` is where they start, `fileName`
    // the name a save dialog offers there.
    virtual QString showOpenDialog(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& filter) = 0;
    virtual QString showSaveDialog(QWidget* parent, const QString& caption, const QString& folder,
                                   const QString& fileName, const QString& filter,
                                   QString* selectedFilter) = 0;
};

// The box the desktop shows for `message`, not yet shown: OK, and Cancel
// for a question, named in Chinese.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* parent, const Message& message);

Seam& seam();
// Installs `seam` (not owned); null restores the desktop implementation.
void setSeam(Seam* seam);
// The folder where file dialogs start: the program folder, set at start-up
// (the folder of the program file until then), never the working folder.
void setFileDialogFolder(const QString& folder);
QString fileDialogFolder();

// Today's date and the time of day, through a seam of their own.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QTime timeOfDay() const = 0;
};

QDate Today();
QTime TimeOfDay();
// The time of day as stored in the `时间` columns and shown: "H:mm:ss".
QString TimeText();
void setClock(Clock* clock);

}  // namespace ui
