/*
 * Installs event filters that limit what a field accepts, turn Enter into a focus move, a button
 * click or an action, and let Escape hide a panel instead of the window. Each filter object is a
 * child of the widget it watches, so it goes away with that widget. The widget-target EnterToNext
 * and EnterChain both build on the action overload. HasKeyFilter finds a key filter by looking for
 * a KeyFilterObject among the field's children.
 */
#include "platform/ui/keys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/ui/scanreader.h"

namespace ui {

namespace {

// Only ASCII 0 to 9, whereas QChar::isDigit also takes digits of other scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Keys that do their work before any character is typed: moving the focus,
// closing the window, Enter handlers, deleting. Their character (Qt gives
// Delete the character 127) never reaches the text, so a filter leaves them.
bool typesNothing(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
            return true;
        default:
            return false;
    }
}

class KeyFilterObject : public QObject {
  public:
    KeyFilterObject(QWidget* field, KeyFilter filter) : QObject(field), m_filter(filter) {}

  protected:
    // Returning true swallows the event; an input-method commit is dropped whole when any one of
    // its characters fails, and one with an empty commit string passes.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::InputMethod) {
            auto* ime = static_cast<QInputMethodEvent*>(event);
            return !ime->commitString().isEmpty() && !accepts(ime->commitString());
        }
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that carry no text (arrows, modifiers) pass; a key with text is dropped when the
        // filter refuses it, e.g. "a" in a field using UnsignedNumberKeyFilter.
        return !typesNothing(key->key()) && !key->text().isEmpty() && !accepts(key->text());
    }

  private:
    bool accepts(const QString& text) const {
        for (QChar c : text)
            if (!m_filter(c)) return false;
        return true;
    }
    KeyFilter m_filter;
};

class EnterObject : public QObject {
  public:
    EnterObject(QWidget* field, std::function<void()> action)
        : QObject(field), m_action(std::move(action)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter are consumed whatever the modifiers, so neither the field nor the
        // window handles them after the action.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        m_action();
        return true;
    }

  private:
    std::function<void()> m_action;
};

// Sees the Escape that a control of the panel leaves unused on its way up to
// the window, which would close a dialog with everything typed in it.
class EscapeObject : public QObject {
  public:
    EscapeObject(QWidget* panel, QWidget* next) : QObject(panel), m_panel(panel), m_next(next) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) return false;
        // While the panel is hidden, Escape goes on up to the window unchanged.
        if (!m_panel->isVisible()) return false;
        m_panel->hide();
        if (m_next) m_next->setFocus(Qt::OtherFocusReason);
        event->accept();
        return true;
    }

  private:
    QWidget* m_panel;
    // Guarded, so a `next` deleted meanwhile becomes null and only the hiding is done.
    QPointer<QWidget> m_next;
};

}  // namespace

// Control characters below 32 and code 255 pass alongside digits, the point and the minus sign.
bool SignedNumberKeyFilter(QChar c) {
    return c.unicode() < 32 || c.unicode() == 255 || isDigit(c) || c == QLatin1Char('.') ||
           c == QLatin1Char('-');
}

bool UnsignedNumberKeyFilter(QChar c) {
    return c.unicode() < 32 || c.unicode() == 255 || isDigit(c) || c == QLatin1Char('.');
}

// Of the control characters, only code 8 passes, and 255 is refused.
bool StrictNumberKeyFilter(QChar c) {
    return c.unicode() == 8 || isDigit(c) || c == QLatin1Char('.') || c == QLatin1Char('-');
}

void InstallKeyFilter(QWidget* field, KeyFilter filter) {
    field->installEventFilter(new KeyFilterObject(field, filter));
}

// A null field counts as having no filter.
bool HasKeyFilter(const QWidget* field) {
    if (field)
        for (const QObject* child : field->children())
            if (dynamic_cast<const KeyFilterObject*>(child)) return true;
    return false;
}

void EnterToNext(QWidget* field, QWidget* next) {
    EnterToNext(field, [next] {
        // When EnterEndsARead() is true, a button target only takes the focus, as the header puts
        // it for a scanner's Enter; a target that is not a button always just takes the focus.
        auto* button = qobject_cast<QAbstractButton*>(next);
        if (button && !EnterEndsARead())
            button->click();
        else
            next->setFocus(Qt::OtherFocusReason);
    });
}

void EnterToSearch(QWidget* field, QWidget* search) {
    EnterToNext(field, [search] {
        // A target that is not a button makes Enter do nothing, though it is still consumed.
        if (auto* button = qobject_cast<QAbstractButton*>(search)) button->click();
    });
}

void EnterToNext(QWidget* field, std::function<void()> action) {
    field->installEventFilter(new EnterObject(field, std::move(action)));
}

void CloseOnEscape(QWidget* panel, QWidget* next) {
    panel->installEventFilter(new EscapeObject(panel, next));
}

void EnterChain(std::initializer_list<QWidget*> chain) {
    // Links each widget to the one after it: {a, b, ok} gives a to b and b to ok, and a single
    // widget gets no link.
    for (auto it = chain.begin(); it + 1 < chain.end(); ++it) EnterToNext(*it, *(it + 1));
}

}  // namespace ui
