/*
 * Calls a handler when a field loses focus, through an event filter that is a child of the field
 * and so goes with it.
 */
#include "platform/ui/fieldexit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace ui {

namespace {

class ExitObject : public QObject {
  public:
    ExitObject(QWidget* field, std::function<void()> handler)
        : QObject(field), m_handler(std::move(handler)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusOut) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost because another window was activated or a popup opened is not an exit, so the
        // handler does not run.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) m_handler();
        // Returns false, so the field still gets its own focus-out event.
        return false;
    }

  private:
    std::function<void()> m_handler;
};

}  // namespace

void OnFieldExit(QWidget* field, std::function<void()> handler) {
    field->installEventFilter(new ExitObject(field, std::move(handler)));
}

}  // namespace ui
