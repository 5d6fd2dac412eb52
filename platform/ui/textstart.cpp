#include "platform/ui/textstart.h"

#include <QAbstractSpinBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace ui {

namespace {

class TextStart : public QObject {
  public:
    static constexpr const char* kName = "textStart";

    explicit TextStart(QLineEdit* edit) : QObject(edit), m_edit(edit) {
        setObjectName(QString::fromLatin1(kName));
        edit->installEventFilter(this);
        // An editable list box holds the focus for its box and hands the
        // box its focus events directly.
        if (QWidget* holder = edit->focusProxy()) holder->installEventFilter(this);
        // A text the program sets leaves the box unmodified; keys typed
        // into it, focused or not, leave the cursor where they put it, and
        // so does a selection. The text set again unchanged moves the cursor
        // to its end all the same.
        connect(edit, &QLineEdit::textChanged, this, &TextStart::showStart);
        connect(edit, &QLineEdit::cursorPositionChanged, this, &TextStart::showStart);
        if (!edit->hasFocus()) edit->setCursorPosition(0);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                m_edit->setCursorPosition(0);
        }
        return false;
    }

  private:
    void showStart() {
        if (!m_edit->hasFocus() && !m_edit->isModified() && !m_edit->hasSelectedText())
            m_edit->setCursorPosition(0);
    }

    QLineEdit* m_edit;
};

}  // namespace

void ShowTextStart(QLineEdit* edit) {
    if (!edit->findChild<QObject*>(QString::fromLatin1(TextStart::kName),
                                   Qt::FindDirectChildrenOnly))
        new TextStart(edit);
}

void ShowTextStartOfBoxes(QWidget* window) {
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) ShowTextStart(edit);
}

}  // namespace ui
