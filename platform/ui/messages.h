#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QTimer;
class QWidget;

namespace ui {

// The message-box kinds of the program. Titles default to "提示".
void ShowInfo(QWidget* parent, const QString& text, const QString& title = QStringLiteral("提示"));
void ShowError(QWidget* parent, const QString& text, const QString& title = QStringLiteral("提示"));
void ShowWarning(QWidget* parent, const QString& text,
                 const QString& title = QStringLiteral("提示"));
// A warning that names keys: `lead`, each key followed by "。", then
// `closing`. A long list shows its first keys and how many there are, and the
// box's details list every key, one a line, so that the box fits the screen.
void ShowKeysWarning(QWidget* parent, const QString& lead, const QStringList& keys,
                     const QString& closing);
// OK/Cancel with the question icon; true for OK.
bool Ask(QWidget* parent, const QString& text, const QString& title = QStringLiteral("提示"));
// The error text of a failed save: no icon, the application title; `detail`
// (when not empty) behind the box's details button.
void ShowSaveError(QWidget* parent, const QString& text, const QString& detail = {});
// A failed single statement: error icon, the application title.
void ShowStatementError(QWidget* parent, const QString& text, const QString& detail = {});

// A success box titled "提示" that the window's `Timerguanbi` closes.
void AutoCloseTip(QWidget* window, QTimer* Timerguanbi, const QString& text);
// Makes the window's `Timerguanbi`: 1500 ms, single shot, stopped.
QTimer* MakeTimerguanbi(QWidget* window);

// Three OK/Cancel questions; any Cancel stops. `texts` and `titles` hold three each.
bool ConfirmThreeTimes(QWidget* parent, const QStringList& texts, const QStringList& titles);
// The common form: the question, then `second` + question, then `third` + question,
// all under one title.
bool ConfirmThreeTimes(QWidget* parent, const QString& question, const QString& title,
                       const QString& second = QStringLiteral("再次核对："),
                       const QString& third = QStringLiteral("第三次核对："));

// Runs a handler's statements; an error of the database, report or SOAP
// layer (platform::UserError) ends it with the save-error box, its text and
// its detail. Returns false when it failed.
bool RunSave(QWidget* parent, const std::function<void()>& body);
// The same for statements outside a transaction (error icon).
bool RunStatements(QWidget* parent, const std::function<void()>& body);

// A slot that runs `handler` of `form` through RunStatements, so that a
// failing statement is reported to the user.
template <class F>
auto RunningStatements(F* form, void (F::*handler)()) {
    return [form, handler] { RunStatements(form, [form, handler] { (form->*handler)(); }); };
}

}  // namespace ui
