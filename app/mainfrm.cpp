/*
 * Builds the program's main window and opens the database. The constructor creates the menu tree,
 * group bar, tool bar, status bar and six tabs, wires every command, then opens the database. Menu
 * commands are QActions stored through member pointers. Most group-bar and tool buttons only
 * trigger those actions, so such a button does nothing while its action is disabled. Most commands
 * show a modal form from forms(), and six are handed to the DockArea for the tabs. After the first
 * program-made show, two one-shot timers run the birthday greetings, the reminders and the
 * one-time resolution tip.
 */
#include "app/mainfrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>
#include <vector>

#include "admin/caozuorenyuanfrm.h"
#include "admin/dayinshezhifrm.h"
#include "admin/kumingfrm.h"
#include "admin/maintenance.h"
#include "admin/xiangmufrm.h"
#include "admin/xiugaimimafrm.h"
#include "admin/yewuyuanfrm.h"
#include "aftersales/baobiaofrm.h"
#include "aftersales/caituihuanfrm.h"
#include "aftersales/chichufrm.h"
#include "aftersales/duihuanfrm.h"
#include "aftersales/qujifrm.h"
#include "aftersales/shengrifrm.h"
#include "aftersales/songxiufrm.h"
#include "aftersales/tichengbaobiaofrm.h"
#include "aftersales/tuihuanjilufrm.h"
#include "aftersales/weixiulishifrm.h"
#include "aftersales/xiangxijilufrm.h"
#include "aftersales/xiaoshoutuihuanfrm.h"
#include "aftersales/xinhuiyuanfrm.h"
#include "aftersales/zhichubaobiaofrm.h"
#include "app/denglufrm.h"
#include "app/guanyufrm.h"
#include "app/journalcheckwindow.h"
#include "app/startup.h"
#include "app/toolicons.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "base/installation.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/settings.h"
#include "goods_sim/haokakucunfrm.h"
#include "goods_sim/haokarukuchaxunfrm.h"
#include "goods_sim/haokarukufrm.h"
#include "goods_sim/haokaxiaoshouchaxunfrm.h"
#include "goods_sim/peijianrukuchaxunfrm.h"
#include "goods_sim/peijianxiaoshouchaxunfrm.h"
#include "phones/lishiziliaofrm.h"
#include "phones/rukumingxifrm.h"
#include "phones/xiaoshoumingxifrm.h"
#include "platform/db/backupmark.h"
#include "platform/db/connection.h"
#include "platform/db/hotjournal.h"
#include "platform/db/query.h"
#include "platform/ui/dockarea.h"
#include "platform/ui/form.h"
#include "platform/ui/marquee.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"
#include "platform/ui/waitcursor.h"
#include "sms/duanxinfrm.h"
#include "sms/smssettings.h"

