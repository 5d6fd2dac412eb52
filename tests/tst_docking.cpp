// The work windows docked in the main window's tabs: Escape leaves them and
// what was typed in them; a tab that comes to the front again reads anew the
// lists other windows change, keeping the slip; a sale slip left and shown
// again books the points of the total it saves; and a docked window with all
// its panels open leaves the main window maximised on the shop's screen and
// on the smallest screen the program is made for, every button and the lines
// entered in view without scrolling.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "common/settings.h"
#include "countersaleinput.h"
#include "goods_sim/haokaxiaoshoufrm.h"
#include "goods_sim/peijiankucunfrm.h"
#include "goods_sim/peijianxiaoshoufrm.h"
#include "listreading.h"
#include "phones/chubudafrm.h"
#include "phones/chukufrm.h"
#include "phones/kucunchaxunfrm.h"
#include "phones/rukudanfrm.h"
#include "phones/zhijiechukufrm.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"
#include "shopscreen.h"

namespace {

const QString kSaleSaved = "手机出库(销售)保存成功！打印销售单吗？点“确定”打印，点“取消”不打印。";

Tmain* mainWindow() { return forms().main; }

QTabWidget* tabs() { return mainWindow()->RzPageControl1; }

// Another tab to the front, then the window's own tab again (tabs count from 1).
void leaveAndComeBack(int tab) {
    tabs()->setCurrentIndex(tab == 1 ? 1 : 0);
    tabs()->setCurrentIndex(tab - 1);
}

void enterSerial(Tchuku* slip, const QString& serial) {
    slip->Edit6->setFocus();
    slip->Edit6->setText(serial);
    QTest::keyClick(slip->Edit6, Qt::Key_Return);
}

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Offscreen, a frame is 2 px wide; a window manager's title bar takes up to
// 30 px of the screen's height from a maximised window.
constexpr int kTitleBar = 30;

// Lets the posted layout requests and resizes run.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The main window maximised on `desk`, as the login leaves it on the screen
// it starts on.
bool maximiseMainWindowOn(QScreen* desk) {
    Tmain* main = mainWindow();
    if (main->screen() != desk) {
        main->showNormal();
        main->setScreen(desk);
        main->move(desk->availableGeometry().topLeft());
        main->showMaximized();
    }
    return QTest::qWaitFor([main, desk] {
        return main->isMaximized() && main->frameGeometry() == desk->availableGeometry();
    });
}

// The main window stays maximised on `desk`, its frame on the free area of
// the screen, and asks for no more room than a maximised window has under a
// window manager's title bar; what is wrong when it does not.
QStringList mainWindowFaults(const QString& state, const QScreen* desk) {
    const QRect free = desk->availableGeometry();
    const QRect frame = mainWindow()->frameGeometry();
    const QSize wanted = mainWindow()->minimumSizeHint();
    QStringList faults;
    if (!mainWindow()->isMaximized()) faults << state + ": the main window is not maximised";
    if (!free.contains(frame))
        faults << QStringLiteral("%1: main window at %2 on a screen of %3")
                      .arg(state, describe(frame), describe(free));
    if (wanted.width() > free.width() || wanted.height() > free.height() - kTitleBar)
        faults << QStringLiteral("%1: the main window asks for %2×%3 on a screen of %4")
                      .arg(state)
                      .arg(wanted.width())
                      .arg(wanted.height())
                      .arg(describe(free));
    return faults;
}

// Whether `rect` of `widget` is seen whole on `desk` as the window stands,
// nothing scrolled for it: no part of it covered or cut off by a parent,
// inside the viewport of every scroll area around it, and all of it on the
// free area of the screen.
bool shownWhole(QWidget* widget, const QRect& rect, const QScreen* desk) {
    const QRect global(widget->mapToGlobal(rect.topLeft()), rect.size());
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        const auto* area = qobject_cast<QScrollArea*>(w);
        if (!area) continue;
        const QWidget* port = area->viewport();
        if (!QRect(port->mapToGlobal(QPoint(0, 0)), port->size()).contains(global)) return false;
    }
    return widget->visibleRegion().intersected(rect) == QRegion(rect) &&
           desk->availableGeometry().contains(global);
}

