// The main window: its titles, the docking tabs, the commands that only run
// while enabled, help and about, the start-up jobs and the way out. Also the
// whole start of the program up to the main window, with its Chinese texts.
#include <QtTest>

#include "app/denglufrm.h"
#include "app/guanyufrm.h"
#include "app/mainfrm.h"
#include "app/startup.h"
#include "base/forms.h"
#include "common/operator.h"
#include "common/settings.h"
#include "platform/ui/form.h"
#include "platform/ui/marquee.h"
#include "shopfixture.h"

namespace {

// A small window that docks like the work windows do: its exit button frees
// its tab.
class DockedWindow : public ui::Form {
    Q_OBJECT
  public:
    // The tab number is stored so the exit button frees the same tab later. The caption becomes
    // the window title, which the tests compare with the tab text once the window is docked.
    DockedWindow(int tab, const QString& caption)
        : ui::Form(nullptr, ui::WindowKind::Sizeable), m_tab(tab) {
        setWindowTitle(caption);
        BitBtn9 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn9"), QStringLiteral("退出"));
        // desk() is looked up at click time, not at construction, so the main window must exist
        // when the button is clicked. Undock with the stored tab number is what makes TabDocked
        // turn false in closedWindowFreesItsTab.
        connect(BitBtn9, &QPushButton::clicked, this, [this] { desk()->Undock(m_tab); });
    }
    // Public so tests can click this window's own exit button. It is not the main window's
    // RzBitBtn9 group-bar button.
    QPushButton* BitBtn9;
    // Counters bumped by the FormShow and FormClose hooks. Bringing a docked tab back to the front
    // leaves shows at 1, while undocking and docking again raises it to 2.
    int shows = 0;
    int closes = 0;

  protected:
    void FormShow() override { ++shows; }
    void FormClose() override { ++closes; }

  private:
    int m_tab;
};

// Replaces any existing myini.ini with a section header followed by the given lines, each of which
// should end in a newline. The folder is joined without a separator, so it must already end in
// one.
void writeSettingsFile(const QString& folder, const QByteArray& lines) {
    QFile file(folder + "myini.ini");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[程序参数]\n" + lines);
}

// Only meaningful after shop.start() has built the forms.
Tmain* mainWindow() { return forms().main; }

// Hidden files are listed and dot entries dropped, so any file an exit writes, such as a backup,
// changes the result.
QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// "name caption" per entry, "-" for a separator.
QStringList menuEntries(QWidget* menu) {
    QStringList entries;
    // The order of actions() is kept, so comparing these lists checks order as well as content.
    for (QAction* action : menu->actions())
        entries << (action->isSeparator() ? QStringLiteral("-")
                                          : action->objectName() + ' ' + action->text());
    return entries;
}

// Only the opening of the tip is fixed here; the tip's ending is checked separately in
// resolutionTipShowsOnce.
const QString kResolutionTipStart = QStringLiteral("本软件使用的最佳电脑分辨率为1280*768");

}  // namespace

// Each slot builds and starts its own ShopFixture, so its lifetime is that slot's. A slot whose
// name ends in _data feeds rows to the slot of the same base name, as QtTest requires.
class TestMainWindow : public QObject {
    Q_OBJECT

  private slots:
    void barsHoldTheirCommandsInOrder();
    void toolBarPicturesShareOneSize();
    void captionFromShopName_data();
    void captionFromShopName();
    void titlesFollowSavedSettings();
    void workAreaStartsEmpty();
    void dockingTwiceShowsOneTab();
    void closedWindowFreesItsTab();
    void commandWithoutRightDoesNothing();
    void deskClicksCommands_data();
    void deskClicksCommands();
    void administratorCommandsRefuseOthers();
    void helpOpensHelpFile();
    void aboutBoxClosesOnClick();
    void resolutionTipShowsOnce();
    void birthdayJobAndRemindersRun();
    void exitQuestionCancelledKeepsRunning();
    void exitClosesMainAndLoginAndEnds();
    void commandsShowTheirWindows_data();
    void commandsShowTheirWindows();
    void programStartsToMainWindowWithChineseTexts();
};

