// Taking back one goods or SIM sale line from the shared sales lists, and
// the filters of those lists with their profit.
#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/salereturns.h"
#include "common/salesfilters.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"
#include "platform/ui/radiogroup.h"
#include "shopfixture.h"

namespace {

using Rows = QList<QStringList>;

// A name other than kAdministrator. Returns by such an operator are refused before any question is
// asked.
const QString kOperator = QStringLiteral("张三");

// Goods lines of three sales (the second one a phone accessory with its
// gift, both under one 编号; the third of an item no longer kept and a card
// of blanks), two SIM sales, a member with 100 points, 积分比例 10.
void fillSales(ShopFixture& shop) {
    // With a rate of 10, a return takes back one point per 10 of sale price: 30 gives -3 and 45.5
    // gives -4.55.
    shop.exec("update 积分比例 set 积分比例 = 10");
    shop.exec("insert into 会员卡信息 (会员卡号, 会员姓名, 积分) values ('VIP01', '李雷', 100)");
    // A100 is stocked in two rooms, so a return must add back only to the room on the sale line.
    // C300, sold in X3, has no stock row at all.
    shop.exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 数量) values "
        "('A100', '门店', '数据线', 20), ('A100', '仓库', '数据线', 7), "
        "('B200', '仓库', '耳机', 5)");
    // X2 holds a padded card, name and phone. The expected rows show the ledger entry without the
    // spaces, while the cash entry keeps the name as the sale line holds it. X3's card of blanks
    // counts as no card, and its apostrophe must survive the SQL that the returns and filters
    // build.
    shop.exec(
        "insert into 商品销售记录 (编号, 类别, 商品编号, 商品名称, 商品类别, 当前库, 数量, 进价, "
        "售价, 总进价, 总售价, 会员卡号, 会员姓名, 联系电话, 收款账户, 业务员, 日期) values "
        "('X1', '正常销售', 'A100', '数据线', '配件', '门店', 3, 5, 10, 15, 30, null, '王五', "
        "null, '现金', '小王', '2024-03-01'), "
        "('X2', '正常销售', 'A100', '数据线', '配件', '门店', 3, 5, 10, 15, 30, ' VIP01 ', "
        "' 李雷', '139 ', '刷卡', '小李', '2024-03-02'), "
        "('X2', '赠送', 'B200', '耳机', '赠品', '仓库', 1, 8, 0, 8, 0, 'VIP01', '李雷', '139', "
        "'刷卡', '小李', '2024-03-02'), "
        "('X3', '正常销售', 'C300', '贴膜', '配件', '门店', 2, 5, 10, 10, 20, '   ', 'O''Neil', "
        "null, '现金', '小王', '2024-03-05')");
    // H1 has no card and H2 belongs to the member, so only an H2 return writes points and a ledger
    // row.
    shop.exec(
        "insert into 号卡销售记录 (编号, 号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 备注, "
        "会员卡号, 会员姓名, 联系电话, 收款账户, 业务员, 日期) values "
        "('H1', '13800000001', 'K1', '移动', 30, 50, 5, '门店', '新卡', null, '王五', null, "
        "'微信', '小王', '2024-03-01'), "
        "('H2', '13800000002', 'K2', '联通', 30, 45.5, 0, '仓库', null, 'VIP01', '李雷', '139', "
        "'现金', '小李', '2024-03-03')");
}

// Everything a return may write.
Rows snapshot(const ShopFixture& shop) {
    // Each table's rows follow a row holding its query, so a difference shows which table changed.
    // Ordering by rowid keeps the comparison stable across reads.
    Rows all;
    for (const char* sql :
         {"select * from 商品管理 order by rowid", "select * from 号卡管理 order by rowid",
          "select * from 收支记录 order by rowid", "select * from 会员卡信息 order by rowid",
          "select * from 流水记录 order by rowid", "select * from 商品销售记录 order by rowid",
          "select * from 号卡销售记录 order by rowid"})
        all << QStringList{QString::fromUtf8(sql)} << shop.rows(QString::fromUtf8(sql));
    return all;
}