// What is wrong when the docked `window` needs more height than its tab
// has under a window manager's title bar: there, it would scroll.
QStringList tabFaults(const QString& state, QWidget* window) {
    QWidget* w = window->parentWidget();
    while (w && !qobject_cast<QScrollArea*>(w)) w = w->parentWidget();
    if (!w) return {QStringLiteral("%1: %2 is not docked").arg(state, window->objectName())};
    const QSize tab = static_cast<QScrollArea*>(w)->viewport()->size();
    const int room = tab.height() - kTitleBar;
    const QSize wanted = window->minimumSizeHint();
    QStringList faults;
    if (wanted.height() > room)
        faults << QStringLiteral("%1: %2 needs %3 px of a tab of %4 px under a title bar")
                      .arg(state, window->objectName())
                      .arg(wanted.height())
                      .arg(room);
    if (window->width() > tab.width())
        faults << QStringLiteral("%1: %2 is %3 px wide in a tab of %4 px")
                      .arg(state, window->objectName())
                      .arg(window->width())
                      .arg(tab.width());
    return faults;
}

// What is wrong when `button` is not seen whole as the window stands.
QStringList buttonFaults(const QString& state, QAbstractButton* button, const QScreen* desk) {
    if (shownWhole(button, button->rect(), desk)) return {};
    const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
    return {QStringLiteral("%1: %2 \"%3\" at %4, %5 of it shown, on a screen of %6")
                .arg(state, button->objectName(), button->text(), describe(global),
                     describe(button->visibleRegion().boundingRect()),
                     describe(desk->availableGeometry()))};
}

// What is wrong when the first `rows` entry rows of `grid` are not in view
// as the grid stands: each row's first entry cell whole in the part of the
// grid that its titles and row numbers leave free, and shown on the screen.
QStringList rowFaults(const QString& state, ui::EntryGrid* grid, int rows, const QScreen* desk) {
    int titles = 0;
    for (int row = 0; row < grid->firstEntryRow(); ++row) titles += grid->rowHeight(row);
    const QRect free = grid->viewport()->rect().adjusted(grid->columnWidth(0), titles, 0, 0);
    QStringList faults;
    for (int line = 1; line <= rows; ++line) {
        const int row = grid->firstEntryRow() + line - 1;
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        if (!free.contains(cell) || !shownWhole(grid->viewport(), cell, desk))
            faults << QStringLiteral("%1: line %2 of %3 at %4, outside %5 of a grid of %6")
                          .arg(state)
                          .arg(line)
                          .arg(grid->objectName(), describe(cell), describe(free),
                               describe(grid->geometry()));
    }
    return faults;
}

// Each of `keys` entered into `column` of a line of its own.
std::pair<ui::EntryGrid*, int> enterCounterLines(CounterSale* counter, int column,
                                                 const QStringList& keys) {
    const int first = counter->AdvStringGrid1->firstEntryRow();
    for (int line = 0; line < keys.size(); ++line)
        EnterInCell(counter, first + line, column, keys[line]);
    return {counter->AdvStringGrid1, int(keys.size())};
}

// The lines a clerk has entered before he opens the panels: two phones on
// the sale slip, four lines at each counter; the grid that shows them and
// how many.
std::pair<ui::EntryGrid*, int> enterLines(ShopFixture& shop, int tab) {
    switch (tab) {
        case 2: {
            shop.exec(
                "insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 当前库, "
                "提成标准, 入库日期) values ('BBB222', '华为P70', '全套', '白', '供应商', 4800, "
                "5000, 5499, '门店', 40, '2024-03-01')");
            Tchuku* slip = forms().chuku;
            enterSerial(slip, "AAA111");
            enterSerial(slip, "BBB222");
            return {slip->AdvStringGrid1, 2};
        }
        case 5: {
            shop.exec(
                "insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, 数量) values "
                "('G003', '门店', '耳机', '副', 30, 60, 5), ('G004', '门店', '充电器', '个', 25, "
                "50, 5)");
            return enterCounterLines(forms().peijianxiaoshou, Tpeijianxiaoshou::kCode,
                                     {"G001", "G002", "G003", "G004"});
        }
        case 6: {
            shop.exec(
                "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 当前库) values "
                "('13800000003', 'C003', '电信', 20, 50, '门店'), "
                "('13800000004', 'C004', '移动', 20, 50, '门店')");
            return enterCounterLines(forms().haokaxiaoshou, Thaokaxiaoshou::kNumber,
                                     {"13800000001", "13800000002", "13800000003", "13800000004"});
        }
        default:
            return {nullptr, 0};
    }
}

