#pragma once

class QComboBox;
class QDateEdit;
class QDateTimeEdit;

#include <QAbstractButton>
#include <QDialog>
#include <functional>
#include <initializer_list>
#include <type_traits>

class QAction;
class QBoxLayout;
class QGroupBox;
class QLayout;
class QLineEdit;
class QMenu;

namespace ui {

// The frame of a window on the desktop; each window names its kind once, in
// its constructor. A docked window has no frame of its own.
enum class WindowKind {
    Sizeable,     // a work window: sizeable, with minimise, maximise and close buttons
    Dialog,       // a sizeable dialog with a close button only
    FixedDialog,  // a dialog of fixed size with a close button only
    BareDialog,   // a dialog of fixed size without any title-bar button
};

// The base of every window: created once at start-up, shown modally through
// the seam or docked into the main window. `FormShow` runs each time it is
// shown, `FormClose` each time it is hidden or closed. A docked window that
// disappears and reappears with its tab is neither closed nor shown again:
// `RefreshLists` runs instead, when its tab comes to the front. Escape
// cancels a picker, a search or a list, but never closes a docked window
// nor a work dialog that holds what the user types.
class Form : public QDialog {
    Q_OBJECT
  public:
    Form(QWidget* parent, WindowKind kind);

    // Shows the window modally (through the seam) and returns its result.
    int ShowModal();

    void setVisible(bool visible) override;

    // The docked window's tab came to the front again: the window reads
    // again what other windows may have changed meanwhile (lists, store
    // rooms, stock), keeping what the user has typed and chosen.
    virtual void RefreshLists() {}

  protected:
    // Marks a work dialog: what is typed in it stays until it is saved, so
    // Escape leaves it open (its exit button and its frame close it).
    void KeepEntriesOnEscape() { m_keepsEntries = true; }

    virtual void FormShow() {}
    virtual void FormClose() {}

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    WindowKind m_kind;
    bool m_open = false;
    bool m_keepsEntries = false;
};

// A row of buttons at the right of a window, or a column of buttons at its
// top, in the given order.
QBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);
QBoxLayout* ButtonColumn(std::initializer_list<QWidget*> buttons);

// The text of a field or list box without its leading and trailing blanks.
QString Trimmed(const QLineEdit* field);
QString Trimmed(const QComboBox* box);

// Makes a child control carrying the system's name as its objectName.
template <class W, class... Args>
W* Named(QWidget* parent, const QString& name, Args&&... args) {
    auto* widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(name);
    return widget;
}

// The same with the name, and the caption of a button or check box, written
// as UTF-8 literals.
template <class W>
W* Named(QWidget* parent, const char* name, const char* text = nullptr) {
    auto* widget = Named<W>(parent, QString::fromUtf8(name));
    if constexpr (std::is_base_of_v<QAbstractButton, W>)
        if (text) widget->setText(QString::fromUtf8(text));
    return widget;
}

// A menu command carrying the system's name.
QAction* NamedAction(QMenu* menu, const char* name, const char* text);
// Makes `menu` the popup menu of `widget` (a right click opens it there).
void AttachMenu(QWidget* widget, QMenu* menu);
// A titled group around `content`.
QGroupBox* Group(const QString& caption, QLayout* content);

// Runs `refill`, which fills `boxes` anew, and gives each box back its
// choice: the same item while the list still has it, else the typed text of
// an editable box, else the first item. The boxes' signals stay quiet, so
// no handler of theirs runs.
void KeepChoice(std::initializer_list<QComboBox*> boxes, const std::function<void()>& refill);
// Replaces the items of a list box, keeping its choice as KeepChoice does.
void RefillKeepingChoice(QComboBox* box, const QStringList& items);

// A date picker in the shop's date format ("2024-3-1") with a calendar.
QDateEdit* NamedDatePicker(QWidget* parent, const QString& name);
// A click on the year, month or day of `edit` selects that part, so that the
// digits typed next replace it at once.
void SelectSectionOnClick(QDateTimeEdit* edit);
// An editable combo box that takes the typed text as it is, adding no item.
QComboBox* NamedEditableBox(QWidget* parent, const QString& name);

}  // namespace ui
