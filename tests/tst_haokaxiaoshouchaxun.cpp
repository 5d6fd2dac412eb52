// The SIM sales query: every sale on showing, the query by a field and a
// date range with its profit, "显示全部", the return of one sale and the
// export.
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "goods_sim/haokaxiaoshouchaxunfrm.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

// The login used as a plain operator. The first test expects this name in Edit11, and in the
// return test the window refuses a return under this login.
const QString kOperator = "张三";

// Four SIM sales over a week; the commission (佣金) never enters the profit.
void fillSales(ShopFixture& shop) {
    // The profit the tests expect is 售价 minus 进价, summed over the listed rows. By sale that is H1
    // 20, H2 15, H3 20 and H4 10, 65 in all. Neither 佣金 nor 提成 is taken off. 当前库 holds the 门店/仓库
    // values that the 库房 field filters on.
    shop.exec(
        "insert into 号卡销售记录 (编号, 号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 业务员, "
        "提成, 收款账户, 日期, 经手人) values "
        "('H1', '13800000001', 'K1', '移动', 30, 50, 5, '门店', '小王', 2, '现金', '2024-03-01', "
        "'李四'), "
        "('H2', '13800000002', 'K2', '联通', 30, 45, 3, '仓库', '小李', 1, '现金', '2024-03-06', "
        "'李四'), "
        "('H3', '13800000003', 'K3', '移动', 20, 40, 4, '门店', '小李', 1, '微信', '2024-03-07', "
        "'李四'), "
        "('H4', '13800000004', 'K4', '电信', 25, 35, 2, '仓库', '小王', 1, '现金', '2024-03-08', "
        "'李四')");
}

// findText gives -1 for an absent item, so the text must be one of the box's items.
void choose(QComboBox* box, const QString& text) { Choose(box, box->findText(text)); }

// Moves the current row of ADOQuery7, the query behind the window's list, onto the sale with that
// 编号, so that a return acts on it.
void selectSale(const QString& number) { SelectListedRow(DM1()->ADOQuery7, "编号", number); }

}  // namespace

// Each slot gets a fresh ShopFixture from init, holding the same four sales. The window itself is
// the shared instance from forms().
class TestHaokaxiaoshouchaxun : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void showingListsEverySale();
    void query_data();
    void query();
    void showAllKeepsTheFilters();
    void returnLeavesTheProfit_data();
    void returnLeavesTheProfit();
    void exportOffersItsName_data();
    void exportOffersItsName();
    void purchasePriceSwitchHidesCostAndProfit();

  private:
    void show(const std::function<void()>& inside, const QString& who = kAdministrator);
    Thaokaxiaoshouchaxun* w = nullptr;
    ShopFixture* m_shop = nullptr;
};

void TestHaokaxiaoshouchaxun::init() {
    // The fixture must start before the sales are inserted and before the window is fetched from
    // forms().
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillSales(*m_shop);
    w = forms().haokaxiaoshouchaxun;
}

void TestHaokaxiaoshouchaxun::cleanup() {
    // Deleting the fixture after each slot means no return or query state carries over into the
    // next test.
    delete m_shop;
    m_shop = nullptr;
}

// Logs in as who, holding the right 号卡销售明细查询, and opens the window through the main form's N42
// action. inside then runs while the window is shown. When who is omitted, the login is the
// administrator.
void TestHaokaxiaoshouchaxun::show(const std::function<void()>& inside, const QString& who) {
    m_shop->loginHolding(who, "号卡销售明细查询");
    m_shop->whileShown([] { forms().main->N42->trigger(); }, inside);
}