// Every menu, menu entry, group-bar button and tool button is reduced to "objectName caption".
// Whole QStringLists are compared, so an entry that is added, dropped, renamed or moved fails.
void TestMainWindow::barsHoldTheirCommandsInOrder() {
    ShopFixture shop;
    QVERIFY(shop.start());
    Tmain* main = mainWindow();
    QStringList menus;
    // Assumes each menu-bar action carries a submenu. The name recorded is the submenu's
    // objectName, not the action's.
    for (QAction* menu : main->menuBar()->actions())
        menus << menu->menu()->objectName() + ' ' + menu->text();
    QCOMPARE(menus, (QStringList{"N1 系统设置", "N57 会员管理", "N13 手机入库/出库(销售)",
                                 "N59 手机退/换货管理", "N32 商品销售管理", "N38 号卡销售管理",
                                 "N43 日常收支管理", "N51 手机维修", "N16 报表查询", "N24 帮助"}));
    // Entries of "-" stand for separators, so separator positions are part of the expected layout.
    QCOMPARE(menuEntries(main->N1),
             (QStringList{"N37 修改操作人员登陆密码", "-", "N2 操作人员及权限管理",
                          "N18 手机基本信息设置", "N3 业务员档案管理", "-",
                          "N49 店铺名称、单据打印、提示设置", "N55 库房信息设置",
                          "N27 短信功能设置", "-", "N9 数据备份", "N68 数据恢复",
                          "N10 历史数据删除", "N31 数据初始化", "-", "N12 退出系统"}));
    QCOMPARE(menuEntries(main->N13), (QStringList{"N14 手机入库", "N15 手机出库（销售）"}));
    QCOMPARE(menuEntries(main->N16),
             (QStringList{"N46 收款人员收款报表", "N17 库存明细查询", "-", "N20 手机入库明细",
                          "N22 手机、商品、号卡出库/销售灵活查询", "-", "N23 手机历史资料查询", "-",
                          "N6 业务员提成统计", "-", "N7 提醒"}));

    QStringList groups;
    // findChildren searches recursively and reports in object-tree order, so the expected list
    // follows the order in which groups and buttons were created.
    for (QGroupBox* group : main->RzGroupBar1->findChildren<QGroupBox*>()) {
        QString entry = group->objectName() + ' ' + group->title() + ':';
        for (QPushButton* button : group->findChildren<QPushButton*>())
            entry += ' ' + button->objectName() + ' ' + button->text();
        groups << entry;
    }
    QCOMPARE(groups,
             (QStringList{"RzGroup1 资料管理: RzBitBtn1 操作人员管理 RzBitBtn2 手机基本信息",
                          "RzGroup2 入库/出库: RzBitBtn8 手机入库 RzBitBtn9 手机出库（销售）",
                          "RzGroup3 明细查询: RzBitBtn10 库存明细查询 RzBitBtn11 手机入库明细 "
                          "RzBitBtn13 出库(销售)查询",
                          "RzGroup4 帮助: RzBitBtn14 帮助主题 RzBitBtn15 关于本系统"}));

    QStringList tools;
    for (QAction* action : main->RzToolbar1->actions()) {
        // A separator's widget is not a QToolButton, so the cast gives null. The ternary reads the
        // button only in the non-separator branch.
        auto* button = qobject_cast<QToolButton*>(main->RzToolbar1->widgetForAction(action));
        tools << (action->isSeparator() ? QStringLiteral("-")
                                        : button->objectName() + ' ' + button->text());
    }
    QCOMPARE(tools, (QStringList{"RzToolButton1 手机入库", "-", "RzToolButton2 手机出库（销售）",
                                 "RzToolButton9 商品销售", "RzToolButton10 号卡销售", "-",
                                 "RzToolButton3 库存查询", "RzToolButton4 手机入库明细",
                                 "RzToolButton8 出库/销售灵活查询", "RzToolButton5 收款报表", "-",
                                 "RzToolButton6 帮助", "RzToolButton7 退出"}));
    // Only this tool button's tooltip is pinned.
    QCOMPARE(main->RzToolButton8->toolTip(), QStringLiteral("查询手机、商品、号卡的销售情况。"));
}