void selectLine(db::Query* list, const QString& number, const QString& category) {
    // The whole list is read first so that recordCount covers every row, not only the rows fetched
    // so far.
    ReadWholeList(list);
    // An empty category matches any line. Goods sale X2 needs a category because two of its lines
    // share one 编号.
    for (int row = 0; row < list->recordCount(); ++row)
        if (list->value(row, "编号").toString() == number &&
            (category.isEmpty() || list->value(row, "类别").toString() == category)) {
            list->setCurrentRow(row);
            return;
        }
    // QFAIL marks the test failed and returns from this helper, not from the calling test.
    QFAIL(qPrintable("no line " + number));
}

// Only the columns a return fills in are read, so the other columns of the cash and ledger tables
// do not affect the comparisons.
const char* const kCashRow =
    "select 收款账户, 顾客姓名, 金额, 日期, 时间, 类别, 经手人 from 收支记录";
const char* const kLedgerRow =
    "select 备注, 会员卡号, 会员姓名, 电话, 增减积分, 增减原因, 日期, 时间, 经手人 from 流水记录";

// The filter boxes of a sales list, as a window holds them.
struct FilterBoxes {
    // Every box has the window as its parent, so all of them are deleted together with the
    // FilterBoxes.
    QWidget window;
    // Category indexes 0, 1 and 2 stand for all, normal sales and gifts, as goodsFilter_data uses
    // them.
    ui::RadioGroup* category = new ui::RadioGroup(
        QStringLiteral("类别"),
        {QStringLiteral("全部"), QStringLiteral("正常销售"), QStringLiteral("赠送")}, &window);
    QComboBox* field = new QComboBox(&window);
    QComboBox* value = ui::NamedEditableBox(&window, QStringLiteral("value"));
    QCheckBox* allOther = new QCheckBox(&window);
    QDateEdit* from = ui::NamedDatePicker(&window, QStringLiteral("from"));
    QDateEdit* to = ui::NamedDatePicker(&window, QStringLiteral("to"));
    QCheckBox* allDates = new QCheckBox(&window);
    QLineEdit* profit = new QLineEdit(&window);

    // Each call builds a new filter value over the same widgets, so changes made to the boxes
    // after one call are seen by the next.
    GoodsSalesFilter goods() { return {category, field, value, allOther, dates(), profit}; }
    SimSalesFilter sim() { return {dates(), field, value, allOther, profit}; }
    ui::DateRange dates() { return {from, to, allDates}; }

    // Ticks or unticks the two "全部" boxes and sets what they leave in force.
    void set(int fieldIndex, const QString& text, const QDate& first, const QDate& last) {
        field->setCurrentIndex(fieldIndex);
        value->setEditText(text);
        // A null text ticks "all other conditions" and a null first date ticks "all dates". An
        // empty but non-null text would leave the box unticked. The value and dates are set either
        // way, so a ticked box must make the filter ignore them.
        allOther->setChecked(text.isNull());
        from->setDate(first);
        to->setDate(last);
        allDates->setChecked(first.isNull());
    }
};

// The window a sales list stands in: its messages and its Timerguanbi.
struct Caller {
    QWidget window;
    // Made by ui::MakeTimerguanbi on the window and passed to the return functions together with
    // it.
    QTimer* Timerguanbi = ui::MakeTimerguanbi(&window);
};

}  // namespace

class TestSaleReturns : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void goodsReturn_data();
    void goodsReturn();
    void simReturn_data();
    void simReturn();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void goodsBackToAVanishedItemChangesNothing();
    void goodsFilter_data();
    void goodsFilter();
    void simFilter_data();
    void simFilter();
    void simNumberSearchAndShowAll();

  private:
    ShopFixture* m_shop = nullptr;
};

void TestSaleReturns::init() {
    // Each test gets a fresh shop filled with the same sales. Returns are allowed only to the
    // administrator, so that operator is set here unless a test changes it.
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillSales(*m_shop);
    setCurrentOperator(kAdministrator);
}

void TestSaleReturns::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