namespace {

// Appended to the window title and shown under each tab's title.
const QString kVersion = QStringLiteral("V10.0");
const QString kSystemName = QStringLiteral("进销存管理系统");
// Set as the filter of both backup file dialog presets in the constructor.
const QString kBackupFilter = QStringLiteral("BAK文件|*.BAK|所有文件|*.*");

// Shown by Timer2Timer only while the stored tip setting still equals its default; after it is
// shown, the setting is overwritten so the tip does not return.
const QString kResolutionTip = QStringLiteral(
    "本软件使用的最佳电脑分辨率为1280*768，建议调整电脑分辨率为1280*768以便达到软件的最佳显示效果！"
    "低于1280*768分辨率软件显示不全。如果软件显示不全而您又不清楚显示不全的原因，"
    "可以联系我们，我们远程给你修改电脑设置。为了方便测试没有安装打印机的时候看到打印效果，"
    "软件设置的是预览后打印，你可以点“系统设置”→“店铺名称、单据打印、提示设置”后把预览取消直接打印"
    "(本提示只显示一次)。");

// What the start says when the database does not open: the reason where it
// is a journal left beside the file, and what to do where the file is
// damaged (a missing file says nothing more).
QString NotConnectedText(const QString& database, const QString& reason) {
    const QString notConnected = QStringLiteral("无法连接到数据库！");
    const QString newline = QStringLiteral("\n");
    // A refusal caused by a journal left beside the file gets its own reason line. Only the
    // damaged kind adds the advice to start from a backup, which is found by comparing the text
    // with the one leftJournalRefusal builds for that kind.
    if (db::isLeftJournalRefusal(database, reason)) {
        const bool damaged =
            reason == db::leftJournalRefusal(database, db::LeftJournal::Kind::Damaged);
        return notConnected + newline + reason +
               (damaged ? newline + StartFromBackupAdvice() : QString());
    }
    // A locked file reports the reason alone, without backup advice.
    if (reason == db::lockedFileReason()) return notConnected + newline + reason;
    // An unreadable file is treated as damaged: the message names the fixed file name, and the
    // backup advice follows.
    if (reason == db::unreadableFileReason())
        return notConnected + newline +
               QStringLiteral("数据库文件“shouji.mdb”已经损坏，无法打开。") + newline +
               StartFromBackupAdvice();
    // Any other reason, a missing file among them, gets only the first line, and the reason text
    // is dropped.
    return notConnected;
}

// One command of a menu: the Tmain member that receives its action, its object name, its UTF-8
// caption, and whether a separator goes above it.
struct MenuItem {
    QAction* Tmain::*member;
    const char* name;
    const char* caption;
    bool separatorBefore = false;
};

// One top-level menu: the member that receives the QMenu and the commands under it, in display
// order.
struct MenuSpec {
    QMenu* Tmain::*member;
    const char* name;
    const char* caption;
    std::vector<MenuItem> items;
};

// The menu tree, in the order of the menu bar.
const std::vector<MenuSpec>& menuTree() {
    // Built on the first call and kept for the program's life. BuildMenus walks it in order, so
    // moving an entry moves it on the menu bar. Every member that ConnectCommands connects must
    // have an entry here, since only this walk sets those members.
    static const std::vector<MenuSpec> tree = {
        {&Tmain::N1,
         "N1",
         "系统设置",
         {{&Tmain::N37, "N37", "修改操作人员登陆密码"},
          {&Tmain::N2, "N2", "操作人员及权限管理", true},
          {&Tmain::N18, "N18", "手机基本信息设置"},
          {&Tmain::N3, "N3", "业务员档案管理"},
          {&Tmain::N49, "N49", "店铺名称、单据打印、提示设置", true},
          {&Tmain::N55, "N55", "库房信息设置"},
          {&Tmain::N27, "N27", "短信功能设置"},
          {&Tmain::N9, "N9", "数据备份", true},
          {&Tmain::N68, "N68", "数据恢复"},
          {&Tmain::N10, "N10", "历史数据删除"},
          {&Tmain::N31, "N31", "数据初始化"},
          {&Tmain::N12, "N12", "退出系统", true}}},
        {&Tmain::N57,
         "N57",
         "会员管理",
         {{&Tmain::N56, "N56", "会员档案信息管理"},
          {&Tmain::N69, "N69", "会员积分兑换"},
          {&Tmain::N58, "N58", "会员积分增减历史记录"}}},
        {&Tmain::N13,
         "N13",
         "手机入库/出库(销售)",
         {{&Tmain::N14, "N14", "手机入库"}, {&Tmain::N15, "N15", "手机出库（销售）"}}},
        {&Tmain::N59,
         "N59",
         "手机退/换货管理",
         {{&Tmain::N60, "N60", "手机采购退货"},
          {&Tmain::N61, "N61", "手机采购换货"},
          {&Tmain::N62, "N62", "手机销售退货"},
          {&Tmain::N63, "N63", "手机销售换货"},
          {&Tmain::N64, "N64", "手机采购退货历史记录"},
          {&Tmain::N65, "N65", "手机采购换货历史记录"},
          {&Tmain::N66, "N66", "手机销售退货历史记录"},
          {&Tmain::N67, "N67", "手机销售换货历史记录"}}},
        {&Tmain::N32,
         "N32",
         "商品销售管理",
         {{&Tmain::N35, "N35", "商品库存管理"},
          {&Tmain::N34, "N34", "商品销售"},
          {&Tmain::N47, "N47", "商品入库明细查询"},
          {&Tmain::N36, "N36", "商品销售明细查询"}}},
        {&Tmain::N38,
         "N38",
         "号卡销售管理",
         {{&Tmain::N39, "N39", "号卡入库"},
          {&Tmain::N40, "N40", "号卡销售"},
          {&Tmain::N41, "N41", "号卡库存查询"},
          {&Tmain::N48, "N48", "号卡入库明细查询"},
          {&Tmain::N42, "N42", "号卡销售明细查询"}}},
        {&Tmain::N43,
         "N43",
         "日常收支管理",
         {{&Tmain::N44, "N44", "日常收入支出录入"}, {&Tmain::N45, "N45", "日常收入支出报表"}}},
        {&Tmain::N51,
         "N51",
         "手机维修",
         {{&Tmain::N52, "N52", "手机送修登记"},
          {&Tmain::N53, "N53", "维修后取机"},
          {&Tmain::N54, "N54", "手机维修记录"}}},
        {&Tmain::N16,
         "N16",
         "报表查询",
         {{&Tmain::N46, "N46", "收款人员收款报表"},
          {&Tmain::N17, "N17", "库存明细查询"},
          {&Tmain::N20, "N20", "手机入库明细", true},
          {&Tmain::N22, "N22", "手机、商品、号卡出库/销售灵活查询"},
          {&Tmain::N23, "N23", "手机历史资料查询", true},
          {&Tmain::N6, "N6", "业务员提成统计", true},
          {&Tmain::N7, "N7", "提醒", true}}},
        {&Tmain::N24,
         "N24",
         "帮助",
         {{&Tmain::N25, "N25", "帮助主题"}, {&Tmain::N26, "N26", "关于本系统"}}},
    };
    return tree;
}

// Relies on the group already having a layout, which group() creates; each button becomes the next
// row.
QPushButton* groupButton(QWidget* group, const char* name, const char* caption) {
    auto* button =
        ui::Named<QPushButton>(group, QString::fromUtf8(name), QString::fromUtf8(caption));
    group->layout()->addWidget(button);
    return button;
}

QGroupBox* group(QWidget* bar, const char* name, const char* caption) {
    auto* box = ui::Named<QGroupBox>(bar, QString::fromUtf8(name), QString::fromUtf8(caption));
    // The layout is installed on the box by construction, and groupButton reaches it through
    // layout().
    new QVBoxLayout(box);
    // The bar's own layout must exist first; BuildGroupBar creates it before the first group.
    bar->layout()->addWidget(box);
    return box;
}

}  // namespace