// Every tool-bar command has a picture of its own, all of the tool bar's size,
// so that the captions stand on one line.
void TestMainWindow::toolBarPicturesShareOneSize() {
    ShopFixture shop;
    QVERIFY(shop.start());
    QToolBar* bar = mainWindow()->RzToolbar1;
    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>(
        QRegularExpression("^RzToolButton\\d+$"), Qt::FindDirectChildrenOnly);
    // Only direct children named RzToolButton plus digits are counted. The 10 matches the
    // non-separator tool entries in barsHoldTheirCommandsInOrder (13 entries less 3 separators).
    QCOMPARE(buttons.size(), 10);
    QList<QImage> pictures;
    for (QToolButton* button : buttons) {
        const QIcon icon = button->icon();
        QVERIFY2(!icon.isNull(), qPrintable(button->text()));
        // actualSize never exceeds the requested size, so equality means the icon is not smaller
        // than the bar size.
        QCOMPARE(icon.actualSize(bar->iconSize()), bar->iconSize());
        QCOMPARE(icon.pixmap(bar->iconSize()).size(), bar->iconSize());
        QCOMPARE(button->iconSize(), bar->iconSize());
        // Every button's height must equal the first one's; a taller button would break the single
        // caption line.
        QCOMPARE(button->sizeHint().height(), buttons.first()->sizeHint().height());
        const QImage picture = icon.pixmap(bar->iconSize()).toImage();
        // QImage equality compares pixels, so two buttons sharing one picture fail, with the
        // second button's caption in the message.
        QVERIFY2(!pictures.contains(picture), qPrintable(button->text()));
        pictures << picture;
    }
}

// The rows show defaults applying only to missing keys. A missing 店铺名称 gives the 请修改 prefix and
// slogan, while present but empty keys give an empty prefix and an empty slogan.
void TestMainWindow::captionFromShopName_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("slogan");
    // A line that has neither key, so the file exists but both keys are missing.
    QTest::newRow("keys missing") << QByteArray("提醒=0\n") << "请修改进销存管理系统V10.0"
                                  << "请修改进销存管理系统"
                                  << "请修改";
    QTest::newRow("keys empty") << QByteArray("店铺名称=\n广告语=\n") << "进销存管理系统V10.0"
                                << "进销存管理系统"
                                << "";
    // Traced: caption = 东门手机店 + 进销存管理系统 + V10.0, and the title is the same without the version
    // suffix.
    QTest::newRow("keys set") << QByteArray("店铺名称=东门手机店\n广告语=诚信经营\n")
                              << "东门手机店进销存管理系统V10.0"
                              << "东门手机店进销存管理系统"
                              << "诚信经营";
}

void TestMainWindow::captionFromShopName() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(QString, slogan);
    ShopFixture shop;
    // Written before start() so the start-up reads it.
    writeSettingsFile(shop.folder(), settings);
    QVERIFY(shop.start());
    Tmain* main = mainWindow();
    QCOMPARE(main->windowTitle(), caption);
    // All six labels carry the same title, with no version suffix.
    for (QLabel* label :
         {main->Label4, main->Label6, main->Label8, main->Label10, main->Label12, main->Label13})
        QCOMPARE(label->text(), title);
    QCOMPARE(main->RzMarqueeStatus1->text(), slogan);
}

// New settings take effect only when ApplyTitles runs. invokeMethod calls it by name through the
// meta-object, so it must stay an invokable slot; otherwise the call returns false and the QVERIFY
// fails.
void TestMainWindow::titlesFollowSavedSettings() {
    ShopFixture shop;
    QVERIFY(shop.start());
    QVERIFY(WriteSetting("店铺名称", "新店"));
    QVERIFY(WriteSetting("广告语", "欢迎光临"));
    QVERIFY(QMetaObject::invokeMethod(mainWindow(), "ApplyTitles"));
    QCOMPARE(mainWindow()->windowTitle(), QStringLiteral("新店进销存管理系统V10.0"));
    QCOMPARE(mainWindow()->Label13->text(), QStringLiteral("新店进销存管理系统"));
    QCOMPARE(mainWindow()->RzMarqueeStatus1->text(), QStringLiteral("欢迎光临"));
}