void TestSaleReturns::goodsReturn_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("category");
    QTest::addColumn<Rows>("stock");
    QTest::addColumn<QStringList>("cash");
    QTest::addColumn<QString>("points");
    QTest::addColumn<Rows>("ledger");
    QTest::addColumn<QStringList>("linesLeft");

    const Rows none;
    // No card: A100 in 门店 goes from 20 to 23, the cash is -30, the points stay 100 and no ledger
    // row is written.
    QTest::newRow("no card")
        << "X1"
        << "正常销售" << Rows{{"A100", "门店", "23"}, {"A100", "仓库", "7"}, {"B200", "仓库", "5"}}
        << QStringList{"现金", "王五", "-30", "2024-3-7", "10:30:15", "商品销售退货", "系统管理员"}
        << "100" << none << QStringList{"X2", "X2", "X3"};
    // The normal line of X2: the cash entry keeps the padded name, and the points go 100 - 30 / 10
    // = 97 with a ledger row of -3. The gift line of X2 stays in the list.
    QTest::newRow("member card, one line of a two-line sale")
        << "X2"
        << "正常销售" << Rows{{"A100", "门店", "23"}, {"A100", "仓库", "7"}, {"B200", "仓库", "5"}}
        << QStringList{"刷卡", " 李雷", "-30", "2024-3-7", "10:30:15", "商品销售退货", "系统管理员"}
        << "97"
        << Rows{{"商品退货减少积分", "VIP01", "李雷", "139", "-3", "商品销售退货", "2024-3-7",
                 "10:30:15", "系统管理员"}}
        << QStringList{"X1", "X2", "X3"};
    // The gift line: B200 in 仓库 goes from 5 to 6 and the cash is 0. The points stay 100, yet a
    // ledger row of 0 is still written for the card.
    QTest::newRow("gift line")
        << "X2"
        << "赠送" << Rows{{"A100", "门店", "20"}, {"A100", "仓库", "7"}, {"B200", "仓库", "6"}}
        << QStringList{"刷卡", "李雷", "0", "2024-3-7", "10:30:15", "商品销售退货", "系统管理员"}
        << "100"
        << Rows{{"商品退货减少积分", "VIP01", "李雷", "139", "0", "商品销售退货", "2024-3-7",
                 "10:30:15", "系统管理员"}}
        << QStringList{"X1", "X2", "X3"};
    // X3: C300 has no stock row, so stock is unchanged while the cash of -20 is still booked. Its
    // blank card writes no ledger row.
    QTest::newRow("blank card, item no longer kept")
        << "X3"
        << "正常销售" << Rows{{"A100", "门店", "20"}, {"A100", "仓库", "7"}, {"B200", "仓库", "5"}}
        << QStringList{"现金",     "O'Neil",       "-20",       "2024-3-7",
                       "10:30:15", "商品销售退货", "系统管理员"}
        << "100" << none << QStringList{"X1", "X2", "X2"};
}

void TestSaleReturns::goodsReturn() {
    QFETCH(QString, number);
    QFETCH(QString, category);
    Caller caller;
    // The list is shown in full first. The line edit receives the profit and is deleted with the
    // caller's window.
    ShowAllGoodsSales(new QLineEdit(&caller.window));
    selectLine(DM1()->ADOQuery3, number, category);

    // True means the return was made; the checks after it read what it wrote.
    QVERIFY(ReturnGoodsSale(&caller.window, caller.Timerguanbi));

    QTEST(m_shop->rows("select 商品编号, 当前库, 数量 from 商品管理 order by rowid"), "stock");
    QFETCH(QStringList, cash);
    QCOMPARE(m_shop->rows(kCashRow), Rows{cash});
    QTEST(m_shop->scalar("select 积分 from 会员卡信息").toString(), "points");
    QTEST(m_shop->rows(kLedgerRow), "ledger");
    // The returned line is gone from the shown list as well as from the table, which drops from
    // four lines to three.
    QTEST(Listed(DM1()->ADOQuery3, "编号"), "linesLeft");
    QCOMPARE(m_shop->count("商品销售记录"), 3);
    // The questions, then the tip.
    const QList<RecordedMessage>& shown = m_shop->seam.messages;
    // Three confirmations, each with its own title, then a success tip that closes by itself.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[0].text, QString("确实删除该条商品销售历史记录？该操作不可恢复！"));
    QCOMPARE(shown[0].title, QString("提示"));
    QCOMPARE(shown[1].text, QString("再次核对：确实要删除该条商品销售历史记录？该操作不可恢复！"));
    QCOMPARE(shown[1].title, QString("再次核对"));
    QCOMPARE(shown[2].text,
             QString("第三次核对：确实要删除该条商品销售历史记录？该操作不可恢复！"));
    QCOMPARE(shown[2].title, QString("第三次核对"));
    QCOMPARE(shown[3].text, QString("商品销售记录删除成功！"));
    QVERIFY(shown[3].autoClose);
}