// The steps that open a docked window's panels and pickers one after the
// other, each adding to what the step before opened; or, for a window of
// several pages, that bring each page to the front.
QList<std::pair<QString, std::function<void()>>> panelSteps(int tab) {
    switch (tab) {
        case 2: {
            Tchuku* slip = forms().chuku;
            return {{"gift panel", [slip] { slip->BitBtn11->click(); }},
                    {"gift panel and member search", [slip] { slip->BitBtn7->click(); }},
                    {"and the gift picker",
                     [slip] {
                         emit slip->AdvStringGrid2->cellClicked(
                             slip->AdvStringGrid2->firstEntryRow(), Tchuku::kGiftName);
                     }},
                    {"and the serial choice", [slip] {
                         slip->ComboBox3->setEditText("零售");
                         slip->Edit8->setText("华为");
                         slip->BitBtn6->click();
                     }}};
        }
        case 3: {
            QTabWidget* pages = forms().kucunchaxun->RzPageControl1;
            QList<std::pair<QString, std::function<void()>>> steps;
            for (int page = 0; page < pages->count(); ++page)
                steps.append(
                    {pages->tabText(page), [pages, page] { pages->setCurrentIndex(page); }});
            return steps;
        }
        case 5: {
            Tpeijianxiaoshou* counter = forms().peijianxiaoshou;
            return {{"member search", [counter] { counter->BitBtn3->click(); }},
                    {"member search and goods picker", [counter] {
                         emit counter->AdvStringGrid1->cellClicked(
                             counter->AdvStringGrid1->firstEntryRow(), Tpeijianxiaoshou::kName);
                     }}};
        }
        case 6: {
            Thaokaxiaoshou* counter = forms().haokaxiaoshou;
            return {{"member search", [counter] { counter->BitBtn7->click(); }},
                    {"member search and card picker", [counter] {
                         emit counter->AdvStringGrid1->cellClicked(
                             counter->AdvStringGrid1->firstEntryRow(), Thaokaxiaoshou::kCardSerial);
                     }}};
        }
        default:
            return {};
    }
}

// The panels a step of panelSteps opens, to be seen open.
QList<QWidget*> panelsOf(int tab) {
    switch (tab) {
        case 2:
            return {forms().chuku->GroupBox9, forms().chuku->GroupBox7, forms().chuku->GroupBox14,
                    forms().chuku->GroupBox3};
        case 5:
            return {forms().peijianxiaoshou->GroupBox7, forms().peijianxiaoshou->GroupBox1};
        case 6:
            return {forms().haokaxiaoshou->GroupBox7, forms().haokaxiaoshou->GroupBox1};
        default:
            return {};
    }
}

}  // namespace

class TestDocking : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void escapeLeavesDockedWindows_data();
    void escapeLeavesDockedWindows();
    void escapeStillCancelsDialogs();
    void reopenedSaleSlipBooksPointsOfItsTotal();
    void directStockOutBooksPointsOfItsPrice();
    void stockInSlipReadsItsListsAgain();
    void saleSlipReadsGiftRoomsAgain();
    void goodsCounterReadsStoreRoomsAgain();
    void stockQueryShowsSalesMadeMeanwhile();
    void dockedWindowKeepsMainWindowOnScreen_data();
    void dockedWindowKeepsMainWindowOnScreen();

  private:
    ShopFixture* m_shop = nullptr;
};