void TestMainWindow::workAreaStartsEmpty() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdministrator);
    Tmain* main = mainWindow();
    QCOMPARE(main->RzPageControl1->count(), 6);
    QCOMPARE(main->RzPageControl1->tabPosition(), QTabWidget::South);
    // Tabs are numbered 1 to 6 for TabDocked, but tabText takes a zero-based index, hence tab - 1.
    for (int tab = 1; tab <= 6; ++tab) {
        QVERIFY(!main->TabDocked(tab));
        QCOMPARE(main->RzPageControl1->tabText(tab - 1), QString());
    }
    QVERIFY(!main->Edit1->isVisible());
    // The save name has no leading zeros, the same form as the backup file name checked in
    // exitClosesMainAndLoginAndEnds.
    QCOMPARE(main->SaveDialog1.fileName, QStringLiteral("2024-3-7"));
    // The filter alternates description and pattern, separated by |.
    QCOMPARE(main->SaveDialog1.filter, QStringLiteral("BAK文件|*.BAK|所有文件|*.*"));
    QCOMPARE(main->RzClockStatus1->text(), QStringLiteral("2024年3月7日 10:30:15"));
}

void TestMainWindow::dockingTwiceShowsOneTab() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdministrator);
    Tmain* main = mainWindow();
    DockedWindow sale(2, QStringLiteral("出库单(销售单)"));
    DockedWindow other(3, QStringLiteral("库存明细查询"));
    // Registers the window for tab 2, so the sale commands have something to dock.
    main->SetDockWindow(2, &sale);

    // Both the menu command and the tool button dock the same window. The second call must not add
    // a tab or show it again: the count stays 6 and shows stays 1.
    main->N15->trigger();
    main->RzToolButton2->click();
    QVERIFY(main->TabDocked(2));
    QCOMPARE(sale.parentWidget(), main->Panel2);
    QVERIFY(sale.isVisible());
    QCOMPARE(main->RzPageControl1->currentWidget(), main->TabSheet2);
    QCOMPARE(main->RzPageControl1->tabText(1), QStringLiteral("出库单(销售单)"));
    QCOMPARE(main->RzPageControl1->count(), 6);
    QCOMPARE(sale.shows, 1);
    // The docked window fills Panel2 exactly.
    QCOMPARE(sale.geometry(), main->Panel2->rect());

    // Another tab to the front and back again: the docked window is not shown anew.
    main->Dock(3, &other);
    QCOMPARE(main->RzPageControl1->currentWidget(), main->TabSheet3);
    QVERIFY(!sale.isVisible());
    // The group-bar sale button only brings tab 2 back to the front. It does not call FormShow
    // again and does not close the window.
    main->RzBitBtn9->click();
    QCOMPARE(main->RzPageControl1->currentWidget(), main->TabSheet2);
    QVERIFY(sale.isVisible());
    QCOMPARE(sale.shows, 1);
    QCOMPARE(sale.closes, 0);
}

void TestMainWindow::closedWindowFreesItsTab() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdministrator);
    Tmain* main = mainWindow();
    DockedWindow goods(5, QStringLiteral("商品销售"));
    // Tab 5 is driven by N34 and RzToolButton9, with tab text index 4.
    main->SetDockWindow(5, &goods);
    main->N34->trigger();
    QVERIFY(main->TabDocked(5));

    goods.BitBtn9->click();
    QVERIFY(!main->TabDocked(5));
    QVERIFY(!goods.isVisible());
    QCOMPARE(goods.closes, 1);
    QCOMPARE(main->RzPageControl1->tabText(4), QString());
    // With tab 5 empty again, the test expects Label6 to be visible.
    QVERIFY(main->Label6->isVisible());

    main->RzToolButton9->click();
    QVERIFY(main->TabDocked(5));
    QVERIFY(goods.isVisible());
    // One FormShow per docking: the first from N34 and the second from RzToolButton9.
    QCOMPARE(goods.shows, 2);
    QCOMPARE(main->RzPageControl1->tabText(4), QStringLiteral("商品销售"));

    // Escape leaves a docked window where it is; hidden any other way, it
    // frees its tab all the same.
    QTest::keyClick(&goods, Qt::Key_Escape);
    QVERIFY(goods.isVisible());
    QVERIFY(main->TabDocked(5));
    // A direct hide() rather than the exit button must also undock.
    goods.hide();
    QVERIFY(!goods.isVisible());
    QVERIFY(!main->TabDocked(5));
    QCOMPARE(main->RzPageControl1->tabText(4), QString());
}