Tmain::Tmain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("main"));
    SaveDialog1.filter = kBackupFilter;
    OpenDialog1.filter = kBackupFilter;
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildWorkArea();
    ConnectCommands();
    FormCreate();
}

// The docked windows live on after the main window.
Tmain::~Tmain() { m_dockArea->releaseWindows(); }

void Tmain::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    for (const MenuSpec& spec : menuTree()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(spec.caption));
        menu->setObjectName(QString::fromUtf8(spec.name));
        // Stores the menu in the Tmain member that the spec names, so later code reaches it as N1,
        // N57 and so on.
        this->*spec.member = menu;
        for (const MenuItem& item : spec.items) {
            if (item.separatorBefore) menu->addSeparator();
            // Actions are direct children of the main window, which lets ClickCommand find them by
            // object name; the menu only displays them.
            auto* action = new QAction(QString::fromUtf8(item.caption), this);
            action->setObjectName(QString::fromUtf8(item.name));
            menu->addAction(action);
            this->*item.member = action;
        }
    }
}

void Tmain::BuildGroupBar() {
    RzGroupBar1 = ui::Named<QWidget>(this, QStringLiteral("RzGroupBar1"));
    RzGroupBar1->setFixedWidth(170);
    auto* layout = new QVBoxLayout(RzGroupBar1);
    layout->setContentsMargins(4, 4, 4, 4);
    RzGroup1 = group(RzGroupBar1, "RzGroup1", "资料管理");
    RzBitBtn1 = groupButton(RzGroup1, "RzBitBtn1", "操作人员管理");
    RzBitBtn2 = groupButton(RzGroup1, "RzBitBtn2", "手机基本信息");
    RzGroup2 = group(RzGroupBar1, "RzGroup2", "入库/出库");
    RzBitBtn8 = groupButton(RzGroup2, "RzBitBtn8", "手机入库");
    RzBitBtn9 = groupButton(RzGroup2, "RzBitBtn9", "手机出库（销售）");
    RzGroup3 = group(RzGroupBar1, "RzGroup3", "明细查询");
    RzBitBtn10 = groupButton(RzGroup3, "RzBitBtn10", "库存明细查询");
    RzBitBtn11 = groupButton(RzGroup3, "RzBitBtn11", "手机入库明细");
    RzBitBtn13 = groupButton(RzGroup3, "RzBitBtn13", "出库(销售)查询");
    RzGroup4 = group(RzGroupBar1, "RzGroup4", "帮助");
    RzBitBtn14 = groupButton(RzGroup4, "RzBitBtn14", "帮助主题");
    RzBitBtn15 = groupButton(RzGroup4, "RzBitBtn15", "关于本系统");
    // The stretch keeps the groups packed at the top of the bar.
    layout->addStretch();
}