void TestDocking::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    m_shop->exec("update 积分比例 set 积分比例 = 10");
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分) values ('VIP001', '王五', "
        "'13900000009', 100)");
    m_shop->exec(
        "insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 当前库, 提成标准, "
        "入库日期) values ('AAA111', '华为Mate60', '全套', '黑', '供应商', 5800, 6000, 6499, "
        "'门店', 50, '2024-03-01')");
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 数量) "
        "values ('G001', '门店', '手机壳', '配件', '个', 5, 20, 20), "
        "('G002', '门店', '数据线', '配件', '条', 8, 30, 50)");
    m_shop->exec(
        "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 当前库) values "
        "('13800000001', 'C001', '移动', 20, 50, '门店'), "
        "('13800000002', 'C002', '联通', 15, 40, '门店')");
    m_shop->loginAs(kAdministrator);
}

void TestDocking::cleanup() {
    if (mainWindow())
        for (int tab = 1; tab <= 6; ++tab) mainWindow()->Undock(tab);
    delete m_shop;
    m_shop = nullptr;
}

void TestDocking::escapeLeavesDockedWindows_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("sale slip") << 2;
    QTest::newRow("goods counter") << 5;
}

// Escape in a field of a docked window: the window, its tab and everything
// typed stay.
void TestDocking::escapeLeavesDockedWindows() {
    QFETCH(int, tab);
    ui::Form* window = nullptr;
    QWidget* field = nullptr;
    std::function<QStringList()> typed;
    if (tab == 2) {
        Tchuku* slip = forms().chuku;
        QVERIFY(m_shop->openDocked(mainWindow()->N15, slip));
        enterSerial(slip, "AAA111");
        slip->ComboBox1->setEditText("路人");
        slip->ComboBox5->setEditText("小李");
        window = slip;
        field = slip->ComboBox1;
        typed = [slip] {
            return QStringList{
                slip->AdvStringGrid1->cell(slip->AdvStringGrid1->firstEntryRow(), Tchuku::kSerial),
                slip->ComboBox1->currentText(), slip->ComboBox5->currentText()};
        };
    } else {
        Tpeijianxiaoshou* counter = forms().peijianxiaoshou;
        QVERIFY(m_shop->openDocked(mainWindow()->N34, counter));
        const int row = counter->AdvStringGrid1->firstEntryRow();
        EnterInCell(counter, row, Tpeijianxiaoshou::kCode, "G001");
        counter->ComboBox1->setEditText("路人");
        window = counter;
        field = counter->Edit4;
        typed = [counter, row] {
            return QStringList{counter->AdvStringGrid1->cell(row, Tpeijianxiaoshou::kName),
                               counter->ComboBox1->currentText(), counter->Edit1->text()};
        };
    }
    const QStringList before = typed();
    QVERIFY(!before.contains(QString()));

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_Escape);

    QVERIFY(mainWindow()->TabDocked(tab));
    QVERIFY(window->isVisible());
    QVERIFY(!tabs()->tabText(tab - 1).isEmpty());
    QCOMPARE(typed(), before);
}

// A modal window keeps Escape as its cancel.
void TestDocking::escapeStillCancelsDialogs() {
    Tchuku* slip = forms().chuku;
    QVERIFY(m_shop->openDocked(mainWindow()->N15, slip));
    bool hidden = false;
    int result = -1;
    m_shop->seam.modalScripts << [&](QDialog* dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        hidden = !dialog->isVisible();
        result = dialog->result();
        return dialog->result();
    };
    slip->SpeedButton6->click();
    QCOMPARE(m_shop->seam.modalShown, QStringList{forms().chubuda->objectName()});
    QVERIFY(hidden);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(slip->isVisible());
}

// The slip closed with the phone on it and shown again keeps its points
// with its total. The save books the points of the total.
void TestDocking::reopenedSaleSlipBooksPointsOfItsTotal() {
    Tchuku* slip = forms().chuku;
    QVERIFY(m_shop->openDocked(mainWindow()->N15, slip));
    enterSerial(slip, "AAA111");
    QCOMPARE(slip->Edit13->text(), QString("649.9"));
    slip->SpeedButton3->click();
    QVERIFY(!mainWindow()->TabDocked(2));
    QVERIFY(m_shop->openDocked(mainWindow()->N15, slip));
    QCOMPARE(slip->Edit4->text(), QString("6499"));
    QCOMPARE(slip->Edit13->text(), QString("649.9"));
    TypeAndEnter(slip->Edit11, "VIP001");
    QCOMPARE(slip->ComboBox1->currentText(), QString("王五"));
    m_shop->seam.answers = {false};

    slip->SpeedButton4->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{kSaleSaved});
    QCOMPARE(m_shop->rows("select 合计售价 from 出库单"), (QList<QStringList>{{"6499"}}));
    QCOMPARE(m_shop->rows("select 会员卡号, 增减积分, 增减原因 from 流水记录"),
             (QList<QStringList>{{"VIP001", "649.9", "购物消费"}}));
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息"), (QList<QStringList>{{"749.9"}}));
}

