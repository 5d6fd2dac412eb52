/*
 * Shows message boxes through the seam, first shortening long texts: fitted cuts a text longer
 * than 400 characters or 20 lines and puts the whole text ahead of the details. The Show wrappers
 * differ only in message kind and title. ShowKeysWarning names at most ten keys in the text and
 * lists all of them in the details. RunSave and RunStatements turn a platform::UserError thrown by
 * their body into a box and false; other exceptions pass through.
 */
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "platform/ui/seam.h"
#include "platform/usererror.h"

namespace ui {

namespace {

// A box shows at most this much of its text, so that it fits the screen; the
// rest of a longer text is behind the box's details.
constexpr int kMostShownCharacters = 400;
constexpr int kMostShownLines = 20;
// The keys a warning names before it says how many there are.
constexpr int kKeysShown = 10;

// Where a text longer than a box shows is cut, or -1.
int cutOf(const QString& text) {
    int cut = text.size() > kMostShownCharacters ? kMostShownCharacters : -1;
    int lines = 1;
    for (int i = 0; i < text.size() && (cut < 0 || i < cut); ++i)
        if (text[i] == QLatin1Char('\n') && ++lines > kMostShownLines) cut = i;
    return cut;
}

// The message as its box shows it: a long text shows its start, and the
// whole text leads the details.
Message fitted(Message message) {
    const int cut = cutOf(message.text);
    if (cut < 0) return message;
    const QString whole = message.text;
    // The shown text ends just before the cut character, then the fixed closing note.
    message.text = whole.left(cut) + QStringLiteral("……（全文见详细信息）");
    // A detail already present follows the whole text after a blank line.
    message.detail =
        message.detail.isEmpty() ? whole : whole + QStringLiteral("\n\n") + message.detail;
    return message;
}

bool show(QWidget* parent, MessageKind kind, const QString& title, const QString& text,
          const QString& detail = {}) {
    // The seam's result is passed on; Ask returns it as the answer.
    return seam().message(parent, fitted(Message{kind, title, text, false, detail}));
}

QString applicationTitle() { return QCoreApplication::applicationName(); }

}  // namespace

void ShowInfo(QWidget* parent, const QString& text, const QString& title) {
    show(parent, MessageKind::Information, title, text);
}

void ShowError(QWidget* parent, const QString& text, const QString& title) {
    show(parent, MessageKind::Error, title, text);
}

void ShowWarning(QWidget* parent, const QString& text, const QString& title) {
    show(parent, MessageKind::Warning, title, text);
}

void ShowKeysWarning(QWidget* parent, const QString& lead, const QStringList& keys,
                     const QString& closing) {
    const auto listed = [](const QStringList& some) {
        QString list;
        // Every key, the last included, ends with a full stop.
        for (const QString& key : some) list += key + QStringLiteral("。");
        return list;
    };
    // With twelve keys: the first ten are named, the count 12 goes into the note, and all twelve
    // go one per line into the details.
    if (keys.size() <= kKeysShown) {
        ShowWarning(parent, lead + listed(keys) + closing);
        return;
    }
    show(parent, MessageKind::Warning, QStringLiteral("提示"),
         lead + listed(keys.first(kKeysShown)) +
             QStringLiteral("……共%1个，全部列在详细信息中。").arg(keys.size()) + closing,
         keys.join(QLatin1Char('\n')));
}

bool Ask(QWidget* parent, const QString& text, const QString& title) {
    return show(parent, MessageKind::Question, title, text);
}

void ShowSaveError(QWidget* parent, const QString& text, const QString& detail) {
    // Same title as a statement error but the Plain kind.
    show(parent, MessageKind::Plain, applicationTitle(), text, detail);
}

void ShowStatementError(QWidget* parent, const QString& text, const QString& detail) {
    show(parent, MessageKind::Error, applicationTitle(), text, detail);
}

void AutoCloseTip(QWidget* window, QTimer* Timerguanbi, const QString& text) {
    seam().autoCloseTip(window, Timerguanbi, text);
}

QTimer* MakeTimerguanbi(QWidget* window) {
    auto* timer = new QTimer(window);
    timer->setObjectName(QStringLiteral("Timerguanbi"));
    // A single 1500 ms shot, owned by the window, named Timerguanbi.
    timer->setInterval(1500);
    timer->setSingleShot(true);
    return timer;
}

bool ConfirmThreeTimes(QWidget* parent, const QStringList& texts, const QStringList& titles) {
    for (int i = 0; i < 3; ++i)
        if (!Ask(parent, texts.value(i), titles.value(i))) return false;
    return true;
}

bool ConfirmThreeTimes(QWidget* parent, const QString& question, const QString& title,
                       const QString& second, const QString& third) {
    // The second and third questions put `second` and `third` before the first question's text.
    return ConfirmThreeTimes(parent, {question, second + question, third + question},
                             {title, title, title});
}

bool RunSave(QWidget* parent, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const platform::UserError& error) {
        ShowSaveError(parent, error.message(), error.detail());
        return false;
    }
}

bool RunStatements(QWidget* parent, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const platform::UserError& error) {
        ShowStatementError(parent, error.message(), error.detail());
        return false;
    }
}

}  // namespace ui