void TestHaokaxiaoshouchaxun::showingListsEverySale() {
    show(
        [this] {
            QCOMPARE(w->windowTitle(), QString("号卡销售明细查询"));
            QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
            QCOMPARE(w->Edit11->text(), kOperator);
            // Both date pickers open on the same day.
            QCOMPARE(w->DateTimePicker5->date(), QDate(2024, 3, 7));
            QCOMPARE(w->DateTimePicker6->date(), QDate(2024, 3, 7));
            QVERIFY(w->CheckBox8->isChecked());
            QVERIFY(w->CheckBox4->isChecked());
            QCOMPARE(ItemTexts(w->ComboBox8), QStringList({"运营商", "业务员", "库房"}));
            // ComboBox6 holds the distinct values of the field chosen in ComboBox8, which opens on
            // 运营商.
            QCOMPARE(ItemTexts(w->ComboBox6), QStringList({"电信", "移动", "联通"}));
            QCOMPARE(w->ComboBox6->currentIndex(), 0);
            QCOMPARE(Listed(DM1()->ADOQuery7, "编号"), QStringList({"H1", "H2", "H3", "H4"}));
            // 65 is 170 minus 105, the 售价 and 进价 footers below.
            QCOMPARE(w->Edit1->text(), QString("65"));
            QVERIFY(w->Edit1->isReadOnly());
            QCOMPARE(w->DBGridEh1->footerText("号码"), QString("合计"));
            // The footers are column sums: 30+30+20+25 gives 105 for 进价, 5+3+4+2 gives 14 for 佣金,
            // and 2+1+1+1 gives 5 for 提成.
            QCOMPARE(w->DBGridEh1->footerText("进价"), QString("105"));
            QCOMPARE(w->DBGridEh1->footerText("售价"), QString("170"));
            QCOMPARE(w->DBGridEh1->footerText("佣金"), QString("14"));
            QCOMPARE(w->DBGridEh1->footerText("提成"), QString("5"));
            QCOMPARE(w->DBGridEh1->columnTitle("姓名"), QString("机主姓名"));
            QCOMPARE(w->DBGridEh1->columnTitle("经手人"), QString("经办人"));
            // Under the operator login the purchase-price switch is disabled. Under the
            // administrator login it is enabled.
            QVERIFY(!w->CheckBox5->isEnabled());
        },
        kOperator);
    // After the window closes, exactly one modal window has been shown and no message was raised.
    QCOMPARE(m_shop->seam.modalShown, QStringList{"haokaxiaoshouchaxun"});
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestHaokaxiaoshouchaxun::query_data() {
    QTest::addColumn<QString>("field");  // empty: "查询全部其他条件" stays ticked
    QTest::addColumn<QString>("value");
    QTest::addColumn<QDate>("from");  // null: "查询全部日期" stays ticked
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("profit");
    const QDate none;
    // 门店 matches H1 and H3, so the profit is 20 + 20 = 40.
    QTest::newRow("库房 = 门店") << "库房"
                                 << "门店" << none << none << QStringList{"H1", "H3"} << "40";
    QTest::newRow("运营商 = 联通") << "运营商"
                                   << "联通" << none << none << QStringList{"H2"} << "15";
    // 小王 matches H1 (20) and H4 (10), giving 30.
    QTest::newRow("业务员 = 小王") << "业务员"
                                   << "小王" << none << none << QStringList{"H1", "H4"} << "30";
    // 2024-03-06 through 2024-03-07 keeps H2 (15) and H3 (20), giving 35. A sale dated on either
    // end is included.
    QTest::newRow("dates, both ends included")
        << ""
        << "" << QDate(2024, 3, 6) << QDate(2024, 3, 7) << QStringList{"H2", "H3"} << "35";
    QTest::newRow("one day") << ""
                             << "" << QDate(2024, 3, 8) << QDate(2024, 3, 8) << QStringList{"H4"}
                             << "10";
    // Both filters apply together. 仓库 matches H2 and H4, but H4 falls on 2024-03-08, outside the
    // range, so only H2's 15 is left.
    QTest::newRow("dates and 库房")
        << "库房"
        << "仓库" << QDate(2024, 3, 1) << QDate(2024, 3, 7) << QStringList{"H2"} << "15";
    // A value that is not among the items still filters. No sale matches it, so the list is empty
    // and the profit reads 0.
    QTest::newRow("typed value, no sale") << "运营商"
                                          << "卫通" << none << none << QStringList{} << "0";
}

void TestHaokaxiaoshouchaxun::query() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    QFETCH(QString, profit);
    show([&] {
        if (!field.isEmpty()) {
            choose(w->ComboBox8, field);
            // Choosing a field reloads ComboBox6 with that field's values.
            if (field == "库房") QCOMPARE(ItemTexts(w->ComboBox6), QStringList({"仓库", "门店"}));
            // A value not among the items is typed into the box's edit field instead.
            const int index = w->ComboBox6->findText(value);
            if (index >= 0)
                w->ComboBox6->setCurrentIndex(index);
            else
                w->ComboBox6->setEditText(value);
            // Unticking CheckBox4 makes the field filter count. Likewise, unticking CheckBox8
            // below makes the dates count.
            w->CheckBox4->setChecked(false);
        }
        if (from.isValid()) {
            w->DateTimePicker5->setDate(from);
            w->DateTimePicker6->setDate(to);
            w->CheckBox8->setChecked(false);
        }
        w->BitBtn3->click();
        QCOMPARE(Listed(DM1()->ADOQuery7, "编号"), expected);
        QCOMPARE(w->Edit1->text(), profit);
    });
    // No case raises a message, not even an empty result.
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// 小李 gives H2 (15) and H3 (20), so 35. BitBtn4 then lists all four sales at 65, yet the field, the
// value and the unticked CheckBox4 stay as they were.
void TestHaokaxiaoshouchaxun::showAllKeepsTheFilters() {
    show([this] {
        choose(w->ComboBox8, "业务员");
        w->ComboBox6->setCurrentIndex(w->ComboBox6->findText("小李"));
        w->CheckBox4->setChecked(false);
        w->BitBtn3->click();
        QCOMPARE(w->Edit1->text(), QString("35"));
        w->BitBtn4->click();
        QCOMPARE(Listed(DM1()->ADOQuery7, "编号").size(), 4);
        QCOMPARE(w->Edit1->text(), QString("65"));
        QCOMPARE(w->ComboBox8->currentText(), QString("业务员"));
        QCOMPARE(w->ComboBox6->currentText(), QString("小李"));
        QVERIFY(!w->CheckBox4->isChecked());
    });
}

void TestHaokaxiaoshouchaxun::returnLeavesTheProfit_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("returned");
    QTest::newRow("BitBtn2") << "BitBtn2" << kAdministrator << true;
    QTest::newRow("N1") << "N1" << kAdministrator << true;
    QTest::newRow("an operator") << "BitBtn2" << kOperator << false;
}