void Tmain::BuildToolBar() {
    RzToolbar1 = new QToolBar(this);
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    RzToolbar1->setMovable(false);
    addToolBar(RzToolbar1);
    RzToolbar1->setIconSize(QSize(kToolIconSize, kToolIconSize));
    RzToolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto tool = [this](const char* name, const char* caption, ToolPicture picture) {
        auto* button = ui::Named<QToolButton>(RzToolbar1, QString::fromUtf8(name));
        button->setText(QString::fromUtf8(caption));
        button->setIcon(ToolIcon(picture));
        // Each button is a widget added to the bar, so it copies the bar's icon size itself.
        button->setIconSize(RzToolbar1->iconSize());
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        RzToolbar1->addWidget(button);
        return button;
    };
    // Separators fall in the order of addition: stock in, then sales, then queries, then help and
    // exit.
    RzToolButton1 = tool("RzToolButton1", "手机入库", ToolPicture::StockIn);
    RzToolbar1->addSeparator();
    RzToolButton2 = tool("RzToolButton2", "手机出库（销售）", ToolPicture::StockOut);
    RzToolButton9 = tool("RzToolButton9", "商品销售", ToolPicture::GoodsSale);
    RzToolButton10 = tool("RzToolButton10", "号卡销售", ToolPicture::SimSale);
    RzToolbar1->addSeparator();
    RzToolButton3 = tool("RzToolButton3", "库存查询", ToolPicture::StockQuery);
    RzToolButton4 = tool("RzToolButton4", "手机入库明细", ToolPicture::StockInLines);
    RzToolButton8 = tool("RzToolButton8", "出库/销售灵活查询", ToolPicture::SalesQuery);
    RzToolButton8->setToolTip(QStringLiteral("查询手机、商品、号卡的销售情况。"));
    RzToolButton5 = tool("RzToolButton5", "收款报表", ToolPicture::Takings);
    RzToolbar1->addSeparator();
    RzToolButton6 = tool("RzToolButton6", "帮助", ToolPicture::Help);
    RzToolButton7 = tool("RzToolButton7", "退出", ToolPicture::Exit);
}

void Tmain::BuildStatusBar() {
    RzStatusBar1 = new QStatusBar(this);
    RzStatusBar1->setObjectName(QStringLiteral("RzStatusBar1"));
    setStatusBar(RzStatusBar1);
    RzStatusPane1 = ui::Named<QLabel>(RzStatusBar1, QStringLiteral("RzStatusPane1"));
    RzStatusPane1->setMinimumWidth(200);
    RzMarqueeStatus1 = ui::Named<ui::Marquee>(RzStatusBar1, QStringLiteral("RzMarqueeStatus1"));
    RzClockStatus1 = ui::Named<QLabel>(RzStatusBar1, QStringLiteral("RzClockStatus1"));
    RzStatusBar1->addWidget(RzStatusPane1);
    RzStatusBar1->addWidget(RzMarqueeStatus1, 1);
    RzStatusBar1->addPermanentWidget(RzClockStatus1);
    // A one-second timer keeps the clock pane current; the call right after start fills the pane
    // at once instead of after the first tick.
    auto* clock = new QTimer(this);
    clock->setInterval(1000);
    connect(clock, &QTimer::timeout, this, &Tmain::UpdateClock);
    clock->start();
    UpdateClock();
}

