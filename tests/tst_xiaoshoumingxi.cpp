// The flexible sales query: the reset on every showing with the takings and
// profits of everything, the phone filters and search, the by-model summary,
// the goods and SIM filters, the gift list, the reprint of a sale slip, the
// purchase-price switch, the print, the exports and the two returns.
#include <QtTest>
#include <algorithm>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/settings.h"
#include "listreading.h"
#include "phones/chubudafrm.h"
#include "phones/huizongfrm.h"
#include "phones/xiaoshoumingxifrm.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/report/prepared.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/radiogroup.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

using Rows = QList<QStringList>;

// Also the customer of slip 0000000004, so the customer list holds 张三 as well.
const QString kOperator = "张三";

// Five phone lines over five days in three rooms, two salespeople and two
// suppliers (slip 1 with two phones and two gifts); three goods lines, one
// a gift; two SIM sales with commission; a member with points, 积分比例 10.
void fillSales(ShopFixture& shop) {
    // With 积分比例 10, points move by a tenth of a carded sale. In the return tests this gives 100 -
    // 30/10 = 97 for goods and 100 - 45/10 = 95.5 for SIM.
    shop.exec("update 积分比例 set 积分比例 = 10");
    shop.exec("insert into 会员卡信息 (会员卡号, 会员姓名, 积分) values ('VIP01', '李雷', 100)");
    // The columns are slip, day, serial, model, 进价, 售价, supplier, reason, customer, salesperson
    // and room. Phone takings total 1500+2600+6000+1800+1700 = 13600 against 进价 10600, a profit of
    // 3000.
    const char* const lines[][11] = {
        {"0000000001", "2024-03-01", "P123", "华为P60", "1000", "1500", "天音", "销售", "李雷",
         "小王", "门店"},
        {"0000000001", "2024-03-01", "P200", "小米14", "2000", "2600", "爱施德", "销售", "李雷",
         "小王", "门店"},
        {"0000000002", "2024-03-05", "P300", "苹果15", "5000", "6000", "爱施德", "销售", "O'Brien",
         "小李", "门店"},
        {"0000000003", "2024-03-06", "X123", "荣耀90", "1500", "1800", "天音", "调拨", "王五",
         "小王", "仓库"},
        {"0000000004", "2024-03-07", "P500", "Mate123", "1100", "1700", "天音", "销售", "张三",
         "小李", "一分店"},
    };
    // 底价 is 100 above 进价, so 1500 gives 1600. Each line earns 提成 10, which makes 50. Only 李雷's
    // lines get card VIP01.
    for (const auto& l : lines)
        shop.exec(
            "insert into 出库明细 (出库单号, 出库日期, 串码, 机型, 进价, 售价, 底价, 配件, 颜色, "
            "供应商, 出库原因, 会员卡号, 顾客名称, 联系电话, 业务员, 提成, 当前库, 收款账户, "
            "经手人) values (:slip, :d, :s, :m, :in, :out, :in + 100, '全套', '黑', :g, :r, "
            "case when :c = '李雷' then 'VIP01' end, :c, '139', :who, 10, :room, '现金', "
            "'系统管理员')",
            {{"slip", l[0]},
             {"d", l[1]},
             {"s", l[2]},
             {"m", l[3]},
             {"in", QString(l[4]).toDouble()},
             {"out", l[5]},
             {"g", l[6]},
             {"r", l[7]},
             {"c", l[8]},
             {"who", l[9]},
             {"room", l[10]}});
    // Only slip 0000000002 has a 出库单 row, and that slip is the one the reprint test selects.
    shop.exec(
        "insert into 出库单 (编号, 合计进价, 合计售价, 合计底价, 日期, 经手人) values "
        "('0000000002', 5000, 6000, 5100, '2024-03-05', '系统管理员')");
    shop.exec(
        "insert into 赠送配件 (单号, 商品名称, 单位, 数量) values ('0000000001', '耳机', '副', 1), "
        "('0000000001', '充电器', '个', 1), ('0000000002', '手机壳', '个', 2)");
    // Stock before the returns: A100 20, B200 5, C300 9.
    shop.exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 数量) values "
        "('A100', '门店', '数据线', 20), ('B200', '仓库', '耳机', 5), ('C300', '仓库', '贴膜', 9)");
    // Goods takings are 30 + 0 + 20 = 50. The profit is 总售价 minus 总进价 over all three lines: 15 - 8
    // + 10 = 17, so the gift's cost of 8 lowers it.
    shop.exec(
        "insert into 商品销售记录 (编号, 类别, 商品编号, 商品名称, 商品类别, 单位, 当前库, 数量, "
        "进价, 售价, 总进价, 总售价, 会员卡号, 会员姓名, 联系电话, 收款账户, 业务员, 提成, 日期) "
        "values "
        "('G1', '正常销售', 'A100', '数据线', '配件', '条', '门店', 3, 5, 10, 15, 30, 'VIP01', "
        "'李雷', '139', '现金', '小王', 1, '2024-03-01'), "
        "('G1', '赠送', 'B200', '耳机', '赠品', '副', '仓库', 1, 8, 0, 8, 0, 'VIP01', '李雷', "
        "'139', "
        "'现金', '小王', 0, '2024-03-05'), "
        "('G3', '正常销售', 'C300', '贴膜', '配件', '张', '仓库', 2, 5, 10, 10, 20, null, "
        "'O''Brien', null, '现金', '小李', 2, '2024-03-06')");
    // SIM takings are 50 + 45 = 95 and profit (50-30) + (45-30) = 35; 佣金 5 + 3 = 8 appears only in
    // the grid footer.
    shop.exec(
        "insert into 号卡销售记录 (编号, 号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 备注, "
        "会员卡号, 会员姓名, 收款账户, 业务员, 提成, 日期) values "
        "('H1', '13800000001', 'K1', '移动', 30, 50, 5, '门店', '新卡', null, '王五', '微信', "
        "'小王', 2, '2024-03-01'), "
        "('H2', '13800000123', 'K2', '联通', 30, 45, 3, '仓库', null, 'VIP01', '李雷', '现金', "
        "'小李', 1, '2024-03-06')");
}