void TestMainWindow::commandWithoutRightDoesNothing() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // This operator holds only the 商品销售 right, so the sale commands on tab 2 are refused and the
    // goods command on tab 5 is allowed.
    shop.loginAs("张三", {"商品销售"});
    Tmain* main = mainWindow();
    DockedWindow sale(2, QStringLiteral("出库单(销售单)"));
    DockedWindow goods(5, QStringLiteral("商品销售"));
    main->SetDockWindow(2, &sale);
    main->SetDockWindow(5, &goods);

    // Menu, tool button and group-bar button are all tried; none may dock tab 2.
    main->N15->trigger();
    main->RzToolButton2->click();
    main->RzBitBtn9->click();
    QVERIFY(!main->TabDocked(2));
    // Even a button enabled by mistake runs its command only while the command is enabled.
    main->RzToolButton2->setEnabled(true);
    main->RzToolButton2->click();
    QVERIFY(!main->TabDocked(2));
    QCOMPARE(sale.shows, 0);

    // The granted command still docks, showing that the refusals above come from the missing right
    // and not from the setup.
    main->RzToolButton9->click();
    QVERIFY(main->TabDocked(5));
}

// A work window clicks a main window command through its desk, as the user
// would: only an enabled command runs.
void TestMainWindow::deskClicksCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("goodsDocked");
    // N34 is enabled for this operator, so tab 5 docks.
    QTest::newRow("enabled") << "N34" << true;
    QTest::newRow("without right") << "N15" << false;
    // N32 names the 商品销售管理 submenu seen in barsHoldTheirCommandsInOrder, not a command, so nothing
    // runs.
    QTest::newRow("a menu, not a command") << "N32" << false;
    QTest::newRow("unknown") << "N99" << false;
}

void TestMainWindow::deskClicksCommands() {
    QFETCH(QString, command);
    QFETCH(bool, goodsDocked);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs("张三", {"商品销售"});
    Tmain* main = mainWindow();
    // desk() must be the main window itself, so ClickCommand reaches the same commands the menus
    // hold.
    QCOMPARE(desk(), static_cast<Desk*>(main));
    DockedWindow sale(2, QStringLiteral("出库单(销售单)"));
    DockedWindow goods(5, QStringLiteral("商品销售"));
    main->SetDockWindow(2, &sale);
    main->SetDockWindow(5, &goods);
    desk()->ClickCommand(command);
    QCOMPARE(main->TabDocked(5), goodsDocked);
    QVERIFY(!main->TabDocked(2));
    // Refused, menu-only and unknown names all stay silent; no message is raised.
    QVERIFY(shop.seam.messages.isEmpty());
}

void TestMainWindow::administratorCommandsRefuseOthers() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs("张三", {"手机入库"});
    Tmain* main = mainWindow();
    // These commands are not disabled for a plain operator, since trigger() on a disabled action
    // would do nothing. Instead each refuses at run time with one error message.
    main->N6->trigger();
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(shop.seam.last().title, QStringLiteral("提示"));
    QCOMPARE(shop.seam.last().text,
             QStringLiteral("对不起！只有“系统管理员”有统计业务员提成的权限，请用“系统管理员”账号登"
                            "陆后进行业务员提成统计！"));
    main->N27->trigger();
    main->N3->trigger();
    // One message per trigger: N6, N27 and N3 give 3, each naming the administrator account.
    QCOMPARE(shop.seam.messages.size(), 3);
    for (const RecordedMessage& message : shop.seam.messages) {
        QCOMPARE(message.kind, ui::MessageKind::Error);
        QVERIFY(message.text.contains(QStringLiteral("“系统管理员”")));
    }
}

void TestMainWindow::helpOpensHelpFile() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs("张三");
    Tmain* main = mainWindow();
    main->N25->trigger();
    main->RzToolButton6->click();
    main->RzBitBtn14->click();
    const QString help = shop.folder() + "help.chm";
    // All three help routes open help.chm from the program folder, one shell open each, and no
    // message is shown.
    QCOMPARE(shop.seam.shellOpened, (QStringList{help, help, help}));
    QVERIFY(shop.seam.messages.isEmpty());
}