// An emptied points box of the direct stock-out books the points of the
// price, not 0; points typed by hand stay as typed.
void TestDocking::directStockOutBooksPointsOfItsPrice() {
    Tkucunchaxun* query = forms().kucunchaxun;
    QVERIFY(m_shop->openDocked(mainWindow()->N17, query));
    SelectListedRow(DM1()->ADOQuery26, "串码", "AAA111");
    bool closed = false;
    m_shop->seam.modalScripts << [&](QDialog* dialog) {
        auto* w = static_cast<Tzhijiechuku*>(dialog);
        TypeAndEnter(w->Edit11, "VIP001");
        w->Edit10->clear();
        w->BitBtn1->click();
        closed = !w->isVisible();
        return w->result();
    };
    m_shop->seam.answers = {false};

    query->N1->trigger();

    QVERIFY(closed);
    QCOMPARE(m_shop->rows("select 会员卡号, 增减积分 from 流水记录"),
             (QList<QStringList>{{"VIP001", "649.9"}}));
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息"), (QList<QStringList>{{"749.9"}}));
}

// A supplier, brand, model, colour and store room added while the stock-in
// slip stays docked: offered when its tab comes back, with the batch typed
// and the slip's rows kept.
void TestDocking::stockInSlipReadsItsListsAgain() {
    Trukudan* slip = forms().rukudan;
    QVERIFY(m_shop->openDocked(mainWindow()->N14, slip));
    Choose(slip->ComboBox1, slip->ComboBox1->findText("仓库"));
    slip->ComboBox2->setEditText("华为");
    slip->ComboBox3->setEditText("Mate60");
    Choose(slip->ComboBox4, slip->ComboBox4->findText("红"));
    slip->Edit4->setText("5800");
    const int row = slip->AdvStringGrid1->firstEntryRow();
    slip->AdvStringGrid1->setCell(row, Trukudan::kSerial, "S0001");

    tabs()->setCurrentIndex(1);
    m_shop->exec("insert into 商家 (供应商家) values ('天音')");
    m_shop->exec("insert into 机型 (机型, 型号) values ('华为', 'Mate60'), ('华为', 'P70')");
    m_shop->exec("insert into 颜色 (颜色) values ('金')");
    m_shop->exec("insert into 库房名称 (库房名称) values ('分店')");
    tabs()->setCurrentIndex(0);

    QVERIFY(ItemTexts(slip->ComboBox6).contains("天音"));
    QVERIFY(ItemTexts(slip->ComboBox2).contains("华为"));
    QCOMPARE(ItemTexts(slip->ComboBox3), (QStringList{"Mate60", "P70"}));
    QVERIFY(ItemTexts(slip->ComboBox4).contains("金"));
    QVERIFY(ItemTexts(slip->ComboBox1).contains("分店"));
    QCOMPARE(slip->ComboBox1->currentText(), QString("仓库"));
    QCOMPARE(slip->ComboBox2->currentText(), QString("华为"));
    QCOMPARE(slip->ComboBox3->currentText(), QString("Mate60"));
    QCOMPARE(slip->ComboBox4->currentText(), QString("红"));
    QCOMPARE(slip->Edit4->text(), QString("5800"));
    QCOMPARE(slip->AdvStringGrid1->cell(row, Trukudan::kSerial), QString("S0001"));
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// Goods taken into a new store room while the sale slip is docked: its gift
// store rooms offer it when the tab comes back; the phone rows stay.
void TestDocking::saleSlipReadsGiftRoomsAgain() {
    m_shop->exec("delete from 商品管理");
    Tchuku* slip = forms().chuku;
    QVERIFY(m_shop->openDocked(mainWindow()->N15, slip));
    QCOMPARE(slip->ComboBox4->count(), 0);
    enterSerial(slip, "AAA111");

    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, 数量) values "
        "('G009', '仓库', '耳机', '副', 30, 60, 5)");
    leaveAndComeBack(2);

    QCOMPARE(ItemTexts(slip->ComboBox4), QStringList{"仓库"});
    QCOMPARE(slip->ComboBox4->currentText(), QString("仓库"));
    QCOMPARE(slip->AdvStringGrid1->cell(slip->AdvStringGrid1->firstEntryRow(), Tchuku::kSerial),
             QString("AAA111"));
    QCOMPARE(slip->Edit4->text(), QString("6499"));
}

