#pragma once

#include <QMainWindow>
#include <functional>

#include "base/forms.h"

class QAbstractButton;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace ui {
class DockArea;
class Form;
class Marquee;
}  // namespace ui

// The main window: the program's desk after login. It opens the database
// while it is created; the six most used work windows dock into its tabs,
// every other window opens modally from a command. The work windows reach it
// as their `Desk`.
class Tmain : public QMainWindow, public Desk {
    Q_OBJECT
  public:
    explicit Tmain(QWidget* parent = nullptr);
    ~Tmain() override;

    // Docking into the tabs (1 to 6): start-up names each tab's window with
    // `SetDockWindow`, and the tab's command then docks it; `Dock` docks a
    // window now; the window's exit button calls `Undock`, which hides it
    // and frees the tab.
    void SetDockWindow(int tab, ui::Form* window);
    void Dock(int tab, ui::Form* window);
    void Undock(int tab) override;
    bool TabDocked(int tab) const;

    void ClickCommand(const QString& command) override;

    // The caption, the six title labels and the scrolling text, from the
    // shop's settings (at creation, and after the settings are saved).
    Q_INVOKABLE void ApplyTitles() override;

    // A file dialog's preset: its filter and file name.
    struct FileDialogPreset {
        QString filter;
        QString fileName;
    };
    FileDialogPreset SaveDialog1;
    FileDialogPreset OpenDialog1;
    QString BackupFileName() const override { return SaveDialog1.fileName; }

    // Menus and their commands.
    QMenu* N1;
    QAction* N37;
    QAction* N2;
    QAction* N18;
    QAction* N3;
    QAction* N49;
    QAction* N55;
    QAction* N27;
    QAction* N9;
    QAction* N68;
    QAction* N10;
    QAction* N31;
    QAction* N12;
    QMenu* N57;
    QAction* N56;
    QAction* N69;
    QAction* N58;
    QMenu* N13;
    QAction* N14;
    QAction* N15;
    QMenu* N59;
    QAction* N60;
    QAction* N61;
    QAction* N62;
    QAction* N63;
    QAction* N64;
    QAction* N65;
    QAction* N66;
    QAction* N67;
    QMenu* N32;
    QAction* N35;
    QAction* N34;
    QAction* N47;
    QAction* N36;
    QMenu* N38;
    QAction* N39;
    QAction* N40;
    QAction* N41;
    QAction* N48;
    QAction* N42;
    QMenu* N43;
    QAction* N44;
    QAction* N45;
    QMenu* N51;
    QAction* N52;
    QAction* N53;
    QAction* N54;
    QMenu* N16;
    QAction* N46;
    QAction* N17;
    QAction* N20;
    QAction* N22;
    QAction* N23;
    QAction* N6;
    QAction* N7;
    QMenu* N24;
    QAction* N25;
    QAction* N26;

    // The group bar.
    QWidget* RzGroupBar1;
    QGroupBox* RzGroup1;
    QPushButton* RzBitBtn1;
    QPushButton* RzBitBtn2;
    QGroupBox* RzGroup2;
    QPushButton* RzBitBtn8;
    QPushButton* RzBitBtn9;
    QGroupBox* RzGroup3;
    QPushButton* RzBitBtn10;
    QPushButton* RzBitBtn11;
    QPushButton* RzBitBtn13;
    QGroupBox* RzGroup4;
    QPushButton* RzBitBtn14;
    QPushButton* RzBitBtn15;

    // The tool bar.
    QToolBar* RzToolbar1;
    QToolButton* RzToolButton1;
    QToolButton* RzToolButton2;
    QToolButton* RzToolButton9;
    QToolButton* RzToolButton10;
    QToolButton* RzToolButton3;
    QToolButton* RzToolButton4;
    QToolButton* RzToolButton8;
    QToolButton* RzToolButton5;
    QToolButton* RzToolButton6;
    QToolButton* RzToolButton7;

    // The status bar.
    QStatusBar* RzStatusBar1;
    QLabel* RzStatusPane1;
    ui::Marquee* RzMarqueeStatus1;
    QLabel* RzClockStatus1;

    // The work area.
    QTabWidget* RzPageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    QWidget* TabSheet5;
    QWidget* TabSheet6;
    QFrame* Panel1;
    QFrame* Panel2;
    QFrame* Panel3;
    QFrame* Panel4;
    QFrame* Panel5;
    QFrame* Panel6;
    QLabel* Label13;
    QLabel* Label12;
    QLabel* Label10;
    QLabel* Label8;
    QLabel* Label6;
    QLabel* Label4;
    QLineEdit* Edit1;  // the operator's name, hidden

    QTimer* Timer1;
    QTimer* Timer2;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenus();
    void BuildGroupBar();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildWorkArea();
    QFrame* BuildPanel(QWidget* sheet, const QString& panelName, const QString& titleName,
                       QLabel** title);
    void ConnectCommands();
    void Repeat(QAbstractButton* button, QAction* command);

    void FormCreate();
    bool OpenDatabase(QString* refusal);
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void ShowOn(QAction* command, std::function<ui::Form*()> window);

    bool IsAdministratorHere() const;
    void N3Click();
    void N6Click();
    void N25Click();
    void N26Click();
    void N27Click();
    void Timer1Timer();
    void Timer2Timer();
    void SendBirthdayGreetings();
    void UpdateClock();

    ui::DockArea* m_dockArea = nullptr;
    bool m_remind = true;     // "提醒"
    QString m_resolutionTip;  // "分辨率提示"
    bool m_shownOnce = false;
};
