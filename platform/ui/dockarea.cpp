#include "platform/ui/dockarea.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QTabWidget>
#include <QWidget>

#include "platform/ui/form.h"

namespace ui {

DockArea::DockArea(QTabWidget* pages) : QObject(pages), m_pages(pages) {
    connect(pages, &QTabWidget::currentChanged, this, &DockArea::tabCameForward);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { showFocus(now); });
}

DockArea::~DockArea() { releaseWindows(); }

void DockArea::addTab(QWidget* sheet, QWidget* panel) {
    Tab tab;
    tab.sheet = sheet;
    tab.panel = panel;
    tab.scroll = scrollAround(sheet, panel);
    m_tabs.append(tab);
}

// A docked window with several panels open may need more room than its tab
// has on a small screen. The main window must not grow past the screen for
// it (the desktop would take it out of its maximised state and put its
// buttons and tabs below the screen's edge): the panel scrolls in its tab.
QScrollArea* DockArea::scrollAround(QWidget* sheet, QWidget* panel) {
    auto* scroll = new QScrollArea(sheet);
    scroll->setObjectName(panel->objectName() + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // no stop of its own between the window's fields
    scroll->setWidgetResizable(true);
    if (QLayout* layout = sheet->layout()) delete layout->replaceWidget(panel, scroll);
    scroll->setWidget(panel);
    return scroll;
}

void DockArea::setCommand(int tab, QAction* command) {
    connect(command, &QAction::triggered, this, [this, tab] {
        if (const Tab* t = tabAt(tab); t && t->window) dock(tab, t->window);
    });
}

void DockArea::setWindow(int tab, QWidget* window) {
    if (Tab* t = tabAt(tab)) t->window = window;
}

void DockArea::dock(int tab, QWidget* window) {
    Tab* t = tabAt(tab);
    if (!t || !window) return;
    const bool docking = !t->docked;
    if (docking) {
        attach(*t, window);
        window->show();
        t->docked = true;
        m_pages->setTabText(m_pages->indexOf(t->sheet), window->windowTitle());
    }
    m_docking = docking;
    m_pages->setCurrentWidget(t->sheet);
    m_docking = false;
}

void DockArea::undock(int tab) {
    Tab* t = tabAt(tab);
    if (!t || !t->docked) return;
    if (t->window) t->window->hide();  // the hide frees the tab (eventFilter)
    freeTab(*t);
}

bool DockArea::docked(int tab) const {
    const Tab* t = tabAt(tab);
    return t && t->docked;
}

QWidget* DockArea::window(int tab) const {
    const Tab* t = tabAt(tab);
    return t ? t->window.data() : nullptr;
}

void DockArea::releaseWindows() {
    for (Tab& tab : m_tabs) {
        if (!tab.window || tab.window->parentWidget() != tab.panel) continue;
        tab.window->removeEventFilter(this);
        tab.window->hide();
        tab.window->setParent(nullptr);
        tab.docked = false;
    }
}

// A docked window that hides itself (its exit button, Escape) frees its tab.
// One that grows (a panel opening in it) keeps its focused field in view.
bool DockArea::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide) {
        for (Tab& tab : m_tabs)
            if (tab.docked && tab.window == watched && tab.window->isHidden()) freeTab(tab);
    }
    if (event->type() == QEvent::Resize) showFocus(QApplication::focusWidget());
    return QObject::eventFilter(watched, event);
}

// The field the user works in is scrolled into view, when the docked window
// is larger than its tab.
void DockArea::showFocus(QWidget* focus) {
    if (!focus) return;
    for (const Tab& tab : std::as_const(m_tabs))
        if (tab.window && tab.window->isAncestorOf(focus)) tab.scroll->ensureWidgetVisible(focus);
}

void DockArea::tabCameForward(int index) {
    if (m_docking) return;
    for (const Tab& tab : std::as_const(m_tabs)) {
        if (tab.sheet != m_pages->widget(index) || !tab.docked) continue;
        if (auto* form = qobject_cast<Form*>(tab.window.data())) form->RefreshLists();
    }
}

DockArea::Tab* DockArea::tabAt(int tab) {
    return tab >= 1 && tab <= m_tabs.size() ? &m_tabs[tab - 1] : nullptr;
}

const DockArea::Tab* DockArea::tabAt(int tab) const {
    return tab >= 1 && tab <= m_tabs.size() ? &m_tabs[tab - 1] : nullptr;
}

// The window fills the panel, over the panel's own labels.
void DockArea::attach(Tab& tab, QWidget* window) {
    tab.window = window;
    if (window->parentWidget() == tab.panel) return;
    auto* grid = qobject_cast<QGridLayout*>(tab.panel->layout());
    if (!grid) {
        grid = new QGridLayout(tab.panel);
        grid->setContentsMargins(0, 0, 0, 0);
    }
    window->setParent(tab.panel, Qt::Widget);
    window->setAutoFillBackground(true);
    grid->addWidget(window, 0, 0, grid->rowCount() > 0 ? grid->rowCount() : 1,
                    grid->columnCount() > 0 ? grid->columnCount() : 1);
    window->raise();
    window->installEventFilter(this);
}

void DockArea::freeTab(Tab& tab) {
    tab.docked = false;
    m_pages->setTabText(m_pages->indexOf(tab.sheet), QString());
}

}  // namespace ui
