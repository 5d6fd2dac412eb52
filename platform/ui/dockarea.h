#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QScrollArea;
class QTabWidget;
class QWidget;

namespace ui {

// The work area of the main window: tabs whose panels each hold one docked
// window. A window docks into its tab's panel (which it fills), the tab takes
// the window's caption, and the window stays there until it is hidden (its
// own exit button, or `undock`): then the tab is free again, its caption
// empty, and the next `dock` shows the window once more. Docked windows are
// children of their panel and cannot be dragged out. Tabs are numbered from 1.
// A panel that has a layout has a QGridLayout (the window covers cell 0, 0).
// The panel fills its tab as long as the window fits there; a window that
// needs more room (several panels open on a small screen) scrolls in its tab
// and never makes the main window larger.
// A docked window whose tab comes to the front again reads its lists anew
// (`Form::RefreshLists`): other windows may have changed them meanwhile.
class DockArea : public QObject {
    Q_OBJECT
  public:
    explicit DockArea(QTabWidget* pages);
    ~DockArea() override;

    // Adds the next tab: its page and the panel the window docks into (the
    // panel takes the place it had in its page's layout, inside a scroll area).
    void addTab(QWidget* sheet, QWidget* panel);
    // The command that docks the tab's window once `setWindow` names it.
    void setCommand(int tab, QAction* command);
    void setWindow(int tab, QWidget* window);

    // Docks `window` into `tab` unless it is docked there already, shows it
    // and brings the tab to the front.
    void dock(int tab, QWidget* window);
    // Hides the tab's window and frees the tab.
    void undock(int tab);
    bool docked(int tab) const;
    QWidget* window(int tab) const;

    // Gives every window back (unparented, hidden), so that freeing the
    // panels does not free the windows, which live for the whole run.
    void releaseWindows();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Tab {
        QWidget* sheet = nullptr;
        QWidget* panel = nullptr;
        QScrollArea* scroll = nullptr;
        QPointer<QWidget> window;
        bool docked = false;
    };
    Tab* tabAt(int tab);
    const Tab* tabAt(int tab) const;
    static QScrollArea* scrollAround(QWidget* sheet, QWidget* panel);
    void tabCameForward(int index);
    void showFocus(QWidget* focus);
    void attach(Tab& tab, QWidget* window);
    void freeTab(Tab& tab);

    QTabWidget* m_pages;
    QList<Tab> m_tabs;
    bool m_docking = false;  // a window shown just now has read its lists
};

}  // namespace ui