void TestSaleReturns::simReturn_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("card");
    QTest::addColumn<QStringList>("cash");
    QTest::addColumn<QString>("points");
    QTest::addColumn<Rows>("ledger");
    QTest::addColumn<QStringList>("salesLeft");

    // H1 goes back to card stock with its 号码, 卡号, carrier, prices, 佣金 and 备注, while 提成标准 and 当前库
    // come back empty. With no card, the points stay 100 and no ledger row is written.
    QTest::newRow("no card") << "H1" << QStringList{"13800000001", "K1", "移动", "30",  "50",
                                                    "5",           "",   "",     "新卡"}
                             << QStringList{"微信",     "王五",     "-50",       "2024-3-7",
                                            "10:30:15", "号卡退货", "系统管理员"}
                             << "100" << Rows{} << QStringList{"H2"};
    // H2: the cash is -45.5, and the points go 100 - 45.5 / 10 = 95.45 with a ledger row of -4.55.
    QTest::newRow("member card") << "H2" << QStringList{"13800000002", "K2", "联通", "30", "45.5",
                                                        "0",           "",   "",     ""}
                                 << QStringList{"现金",     "李雷",     "-45.5",     "2024-3-7",
                                                "10:30:15", "号卡退货", "系统管理员"}
                                 << "95.45"
                                 << Rows{{"号卡退货减少积分", "VIP01", "李雷", "139", "-4.55",
                                          "号卡销售退货", "2024-3-7", "10:30:15", "系统管理员"}}
                                 << QStringList{"H1"};
}

void TestSaleReturns::simReturn() {
    QFETCH(QString, number);
    Caller caller;
    ShowAllSimSales(new QLineEdit(&caller.window));
    selectLine(DM1()->ADOQuery7, number, {});

    QVERIFY(ReturnSimSale(&caller.window, caller.Timerguanbi));

    QFETCH(QStringList, card);
    QCOMPARE(m_shop->rows("select 号码, 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库, 备注 "
                          "from 号卡管理"),
             Rows{card});
    // The room is stored as null, not as an empty string, so the card returns to stock with no
    // room.
    QCOMPARE(m_shop->scalar("select 当前库 from 号卡管理"), QVariant());
    QFETCH(QStringList, cash);
    QCOMPARE(m_shop->rows(kCashRow), Rows{cash});
    QTEST(m_shop->scalar("select 积分 from 会员卡信息").toString(), "points");
    QTEST(m_shop->rows(kLedgerRow), "ledger");
    QTEST(Listed(DM1()->ADOQuery7, "编号"), "salesLeft");
    // With one sale left and one column read, the first row is a one-item list and can be compared
    // with salesLeft directly.
    QTEST(m_shop->rows("select 编号 from 号卡销售记录").first(), "salesLeft");
    const QList<RecordedMessage>& shown = m_shop->seam.messages;
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[0].text, QString("确实删除号卡销售历史记录？该操作不可恢复！"));
    QCOMPARE(shown[1].text, QString("再次核对：确实删除号卡销售历史记录？该操作不可恢复！"));
    QCOMPARE(shown[2].text, QString("第三次核对：确实删除号卡销售历史记录？该操作不可恢复！"));
    // Unlike the goods return, all three SIM questions are titled 提示.
    for (int i = 0; i < 3; ++i) QCOMPARE(shown[i].title, QString("提示"));
    QCOMPARE(shown[3].text,
             QString("号卡销售历史记录删除成功！该号卡库存相应增加！收款数量相应减少！"));
    QVERIFY(shown[3].autoClose);
}

