#include "platform/ui/form.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <vector>

#include "platform/ui/seam.h"
#include "platform/ui/textstart.h"

namespace ui {

namespace {

Qt::WindowFlags frameOf(WindowKind kind) {
    const Qt::WindowFlags titled = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    const Qt::WindowFlags closable = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (kind) {
        case WindowKind::Sizeable:
            return Qt::Window | titled | closable | Qt::WindowMinMaxButtonsHint;
        case WindowKind::Dialog:
        case WindowKind::FixedDialog:
            return Qt::Dialog | titled | closable;
        case WindowKind::BareDialog:
            return Qt::Dialog | titled;
    }
    return Qt::Dialog;
}

bool hasFixedSize(WindowKind kind) {
    return kind == WindowKind::FixedDialog || kind == WindowKind::BareDialog;
}

// The height of a title bar, for a window the desktop has not framed yet.
constexpr int kUnframedTitleHeight = 30;

bool placedByTheDesktop(const QWidget* window) {
    return window->windowState() &
           (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
}

// The frame around the window's client area; a window the desktop has not
// framed yet is given room for a title bar.
QMargins frameMargins(const QWidget* window) {
    const QRect inner = window->geometry();
    const QRect frame = window->frameGeometry();
    const int title = inner.top() - frame.top();
    return {inner.left() - frame.left(), title > 0 ? title : kUnframedTitleHeight,
            frame.right() - inner.right(), frame.bottom() - inner.bottom()};
}

// The whole frame of a window stays on the free area of its screen, its
// title bar and its buttons within reach: a window shown where it does not
// fit, or grown (a list opened in it), moves up and to the left, and one
// larger than the area shrinks as far as its contents let it.
void keepOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen || placedByTheDesktop(window)) return;
    const QRect desk = screen->availableGeometry();
    const QMargins margins = frameMargins(window);
    const QSize room = desk.size().shrunkBy(margins);
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    const QRect frame = window->geometry().marginsAdded(margins);
    const int left = qMax(desk.left(), qMin(frame.left(), desk.right() - frame.width() + 1));
    const int top = qMax(desk.top(), qMin(frame.top(), desk.bottom() - frame.height() + 1));
    const QPoint shift = QPoint(left, top) - frame.topLeft();
    if (shift.isNull()) return;
    window->move(window->pos() + shift);
    window->setAttribute(Qt::WA_Moved, false);  // still centred at the next showing
}

// The part of a date or time (a run of digits) at cursor position
// `position` of `text`: a cursor right after a part belongs to it, one in
// front of the first to the first.
int digitRunAt(const QString& text, int position) {
    int starts = 0;
    for (int i = 0; i < text.size() && i <= position; ++i)
        if (text[i].isDigit() && (i == 0 || !text[i - 1].isDigit())) ++starts;
    return qMax(0, starts - 1);
}

int digitRuns(const QString& text) { return digitRunAt(text, int(text.size())) + 1; }

// Selects the part of the date under a left click. Qt's date fields put only
// the cursor there, where a typed digit would make the part too long and is
// refused.
class SectionOnClick : public QObject {
  public:
    explicit SectionOnClick(QDateTimeEdit* edit) : QObject(edit), m_edit(edit) {}

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        const auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() != Qt::LeftButton || click->modifiers() != Qt::NoModifier) return false;
        auto* line = static_cast<QLineEdit*>(object);
        const QString text = line->text();
        if (digitRuns(text) != m_edit->sectionCount()) return false;
        const int position = line->cursorPositionAt(click->position().toPoint());
        m_edit->setSelectedSection(m_edit->sectionAt(digitRunAt(text, position)));
        return true;
    }

  private:
    QDateTimeEdit* m_edit;
};

}  // namespace

Form::Form(QWidget* parent, WindowKind kind) : QDialog(parent, frameOf(kind)), m_kind(kind) {}

int Form::ShowModal() { return seam().execModal(this); }

// Show events also come when an ancestor (a tab of the main window) is shown
// again; only the first one after the window itself was shown counts.
void Form::showEvent(QShowEvent* event) {
    // Enter moves along the entry fields; it never presses a button that
    // has not got the focus.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->window() == this) button->setAutoDefault(false);
    ShowTextStartOfBoxes(this);
    QDialog::showEvent(event);
    if (!event->spontaneous() && isWindow()) keepOnScreen(this);
    if (event->spontaneous() || m_open) return;
    m_open = true;
    FormShow();
}

// A window that grows while it is shown (a list or a panel opening in it)
// keeps its buttons on the screen.
void Form::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isWindow() && isVisible()) keepOnScreen(this);
}

// Hiding the window itself closes it, even while an ancestor hides it already
// (no hide event comes then).
void Form::setVisible(bool visible) {
    // A window of fixed size takes the size its layout asks for, before the
    // desktop sees it.
    if (visible && isWindow() && hasFixedSize(m_kind) && layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    QDialog::setVisible(visible);
    if (visible || !m_open) return;
    m_open = false;
    FormClose();
}

// Enter on a focused button clicks it, as the shop's staff expect from every
// window (the chains of entry fields end on a button). Escape would reject
// the dialog: a docked window or a work dialog would vanish with everything
// typed in it.
void Form::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel) && (!isWindow() || m_keepsEntries)) {
        event->ignore();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (enter && button && button->isEnabled()) {
        button->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

QBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* button : buttons) row->addWidget(button);
    return row;
}

QBoxLayout* ButtonColumn(std::initializer_list<QWidget*> buttons) {
    auto* column = new QVBoxLayout;
    for (QWidget* button : buttons) column->addWidget(button);
    column->addStretch();
    return column;
}

QString Trimmed(const QLineEdit* field) { return field->text().trimmed(); }

QString Trimmed(const QComboBox* box) { return box->currentText().trimmed(); }

namespace {

void restoreChoice(QComboBox* box, const QString& chosen) {
    const int index = box->findText(chosen, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable())
        box->setEditText(chosen);
    else if (box->count() > 0)
        box->setCurrentIndex(0);
}

}  // namespace

void KeepChoice(std::initializer_list<QComboBox*> boxes, const std::function<void()>& refill) {
    QStringList chosen;
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(boxes.size());
    for (QComboBox* box : boxes) {
        chosen << box->currentText();
        quiet.emplace_back(box);
    }
    refill();
    qsizetype i = 0;
    for (QComboBox* box : boxes) restoreChoice(box, chosen[i++]);
}

void RefillKeepingChoice(QComboBox* box, const QStringList& items) {
    KeepChoice({box}, [box, &items] {
        box->clear();
        box->addItems(items);
    });
}

QDateEdit* NamedDatePicker(QWidget* parent, const QString& name) {
    auto* picker = Named<QDateEdit>(parent, name);
    picker->setDisplayFormat(QStringLiteral("yyyy-M-d"));
    picker->setCalendarPopup(true);
    SelectSectionOnClick(picker);
    return picker;
}

void SelectSectionOnClick(QDateTimeEdit* edit) {
    if (auto* line = edit->findChild<QLineEdit*>())
        line->installEventFilter(new SectionOnClick(edit));
}

QComboBox* NamedEditableBox(QWidget* parent, const QString& name) {
    auto* box = Named<QComboBox>(parent, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QAction* NamedAction(QMenu* menu, const char* name, const char* text) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

void AttachMenu(QWidget* widget, QMenu* menu) {
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                     [widget, menu](const QPoint& at) { menu->popup(widget->mapToGlobal(at)); });
}

QGroupBox* Group(const QString& caption, QLayout* content) {
    auto* box = new QGroupBox(caption);
    box->setLayout(content);
    return box;
}

}  // namespace ui
