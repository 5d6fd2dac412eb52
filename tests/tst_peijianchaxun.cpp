// The goods sales query: the reset on every showing, the filters with their
// profit, the value lists, "显示全部", the administrator's export, the return
// of a line and the purchase-price switch.
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "common/settings.h"
#include "goods_sim/peijianxiaoshouchaxunfrm.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/radiogroup.h"
#include "shopfixture.h"

namespace {

using Rows = QList<QStringList>;

// Name used for non-administrator logins; under it the export, the return and the purchase-price
// switch are refused or disabled.
const QString kOperator = "张三";

// Four lines over four days in two store rooms: a normal sale and a gift
// for the member 李雷, two more normal sales; 积分比例 10.
void fillLines(ShopFixture& shop) {
    shop.exec("update 积分比例 set 积分比例 = 10");
    shop.exec("insert into 会员卡信息 (会员卡号, 会员姓名, 积分) values ('VIP01', '李雷', 100)");
    // Stock rows a return adds back to: C300 starts at 9, so returning the 贴膜 line of 2 must leave
    // 11, while A100 stays 20 and B200 stays 5.
    shop.exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 数量) values "
        "('A100', '门店', '数据线', 20), ('B200', '仓库', '耳机', 5), ('C300', '仓库', '贴膜', 9)");
    // Totals the tests rely on: 数量 3+1+2+1 = 7, 总进价 15+8+10+5 = 38, 总售价 30+0+20+12 = 62, 提成
    // 1+0+2+1 = 4. The profit shown in Edit1 is 总售价 minus 总进价 over the listed lines, so the whole
    // list gives 62 − 38 = 24, with the commission not taken off.
    shop.exec(
        "insert into 商品销售记录 (编号, 类别, 商品编号, 商品名称, 商品类别, 单位, 当前库, 数量, "
        "进价, 售价, 总进价, 总售价, 会员卡号, 会员姓名, 联系电话, 收款账户, 业务员, 提成, 日期, "
        "经手人) values "
        "('G1', '正常销售', 'A100', '数据线', '配件', '条', '门店', 3, 5, 10, 15, 30, 'VIP01', "
        "'李雷', '139', '现金', '小王', 1, '2024-03-01', '系统管理员'), "
        "('G1', '赠送', 'B200', '耳机', '赠品', '副', '仓库', 1, 8, 0, 8, 0, 'VIP01', '李雷', "
        "'139', '现金', '小王', 0, '2024-03-05', '系统管理员'), "
        "('G3', '正常销售', 'C300', '贴膜', '配件', '张', '仓库', 2, 5, 10, 10, 20, null, "
        "'王芳', null, '微信', '小李', 2, '2024-03-06', '张三'), "
        "('G4', '正常销售', 'A100', '数据线', '配件', '条', '门店', 1, 5, 12, 5, 12, null, "
        "'张伟', null, '现金', '小李', 1, '2024-03-07', '张三')");
}

// The 商品名称 of all four lines in 日期 order, which is how the unfiltered query lists them, since its
// SQL ends in order by 日期.
const QStringList kAllLines = {"数据线", "耳机", "贴膜", "数据线"};

}  // namespace

// Each slot runs against a fresh ShopFixture built in init and reaches the query window only
// through show, so every check starts from what the window sets up when it is shown.
class TestPeijianxiaoshouchaxun : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void commandShowsTheWindow();
    void showingResetsEverything();
    void filterWithProfit_data();
    void filterWithProfit();
    void valueListFollowsFieldBox_data();
    void valueListFollowsFieldBox();
    void showAllKeepsTheFilters();
    void exportForTheAdministratorOnly_data();
    void exportForTheAdministratorOnly();
    void returnTakesTheLineBackAndQueriesAgain_data();
    void returnTakesTheLineBackAndQueriesAgain();
    void returnRefusedToOperators();
    void purchasePriceSwitch();

  private:
    void show(const std::function<void()>& inside, const QString& who = kAdministrator);
    // The single window instance kept by forms(); it outlives each test's fixture, which is why
    // the reset on every showing matters.
    Tpeijianxiaoshouchaxun* w = nullptr;
    ShopFixture* m_shop = nullptr;
};