// 移动 gives H1 and H3, at 20 each, so 40 before the return.
void TestHaokaxiaoshouchaxun::returnLeavesTheProfit() {
    QFETCH(QString, command);
    QFETCH(QString, who);
    QFETCH(bool, returned);
    show(
        [&] {
            choose(w->ComboBox8, "运营商");
            w->ComboBox6->setCurrentIndex(w->ComboBox6->findText("移动"));
            w->CheckBox4->setChecked(false);
            w->BitBtn3->click();
            QCOMPARE(w->Edit1->text(), QString("40"));
            selectSale("H1");
            // command names a button. When no button has that name, it names an action, which is
            // triggered instead.
            if (auto* button = w->findChild<QPushButton*>(command))
                button->click();
            else
                w->findChild<QAction*>(command)->trigger();
            // The sale leaves the list at once; the profit stays until the next query.
            QCOMPARE(Listed(DM1()->ADOQuery7, "编号"),
                     returned ? QStringList{"H3"} : QStringList({"H1", "H3"}));
            QCOMPARE(w->Edit1->text(), QString("40"));
            // The operator is refused with one message. H1 then stays in the list.
            if (!returned)
                QCOMPARE(m_shop->seam.texts(), QStringList{"对不起，只有系统管理员有删除的权限！"});
        },
        who);
    // Counted after the window has closed. A return deletes the sale and adds a 号卡管理 row for its
    // number. A refusal changes neither table.
    QCOMPARE(m_shop->count("号卡销售记录", "编号 = 'H1'"), returned ? 0 : 1);
    QCOMPARE(m_shop->count("号卡管理", "号码 = '13800000001'"), returned ? 1 : 0);
    // Only H1 is affected; the other three sales remain.
    QCOMPARE(m_shop->count("号卡销售记录"), returned ? 3 : 4);
}

void TestHaokaxiaoshouchaxun::exportOffersItsName_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("BitBtn5") << false;
    QTest::newRow("double click") << true;
}

// Both the export button and a double click on the grid's first cell must offer a save dialog with
// the default name 号卡销售明细. This works under the operator login.
void TestHaokaxiaoshouchaxun::exportOffersItsName() {
    QFETCH(bool, doubleClick);
    show(
        [&] {
            if (doubleClick)
                emit w->DBGridEh1->doubleClicked(w->DBGridEh1->model()->index(0, 0));
            else
                w->BitBtn5->click();
            QCOMPARE(m_shop->seam.saveDialogNames, QStringList{"号卡销售明细"});
        },
        kOperator);
}

// Runs as the administrator, for whom the switch is enabled and ticked. Unticking it hides the 进价
// column and the profit field, and ticking it again brings both back.
void TestHaokaxiaoshouchaxun::purchasePriceSwitchHidesCostAndProfit() {
    show([this] {
        QVERIFY(w->CheckBox5->isEnabled());
        QVERIFY(w->CheckBox5->isChecked());
        QVERIFY(w->DBGridEh1->isFieldShown("进价"));
        w->CheckBox5->click();
        QVERIFY(!w->DBGridEh1->isFieldShown("进价"));
        QVERIFY(!w->Edit1->isVisible());
        w->CheckBox5->click();
        QVERIFY(w->DBGridEh1->isFieldShown("进价"));
        QVERIFY(w->Edit1->isVisible());
    });
}

QTEST_MAIN(TestHaokaxiaoshouchaxun)
#include "tst_haokaxiaoshouchaxun.moc"