// Lets lists whose order the form does not fix be compared as sets.
QStringList sorted(QStringList texts) {
    texts.sort();
    return texts;
}

}  // namespace

class TestXiaoshoumingxi : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void commandsShowTheWindow_data();
    void commandsShowTheWindow();
    void showingResetsEverything();
    void phoneQuery_data();
    void phoneQuery();
    void phoneSearchClearsTheOtherTotals();
    void longListsReadInBlocks();
    void refreshKeepsTheTotals();
    void summaryCoversThePickersDays();
    void goodsQuery_data();
    void goodsQuery();
    void simQuery();
    void giftsOfTheSlip();
    void reprintDrivesTheHiddenReprint();
    void purchasePriceSwitch();
    void print_data();
    void print();
    void exportsReadBack_data();
    void exportsReadBack();
    void goodsReturnQueriesAgain();
    void simReturnLeavesTheFilters();

  private:
    // Shows the window from the main menu and runs `inside` while it is shown.
    void show(const std::function<void()>& inside, const QString& who = kAdministrator);
    // A single form from forms(), shown again by each show() call; its state carries between
    // showings unless the showing resets it.
    Tchukulinghuochaxun* w = nullptr;
    ShopFixture* m_shop = nullptr;
};

// The window is not shown here; each test opens it through show() under the login it needs.
void TestXiaoshoumingxi::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillSales(*m_shop);
    w = forms().chukulinghuochaxun;
}

void TestXiaoshoumingxi::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

void TestXiaoshoumingxi::show(const std::function<void()>& inside, const QString& who) {
    m_shop->loginHolding(who, "出库(销售)灵活查询");
    m_shop->whileShown([] { forms().main->N22->trigger(); }, inside);
}

// Three ways into the window, all from the main form: a menu action, or a button found by name.
void TestXiaoshoumingxi::commandsShowTheWindow_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("menu") << "N22";
    QTest::newRow("group button") << "RzBitBtn13";
    QTest::newRow("tool button") << "RzToolButton8";
}

// The operator holds only this one right. A QAction is triggered if one has the name; otherwise a
// button of that name is clicked.
void TestXiaoshoumingxi::commandsShowTheWindow() {
    QFETCH(QString, command);
    m_shop->loginAs(kOperator, {"出库(销售)灵活查询"});
    m_shop->seam.clear();
    m_shop->seam.modalScripts << [](QDialog*) { return 0; };
    if (auto* action = forms().main->findChild<QAction*>(command))
        action->trigger();
    else
        forms().main->findChild<QAbstractButton*>(command)->click();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"chukulinghuochaxun"});
    QCOMPARE(w->windowTitle(), QString("出库/销售灵活查询"));
    // The window shows the logged-in operator in Edit11.
    QCOMPARE(w->Edit11->text(), kOperator);
}