void TestPeijianxiaoshouchaxun::init() {
    m_shop = new ShopFixture;
    // QVERIFY leaves init at once if the fixture does not start, so no rows are inserted into it.
    QVERIFY(m_shop->start());
    fillLines(*m_shop);
    w = forms().peijianxiaoshouchaxun;
}

void TestPeijianxiaoshouchaxun::cleanup() {
    // Deleting the fixture ends this test's database; the next init builds and fills a new one.
    delete m_shop;
    m_shop = nullptr;
}

// Logs in as who through loginHolding with the window's title, then opens the window the way a
// user does, through the main window's N36 action, and runs inside while it is shown. Checks
// written after a call to show see what stayed in the database and what the seam recorded.
void TestPeijianxiaoshouchaxun::show(const std::function<void()>& inside, const QString& who) {
    m_shop->loginHolding(who, "商品销售明细查询");
    m_shop->whileShown([] { forms().main->N36->trigger(); }, inside);
}

// The empty body only opens the window; the seam records it as shown modally under its object
// name.
void TestPeijianxiaoshouchaxun::commandShowsTheWindow() {
    show([] {});
    QCOMPARE(m_shop->seam.modalShown, QStringList{"peijianxiaoshouchaxun"});
    QCOMPARE(w->windowTitle(), QString("商品销售明细查询"));
}