void TestDocking::goodsCounterReadsStoreRoomsAgain() {
    Tpeijianxiaoshou* counter = forms().peijianxiaoshou;
    QVERIFY(m_shop->openDocked(mainWindow()->N34, counter));
    QCOMPARE(ItemTexts(counter->ComboBox3), QStringList{"门店"});
    const int row = counter->AdvStringGrid1->firstEntryRow();
    EnterInCell(counter, row, Tpeijianxiaoshou::kCode, "G001");

    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, 数量) values "
        "('G009', '仓库', '耳机', '副', 30, 60, 5)");
    leaveAndComeBack(5);

    QCOMPARE(ItemTexts(counter->ComboBox3).size(), 2);
    QVERIFY(ItemTexts(counter->ComboBox3).contains("仓库"));
    QCOMPARE(counter->ComboBox3->currentText(), QString("门店"));
    QCOMPARE(counter->AdvStringGrid1->cell(row, Tpeijianxiaoshou::kName), QString("手机壳"));
    Choose(counter->ComboBox3, counter->ComboBox3->findText("仓库"));
    EnterInCell(counter, row + 1, Tpeijianxiaoshou::kCode, "G009");
    QCOMPARE(counter->AdvStringGrid1->cell(row + 1, Tpeijianxiaoshou::kName), QString("耳机"));
}

// Goods and a SIM card sold at the counters while the stock query stays
// docked: its goods and SIM tabs show the stock as it is when its tab comes
// back, each with its search.
void TestDocking::stockQueryShowsSalesMadeMeanwhile() {
    Tkucunchaxun* query = forms().kucunchaxun;
    QVERIFY(m_shop->openDocked(mainWindow()->N17, query));
    query->Edit2->setText("门店");
    QCOMPARE(Listed(DM1()->ADOQuery2, "数量"), (QStringList{"20", "50"}));

    Tpeijianxiaoshou* goods = forms().peijianxiaoshou;
    QVERIFY(m_shop->openDocked(mainWindow()->N34, goods));
    const int row = goods->AdvStringGrid1->firstEntryRow();
    EnterInCell(goods, row, Tpeijianxiaoshou::kCode, "G001");
    goods->AdvStringGrid1->setCell(row, Tpeijianxiaoshou::kQuantity, "2");
    EnterInCell(goods, row + 1, Tpeijianxiaoshou::kCode, "G002");
    goods->AdvStringGrid1->setCell(row + 1, Tpeijianxiaoshou::kQuantity, "2");
    m_shop->seam.answers = {false};
    goods->BitBtn1->click();
    QCOMPARE(m_shop->rows("select 数量 from 商品管理 order by 商品编号"),
             (QList<QStringList>{{"18"}, {"48"}}));

    Thaokaxiaoshou* cards = forms().haokaxiaoshou;
    QVERIFY(m_shop->openDocked(mainWindow()->N40, cards));
    EnterInCell(cards, cards->AdvStringGrid1->firstEntryRow(), Thaokaxiaoshou::kNumber,
                "13800000001");
    m_shop->seam.answers = {false};
    cards->BitBtn1->click();
    QCOMPARE(m_shop->count("号卡管理"), 1);

    mainWindow()->N17->trigger();

    QCOMPARE(query->Edit2->text(), QString("门店"));
    QCOMPARE(Listed(DM1()->ADOQuery2, "数量"), (QStringList{"18", "48"}));
    QCOMPARE(query->Edit3->text(), QString("474"));
    QCOMPARE(query->Edit4->text(), QString("1800"));
    QCOMPARE(Listed(DM1()->ADOQuery6, "号码"), QStringList{"13800000002"});
    QCOMPARE(query->DBGridEh3->footerText("当前库"), QString("1"));
    QCOMPARE(Listed(DM1()->ADOQuery26, "串码"), QStringList{"AAA111"});
}