void TestSaleReturns::refusalsWriteNothing_data() {
    QTest::addColumn<bool>("goods");
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("texts");  // after the questions answered

    // Three yes answers get through all the questions, so in these rows the refusal comes after
    // them.
    const QList<bool> ok = {true, true, true};
    // A non-administrator is refused with an error before any question, so the answers go unused.
    QTest::newRow("goods, an operator")
        << true << kOperator << ok << QString() << "X1"
        << QStringList{"只有系统管理员有删除权限！请用系统管理员身份登陆后进行删除操作！"};
    QTest::newRow("SIM, an operator") << false << kOperator << ok << QString() << "H1"
                                      << QStringList{"对不起，只有系统管理员有删除的权限！"};
    QTest::newRow("goods, cancel at the third question")
        << true << kAdministrator << QList<bool>{true, true, false} << QString() << "X1"
        << QStringList{};
    QTest::newRow("SIM, cancel at the first question")
        << false << kAdministrator << QList<bool>{false} << QString() << "H1" << QStringList{};
    // The number sold in H2 is put back in card stock first. The refusal text must name that
    // number, which "KEY" stands for.
    QTest::newRow("SIM, the number is in stock again")
        << false << kAdministrator << ok
        << "insert into 号卡管理 (号码, 卡号) values ('13800000002', 'K9')"
        << "H2" << QStringList{"KEY"};
    // A trigger aborts the delete. The error's text or detail must carry the trigger's message,
    // which "TRIGGER" stands for, and nothing else may have been written.
    QTest::newRow("goods, the delete fails")
        << true << kAdministrator << ok
        << "create trigger 不许删除 before delete on 商品销售记录 begin select raise(abort, "
           "'不许删除'); end"
        << "X2" << QStringList{"TRIGGER"};
    QTest::newRow("SIM, the delete fails")
        << false << kAdministrator << ok
        << "create trigger 不许删除 before delete on 号卡销售记录 begin select raise(abort, "
           "'不许删除'); end"
        << "H2" << QStringList{"TRIGGER"};
    // The line is deleted after the list was read, so the list still offers it when the return is
    // tried.
    QTest::newRow("goods, the line was deleted meanwhile")
        << true << kAdministrator << ok << "delete from 商品销售记录 where 编号 = 'X1'"
        << "X1" << QStringList{"这条销售记录已不存在，无法退货。"};
    // X2 has a card, so a rate of 0 leaves no way to work out its points and the return is
    // refused.
    QTest::newRow("goods, no points rate")
        << true << kAdministrator << ok << "update 积分比例 set 积分比例 = 0"
        << "X2" << QStringList{"积分比例为0，无法计算积分。"};
}

void TestSaleReturns::refusalsWriteNothing() {
    QFETCH(bool, goods);
    QFETCH(QString, operatorName);
    QFETCH(QString, setUp);
    QFETCH(QString, line);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, answers);
    setCurrentOperator(operatorName);
    Caller caller;
    auto* profit = new QLineEdit(&caller.window);
    db::Query* list = goods ? DM1()->ADOQuery3 : DM1()->ADOQuery7;
    goods ? ShowAllGoodsSales(profit) : ShowAllSimSales(profit);
    selectLine(list, line, goods ? QString("正常销售") : QString());
    // The set-up runs after the line is selected, so the list still shows what the set-up has
    // changed underneath it.
    if (!setUp.isEmpty()) m_shop->exec(setUp);
    // The snapshot is taken after the set-up, so only writes by the return itself could make the
    // later snapshot differ.
    const Rows before = snapshot(*m_shop);
    m_shop->seam.answers = answers;

    // Both return functions take the same arguments, so the conditional picks one of them and the
    // result must be false.
    QVERIFY(!(goods ? ReturnGoodsSale : ReturnSimSale)(&caller.window, caller.Timerguanbi));

    QCOMPARE(snapshot(*m_shop), before);
    QList<RecordedMessage> shown = m_shop->seam.messages;
    // Only the administrator is asked, once per answer given. Those messages must all be
    // questions, and they are dropped before the texts are compared.
    const int asked = operatorName == kAdministrator ? int(answers.size()) : 0;
    for (int i = 0; i < asked; ++i) QCOMPARE(shown[i].kind, ui::MessageKind::Question);
    shown = shown.mid(asked);
    QCOMPARE(shown.size(), texts.size());
    // No refusal closes itself, unlike the success tip.
    for (const RecordedMessage& message : shown) QVERIFY(!message.autoClose);
    if (texts.isEmpty()) return;
    if (texts[0] == "KEY")
        QVERIFY2(shown[0].text.contains("13800000002"), qPrintable(shown[0].text));
    else if (texts[0] == "TRIGGER")
        QVERIFY2((shown[0].text + shown[0].detail).contains("不许删除"), qPrintable(shown[0].text));
    else
        QCOMPARE(shown[0].text, texts[0]);
    // An operator's refusal is an error titled 提示.
    if (operatorName != kAdministrator) {
        QCOMPARE(shown[0].kind, ui::MessageKind::Error);
        QCOMPARE(shown[0].title, QString("提示"));
    }
}