void TestMainWindow::aboutBoxClosesOnClick() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs("张三");
    QStringList texts;
    bool closedByClick = false;
    for (const char* target : {"Label2", "Image2"}) {
        // Scripts are consumed one per modal shown, in order: the first clicks Label2 and the
        // second Image2. target is captured by value because the loop variable changes; the rest
        // is captured by reference and used while these locals live.
        shop.seam.modalScripts << [&, target](QDialog* box) {
            texts = {box->windowTitle(), box->findChild<QLabel*>("Label1")->text(),
                     box->findChild<QLabel*>("Label2")->text()};
            QTest::mouseClick(box->findChild<QLabel*>(target), Qt::LeftButton);
            // The click alone must hide the box. The script then returns the box's result as the
            // modal's return value.
            closedByClick = !box->isVisible();
            return int(box->result());
        };
    }
    mainWindow()->N26->trigger();
    QVERIFY(closedByClick);
    closedByClick = false;
    mainWindow()->RzBitBtn15->click();
    QVERIFY(closedByClick);
    QCOMPARE(shop.seam.modalShown, (QStringList{"guanyu", "guanyu"}));
    // texts holds the second box's texts; both shows display the same ones.
    QCOMPARE(texts, (QStringList{"关于本系统", "手机店进销存管理系统", "程序版本：10.0"}));
}

void TestMainWindow::resolutionTipShowsOnce() {
    ShopFixture shop;
    QVERIFY(shop.start());
    forms().Form1->show();
    forms().Form1->Edit1->setText(ShopFixture::kAdminPassword);
    // Logging in through the login form starts the main window's timers.
    forms().Form1->BitBtn1->click();
    QVERIFY(mainWindow()->Timer2->isActive());
    // QTRY_VERIFY polls with the event loop running until Timer2 has fired and stopped.
    QTRY_VERIFY(!mainWindow()->Timer2->isActive());
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Information);
    QCOMPARE(shop.seam.last().title, QStringLiteral("温馨提示"));
    QVERIFY(shop.seam.last().text.startsWith(kResolutionTipStart));
    QVERIFY(
        shop.seam.last().text.endsWith(QStringLiteral("后把预览取消直接打印(本提示只显示一次)。")));
    // The stored 已 marks the tip as shown.
    QCOMPARE(ReadSetting("分辨率提示", ""), QStringLiteral("已"));

    // The next start shows it no more.
    DestroyForms();
    shop.seam.clear();
    QVERIFY(shop.start());
    forms().Form1->show();
    forms().Form1->Edit1->setText(ShopFixture::kAdminPassword);
    forms().Form1->BitBtn1->click();
    // Both timers must have finished, so a late tip would have appeared by then.
    QTRY_VERIFY(!mainWindow()->Timer2->isActive() && !mainWindow()->Timer1->isActive());
    QVERIFY(shop.seam.messages.isEmpty());
}

void TestMainWindow::birthdayJobAndRemindersRun() {
    ShopFixture shop;
    // The tip flag is preset, so the resolution tip stays out and the message list can stay empty.
    writeSettingsFile(shop.folder(), "分辨率提示=已\n");
    QVERIFY(shop.start());
    // Turns birthday sending on and puts one dated row into the birthday SMS log before login.
    shop.exec("update 短信设置 set 生日发 = 1");
    shop.exec("insert into 生日短信记录 (日期) values (:d)", {{"d", QDate(2024, 3, 6)}});
    bool remindersAsked = false;
    // Records whether the Timer1 job triggers the reminders command N7.
    connect(mainWindow()->N7, &QAction::triggered, this, [&] { remindersAsked = true; });
    forms().Form1->show();
    forms().Form1->Edit1->setText(ShopFixture::kAdminPassword);
    forms().Form1->BitBtn1->click();
    QTRY_VERIFY(!mainWindow()->Timer1->isActive());
    QVERIFY(remindersAsked);
    QVERIFY(shop.seam.messages.isEmpty());
}

void TestMainWindow::exitQuestionCancelledKeepsRunning() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdministrator);
    Tmain* main = mainWindow();
    const QStringList before = folderEntries(shop.folder());

    // One answer per exit question, consumed in order; each false answer cancels that exit.
    shop.seam.answers = {false, false, false};
    // close(), the menu command and the tool button each ask the same question.
    main->close();
    main->N12->trigger();
    main->RzToolButton7->click();
    QCOMPARE(shop.seam.messages.size(), 3);
    for (const RecordedMessage& message : shop.seam.messages) {
        QCOMPARE(message.kind, ui::MessageKind::Question);
        QCOMPARE(message.title, QStringLiteral("退出系统"));
        QCOMPARE(message.text, QStringLiteral("确定要退出系统吗？"));
    }
    QVERIFY(main->isVisible());
    QVERIFY(!TerminateRequested());
    // A cancelled exit writes nothing, such as a backup, into the folder.
    QCOMPARE(folderEntries(shop.folder()), before);
}