void Tmain::BuildWorkArea() {
    auto* desk = new QWidget(this);
    auto* layout = new QHBoxLayout(desk);
    layout->setContentsMargins(0, 0, 0, 0);
    // The group bar is built here so it exists before it is placed left of the tabs, and the tabs
    // take the remaining width through stretch factor 1.
    BuildGroupBar();
    RzPageControl1 = ui::Named<QTabWidget>(desk, QStringLiteral("RzPageControl1"));
    RzPageControl1->setTabPosition(QTabWidget::South);
    layout->addWidget(RzGroupBar1);
    layout->addWidget(RzPageControl1, 1);
    setCentralWidget(desk);

    // The dock area works on the tab widget and handles windows docked into tabs 1 to 6; the
    // destructor asks it to release those windows.
    m_dockArea = new ui::DockArea(RzPageControl1);
    // Four parallel arrays, indexed by tab minus one: the i-th entries fill the sheet, panel and
    // title members of tab i+1. Tab 1 gets Label13 and tab 6 gets Label4, so the two title arrays
    // must stay in matching order.
    QWidget** sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5, &TabSheet6};
    QFrame** panels[] = {&Panel1, &Panel2, &Panel3, &Panel4, &Panel5, &Panel6};
    QLabel** titles[] = {&Label13, &Label12, &Label10, &Label8, &Label6, &Label4};
    const char* titleNames[] = {"Label13", "Label12", "Label10", "Label8", "Label6", "Label4"};
    for (int i = 0; i < 6; ++i) {
        QWidget* sheet =
            ui::Named<QWidget>(RzPageControl1, QStringLiteral("TabSheet%1").arg(i + 1));
        *sheets[i] = sheet;
        RzPageControl1->addTab(sheet, QString());
        *panels[i] = BuildPanel(sheet, QStringLiteral("Panel%1").arg(i + 1),
                                QString::fromUtf8(titleNames[i]), titles[i]);
        m_dockArea->addTab(sheet, *panels[i]);
    }
    // The hidden edit holds the operator's name, which IsAdministratorHere compares.
    Edit1 = ui::Named<QLineEdit>(Panel1, QStringLiteral("Edit1"));
    Edit1->hide();
    RegisterOperatorField(Edit1);
}

