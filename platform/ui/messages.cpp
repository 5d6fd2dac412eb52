#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "platform/ui/seam.h"
#include "platform/usererror.h"

namespace ui {

namespace {

void show(QWidget* parent, MessageKind kind, const QString& title, const QString& text,
          const QString& detail = {}) {
    seam().message(parent, Message{kind, title, text, false, detail});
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

bool Ask(QWidget* parent, const QString& text, const QString& title) {
    return seam().message(parent, Message{MessageKind::Question, title, text, false, {}});
}

void ShowSaveError(QWidget* parent, const QString& text, const QString& detail) {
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