// The first showing changes filters, tabs, dates and search boxes. A new line with a new room,
// supplier, customer, salesperson and reason is then added. The second showing, as operator, must
// reread every list with the new values and undo each change.
void TestXiaoshoumingxi::showingResetsEverything() {
    show([this] {
        w->PageControl1->setCurrentIndex(2);
        w->CheckBox6->setChecked(false);
        w->DateTimePicker1->setDate(QDate(2020, 1, 1));
        PickOrType(w->ComboBox9, "门店");
        w->ComboBox4->setEditText("typed");
        w->Edit13->setText("P");
        w->CheckBox3->setChecked(false);
        w->RadioGroup1->setItemIndex(2);
        Choose(w->ComboBox7, 4);
        w->BitBtn11->click();
        w->CheckBox4->setChecked(false);
        Choose(w->ComboBox8, 1);
        w->Edit12->setText("123");
    });
    m_shop->exec(
        "insert into 出库明细 (串码, 出库日期, 当前库, 供应商, 顾客名称, 业务员, 出库原因) values "
        "('N1', '2024-03-07', '二分店', '新供应商', '新顾客', '新业务员', '赠送')");
    show(
        [this] {
            // Every list starts with its "全部" entry, followed by the distinct values in sorted
            // order; the new ones appear because the lists are read again.
            QCOMPARE(ItemTexts(w->ComboBox9),
                     QStringList({"全部仓库", "一分店", "二分店", "仓库", "门店"}));
            QCOMPARE(ItemTexts(w->ComboBox3),
                     QStringList({"全部供应商", "天音", "新供应商", "爱施德"}));
            QCOMPARE(ItemTexts(w->ComboBox4),
                     QStringList({"全部顾客", "O'Brien", "张三", "新顾客", "李雷", "王五"}));
            QCOMPARE(ItemTexts(w->ComboBox1),
                     QStringList({"全部出库原因", "调拨", "赠送", "销售"}));
            QCOMPARE(ItemTexts(w->ComboBox2),
                     QStringList({"全部业务员", "小李", "小王", "新业务员"}));
            for (QComboBox* box :
                 {w->ComboBox1, w->ComboBox2, w->ComboBox3, w->ComboBox4, w->ComboBox9})
                QCOMPARE(box->currentIndex(), 0);
            QVERIFY(w->CheckBox6->isChecked());
            for (QDateEdit* picker : {w->DateTimePicker1, w->DateTimePicker2, w->DateTimePicker3,
                                      w->DateTimePicker4, w->DateTimePicker5, w->DateTimePicker6})
                QCOMPARE(picker->date(), QDate(2024, 3, 7));
            QCOMPARE(w->Edit13->text(), QString());
            QCOMPARE(w->Edit12->text(), QString());
            QCOMPARE(sorted(Listed(DM1()->ADOQuery45, "串码")),
                     QStringList({"N1", "P123", "P200", "P300", "P500", "X123"}));
            QVERIFY(InDateOrder(DM1()->ADOQuery45, "出库日期"));
            // Takings and profits of everything: gift costs count, 佣金 does not.
            QCOMPARE(w->Edit2->text(), QString("13600"));
            QCOMPARE(w->Edit3->text(), QString("50"));
            QCOMPARE(w->Edit4->text(), QString("95"));
            QCOMPARE(w->Edit5->text(), QString("13745"));
            QCOMPARE(w->Edit1->text(), QString("3000"));
            QCOMPARE(w->Edit8->text(), QString("17"));
            QCOMPARE(w->Edit9->text(), QString("35"));
            QCOMPARE(w->Edit10->text(), QString("3052"));
            QCOMPARE(w->DBGridEh1->footerText("出库日期"), QString("合计数量"));
            QCOMPARE(w->DBGridEh1->footerText("串码"), QString("6"));
            QCOMPARE(w->DBGridEh1->footerText("机型"), QString("合计"));
            QCOMPARE(w->DBGridEh1->footerText("进价"), QString("10600"));
            QCOMPARE(w->DBGridEh1->footerText("售价"), QString("13600"));
            QCOMPARE(w->DBGridEh1->footerText("提成"), QString("50"));

            QCOMPARE(ItemTexts(w->ComboBox7),
                     QStringList({"顾客姓名", "业务员", "商品类别", "商品名称", "库房"}));
            QCOMPARE(w->ComboBox7->currentIndex(), 0);
            // With 顾客姓名 chosen, the value box lists the distinct 会员姓名 of the goods sales.
            QCOMPARE(ItemTexts(w->ComboBox5), QStringList({"O'Brien", "李雷"}));
            QVERIFY(w->CheckBox3->isChecked() && w->CheckBox7->isChecked());
            QCOMPARE(w->RadioGroup1->itemIndex(), 0);
            QCOMPARE(Listed(DM1()->ADOQuery3, "商品名称"), QStringList({"数据线", "耳机", "贴膜"}));
            QCOMPARE(w->Edit6->text(), QString("17"));
            QCOMPARE(w->DBGridEh2->footerText("商品编号"), QString("合计"));
            QCOMPARE(w->DBGridEh2->footerText("数量"), QString("6"));
            QCOMPARE(w->DBGridEh2->footerText("总售价"), QString("50"));

            QCOMPARE(ItemTexts(w->ComboBox8), QStringList({"运营商", "业务员", "库房"}));
            QCOMPARE(ItemTexts(w->ComboBox6), QStringList({"移动", "联通"}));
            QVERIFY(w->CheckBox4->isChecked() && w->CheckBox8->isChecked());
            QCOMPARE(Listed(DM1()->ADOQuery7, "编号"), QStringList({"H1", "H2"}));
            QCOMPARE(w->Edit7->text(), QString("35"));
            QCOMPARE(w->DBGridEh3->footerText("号码"), QString("合计"));
            QCOMPARE(w->DBGridEh3->footerText("佣金"), QString("8"));

            QCOMPARE(w->PageControl1->currentIndex(), 0);
            // The purchase-price switch can be changed only by the administrator; for the operator
            // it is disabled.
            QVERIFY(!w->CheckBox5->isEnabled());
            QVERIFY(w->GroupBox14->isHidden());
        },
        kOperator);
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// Each row sets the five filter boxes and the days, and expects the found serials plus the eight
// totals in the order given below.
void TestXiaoshoumingxi::phoneQuery_data() {
    QTest::addColumn<QStringList>("boxes");  // room, customer, salesperson, supplier, reason
    QTest::addColumn<QDate>("first");        // null: "查询全部日期"
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("serials");
    // Edit2, Edit1, Edit3, Edit8, Edit4, Edit9, Edit5, Edit10
    QTest::addColumn<QStringList>("totals");

    // A null text leaves that box untouched. A null date ticks "查询全部日期".
    const QString all;
    const QDate every;
    // Goods and SIM takings and profits when no days limit them: 50/17 and 95/35.
    const QStringList allTakings = {"50", "17", "95", "35"};
    // Appends total takings (phones + goods + SIM) and total profit to the six figures.
    const auto phonesAnd = [](const QStringList& phones, const QStringList& others) {
        const double takings = phones[0].toDouble() + others[0].toDouble() + others[2].toDouble();
        const double profit = phones[1].toDouble() + others[1].toDouble() + others[3].toDouble();
        return phones + others + QStringList{QString::number(takings), QString::number(profit)};
    };
    // Goods and SIM ignore room and salesperson but follow the days. On 3-1..3-5 goods give
    // takings 30 and profit 15 - 8 = 7, and SIM gives only H1, 50 and 20. The phones are 1500+2600
    // = 4100 with profit 1100.
    QTest::newRow("one room, one salesperson, the days: goods and SIM over the days only")
        << QStringList{"门店", all, "小王", all, all} << QDate(2024, 3, 1) << QDate(2024, 3, 5)
        << QStringList{"P123", "P200"} << phonesAnd({"4100", "1100"}, {"30", "7", "50", "20"});
    QTest::newRow("typed salesperson not in the list")
        << QStringList{all, all, "小张", all, all} << every << every << QStringList{}
        << phonesAnd({"0", "0"}, allTakings);
    // The customer box compares 顾客名称, not the card number.
    QTest::newRow("a card number as customer finds nothing")
        << QStringList{all, "VIP01", all, all, all} << every << every << QStringList{}
        << phonesAnd({"0", "0"}, allTakings);
    QTest::newRow("customer with an apostrophe")
        << QStringList{all, "O'Brien", all, all, all} << every << every << QStringList{"P300"}
        << phonesAnd({"6000", "1000"}, allTakings);
    QTest::newRow("supplier and reason")
        << QStringList{all, all, all, "天音", "调拨"} << every << every << QStringList{"X123"}
        << phonesAnd({"1800", "300"}, allTakings);
    // The typed reason is trimmed before it is compared. On 3-7 no goods or SIM sale exists, so
    // those figures are 0. P500 gives 1700 - 1100 = 600.
    QTest::newRow("typed reason with blanks, one day")
        << QStringList{all, all, all, all, "  销售 "} << QDate(2024, 3, 7) << QDate(2024, 3, 7)
        << QStringList{"P500"} << phonesAnd({"1700", "600"}, {"0", "0", "0", "0"});
}

void TestXiaoshoumingxi::phoneQuery() {
    QFETCH(QStringList, boxes);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QStringList, serials);
    QFETCH(QStringList, totals);
    show([&] {
        const QList<QComboBox*> order = {w->ComboBox9, w->ComboBox4, w->ComboBox2, w->ComboBox3,
                                         w->ComboBox1};
        // The five filters are entered in the same order as the `boxes` column.
        for (int i = 0; i < order.size(); ++i)
            if (!boxes[i].isNull()) PickOrType(order[i], boxes[i]);
        w->CheckBox6->setChecked(first.isNull());
        if (!first.isNull()) {
            w->DateTimePicker1->setDate(first);
            w->DateTimePicker2->setDate(last);
        }
        w->BitBtn1->click();
        QCOMPARE(sorted(Listed(DM1()->ADOQuery45, "串码")), sorted(serials));
        QVERIFY(InDateOrder(DM1()->ADOQuery45, "出库日期"));
        QStringList shown;
        for (QLineEdit* total :
             {w->Edit2, w->Edit1, w->Edit3, w->Edit8, w->Edit4, w->Edit9, w->Edit5, w->Edit10})
            shown << total->text();
        QCOMPARE(shown, totals);
        QCOMPARE(w->DBGridEh1->footerText("串码"), QString::number(serials.size()));
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// Typing in Edit13 filters at once, over serial, model and room. "123" matches P123, X123 and
// Mate123 (P500): takings 1500+1800+1700 = 5000, profit 1400. During a search only the phone
// totals are filled.
void TestXiaoshoumingxi::phoneSearchClearsTheOtherTotals() {
    show([this] {
        w->Edit13->setText("123");
        QCOMPARE(sorted(Listed(DM1()->ADOQuery45, "串码")), QStringList({"P123", "P500", "X123"}));
        QCOMPARE(w->Edit2->text(), QString("5000"));
        QCOMPARE(w->Edit1->text(), QString("1400"));
        for (QLineEdit* total : {w->Edit3, w->Edit4, w->Edit5, w->Edit8, w->Edit9, w->Edit10})
            QCOMPARE(total->text(), QString());
        w->Edit13->setText("仓");
        QCOMPARE(Listed(DM1()->ADOQuery45, "串码"), QStringList{"X123"});
        // A leading blank is kept, so " P" matches nothing.
        w->Edit13->setText(" P");
        QCOMPARE(Listed(DM1()->ADOQuery45, "串码"), QStringList{});
        QCOMPARE(w->Edit2->text(), QString("0"));
        // Clearing the box brings back all five fixture lines and 13600.
        w->Edit13->clear();
        QCOMPARE(Listed(DM1()->ADOQuery45, "串码").size(), 5);
        QCOMPARE(w->Edit2->text(), QString("13600"));
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// A thousand customers: the box holds a first block of names and reads on
// as its list scrolls; a name not read yet can still be typed. The new lines
// name no supplier.
void TestXiaoshoumingxi::longListsReadInBlocks() {
    // substr('0000' || i, -4) keeps the last four digits, so the names run 客0001 … 客1000.
    m_shop->exec(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000) "
        "insert into 出库明细 (串码, 出库日期, 顾客名称, 售价) select 'L' || i, '2024-03-07', "
        "'客' || substr('0000' || i, -4), 1 from n");
    show([this] {
        QComboBox* customers = w->ComboBox4;
        const int firstBlock = customers->count();
        // The first block is more than "全部顾客" and less than the full list of 1005.
        QVERIFY(firstBlock > 1 && firstBlock < 1005);
        QCOMPARE(customers->itemText(0), QString("全部顾客"));
        QCOMPARE(customers->findText("客1000"), -1);
        customers->setEditText("客1000");
        // A typed name not yet loaded into the list still filters.
        w->BitBtn1->click();
        QCOMPARE(Listed(DM1()->ADOQuery45, "串码"), QStringList{"L1000"});
        QAbstractItemModel* names = customers->model();
        while (names->canFetchMore({})) names->fetchMore({});
        // The full list is 1005: "全部顾客", 1000 new names, O'Brien, 张三, 李雷 and 王五.
        QCOMPARE(customers->count(), 1005);
        QCOMPARE(customers->itemText(1004), QString("王五"));
        QVERIFY(customers->findText("客1000") > 0);
        // Lines without a supplier: one empty value, first.
        QCOMPARE(ItemTexts(w->ComboBox3), QStringList({"全部供应商", "", "天音", "爱施德"}));
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// The refresh rereads the list under the same room filter. N1 (门店) appears and N2 (仓库) does not.
// Edit2 keeps 1500+2600+6000 = 10100, while the footer adds N1's 2 to reach 10102, so the totals
// are not worked out again.
void TestXiaoshoumingxi::refreshKeepsTheTotals() {
    show([this] {
        PickOrType(w->ComboBox9, "门店");
        w->BitBtn1->click();
        m_shop->exec(
            "insert into 出库明细 (串码, 出库日期, 当前库, 进价, 售价) values "
            "('N1', '2024-03-07', '门店', 1, 2), ('N2', '2024-03-07', '仓库', 1, 2)");
        w->BitBtn2->click();
        QCOMPARE(sorted(Listed(DM1()->ADOQuery45, "串码")),
                 QStringList({"N1", "P123", "P200", "P300"}));
        QCOMPARE(w->Edit2->text(), QString("10100"));
        QCOMPARE(w->DBGridEh1->footerText("售价"), QString("10102"));
    });
}

// The summary uses only the pickers' days. "all dates" is ticked and the salesperson is 小王, yet
// both 3-5 (小李's 苹果15) and 3-6 sales appear.
void TestXiaoshoumingxi::summaryCoversThePickersDays() {
    Thuizong* summary = forms().huizong;
    Rows shown;
    show([&] {
        w->DateTimePicker1->setDate(QDate(2024, 3, 5));
        w->DateTimePicker2->setDate(QDate(2024, 3, 6));
        w->CheckBox6->setChecked(true);
        PickOrType(w->ComboBox2, "小王");
        w->BitBtn1->click();
        // The summary is modal, so its list is read while the dialog is up; the script returns 0
        // to close it.
        m_shop->seam.modalScripts << [&](QDialog*) {
            db::Query* models = DM1()->ADOQuery37;
            ReadWholeList(models);
            for (int row = 0; row < models->recordCount(); ++row) {
                QStringList line;
                for (const char* field : {"机型", "总数量", "总进价", "总底价", "总售价"})
                    line << db::displayText(models->value(row, field));
                shown << line;
            }
            return 0;
        };
        w->BitBtn18->click();
    });
    QCOMPARE(m_shop->seam.modalShown, QStringList({"chukulinghuochaxun", "huizong"}));
    QCOMPARE(summary->windowTitle(), QString("出库明细按型号汇总查询结果"));
    // Sorted because the summary's row order is not checked.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, (Rows{{"苹果15", "1", "5000", "5100", "6000"},
                          {"荣耀90", "1", "1500", "1600", "1800"}}));
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// category picks the radio item (0 all, 1 normal, 2 gifts). field indexes ComboBox7 in the order
// 顾客姓名, 业务员, 商品类别, 商品名称, 库房. Profits: gifts 0 - 8 = -8, normal 15 + 10 = 25, 仓库 -8 + 10 = 2.
void TestXiaoshoumingxi::goodsQuery_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");  // null: "查询全部其他条件"
    QTest::addColumn<QDate>("first");    // null: "查询全部日期"
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("profit");

    const QDate every;
    QTest::newRow("gifts, everything else ticked: minus their cost")
        << 2 << 0 << QString() << every << every << QStringList{"耳机"} << "-8";
    QTest::newRow("normal sales") << 1 << 0 << QString() << every << every
                                  << QStringList{"数据线", "贴膜"} << "25";
    QTest::newRow("顾客姓名 compares 会员姓名")
        << 0 << 0 << "O'Brien" << every << every << QStringList{"贴膜"} << "10";
    QTest::newRow("库房 compares 当前库")
        << 0 << 4 << "仓库" << every << every << QStringList{"耳机", "贴膜"} << "2";
    QTest::newRow("商品名称") << 0 << 3 << "数据线" << every << every << QStringList{"数据线"}
                              << "15";
    QTest::newRow("days") << 0 << 0 << QString() << QDate(2024, 3, 5) << QDate(2024, 3, 6)
                          << QStringList{"耳机", "贴膜"} << "2";
}

void TestXiaoshoumingxi::goodsQuery() {
    QFETCH(int, category);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    show([&] {
        w->PageControl1->setCurrentIndex(1);
        w->RadioGroup1->setItemIndex(category);
        Choose(w->ComboBox7, field);
        // A null value ticks "查询全部其他条件", so the value box plays no part.
        if (!value.isNull()) w->ComboBox5->setEditText(value);
        w->CheckBox3->setChecked(value.isNull());
        w->CheckBox7->setChecked(first.isNull());
        if (!first.isNull()) {
            w->DateTimePicker3->setDate(first);
            w->DateTimePicker4->setDate(last);
        }
        w->BitBtn11->click();
        QTEST(Listed(DM1()->ADOQuery3, "商品名称"), "names");
        QTEST(w->Edit6->text(), "profit");
        // "显示全部" leaves the filter boxes as they are.
        w->BitBtn14->click();
        QCOMPARE(Listed(DM1()->ADOQuery3, "商品名称").size(), 3);
        QCOMPARE(w->Edit6->text(), QString("17"));
        QCOMPARE(w->RadioGroup1->itemIndex(), category);
        QCOMPARE(w->CheckBox3->isChecked(), value.isNull());
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestXiaoshoumingxi::simQuery() {
    show([this] {
        w->PageControl1->setCurrentIndex(2);
        // With 库房 chosen, the value box holds the SIM rooms. Unticking "all" filters on its first
        // item, 仓库, which gives H2 with profit 45 - 30 = 15.
        Choose(w->ComboBox8, 2);
        QCOMPARE(ItemTexts(w->ComboBox6), QStringList({"仓库", "门店"}));
        w->CheckBox4->setChecked(false);
        w->BitBtn12->click();
        QCOMPARE(Listed(DM1()->ADOQuery7, "号码"), QStringList{"13800000123"});
        QCOMPARE(w->Edit7->text(), QString("15"));
        w->CheckBox4->setChecked(true);
        w->CheckBox8->setChecked(false);
        w->DateTimePicker5->setDate(QDate(2024, 3, 1));
        w->DateTimePicker6->setDate(QDate(2024, 3, 5));
        w->BitBtn12->click();
        QCOMPARE(Listed(DM1()->ADOQuery7, "号码"), QStringList{"13800000001"});
        QCOMPARE(w->Edit7->text(), QString("20"));
        // The number search ignores the day filter: H2 from 3-6 is found although the days are
        // 3-1..3-5.
        w->Edit12->setText("123");
        QCOMPARE(Listed(DM1()->ADOQuery7, "号码"), QStringList{"13800000123"});
        QCOMPARE(w->Edit7->text(), QString("15"));
        // "显示全部" lists both cards with profit 35 and leaves the day box unticked.
        w->BitBtn13->click();
        QCOMPARE(Listed(DM1()->ADOQuery7, "号码"), QStringList({"13800000001", "13800000123"}));
        QCOMPARE(w->Edit7->text(), QString("35"));
        QVERIFY(!w->CheckBox8->isChecked());
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// N6 shows the gifts of the selected line's slip. P200 is on slip 1, with two gifts. X123 is on
// slip 3, which has none.
void TestXiaoshoumingxi::giftsOfTheSlip() {
    show([this] {
        QVERIFY(w->GroupBox14->isHidden());
        SelectListedRow(DM1()->ADOQuery45, "串码", "P200");
        w->N6->trigger();
        QVERIFY(!w->GroupBox14->isHidden());
        QCOMPARE(sorted(Listed(DM1()->ADOQuery49, "商品名称")), QStringList({"充电器", "耳机"}));
        QCOMPARE(w->DBGridEh4->columnTitle("商品名称"), QString("赠品名称"));
        SelectListedRow(DM1()->ADOQuery45, "串码", "X123");
        w->N6->trigger();
        QCOMPARE(Listed(DM1()->ADOQuery49, "商品名称"), QStringList{});
        w->SpeedButton1->click();
        QVERIFY(w->GroupBox14->isHidden());
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// N8 fills the sale-slip form with P300's slip number and produces its report without showing that
// form as a window. Exactly one report comes out, previewed or printed, and it holds only that
// slip's phone.
void TestXiaoshoumingxi::reprintDrivesTheHiddenReprint() {
    bool reprintShown = true;
    show([&] {
        SelectListedRow(DM1()->ADOQuery45, "串码", "P300");
        w->N8->trigger();
        reprintShown = forms().chubuda->isVisible();
    });
    QCOMPARE(m_shop->seam.modalShown, QStringList{"chukulinghuochaxun"});
    QVERIFY(!reprintShown);
    QCOMPARE(forms().chubuda->Edit1->text(), QString("0000000002"));
    QCOMPARE(m_shop->printer.previewed.size() + m_shop->printer.printed.size(), 1);
    const QStringList texts = (m_shop->printer.previewed + m_shop->printer.printed).first().texts();
    QVERIFY(texts.contains("P300"));
    QVERIFY(!texts.contains("P123"));
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// The switch is stored as setting 显示1. Each check reads it with the opposite default, so a missing
// setting would fail.
void TestXiaoshoumingxi::purchasePriceSwitch() {
    show([this] {
        QVERIFY(w->CheckBox5->isEnabled());
        QVERIFY(w->CheckBox5->isChecked());
        w->CheckBox5->click();
        QVERIFY(!ReadSettingBool("显示1", true));
        // Unticked, every profit box and every 进价 column is hidden, while the takings and 售价 stay
        // visible.
        for (QLineEdit* profit : {w->Edit1, w->Edit8, w->Edit9, w->Edit10, w->Edit6, w->Edit7})
            QVERIFY(profit->isHidden());
        for (QLineEdit* takings : {w->Edit2, w->Edit3, w->Edit4, w->Edit5})
            QVERIFY(!takings->isHidden());
        for (ui::DataGrid* grid : {w->DBGridEh1, w->DBGridEh2, w->DBGridEh3}) {
            QVERIFY(!grid->isFieldShown("进价"));
            QVERIFY(grid->isFieldShown("售价"));
        }
        QVERIFY(!w->DBGridEh2->isFieldShown("总进价"));
        QVERIFY(w->DBGridEh2->isFieldShown("总售价"));
    });
    // The state stays for an operator, who cannot change it.
    show(
        [this] {
            QVERIFY(!w->CheckBox5->isEnabled());
            QVERIFY(!w->CheckBox5->isChecked());
            QVERIFY(w->Edit1->isHidden());
            QVERIFY(!w->DBGridEh1->isFieldShown("进价"));
        },
        kOperator);
    show([this] {
        w->CheckBox5->click();
        QVERIFY(!w->Edit1->isHidden());
        QVERIFY(w->DBGridEh2->isFieldShown("总进价"));
    });
    QVERIFY(ReadSettingBool("显示1", false));
}

void TestXiaoshoumingxi::print_data() {
    QTest::addColumn<bool>("withPurchase");
    QTest::newRow("RMReport1, with 进价") << true;
    QTest::newRow("RMReport2, without 进价") << false;
}

// The search "P" keeps P123, P200, P300 and P500 but not X123. That gives 进价 1000+2000+5000+1100 =
// 9100, 售价 11800 and 底价 9500. The title is the 店铺名称 setting followed by "出库(销售)明细".
void TestXiaoshoumingxi::print() {
    QFETCH(bool, withPurchase);
    WriteSetting("店铺名称", "华强手机店");
    show([&] {
        if (w->CheckBox5->isChecked() != withPurchase) w->CheckBox5->click();
        w->Edit13->setText("P");
        w->BitBtn4->click();
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(m_shop->printer.previewed.size(), 1);
    QCOMPARE(w->Edit14->text(), QString("华强手机店出库(销售)明细"));
    const QStringList texts = m_shop->printer.last().texts();
    QVERIFY(texts.contains("华强手机店出库(销售)明细"));
    QCOMPARE(texts.contains("进价"), withPurchase);
    QCOMPARE(texts.contains("合计进价:9100"), withPurchase);
    QVERIFY(texts.contains("合计售价:11800"));
    QVERIFY(texts.contains("合计底价:9500"));
    for (const char* title : {"出库日期", "串码", "机型", "配件", "颜色", "售价", "底价", "供应商",
                              "出库原因", "当前库", "业务员", "顾客姓名"})
        QVERIFY2(texts.contains(title), title);
    for (const char* text : {"P123", "P200", "P300", "P500", "O'Brien", "2024-3-5"})
        QVERIFY2(texts.contains(text), text);
    QVERIFY(!texts.contains("X123"));
}

void TestXiaoshoumingxi::exportsReadBack_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("firstRow");

    // X123 is on slip 3 for 王五, who has no card, so 会员卡号 and 备注 export empty.
    const QStringList phoneTitles = {"出库单号", "出库日期", "串码",     "型号",     "进价",
                                     "配件",     "售价",     "颜色",     "底价",     "供应商",
                                     "出库原因", "会员卡号", "顾客姓名", "联系电话", "业务员",
                                     "提成",     "当前库房", "收款账户", "备注"};
    const QStringList phoneRow = {
        "0000000003", "2024-3-6", "X123", "荣耀90", "1500", "全套", "1800", "黑",   "1600", "天音",
        "调拨",       "",         "王五", "139",    "小王", "10",   "仓库", "现金", ""};
    const QStringList goodsTitles = {"商品编号(条形码)",
                                     "商品名称",
                                     "单位",
                                     "商品类别",
                                     "进价",
                                     "售价",
                                     "数量",
                                     "总进价",
                                     "总售价",
                                     "当前库房",
                                     "会员卡号",
                                     "顾客姓名",
                                     "联系电话",
                                     "业务员",
                                     "提成",
                                     "日期",
                                     "经手人",
                                     "类别",
                                     "收款账户",
                                     "备注"};
    // The only normal sale on 3-1 is A100, and its 经手人 is empty.
    const QStringList goodsRow = {"A100", "数据线",   "条",   "配件",     "5",    "10",  "3",
                                  "15",   "30",       "门店", "VIP01",    "李雷", "139", "小王",
                                  "1",    "2024-3-1", "",     "正常销售", "现金", ""};
    const QStringList simTitles = {"号码",     "卡号",     "进价",     "售价",     "佣金",
                                   "运营商",   "业务员",   "提成",     "机主姓名", "机主住址",
                                   "会员卡号", "顾客姓名", "联系电话", "当前库房", "经办人",
                                   "日期",     "收款账户", "备注"};
    // H1 has no card and no phone number, so those cells are empty.
    const QStringList simRow = {
        "13800000001", "K1", "30",   "50", "5",        "移动", "小王", "2", "", "", "",
        "王五",        "",   "门店", "",   "2024-3-1", "微信", "新卡"};
    QTest::newRow("phones") << 0 << false << "手机出库(销售)明细" << phoneTitles << phoneRow;
    QTest::newRow("phones, double click")
        << 0 << true << "手机出库(销售)明细" << phoneTitles << phoneRow;
    QTest::newRow("goods") << 1 << false << "商品销售明细" << goodsTitles << goodsRow;
    QTest::newRow("goods, double click") << 1 << true << "商品销售明细" << goodsTitles << goodsRow;
    QTest::newRow("SIM") << 2 << false << "号卡销售明细" << simTitles << simRow;
    QTest::newRow("SIM, double click") << 2 << true << "号卡销售明细" << simTitles << simRow;
}

// Every operator may export here.
void TestXiaoshoumingxi::exportsReadBack() {
    QFETCH(int, tab);
    QFETCH(bool, doubleClick);
    QFETCH(QString, name);
    const QString path = m_shop->folder() + name + ".xls";
    show(
        [&] {
            // Each list is narrowed to one row before the export: the phone search X123, the
            // number search for H1, and normal goods sales on 3-1.
            m_shop->seam.saveFiles << path;
            w->Edit13->setText("X123");
            w->Edit12->setText("13800000001");
            w->RadioGroup1->setItemIndex(1);
            w->CheckBox7->setChecked(false);
            w->DateTimePicker3->setDate(QDate(2024, 3, 1));
            w->DateTimePicker4->setDate(QDate(2024, 3, 1));
            w->BitBtn11->click();
            const QList<ui::DataGrid*> grids = {w->DBGridEh1, w->DBGridEh2, w->DBGridEh3};
            const QList<QPushButton*> buttons = {w->BitBtn5, w->BitBtn15, w->BitBtn8};
            w->PageControl1->setCurrentIndex(tab);
            // A double click on the first row of the shown grid exports the same list as that
            // tab's button.
            if (doubleClick)
                emit grids[tab]->doubleClicked(grids[tab]->model()->index(0, 0));
            else
                buttons[tab]->click();
        },
        kOperator);
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{name});
    QCOMPARE(m_shop->seam.texts(), QStringList{"导出数据成功！"});
    const Rows read = ReadExcelRows(path);
    QCOMPARE(read.size(), 2);
    QTEST(read.value(0), "titles");
    QTEST(read.value(1), "firstRow");
}

// Normal sales are selected, with profit 25. After each return the goods query runs again under
// that filter.
void TestXiaoshoumingxi::goodsReturnQueriesAgain() {
    show([this] {
        w->PageControl1->setCurrentIndex(1);
        w->RadioGroup1->setItemIndex(1);
        w->BitBtn11->click();
        QCOMPARE(w->Edit6->text(), QString("25"));
        SelectListedRow(DM1()->ADOQuery3, "商品名称", "数据线");
        w->BitBtn9->click();
        // The goods query ran again with its filter: only the normal sale left.
        QCOMPARE(Listed(DM1()->ADOQuery3, "商品名称"), QStringList{"贴膜"});
        QCOMPARE(w->Edit6->text(), QString("10"));
        SelectListedRow(DM1()->ADOQuery3, "商品名称", "贴膜");
        w->MenuItem6->trigger();
        QCOMPARE(Listed(DM1()->ADOQuery3, "商品名称"), QStringList{});
        QCOMPARE(w->Edit6->text(), QString("0"));
    });
    // Returned quantities go back into stock: 20 + 3 and 9 + 2. Each return books its 总售价 negated.
    // Only 数据线 had card VIP01, so points fall by 30/10.
    QCOMPARE(m_shop->rows("select 商品编号, 数量 from 商品管理 order by rowid"),
             (Rows{{"A100", "23"}, {"B200", "5"}, {"C300", "11"}}));
    QCOMPARE(m_shop->rows("select 类别, 金额 from 收支记录 order by rowid"),
             (Rows{{"商品销售退货", "-30"}, {"商品销售退货", "-20"}}));
    QCOMPARE(m_shop->scalar("select 积分 from 会员卡信息").toString(), QString("97"));
    QCOMPARE(m_shop->seam.texts().count("商品销售记录删除成功！"), 2);
}

// "138" matches both numbers, giving profit 35. After a return the list loses the row, but the
// profit and the search text stay as they were.
void TestXiaoshoumingxi::simReturnLeavesTheFilters() {
    show([this] {
        w->PageControl1->setCurrentIndex(2);
        w->Edit12->setText("138");
        QCOMPARE(w->Edit7->text(), QString("35"));
        SelectListedRow(DM1()->ADOQuery7, "号码", "13800000123");
        w->N1->trigger();
        QCOMPARE(Listed(DM1()->ADOQuery7, "号码"), QStringList{"13800000001"});
        // Nothing more: the profit stays as it was.
        QCOMPARE(w->Edit7->text(), QString("35"));
        QCOMPARE(w->Edit12->text(), QString("138"));
        SelectListedRow(DM1()->ADOQuery7, "号码", "13800000001");
        w->BitBtn10->click();
        QCOMPARE(Listed(DM1()->ADOQuery7, "号码"), QStringList{});
    });
    // Both cards are back in 号卡管理 in the order returned, with an empty 当前库. Only H2 (45, VIP01)
    // lowers the points, by 45/10 = 4.5.
    QCOMPARE(m_shop->rows("select 号码, 当前库 from 号卡管理 order by rowid"),
             (Rows{{"13800000123", ""}, {"13800000001", ""}}));
    QCOMPARE(m_shop->scalar("select 积分 from 会员卡信息").toString(), QString("95.5"));
    QCOMPARE(m_shop->seam.texts().count(
                 "号卡销售历史记录删除成功！该号卡库存相应增加！收款数量相应减少！"),
             2);
}

QTEST_MAIN(TestXiaoshoumingxi)
#include "tst_xiaoshoumingxi.moc"
