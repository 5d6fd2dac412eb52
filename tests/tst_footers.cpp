// Every list with a footer row shows that row whole as its window opens on
// the shop's screen of 1366×768, also with enough rows for a scroll bar: the
// counts and sums the owner opens the window for are in view, under the rows.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>

#include "app/mainfrm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "listreading.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/form.h"
#include "shopfixture.h"
#include "shopscreen.h"

namespace {

// More rows than any list of these windows shows without scrolling, all on
// the fixture's day, with a salesperson, a cashier and a member each of
// their own so that the sums by them are as long.
constexpr int kRows = 40;

void fillEveryList(ShopFixture& shop) {
    const QString rows =
        QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ")
            .arg(kRows);
    const QStringList inserts = {
        "insert into 库存资料 (串码, 机型, 颜色, 供应商, 进价, 底价, 售价, 当前库, 入库日期, "
        "入库原因) select 'P' || (1000 + i), '华为P' || i, '黑', '天音', 1000, 1100, 1200, "
        "'门店', '2023-01-05', '采购' from n",
        "insert into 入库明细 (串码, 机型, 进价, 底价, 售价, 当前库, 入库日期, 入库单号, 经手人) "
        "select 'P' || (1000 + i), '华为P' || i, 1000, 1100, 1200, '门店', '2024-03-07', "
        "'0000000001', '店长' from n",
        "insert into 出库明细 (串码, 机型, 进价, 底价, 售价, 当前库, 出库日期, 出库单号, "
        "业务员, 提成, 收款账户, 经手人, 会员卡号, 顾客名称) select 'S' || (1000 + i), "
        "'小米' || i, 1000, 1100, 1200, '门店', '2024-03-07', '0000000001', '业务员' || i, 10, "
        "'现金', '店长', 'VIP' || i, '顾客' || i from n",
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, 数量) select "
        "'G' || (1000 + i), '门店', '充电器' || i, '个', 5, 30, 1 from n",
        "insert into 商品入库记录 (商品编号, 当前库, 商品名称, 数量, 进价, 总进价, 日期) select "
        "'G' || (1000 + i), '门店', '充电器' || i, 1, 5, 5, '2024-03-07' from n",
        "insert into 商品销售记录 (编号, 类别, 商品编号, 商品名称, 进价, 售价, 数量, 总进价, "
        "总售价, 当前库, 日期, 业务员, 提成, 收款账户) select substr('000000000' || i, -10), "
        "'正常销售', 'G' || (1000 + i), '充电器' || i, 5, 30, 1, 5, 30, '门店', '2024-03-07', "
        "'业务员' || i, 1, '现金' from n",
        "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库) select "
        "'1380000' || (1000 + i), 'K' || i, '移动', 10, 50, 5, '门店' from n",
        "insert into 号卡入库记录 (号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 日期) select "
        "'1380000' || (1000 + i), 'K' || i, '移动', 10, 50, 5, '门店', '2024-03-07' from n",
        "insert into 号卡销售记录 (编号, 号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 日期, "
        "业务员, 提成, 收款账户) select substr('000000000' || i, -10), '1390000' || (1000 + i), "
        "'K' || i, '移动', 10, 50, 5, '门店', '2024-03-07', '业务员' || i, 2, '现金' from n",
        "insert into 退换记录 (类别, 日期, 时间, 经手人, 串码, 机型, 进价, 底价, 售价) select "
        "k.类别, '2024-03-07', '10:00:00', '店长', 'T' || (1000 + i), '华为P' || i, 1000, 1100, "
        "1200 from n, (select '采购退货' as 类别 union all select '采购换货' union all select "
        "'销售退货' union all select '销售换货') as k",
        "insert into 返修记录 (编号, 标志, 串码, 机型, 故障现象, 顾客姓名, 送修日期, 维修费, "
        "取机日期) select substr('000000000' || i, -10), case when i % 2 = 0 then 'Y' else "
        "'N' end, 'W' || (1000 + i), '华为P' || i, '屏幕不亮', '顾客' || i, '2024-03-07', 50, "
        "case when i % 2 = 0 then '2024-03-07' end from (select i from n union all select "
        "i + 100 from n) as n",
        "insert into 会员卡信息 (会员卡号, 会员姓名, 生日类型, 生日, 会员生日, 积分, 起用日期) "
        "select 'VIP' || i, '会员' || i, '公历', '1990-03-07', '3-7', 100, '2024-03-07' from n",
        "insert into 流水记录 (会员卡号, 会员姓名, 增减积分, 增减原因, 日期, 时间, 经手人) select "
        "'VIP' || i, '会员' || i, 10, '购物消费', '2024-03-07', '10:00:00', '店长' from n",
        "insert into 收支记录 (日期, 时间, 类别, 金额, 收款账户, 经手人) select '2024-03-07', "
        "'10:00:00', '手机销售', 100, '现金', '收款员' || i from n",
        "insert into 日常支出记录 (支出金额, 提款人, 支出说明, 日期, 时间, 经手人) select -20, "
        "'提款人' || i, '房租', '2024-03-07', '10:00:00', '店长' from n",
    };
    for (const QString& insert : inserts) shop.exec(rows + insert);
}

// The lists with a footer that `window` shows on its current pages.
QList<ui::DataGrid*> footedGridsShown(QWidget* window) {
    QList<ui::DataGrid*> grids;
    for (ui::DataGrid* grid : window->findChildren<ui::DataGrid*>())
        if (grid->hasFooter() && grid->isVisible()) grids << grid;
    return grids;
}