// A panel fills its tab and shows the titles while no window is docked.
QFrame* Tmain::BuildPanel(QWidget* sheet, const QString& panelName, const QString& titleName,
                          QLabel** title) {
    // The sheet's layout has no margins, so the panel fills the whole tab.
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    auto* panel = ui::Named<QFrame>(sheet, panelName);
    sheetLayout->addWidget(panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QWidget(panel);
    grid->addWidget(titles, 0, 0);
    auto* column = new QVBoxLayout(titles);
    // A stretch above and one below centre the three labels vertically.
    column->addStretch();
    *title = ui::Named<QLabel>(titles, titleName);
    // The title font starts from the label's default and becomes 28-point bold.
    QFont big = (*title)->font();
    big.setPointSize(28);
    big.setBold(true);
    (*title)->setFont(big);
    (*title)->setStyleSheet(QStringLiteral("color: #1f4e9c;"));
    auto* version = new QLabel(kVersion, titles);
    auto* hint = new QLabel(QStringLiteral("当打开多个工作区时,可以选择标签进行窗口切换!"), titles);
    for (QLabel* label : {*title, version, hint}) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    // The settings take a shop name of any length: a long one is cut at the
    // tab's edges, and never makes the tabs, and the windows docked in them,
    // wider than the screen. The title bar shows it whole.
    (*title)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addStretch();
    return panel;
}

void Tmain::ShowOn(QAction* command, std::function<ui::Form*()> window) {
    // The form is fetched from forms() each time the command fires, not when connecting, so the
    // form need not exist yet when the connection is made.
    connect(command, &QAction::triggered, this, [window] { window()->ShowModal(); });
}

void Tmain::Repeat(QAbstractButton* button, QAction* command) {
    // A disabled command ignores trigger(), so a button runs it only while it is enabled.
    connect(button, &QAbstractButton::clicked, command, &QAction::trigger);
}

void Tmain::ConnectCommands() {
    // Goes through close(), so closeEvent's confirmation and exit steps run.
    connect(N12, &QAction::triggered, this, &QWidget::close);
    connect(N25, &QAction::triggered, this, &Tmain::N25Click);
    connect(N26, &QAction::triggered, this, &Tmain::N26Click);
    connect(N3, &QAction::triggered, this, &Tmain::N3Click);
    connect(N27, &QAction::triggered, this, &Tmain::N27Click);
    connect(N6, &QAction::triggered, this, &Tmain::N6Click);
    // These commands only show a form modally, with no permission check here, unlike N3, N27 and
    // N6, whose slots check for the administrator first.
    ShowOn(N37, [] { return forms().xiugaimima; });
    ShowOn(N2, [] { return forms().caozuorenyuan; });
    ShowOn(N18, [] { return forms().xiangmu; });
    ShowOn(N49, [] { return forms().dayinshezhi; });
    ShowOn(N55, [] { return forms().kuming; });
    ShowOn(N39, [] { return forms().haokaruku; });
    ShowOn(N41, [] { return forms().haokakucun; });
    ShowOn(N42, [] { return forms().haokaxiaoshouchaxun; });
    ShowOn(N48, [] { return forms().haokarukuchaxun; });
    ShowOn(N20, [] { return forms().rukumingxi; });
    ShowOn(N22, [] { return forms().chukulinghuochaxun; });
    ShowOn(N23, [] { return forms().lishiziliao; });
    ShowOn(N44, [] { return forms().chichu; });
    ShowOn(N45, [] { return forms().zhichubaobiao; });
    ShowOn(N46, [] { return forms().baobiao; });
    ShowOn(N56, [] { return forms().xinhuiyuan; });
    ShowOn(N69, [] { return forms().duihuan; });
    ShowOn(N58, [] { return forms().xiangxijilu; });
    ShowOn(N52, [] { return forms().songxiu; });
    ShowOn(N53, [] { return forms().quji; });
    ShowOn(N54, [] { return forms().weixiulishi; });
    ShowOn(N7, [] { return forms().shengri; });
    ShowOn(N36, [] { return forms().peijianxiaoshouchaxun; });
    ShowOn(N47, [] { return forms().peijianrukuchaxun; });
    // One history window for the four kinds: its caption and hidden `Edit2` say which.
    const std::pair<QAction*, QString> histories[] = {{N64, QStringLiteral("采购退货")},
                                                      {N65, QStringLiteral("采购换货")},
                                                      {N66, QStringLiteral("销售退货")},
                                                      {N67, QStringLiteral("销售换货")}};
    // kind is captured by value, so each of the four commands keeps its own text after the array
    // goes out of scope.
    for (const auto& [command, kind] : histories)
        connect(command, &QAction::triggered, this, [kind] {
            Ttuihuanjilu* history = forms().tuihuanjilu;
            history->setWindowTitle(kind + QStringLiteral("历史记录"));
            history->Edit2->setText(kind);
            history->ShowModal();
        });
    // The two lists of returns and exchanges, each shown in the mode of its command.
    using List = ReturnList* (*)();
    // Captureless lambdas convert to plain function pointers; both lists are fetched through
    // forms() only when a command runs.
    const List purchases = [] { return static_cast<ReturnList*>(forms().caituihuan); };
    const List sales = [] { return static_cast<ReturnList*>(forms().xiaoshoutuihuan); };
    const std::tuple<QAction*, List, const char*> modes[] = {{N60, purchases, "采购退货"},
                                                             {N61, purchases, "采购换货"},
                                                             {N62, sales, "销售退货"},
                                                             {N63, sales, "销售换货"}};
    for (const auto& [command, list, mode] : modes)
        connect(command, &QAction::triggered, this, [list, mode] {
            // The mode is set before ShowModal so the list opens already in it.
            list()->SetMode(QString::fromUtf8(mode));
            list()->ShowModal();
        });
    // Backup, restore, history deletion and initialisation are free functions that receive this
    // window.
    connect(N9, &QAction::triggered, this, [this] { N9Backup(this); });
    connect(N68, &QAction::triggered, this, [this] { N68Restore(this); });
    connect(N10, &QAction::triggered, this, [this] { N10DeleteHistory(this); });
    connect(N31, &QAction::triggered, this, [this] { N31InitialiseData(this); });
    // This button shows the operators itself; the login enables it like N2.
    connect(RzBitBtn1, &QAbstractButton::clicked, this, [] { forms().caozuorenyuan->ShowModal(); });

    // Tab numbers run 1 to 6: phone stock in and phone sale, the stock query, then goods stock,
    // goods sale and SIM-card sale.
    const std::pair<int, QAction*> dockCommands[] = {{1, N14}, {2, N15}, {3, N17},
                                                     {4, N35}, {5, N34}, {6, N40}};
    for (const auto& [tab, command] : dockCommands) m_dockArea->setCommand(tab, command);

    // Each button triggers its menu action, so it runs the same handler and follows the action's
    // enabled state.
    Repeat(RzBitBtn2, N18);
    Repeat(RzBitBtn8, N14);
    Repeat(RzBitBtn9, N15);
    Repeat(RzBitBtn10, N17);
    Repeat(RzBitBtn11, N20);
    Repeat(RzBitBtn13, N22);
    Repeat(RzBitBtn14, N25);
    Repeat(RzBitBtn15, N26);
    Repeat(RzToolButton1, N14);
    Repeat(RzToolButton2, N15);
    Repeat(RzToolButton9, N34);
    Repeat(RzToolButton10, N40);
    Repeat(RzToolButton3, N17);
    Repeat(RzToolButton4, N20);
    Repeat(RzToolButton8, N22);
    Repeat(RzToolButton5, N46);
    Repeat(RzToolButton6, N25);
    // The exit button closes directly, like N12, through the same confirmation.
    connect(RzToolButton7, &QToolButton::clicked, this, &QWidget::close);

    // Both timers wait 100 ms after FormShow starts them and stop themselves at their first tick,
    // so each handler runs once per program start.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    for (QTimer* timer : {Timer1, Timer2}) timer->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Tmain::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &Tmain::Timer2Timer);
}

void Tmain::FormCreate() {
    // Both settings are read first, and ApplyTitles then reads the shop name and slogan; all of
    // this happens before the database is opened.
    m_resolutionTip = ReadSetting(setting::kResolutionTip, setting::kResolutionTipDefault);
    m_remind = ReadSettingBool(setting::kReminders, setting::kRemindersDefault);
    ApplyTitles();
    QString refusal;
    // On a failed open, the reason is shown without a parent window and termination is requested.
    // A failed upgrade also requests termination, with no message here.
    if (!OpenDatabase(&refusal)) {
        ui::ShowError(nullptr, refusal);
        RequestTerminate();
    } else if (!UpgradeOpenedDatabase()) {
        RequestTerminate();
    }
}

void Tmain::ApplyTitles() {
    const QString shop = ReadSetting(setting::kShopName, setting::kShopNameMainDefault);
    const QString slogan = ReadSetting(setting::kSlogan, setting::kSloganMainDefault);
    setWindowTitle(shop + kSystemName + kVersion);
    for (QLabel* label : {Label4, Label6, Label8, Label10, Label12, Label13})
        label->setText(shop + kSystemName);
    RzMarqueeStatus1->setText(slogan);
}

bool Tmain::OpenDatabase(QString* refusal) {
    // The wait cursor and the check window are scoped objects. On every return path, the cursor is
    // restored and the previous journal listener is put back.
    ui::WaitCursor busy;
    JournalCheckWindow checkWindow;  // shown only while a journal beside the file is checked
    db::Connection* connection = DM1()->ADOConnection1;
    // Closing first makes the open start from a closed connection.
    connection->close();
    const QString database = installation::DatabasePath();
    QString reason;
    // reason receives the cause on failure, and NotConnectedText turns it into the message.
    if (!connection->open(database, installation::DatabasePassword(), &reason,
                          installation::KeyDerivationCost())) {
        *refusal = NotConnectedText(database, reason);
        return false;
    }
    // A backup copied over the database by hand is the database from now on,
    // once its mark is cleared: a journal of a save made on a marked file
    // would be taken for another file's.
    QString cause;
    if (!db::clearBackupMark(*connection, &cause)) {
        // On failure the connection is closed again, so nothing runs on a file still marked as a
        // backup; cause fills the message's second line.
        connection->close();
        *refusal = QStringLiteral(
                       "数据库文件“%1”是程序做的备份，无法去掉它的备份标记、作为数据库"
                       "使用，文件保持原样，程序不能继续运行。\n%2")
                       .arg(QDir::toNativeSeparators(database), cause);
        return false;
    }
    return true;
}

void Tmain::SetDockWindow(int tab, ui::Form* window) { m_dockArea->setWindow(tab, window); }

void Tmain::Dock(int tab, ui::Form* window) { m_dockArea->dock(tab, window); }

void Tmain::Undock(int tab) { m_dockArea->undock(tab); }

bool Tmain::TabDocked(int tab) const { return m_dockArea->docked(tab); }

void Tmain::ClickCommand(const QString& command) {
    // Searches only direct children, which include the actions made in BuildMenus under names like
    // N14; an unknown name does nothing.
    if (auto* action = findChild<QAction*>(command, Qt::FindDirectChildrenOnly)) action->trigger();
}

// The main form serves as the Desk that work windows reach through desk().
Desk* desk() { return forms().main; }

void Tmain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising.
    // Only the first show made by the program starts FormShow.
    if (event->spontaneous() || m_shownOnce) return;
    m_shownOnce = true;
    FormShow();
}