// The first showing changes every control and queries, leaving only the gift listed. The second
// showing, as the operator, must find every control at its start state and the full list already
// queried, with no message raised in either.
void TestPeijianxiaoshouchaxun::showingResetsEverything() {
    show([this] {
        // Unchecking CheckBox7 puts the date range in force and unchecking CheckBox3 puts the
        // field and value filter in force. With 赠送 and 库房 = 仓库 over 2020-01-01 to 2024-03-07, only
        // 耳机 remains.
        w->CheckBox7->setChecked(false);
        w->CheckBox3->setChecked(false);
        w->DateTimePicker3->setDate(QDate(2020, 1, 1));
        Choose(w->ComboBox7, 4);
        w->ComboBox5->setEditText("仓库");
        w->RadioGroup1->setItemIndex(2);
        w->BitBtn4->click();
        QCOMPARE(Listed(DM1()->ADOQuery3, "商品名称"), QStringList{"耳机"});
    });
    show(
        [this] {
            // Both pickers come back to 2024-03-07, the date of the latest line, whatever the
            // first showing left in them.
            QCOMPARE(w->DateTimePicker3->date(), QDate(2024, 3, 7));
            QCOMPARE(w->DateTimePicker4->date(), QDate(2024, 3, 7));
            QVERIFY(w->CheckBox7->isChecked());
            QVERIFY(w->CheckBox3->isChecked());
            QCOMPARE(ItemTexts(w->ComboBox7),
                     QStringList({"顾客姓名", "业务员", "商品类别", "商品名称", "库房"}));
            QCOMPARE(w->ComboBox7->currentIndex(), 0);
            // ComboBox5 holds each distinct 会员姓名 once, in ascending character-code order, so 张伟
            // comes before 李雷, which comes before 王芳.
            QCOMPARE(ItemTexts(w->ComboBox5), QStringList({"张伟", "李雷", "王芳"}));
            QCOMPARE(w->ComboBox5->currentIndex(), 0);
            QCOMPARE(w->RadioGroup1->itemIndex(), 0);
            QCOMPARE(Listed(DM1()->ADOQuery3, "商品名称"), kAllLines);
            QVERIFY(DM1()->ADOQuery3->sql().endsWith("order by 日期"));
            QCOMPARE(w->Edit1->text(), QString("24"));
            QCOMPARE(w->DBGridEh1->footerText("商品编号"), QString("合计"));
            QCOMPARE(w->DBGridEh1->footerText("数量"), QString("7"));
            QCOMPARE(w->DBGridEh1->footerText("总进价"), QString("38"));
            QCOMPARE(w->DBGridEh1->footerText("总售价"), QString("62"));
            QCOMPARE(w->DBGridEh1->footerText("提成"), QString("4"));
            QCOMPARE(w->DBGridEh1->columnTitle("会员姓名"), QString("顾客姓名"));
            QCOMPARE(w->DBGridEh1->columnTitle("当前库"), QString("当前库房"));
            // An operator cannot touch the purchase-price switch.
            QVERIFY(!w->CheckBox5->isEnabled());
        },
        kOperator);
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// Each row gives: the radio category (0 all, 1 正常销售, 2 赠送); the ComboBox7 field index; the value;
// whether CheckBox3 leaves the field filter out; and a date range. A null from keeps CheckBox7
// checked, so every date counts. The profit column is the expected Edit1 text.
void TestPeijianxiaoshouchaxun::filterWithProfit_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("allOther");
    QTest::addColumn<QDate>("from");  // null: every date
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("profit");

    const QDate all;
    // With allOther true the 仓库 value is ignored, so all four lines stay.
    QTest::newRow("nothing asked for")
        << 0 << 4 << "仓库" << true << all << all << kAllLines << "24";
    QTest::newRow("正常销售 leaves the gift out")
        << 1 << 0 << "" << true << all << all << QStringList{"数据线", "贴膜", "数据线"} << "32";
    // The gift sells for 0 against a purchase of 8, so the profit goes negative.
    QTest::newRow("赠送 alone") << 2 << 0 << "" << true << all << all << QStringList{"耳机"}
                                << "-8";
    // 仓库 holds 耳机 (0 − 8) and 贴膜 (20 − 10), giving a profit of 2.
    QTest::newRow("库房 compares 当前库")
        << 0 << 4 << "仓库" << false << all << all << QStringList{"耳机", "贴膜"} << "2";
    QTest::newRow("商品名称") << 0 << 3 << "数据线" << false << all << all
                              << QStringList{"数据线", "数据线"} << "22";
    // 李雷 has 30 − 15 and 0 − 8, giving 7.
    QTest::newRow("顾客姓名 compares 会员姓名")
        << 0 << 0 << "李雷" << false << all << all << QStringList{"数据线", "耳机"} << "7";
    QTest::newRow("业务员") << 0 << 1 << "小李" << false << all << all
                            << QStringList{"贴膜", "数据线"} << "17";
    QTest::newRow("商品类别") << 0 << 2 << "赠品" << false << all << all << QStringList{"耳机"}
                              << "-8";
    // Leading and trailing blanks are dropped before the compare, and the box afterwards shows the
    // trimmed text.
    QTest::newRow("value with blanks, trimmed")
        << 0 << 4 << "  仓库 " << false << all << all << QStringList{"耳机", "贴膜"} << "2";
    // Lines dated 3-5 and 3-6 both count, so the range is closed at both ends.
    QTest::newRow("dates, both ends included")
        << 0 << 0 << "" << true << QDate(2024, 3, 5) << QDate(2024, 3, 6)
        << QStringList{"耳机", "贴膜"} << "2";
    QTest::newRow("one day") << 0 << 0 << "" << true << QDate(2024, 3, 7) << QDate(2024, 3, 7)
                             << QStringList{"数据线"} << "7";
    // Only 贴膜 is a 正常销售 in 仓库 up to 3-6, so the profit is 20 − 10 = 10.
    QTest::newRow("category, field and dates") << 1 << 4 << "仓库" << false << QDate(2024, 3, 1)
                                               << QDate(2024, 3, 6) << QStringList{"贴膜"} << "10";
    // No match gives an empty list and a profit of 0, not an empty field, and raises no message.
    QTest::newRow("nothing matches")
        << 0 << 4 << "一分店" << false << all << all << QStringList{} << "0";
}