// Every page of every page control of `window` in turn (the window as it is
// when it has none), each with its lists checked.
QStringList faultsOnEveryPage(QWidget* window, QStringList* checked) {
    QStringList faults;
    const auto checkShown = [&] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        for (ui::DataGrid* grid : footedGridsShown(window)) {
            const QString name = window->objectName() + "." + grid->objectName();
            if (checked->contains(name)) continue;
            *checked << name;
            if (!grid->verticalScrollBar()->isVisible())
                faults << name + ": too few rows for a scroll bar";
            const QString fault = FooterRowFault(grid);
            if (!fault.isEmpty()) faults << name + ": " + fault;
        }
    };
    checkShown();
    for (QTabWidget* pages : window->findChildren<QTabWidget*>()) {
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            checkShown();
        }
    }
    return faults;
}

// Each window with footers, and how the shop opens it: a command of the main
// window, then buttons of the window it shows, each showing the next; a
// docking command is written "command:window".
struct WindowPath {
    QString window;
    QStringList path;
};

const QList<WindowPath> kWindowPaths = {
    {"baobiao", {"N46"}},
    {"xiangxijilu", {"N58"}},
    {"kucunchaxun", {"N17:kucunchaxun"}},
    {"huizong", {"N17:kucunchaxun", "BitBtn18"}},
    {"peijiankucun", {"N35:peijiankucun"}},
    {"haokakucun", {"N41"}},
    {"peijianxiaoshouchaxun", {"N36"}},
    {"peijianrukuchaxun", {"N47"}},
    {"haokaxiaoshouchaxun", {"N42"}},
    {"haokarukuchaxun", {"N48"}},
    {"rukumingxi", {"N20"}},
    {"chukulinghuochaxun", {"N22"}},
    {"xinhuiyuan", {"N56"}},
    {"zhichubaobiao", {"N45"}},
    {"caituihuan", {"N60"}},
    {"xiaoshoutuihuan", {"N62"}},
    {"tuihuanjilu", {"N64"}},
    {"quji", {"N53"}},
    {"weixiulishi", {"N54"}},
    {"shengri", {"N7"}},
    {"tichengbaobiao", {"N6"}},
    {"tichengmingxi", {"N6", "BitBtn1"}},
};

ui::Form* formNamed(const QString& name) {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* form = qobject_cast<ui::Form*>(widget); form && form->objectName() == name)
            return form;
    return nullptr;
}

// The windows of the program whose lists have a footer row.
QStringList windowsWithFooters() {
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!qobject_cast<ui::Form*>(window)) continue;
        for (ui::DataGrid* grid : window->findChildren<ui::DataGrid*>())
            if (grid->hasFooter() && !names.contains(window->objectName()))
                names << window->objectName();
    }
    return names;
}

}  // namespace

class TestFooters : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyWindowWithFootersIsOpened();
    void footerRowsAreWholeAsTheWindowOpens_data();
    void footerRowsAreWholeAsTheWindowOpens();

  private:
    // Runs `path` from `current` (none: the main window) and `inside` with
    // the last window while it is shown.
    void whileOpen(QWidget* current, QStringList path, const std::function<void(QWidget*)>& inside);

    ShopFixture* m_shop = nullptr;
};

void TestFooters::initTestCase() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillEveryList(*m_shop);
    m_shop->loginAs(kAdministrator);
    forms().main->resize(1366, 768);
    forms().main->show();
    QVERIFY(QTest::qWaitForWindowExposed(forms().main));
}

void TestFooters::cleanupTestCase() {
    for (int tab = 1; tab <= 6; ++tab) forms().main->Undock(tab);
    delete m_shop;
    m_shop = nullptr;
}

void TestFooters::whileOpen(QWidget* current, QStringList path,
                            const std::function<void(QWidget*)>& inside) {
    if (path.isEmpty()) return inside(current);
    const QStringList step = path.takeFirst().split(':');
    if (!current) {
        auto* command = forms().main->findChild<QAction*>(step[0]);
        QVERIFY2(command, qPrintable(step[0]));
        if (step.size() > 1) {
            forms().main->activateWindow();  // a window shown before took the activation
            ui::Form* docked = formNamed(step[1]);
            QVERIFY2(docked && m_shop->openDocked(command, docked), qPrintable(step[1]));
            return whileOpen(docked, path, inside);
        }
    }
    bool shown = false;
    m_shop->seam.modalScripts << [&](QDialog* window) {
        shown = true;
        if (QTest::qWaitForWindowExposed(window)) whileOpen(window, path, inside);
        return 0;
    };
    if (current)
        current->findChild<QPushButton*>(step[0])->click();
    else
        forms().main->findChild<QAction*>(step[0])->trigger();
    QVERIFY2(shown, qPrintable(step[0]));
}

void TestFooters::footerRowsAreWholeAsTheWindowOpens_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("path");
    for (const WindowPath& window : kWindowPaths)
        QTest::newRow(qPrintable(window.window)) << window.window << window.path;
}

void TestFooters::footerRowsAreWholeAsTheWindowOpens() {
    QFETCH(QString, window);
    QFETCH(QStringList, path);
    QStringList checked;
    QStringList faults;
    whileOpen(nullptr, path, [&](QWidget* shown) {
        QCOMPARE(shown->objectName(), window);
        faults = faultsOnEveryPage(shown, &checked);
    });
    m_shop->seam.modalScripts.clear();
    QVERIFY2(!checked.isEmpty(), "no list with a footer was shown");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

// The windows opened below are every window whose lists have a footer row
// from the start (the history of returns and exchanges sets its footer up
// for the kind it shows).
void TestFooters::everyWindowWithFootersIsOpened() {
    QStringList opened;
    for (const WindowPath& window : kWindowPaths) opened << window.window;
    QStringList missing;
    for (const QString& window : windowsWithFooters())
        if (!opened.contains(window)) missing << window;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

SHOP_SCREEN_TEST_MAIN(TestFooters)
#include "tst_footers.moc"