void Tmain::FormShow() {
    // The backup save dialog's default name is today's date in the pattern yyyy-M-d, and
    // BackupFileName returns it.
    SaveDialog1.fileName = ui::Today().toString(QStringLiteral("yyyy-M-d"));
    Timer1->start();
    Timer2->start();
}

void Tmain::closeEvent(QCloseEvent* event) {
    // A restore or a data initialisation ends the program without the exit.
    if (ProgramEnded()) {
        event->accept();
        return;
    }
    // A refused confirmation ignores the event, so the window stays open.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // The exit steps run only after the close is accepted.
    FormClose();
}

bool Tmain::FormCloseQuery() {
    return ui::Ask(this, QStringLiteral("确定要退出系统吗？"), QStringLiteral("退出系统"));
}

void Tmain::FormClose() {
    ExitBackup(N9);
    forms().Form1->close();
}

// Only the text in the hidden Edit1 is checked; N3, N27 and N6 refuse with a message unless it
// equals kAdministrator.
bool Tmain::IsAdministratorHere() const { return Edit1->text() == kAdministrator; }

void Tmain::N3Click() {
    if (!IsAdministratorHere()) {
        ui::ShowError(this, QStringLiteral("对不起！只有“系统管理员”有管理业务员档案的权限，请用“系"
                                           "统管理员”账号登陆后进行业务员档案管理！"));
        return;
    }
    forms().yewuyuan->ShowModal();
}