void TestSaleReturns::goodsBackToAVanishedItemChangesNothing() {
    // B200's quantity is made null and is never added to, so it must read back empty.
    m_shop->exec("update 商品管理 set 数量 = null where 当前库 = '仓库' and 商品编号 = 'B200'");
    // Adding 2.5 to the 20 of A100 in 门店 gives 22.5. C300 has no stock row and A100 has none in
    // 一分店, so those two calls create or change nothing.
    AddGoodsBackToStock("A100", "门店", 2.5);
    AddGoodsBackToStock("C300", "门店", 2);
    AddGoodsBackToStock("A100", "一分店", 2);
    QCOMPARE(m_shop->rows("select 商品编号, 当前库, 数量 from 商品管理 order by rowid"),
             (Rows{{"A100", "门店", "22.5"}, {"A100", "仓库", "7"}, {"B200", "仓库", ""}}));
}

void TestSaleReturns::goodsFilter_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");  // null: "查询全部其他条件"
    QTest::addColumn<QDate>("first");    // null: "查询全部日期"
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("profit");

    const QDate all;
    const QString none;
    // Profit is the sale total minus the cost total over the lines shown: 15 + 15 - 8 + 10 = 32
    // for all four.
    QTest::newRow("everything") << 0 << 0 << none << all << all
                                << QStringList{"X1 数据线", "X2 数据线", "X2 耳机", "X3 贴膜"}
                                << "32";
    // A gift sells at 0, so its profit is minus its cost of 8.
    QTest::newRow("gifts only: minus their cost")
        << 2 << 0 << none << all << all << QStringList{"X2 耳机"} << "-8";
    QTest::newRow("normal sales") << 1 << 0 << none << all << all
                                  << QStringList{"X1 数据线", "X2 数据线", "X3 贴膜"} << "40";
    // The padded value matches X1's 会员姓名 after trimming. X1 alone gives 30 - 15 = 15.
    QTest::newRow("customer compares 会员姓名, trimmed")
        << 0 << 0 << " 王五 " << all << all << QStringList{"X1 数据线"} << "15";
    QTest::newRow("customer with an apostrophe")
        << 0 << 0 << "O'Neil" << all << all << QStringList{"X3 贴膜"} << "10";
    // The salesperson's two X2 lines give 15 - 8 = 7.
    QTest::newRow("salesperson") << 0 << 1 << "小李" << all << all
                                 << QStringList{"X2 数据线", "X2 耳机"} << "7";
    QTest::newRow("goods category")
        << 0 << 2 << "赠品" << all << all << QStringList{"X2 耳机"} << "-8";
    QTest::newRow("goods name") << 0 << 3 << "贴膜" << all << all << QStringList{"X3 贴膜"} << "10";
    QTest::newRow("store room compares 当前库")
        << 0 << 4 << "仓库" << all << all << QStringList{"X2 耳机"} << "-8";
    // Both ends of the range count: the lines from 3-2 and 3-5 give 15 - 8 + 10 = 17.
    QTest::newRow("days, both included") << 0 << 0 << none << QDate(2024, 3, 2) << QDate(2024, 3, 5)
                                         << QStringList{"X2 数据线", "X2 耳机", "X3 贴膜"} << "17";
    // Filters combine: normal sales in 门店 on 3-1 and 3-2 leave X1 and X2's normal line, giving 15
    // + 15 = 30.
    QTest::newRow("normal sales of one room in the days")
        << 1 << 4 << "门店" << QDate(2024, 3, 1) << QDate(2024, 3, 2)
        << QStringList{"X1 数据线", "X2 数据线"} << "30";
    // An empty list shows a profit of "0", not an empty box.
    QTest::newRow("nothing found") << 2 << 0 << "王五" << all << all << QStringList{} << "0";
}

void TestSaleReturns::goodsFilter() {
    QFETCH(int, category);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    FilterBoxes boxes;
    // The filter is reset first with 2024-3-7 as today, then the category and boxes are set over
    // it, so the filter reads only what the row sets.
    ResetGoodsSalesFilter(boxes.goods(), QDate(2024, 3, 7));
    boxes.category->setItemIndex(category);
    boxes.set(field, value, first, last);

    FilterGoodsSales(boxes.goods());

    QStringList lines;
    db::Query* list = DM1()->ADOQuery3;
    ReadWholeList(list);
    for (int row = 0; row < list->recordCount(); ++row)
        lines << list->value(row, "编号").toString() + " " +
                     list->value(row, "商品名称").toString();
    QTEST(lines, "lines");
    QTEST(boxes.profit->text(), "profit");
    // After filtering, the value box holds the trimmed text.
    QCOMPARE(boxes.value->currentText(), value.trimmed());
}