void TestMainWindow::exitClosesMainAndLoginAndEnds() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdministrator);
    // The single true answer confirms exit. Main and login windows hide, termination is requested,
    // a backup file is written and the backup reminder modal is shown.
    shop.seam.answers = {true};
    mainWindow()->N12->trigger();
    QVERIFY(!mainWindow()->isVisible());
    QVERIFY(!forms().Form1->isVisible());
    QVERIFY(TerminateRequested());
    // The exit backs the database up and shows the backup reminder.
    QVERIFY(QFile::exists(shop.folder() + "backup/2024-3-7.bak"));
    QCOMPARE(shop.seam.modalShown, QStringList{"beifentishi"});
}

// Some windows are reached both by a menu command and by a group-bar button, so both appear as
// rows with the same window.
void TestMainWindow::commandsShowTheirWindows_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("window");
    QTest::newRow("own password") << "N37"
                                  << "xiugaimima";
    QTest::newRow("operators") << "N2"
                               << "caozuorenyuan";
    QTest::newRow("operators button") << "RzBitBtn1"
                                      << "caozuorenyuan";
    QTest::newRow("phone lists") << "N18"
                                 << "xiangmu";
    QTest::newRow("phone lists button") << "RzBitBtn2"
                                        << "xiangmu";
    QTest::newRow("print settings") << "N49"
                                    << "dayinshezhi";
    QTest::newRow("store rooms") << "N55"
                                 << "kuming";
    QTest::newRow("salespeople") << "N3"
                                 << "yewuyuan";
    QTest::newRow("sms settings") << "N27"
                                  << "duanxin";
    QTest::newRow("about") << "N26"
                           << "guanyu";
}

void TestMainWindow::commandsShowTheirWindows() {
    QFETCH(QString, command);
    QFETCH(QString, window);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdministrator);
    // Looked up by object name, actions first and then buttons, so a row may name either.
    if (auto* action = mainWindow()->findChild<QAction*>(command))
        action->trigger();
    else
        mainWindow()->findChild<QAbstractButton*>(command)->click();
    // Exactly one modal, the expected one, per command.
    QCOMPARE(shop.seam.modalShown, QStringList{window});
}

void TestMainWindow::programStartsToMainWindowWithChineseTexts() {
    ShopFixture shop;
    QVERIFY(shop.start());
    TForm1* login = forms().Form1;
    login->show();  // as the program does once every window exists
    QVERIFY(login->isVisible());
    QVERIFY(!mainWindow()->isVisible());
    login->DBLookupComboBox1->setFocus();
    // Return is pressed on the operator list before the password is typed. Return in the password
    // field then logs in, hiding the login form and showing the main window maximized.
    QTest::keyClick(login->DBLookupComboBox1, Qt::Key_Return);
    QTest::keyClicks(login->Edit1, ShopFixture::kAdminPassword);
    QTest::keyClick(login->Edit1, Qt::Key_Return);
    QVERIFY(mainWindow()->isVisible());
    QVERIFY(mainWindow()->isMaximized());
    QVERIFY(!login->isVisible());
    // The timers are stopped so their start-up jobs cannot show messages during the font checks.
    mainWindow()->Timer1->stop();
    mainWindow()->Timer2->stop();

    QVERIFY(QFontDatabase::families().contains(QStringLiteral("WenQuanYi Micro Hei")));
    for (QLabel* label : {mainWindow()->Label13, login->Label3, mainWindow()->RzStatusPane1}) {
        // The font is resolved for simplified Chinese, and every non-space character of each label
        // must be in it. Otherwise the label would draw missing-glyph boxes.
        const QRawFont font = QRawFont::fromFont(label->font(), QFontDatabase::SimplifiedChinese);
        QVERIFY(font.isValid());
        for (QChar c : label->text())
            QVERIFY2(c.isSpace() || font.supportsCharacter(c), qPrintable(label->text()));
        const QImage image = label->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
        // More than two distinct colours means real glyphs with smoothed edges were drawn. A blank
        // label, or background plus one flat colour, fails.
        QVERIFY2(colours.size() > 2, qPrintable(label->text()));
    }
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because this
// file defines Q_OBJECT classes.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