void Tmain::N27Click() {
    if (!IsAdministratorHere()) {
        ui::ShowError(this, QStringLiteral("对不起！只有“系统管理员”有设置短信功能的权限，请用“系统"
                                           "管理员”账号登陆后进行短信功能设置！"));
        return;
    }
    forms().duanxin->ShowModal();
}

void Tmain::N6Click() {
    if (!IsAdministratorHere()) {
        ui::ShowError(this, QStringLiteral("对不起！只有“系统管理员”有统计业务员提成的权限，请用“系"
                                           "统管理员”账号登陆后进行业务员提成统计！"));
        return;
    }
    forms().tichengbaobiao->ShowModal();
}

void Tmain::N25Click() {
    // Asks the platform shell to open the help file in the program folder.
    ui::seam().shellOpen(installation::ProgramFolder() + QStringLiteral("help.chm"));
}

void Tmain::N26Click() { forms().guanyu->ShowModal(); }

// Birthday greetings once a day, then the reminders.
void Tmain::Timer1Timer() {
    // Stopping first makes the 100 ms timer fire only once.
    Timer1->stop();
    // Starting with sentToday true means a failed read sends nothing. A false read also skips the
    // greetings, but the reminders still follow.
    bool sentToday = true;
    bool birthdayOn = false;
    const bool read = ui::RunStatements(this, [&] {
        db::Query* days = DM1()->ADO123;
        days->close();
        days->setSql(QStringLiteral("select 日期 from 生日短信记录 where 日期 = :日期"));
        days->bind(QStringLiteral(":日期"), ui::Today());
        days->open();
        // A row for today means the greetings were already sent today.
        sentToday = !days->isEmpty();
        birthdayOn = LoadSmsSettings().birthdaySend;
    });
    // Greetings go out only when the statements ran, the birthday setting is on and today has no
    // record.
    if (read && birthdayOn && !sentToday) SendBirthdayGreetings();
    // Reminders run through N7, which shows the reminders form modally whether or not greetings
    // were sent.
    if (m_remind) N7->trigger();
}

// The reminders window sends today's greetings (and records the day) with its
// "生日短信" button; whatever goes wrong there is not reported here.
void Tmain::SendBirthdayGreetings() {
    // Nothing happens if the reminders form does not exist.
    if (!forms().shengri) return;
    // Every top-level widget named shengri gets its SpeedButton1 clicked; a window without that
    // button is skipped.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QStringLiteral("shengri")) continue;
        auto* button = window->findChild<QAbstractButton*>(QStringLiteral("SpeedButton1"));
        // Exceptions from the click are swallowed, so the reminders still open afterwards.
        try {
            if (button) button->click();
        } catch (...) {
        }
    }
}

// The resolution tip, shown once.
void Tmain::Timer2Timer() {
    Timer2->stop();
    // Any stored value other than the default means the tip was already shown.
    if (m_resolutionTip != setting::kResolutionTipDefault) return;
    ui::ShowInfo(this, kResolutionTip, QStringLiteral("温馨提示"));
    WriteSetting(setting::kResolutionTip, QStringLiteral("已"));  // failing: shown again next time
}

void Tmain::UpdateClock() {
    // Refreshed every second; the time pattern gives, for example, 9:05:07, with no leading zero
    // on the hour.
    RzClockStatus1->setText(ui::Today().toString(QStringLiteral("yyyy年M月d日")) +
                            QLatin1Char(' ') + ui::TimeOfDay().toString(QStringLiteral("H:mm:ss")));
}