// ---- The main window on the screen -----------------------------------------

void TestDocking::dockedWindowKeepsMainWindowOnScreen_data() {
    QTest::addColumn<int>("screen");  // of QGuiApplication::screens()
    QTest::addColumn<int>("tab");
    // The settings take a shop name of any length, which titles the tabs
    // that no window has docked into.
    QTest::addColumn<QString>("shop");
    const QStringList windows = {"phone stock-in slip", "phone sale slip", "stock query",
                                 "goods stock list",    "goods sale",      "SIM sale"};
    const QList<std::pair<QString, QString>> shops = {
        {"", ""}, {" under a chain's full name", "深圳市福田区华强北老王手机数码通讯连锁旗舰总店"}};
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const auto& [named, shop] : shops)
        for (int screen = 0; screen < screens.size(); ++screen) {
            const QSize size = screens[screen]->size();
            for (int tab = 1; tab <= 6; ++tab)
                QTest::addRow("%s at %d×%d%s", qPrintable(windows[tab - 1]), size.width(),
                              size.height(), qPrintable(named))
                    << screen << tab << shop;
        }
}

void TestDocking::dockedWindowKeepsMainWindowOnScreen() {
    QFETCH(int, screen);
    QFETCH(int, tab);
    QFETCH(QString, shop);
    QScreen* desk = QGuiApplication::screens().value(screen);
    QVERIFY(desk);
    if (!shop.isEmpty()) {
        WriteSetting("店铺名称", shop);
        mainWindow()->ApplyTitles();
    }
    QVERIFY(maximiseMainWindowOn(desk));
    const std::pair<QAction*, ui::Form*> docked[] = {
        {mainWindow()->N14, forms().rukudan},         {mainWindow()->N15, forms().chuku},
        {mainWindow()->N17, forms().kucunchaxun},     {mainWindow()->N35, forms().peijiankucun},
        {mainWindow()->N34, forms().peijianxiaoshou}, {mainWindow()->N40, forms().haokaxiaoshou}};
    const auto [command, window] = docked[tab - 1];
    QVERIFY(m_shop->openDocked(command, window));
    const auto [grid, lines] = enterLines(*m_shop, tab);
    if (grid)
        for (int line = 1; line <= lines; ++line)
            QVERIFY(!grid->cell(grid->firstEntryRow() + line - 1, 1).isEmpty());
    QList<std::pair<QString, std::function<void()>>> steps = {{"as opened", [] {}}};
    steps << panelSteps(tab);

    // Every button and the lines entered are in view as the window stands:
    // a clerk who has to scroll to reach them does not see them.
    QStringList faults;
    for (const auto& [state, step] : steps) {
        step();
        settle();
        faults << mainWindowFaults(state, desk) << tabFaults(state, window);
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
            if (button->isVisible()) faults << buttonFaults(state, button, desk);
        if (grid) faults << rowFaults(state, grid, lines, desk);
        // A panel that gives up room gives up list rows, never a field's height.
        for (QWidget* field : window->findChildren<QWidget*>()) {
            if (!field->isVisible() ||
                !(qobject_cast<QComboBox*>(field) || qobject_cast<QLineEdit*>(field)) ||
                qobject_cast<QComboBox*>(field->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
                continue;
            if (field->height() < field->minimumSizeHint().height())
                faults << QStringLiteral("%1: %2 squeezed to %3 of %4 px")
                              .arg(state, field->objectName())
                              .arg(field->height())
                              .arg(field->minimumSizeHint().height());
        }
    }
    for (QWidget* panel : panelsOf(tab))
        QVERIFY2(panel->isVisible(), qPrintable(panel->objectName()));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

SHOP_SCREENS_TEST_MAIN(TestDocking)
#include "tst_docking.moc"