void TestPeijianxiaoshouchaxun::filterWithProfit() {
    QFETCH(int, category);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(bool, allOther);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    QFETCH(QString, profit);
    show([&] {
        w->RadioGroup1->setItemIndex(category);
        Choose(w->ComboBox7, field);
        w->ComboBox5->setEditText(value);
        w->CheckBox3->setChecked(allOther);
        // Checked CheckBox7 means every date; the pickers are set only when a range is asked for.
        w->CheckBox7->setChecked(from.isNull());
        if (!from.isNull()) {
            w->DateTimePicker3->setDate(from);
            w->DateTimePicker4->setDate(to);
        }
        w->BitBtn4->click();
        QCOMPARE(Listed(DM1()->ADOQuery3, "商品名称"), expected);
        QCOMPARE(w->Edit1->text(), profit);
        QCOMPARE(w->ComboBox5->currentText(), value.trimmed());
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// The field indexes follow the ComboBox7 item order checked in showingResetsEverything.
void TestPeijianxiaoshouchaxun::valueListFollowsFieldBox_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("顾客姓名") << 0 << QStringList{"张伟", "李雷", "王芳"};
    QTest::newRow("业务员") << 1 << QStringList{"小李", "小王"};
    QTest::newRow("商品类别") << 2 << QStringList{"赠品", "配件"};
    QTest::newRow("商品名称") << 3 << QStringList{"数据线", "耳机", "贴膜"};
    QTest::newRow("库房") << 4 << QStringList{"仓库", "门店"};
}

void TestPeijianxiaoshouchaxun::valueListFollowsFieldBox() {
    QFETCH(int, field);
    QFETCH(QStringList, values);
    show([&] {
        // Typed text does not survive a change of field. Changing ComboBox7 refills ComboBox5 with
        // the distinct values of that column in ascending order and shows the first one.
        w->ComboBox5->setEditText("typed");
        Choose(w->ComboBox7, field);
        QCOMPARE(ItemTexts(w->ComboBox5), values);
        QCOMPARE(w->ComboBox5->currentText(), values.first());
    });
}

void TestPeijianxiaoshouchaxun::showAllKeepsTheFilters() {
    show([this] {
        // 赠送, with the date range in force at its reset day 3-7, matches nothing. BitBtn5 then
        // lists all four lines and recomputes the profit, while the radio and checkbox keep what
        // was set.
        w->RadioGroup1->setItemIndex(2);
        w->CheckBox7->setChecked(false);
        w->BitBtn4->click();
        QCOMPARE(Listed(DM1()->ADOQuery3, "商品名称"), QStringList());
        w->BitBtn5->click();
        QCOMPARE(Listed(DM1()->ADOQuery3, "商品名称"), kAllLines);
        QCOMPARE(w->Edit1->text(), QString("24"));
        QCOMPARE(w->RadioGroup1->itemIndex(), 2);
        QVERIFY(!w->CheckBox7->isChecked());
    });
}

void TestPeijianxiaoshouchaxun::exportForTheAdministratorOnly_data() {
    QTest::addColumn<QString>("who");
    QTest::newRow("administrator") << kAdministrator;
    QTest::newRow("operator") << kOperator;
}

void TestPeijianxiaoshouchaxun::exportForTheAdministratorOnly() {
    QFETCH(QString, who);
    // The seam answers the save dialog with this path. For the operator no dialog may be asked for
    // and no file may appear.
    const QString path = m_shop->folder() + "商品销售历史记录.xls";
    show(
        [&] {
            m_shop->seam.saveFiles << path;
            // Only the 赠送 line is listed, so the export holds a header row and one data row.
            w->RadioGroup1->setItemIndex(2);
            w->BitBtn4->click();
            w->BitBtn3->click();
        },
        who);
    if (who != kAdministrator) {
        QCOMPARE(m_shop->seam.saveDialogNames, QStringList());
        QCOMPARE(m_shop->seam.texts(),
                 QStringList{"只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！"});
        QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
        QCOMPARE(m_shop->seam.last().title, QString("提示"));
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{"商品销售历史记录"});
    QCOMPARE(m_shop->seam.texts(), QStringList{"导出数据成功！"});
    // Cells come back as text. The header uses the grid's column titles, such as 商品编号(条形码), 当前库房
    // and 顾客姓名. The date is written without leading zeros as 2024-3-5, and the empty 备注 closes the
    // row.
    const Rows read = ReadExcelRows(path);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.value(0), QStringList({"商品编号(条形码)",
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
                                         "备注"}));
    QCOMPARE(read.value(1),
             QStringList({"B200", "耳机",     "副",         "赠品",  "8",    "0",   "1",
                          "8",    "0",        "仓库",       "VIP01", "李雷", "139", "小王",
                          "0",    "2024-3-5", "系统管理员", "赠送",  "现金", ""}));
}

void TestPeijianxiaoshouchaxun::returnTakesTheLineBackAndQueriesAgain_data() {
    QTest::addColumn<QString>("command");
    // The return can be started from the button or from the grid's popup item.
    QTest::newRow("button") << "BitBtn2";
    QTest::newRow("grid menu") << "N1";
}

// The list is asked for again with the filters as they stand.
void TestPeijianxiaoshouchaxun::returnTakesTheLineBackAndQueriesAgain() {
    QFETCH(QString, command);
    show([&] {
        // 正常销售 lists three lines with a profit of 62 − 30 = 32. After 贴膜 goes, 22 is that 32 less
        // its own 20 − 10.
        w->RadioGroup1->setItemIndex(1);
        w->BitBtn4->click();
        QCOMPARE(w->Edit1->text(), QString("32"));
        SelectListedRow(DM1()->ADOQuery3, "商品名称", "贴膜");
        // The command name may belong to an action or to a button; an action is looked for first.
        if (auto* action = w->findChild<QAction*>(command))
            action->trigger();
        else
            w->findChild<QAbstractButton*>(command)->click();
        QCOMPARE(Listed(DM1()->ADOQuery3, "商品名称"), QStringList({"数据线", "数据线"}));
        QCOMPARE(w->Edit1->text(), QString("22"));
    });
    // The returned quantity of 2 goes back onto C300 (9 → 11); the other stock rows are untouched.
    QCOMPARE(m_shop->rows("select 商品编号, 数量 from 商品管理 order by rowid"),
             (Rows{{"A100", "20"}, {"B200", "5"}, {"C300", "11"}}));
    // The return writes one 收支记录 row: the line's 总售价 negated, under the line's own 收款账户.
    QCOMPARE(m_shop->rows("select 类别, 金额, 收款账户 from 收支记录"),
             (Rows{{"商品销售退货", "-20", "微信"}}));
    // Only the returned line is gone, and the success message appears once.
    QCOMPARE(m_shop->count("商品销售记录"), 3);
    QCOMPARE(m_shop->seam.texts().count("商品销售记录删除成功！"), 1);
}

// The operator's attempt changes nothing: the list stays as it was, one message is shown, no line
// is deleted and no money row is written.
void TestPeijianxiaoshouchaxun::returnRefusedToOperators() {
    show(
        [this] {
            SelectListedRow(DM1()->ADOQuery3, "商品名称", "贴膜");
            w->BitBtn2->click();
            QCOMPARE(Listed(DM1()->ADOQuery3, "商品名称"), kAllLines);
        },
        kOperator);
    QCOMPARE(m_shop->seam.texts(),
             QStringList{"只有系统管理员有删除权限！请用系统管理员身份登陆后进行删除操作！"});
    QCOMPARE(m_shop->count("商品销售记录"), 4);
    QCOMPARE(m_shop->count("收支记录"), 0);
}

// Only the administrator switches; the stored state applies to everyone.
void TestPeijianxiaoshouchaxun::purchasePriceSwitch() {
    show([this] {
        QVERIFY(w->CheckBox5->isEnabled());
        // The administrator starts with the switch enabled and checked, so the purchase columns
        // show.
        QVERIFY(w->CheckBox5->isChecked());
        QVERIFY(w->DBGridEh1->isFieldShown("总进价"));
        // Clicking hides 进价, 总进价 and the profit field, leaves 总售价 shown, and stores false under
        // 显示2.
        w->CheckBox5->click();
        QVERIFY(!w->DBGridEh1->isFieldShown("进价"));
        QVERIFY(!w->DBGridEh1->isFieldShown("总进价"));
        QVERIFY(w->DBGridEh1->isFieldShown("总售价"));
        QVERIFY(w->Edit1->isHidden());
    });
    // The read defaults to true, so this passes only if false was stored.
    QVERIFY(!ReadSettingBool("显示2", true));
    show(
        [this] {
            // The operator sees the stored false, unchecked, and cannot change it.
            QVERIFY(!w->CheckBox5->isEnabled());
            QVERIFY(!w->CheckBox5->isChecked());
            QVERIFY(!w->DBGridEh1->isFieldShown("进价"));
            QVERIFY(w->Edit1->isHidden());
        },
        kOperator);
}

QTEST_MAIN(TestPeijianxiaoshouchaxun)
#include "tst_peijianchaxun.moc"