void TestSaleReturns::simFilter_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QStringList>("sales");
    QTest::addColumn<QString>("profit");

    const QDate all;
    const QString none;
    // SIM profit is sale price minus cost, without 佣金: 20 for H1 plus 15.5 for H2 gives 35.5.
    QTest::newRow("everything, 佣金 not counted")
        << 0 << none << all << all << QStringList{"H1", "H2"} << "35.5";
    QTest::newRow("carrier") << 0 << "联通" << all << all << QStringList{"H2"} << "15.5";
    QTest::newRow("salesperson") << 1 << "小王" << all << all << QStringList{"H1"} << "20";
    // The leading space is trimmed before 当前库 is compared.
    QTest::newRow("store room compares 当前库")
        << 2 << " 门店" << all << all << QStringList{"H1"} << "20";
    QTest::newRow("days") << 0 << none << QDate(2024, 3, 2) << QDate(2024, 3, 3)
                          << QStringList{"H2"} << "15.5";
    // Each condition alone finds a sale, but the 联通 sale H2 was made on 3-3, so together they find
    // none.
    QTest::newRow("days and carrier, nothing found")
        << 0 << "联通" << QDate(2024, 3, 1) << QDate(2024, 3, 1) << QStringList{} << "0";
}

void TestSaleReturns::simFilter() {
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    FilterBoxes boxes;
    // Here, field indexes 0, 1 and 2 are carrier, salesperson and store room, as simFilter_data
    // uses them.
    ResetSimSalesFilter(boxes.sim(), QDate(2024, 3, 7));
    boxes.set(field, value, first, last);

    FilterSimSales(boxes.sim());

    QTEST(Listed(DM1()->ADOQuery7, "编号"), "sales");
    QTEST(boxes.profit->text(), "profit");
}

void TestSaleReturns::simNumberSearchAndShowAll() {
    FilterBoxes boxes;
    ResetSimSalesFilter(boxes.sim(), QDate(2024, 3, 7));
    // A reset offers three fields, fills the values with carriers starting with 移动, and ticks both
    // "all" boxes.
    QCOMPARE(boxes.field->count(), 3);
    QCOMPARE(boxes.value->itemText(0), QString("移动"));
    QCOMPARE(boxes.value->count(), 2);
    QVERIFY(boxes.allOther->isChecked() && boxes.allDates->isChecked());

    // A part of the number finds H1 alone, with its profit of 20.
    SearchSimSalesByNumber("0001", boxes.profit);
    QCOMPARE(Listed(DM1()->ADOQuery7, "编号"), QStringList{"H1"});
    QCOMPARE(boxes.profit->text(), QString("20"));
    // "%" finds no sale and the profit reads "0", so the text is not taken as a wildcard.
    SearchSimSalesByNumber("%", boxes.profit);
    QCOMPARE(Listed(DM1()->ADOQuery7, "编号"), QStringList{});
    QCOMPARE(boxes.profit->text(), QString("0"));

    boxes.set(0, "联通", QDate(2024, 3, 3), QDate(2024, 3, 3));
    // Showing all ignores the boxes and leaves them as they were set: 联通 stays and "all other
    // conditions" stays unticked.
    ShowAllSimSales(boxes.profit);
    QCOMPARE(Listed(DM1()->ADOQuery7, "编号"), (QStringList{"H1", "H2"}));
    QCOMPARE(boxes.profit->text(), QString("35.5"));
    QVERIFY(!boxes.allOther->isChecked());
    QCOMPARE(boxes.value->currentText(), QString("联通"));

    // With the store room field picked, the values are refilled with the rooms, 仓库 before 门店.
    boxes.field->setCurrentIndex(2);
    FillSimSaleValues(boxes.sim());
    QCOMPARE(boxes.value->itemText(0), QString("仓库"));
    QCOMPARE(boxes.value->itemText(1), QString("门店"));
}

QTEST_MAIN(TestSaleReturns)
#include "tst_salereturns.moc"
