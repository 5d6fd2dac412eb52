// The stock query docked in the main window's third tab: the reset on every
// docking, the phone search and filter, the value list, the goods search and
// totals, the SIM query, the three deletes, the record edit, the store-room
// move, the by-model summary, the print and the exports.
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/settings.h"
#include "listreading.h"
#include "phones/huancangkufrm.h"
#include "phones/huizongfrm.h"
#include "phones/kucunchaxunfrm.h"
#include "phones/kucunxiugaifrm.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/report/prepared.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/filterboxes.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

// For any name but kAdministrator, dock() logs in with the one permission "库存明细查询", so this
// operator meets the administrator-only refusals.
const QString kOperator = "张三";

// Six phones (one stocked in twice, one with an apostrophe, one with the
// wildcards of like), goods of one code in two rooms, four SIM cards.
void fillStock(ShopFixture& shop) {
    // A third room, so that the room lists and the filters have a room holding a single phone.
    shop.exec("insert into 库房名称 (库房名称) values ('一分店')");
    // Columns in order: serial, model, colour, supplier, reason, purchase price, sale price, floor
    // price, room, stock-in date; accessory and commission (20) are the same for every phone.
    const char* const phones[][10] = {
        {"S001", "华为P60", "黑", "天音", "进货", "1000", "1500", "1200", "门店", "2024-03-01"},
        {"S002", "华为P60", "白", "天音", "调拨", "1000", "1600", "1200", "仓库", "2024-03-05"},
        {"S003", "小米14", "黑", "爱施德", "进货", "2000", "2500", "2200", "门店", "2024-03-07"},
        {"S004", "苹果15", "金", "爱施德", "进货", "5000", "6000", "5500", "门店", "2024-03-10"},
        {"S'005", "小米14", "蓝", "O'Brien", "进货", "2000", "2600", "2200", "一分店",
         "2024-02-20"},
        {"S_06%", "荣耀90", "绿", "天音", "进货", "1500", "1800", "1600", "门店", "2024-03-08"},
    };
    // Each phone gets a stock row and one stock-in line with number "0000000001"; p[7] ("low") is
    // written to 底价.
    for (const auto& p : phones) {
        QVariantMap v = {{"s", p[0]},  {"m", p[1]},   {"c", p[2]},   {"g", p[3]},    {"r", p[4]},
                         {"in", p[5]}, {"out", p[6]}, {"low", p[7]}, {"room", p[8]}, {"d", p[9]}};
        shop.exec(
            "insert into 库存资料 (串码, 机型, 颜色, 配件, 供应商, 入库原因, 进价, 售价, 底价, "
            "提成标准, 当前库, 入库日期) values (:s, :m, :c, '双电双充', :g, :r, :in, :out, "
            ":low, 20, :room, :d)",
            v);
        shop.exec(
            "insert into 入库明细 (串码, 机型, 颜色, 配件, 供应商, 入库原因, 进价, 售价, 底价, "
            "当前库, 入库日期, 入库单号, 经手人) values (:s, :m, :c, '双电双充', :g, :r, :in, "
            ":out, :low, :room, :d, '0000000001', '李四')",
            v);
    }
    // S001 was sold and came in again: two stock-in lines.
    shop.exec(
        "insert into 入库明细 (串码, 机型, 进价, 当前库, 入库日期, 入库单号, 经手人) values "
        "('S001', '华为P60', 900, '仓库', '2023-12-01', '0000000000', '李四')");
    // A100 is stocked in two rooms, so one code has two rows; totals: purchase 5×20 + 5×30 + 30×3
    // = 340, sale 10×20 + 10×30 + 59.9×3 = 679.7, quantity 53.
    shop.exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 数量) "
        "values ('A100', '门店', '数据线', '配件', '条', 5, 10, 20), "
        "('A100', '仓库', '数据线', '配件', '条', 5, 10, 30), "
        "('B200', '门店', '耳机', '配件', '副', 30, 59.9, 3)");
    // Three operators over two rooms; four cards at sale price 100 give the footer total 400.
    shop.exec(
        "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 当前库) values "
        "('13800000001', 'K1', '移动', 50, 100, '门店'), "
        "('13800000002', 'K2', '联通', 50, 100, '门店'), "
        "('13800000003', 'K3', '移动', 50, 100, '仓库'), "
        "('13800000004', 'K4', '电信', 50, 100, '仓库')");
}

// The stock list ordered by stock-in date: 2024-02-20 (S'005) first, 2024-03-10 (S004) last.
const QStringList kAllPhonesByDate = {"S'005", "S001", "S002", "S003", "S_06%", "S004"};

// Makes the row whose field equals text the current row of the grid's data set, which is the row
// the commands act on.
void selectRow(ui::DataGrid* grid, const QString& field, const QString& text) {
    SelectListedRow(grid->dataSource()->dataSet(), field, text);
}

}  // namespace

class TestKucunchaxun : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void dockingResetsEverything();
    void exitButtonsFreeTheTab_data();
    void exitButtonsFreeTheTab();
    void filterStockRows_data();
    void filterStockRows();
    void valueListFollowsFieldBox_data();
    void valueListFollowsFieldBox();
    void phoneSearchFollowsTyping_data();
    void phoneSearchFollowsTyping();
    void goodsSearchAndTotals_data();
    void goodsSearchAndTotals();
    void simQuery_data();
    void simQuery();
    void deletes_data();
    void deletes();
    void deletingAPhoneAlreadyGoneSaysNothingWentWell();
    void recordEditRewritesStockAndEveryStockIn();
    void recordEditKeepsAnEmptyDate_data();
    void recordEditKeepsAnEmptyDate();
    void recordEditRefusals_data();
    void recordEditRefusals();
    void recordEditListsValuesOnDropDown();
    void move_data();
    void move();
    void summaryCountsTheWholeStock();
    void summaryKeepsItsCountsBesideALongModel();
    void print_data();
    void print();
    void exportsReadBack_data();
    void exportsReadBack();
    void purchasePriceSwitch();

  private:
    // Defaults to the administrator; tests that need refusals pass kOperator.
    void dock(const QString& name = kAdministrator);
    // The shared form from forms(), not owned here; the test only docks and undocks it.
    Tkucunchaxun* w = nullptr;
    // A fresh fixture per test, created in init and deleted in cleanup, so every test starts from
    // the same stock.
    ShopFixture* m_shop = nullptr;
};

void TestKucunchaxun::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillStock(*m_shop);
    // The form is taken after the fixture has started.
    w = forms().kucunchaxun;
}

void TestKucunchaxun::cleanup() {
    // Undocking before the fixture goes leaves the form undocked, so the next test's dock() goes
    // through a full docking again.
    if (forms().main) forms().main->Undock(3);
    delete m_shop;
    m_shop = nullptr;
}

void TestKucunchaxun::dock(const QString& name) {
    if (name == kAdministrator)
        m_shop->loginAs(name);
    else
        m_shop->loginAs(name, {"库存明细查询"});
    // The N17 menu action docks the stock query into tab 3; the QTRY waits until it is shown.
    forms().main->N17->trigger();
    QTRY_VERIFY(w->isVisible());
    // Messages recorded during login and docking are cleared, so the tests count only their own.
    m_shop->seam.clear();
}

void TestKucunchaxun::dockingResetsEverything() {
    dock(kOperator);
    // Everything changed, then the window leaves its tab and comes back.
    w->RzPageControl1->setCurrentIndex(2);
    w->Edit5->setText("华为");
    w->CheckBox1->setChecked(false);
    w->CheckBox2->setChecked(false);
    w->DateTimePicker1->setDate(QDate(2020, 1, 1));
    Choose(w->ComboBox3, 2);
    w->ComboBox1->setCurrentIndex(1);
    w->Edit2->setText("耳机");
    w->ComboBox2->setCurrentIndex(1);
    // Runs the SIM query with the operator box changed, so the reset must also undo a query
    // result.
    w->BitBtn13->click();
    // A room added while docked must appear after re-docking, which shows the room list is read
    // again on each docking.
    m_shop->exec("insert into 库房名称 (库房名称) values ('二分店')");
    // BitBtn6 undocks; the form must leave tab 3 before N17 docks it again.
    w->BitBtn6->click();
    QVERIFY(!forms().main->TabDocked(3));
    forms().main->N17->trigger();
    QTRY_VERIFY(w->isVisible());

    // The rooms come back sorted with "全部库房" first and selected.
    QCOMPARE(ItemTexts(w->ComboBox1),
             QStringList({"全部库房", "一分店", "二分店", "仓库", "门店"}));
    QCOMPARE(w->ComboBox1->currentIndex(), 0);
    QCOMPARE(w->Edit5->text(), QString());
    // Both date pickers return to 2024-03-07, replacing the 2020 date set above.
    QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 7));
    QCOMPARE(w->DateTimePicker2->date(), QDate(2024, 3, 7));
    QVERIFY(w->CheckBox1->isChecked());
    QVERIFY(w->CheckBox2->isChecked());
    QCOMPARE(ItemTexts(w->ComboBox3), QStringList({"机型", "串码", "供应商", "入库原因"}));
    QCOMPARE(w->ComboBox3->currentText(), QString("机型"));
    // The value list is refilled for the reset field 机型 with the distinct models.
    QCOMPARE(ItemTexts(w->ComboBox4), QStringList({"华为P60", "小米14", "苹果15", "荣耀90"}));
    QCOMPARE(w->ComboBox4->currentIndex(), 0);
    QCOMPARE(Listed(DM1()->ADOQuery26, "串码"), kAllPhonesByDate);
    QCOMPARE(DM1()->ADOQuery26->currentRow(), 0);
    QCOMPARE(w->Edit2->text(), QString());
    QCOMPARE(Listed(DM1()->ADOQuery2, "商品名称"), QStringList({"数据线", "数据线", "耳机"}));
    // The goods totals are recomputed over all rows: 340 purchase and 679.7 sale, as traced in
    // fillStock.
    QCOMPARE(w->Edit3->text(), QString("340"));
    QCOMPARE(w->Edit4->text(), QString("679.7"));
    QCOMPARE(ItemTexts(w->ComboBox2), QStringList({"全部运营商", "电信", "移动", "联通"}));
    QCOMPARE(ItemTexts(w->ComboBox5), QStringList({"全部库房", "仓库", "门店"}));
    QCOMPARE(w->ComboBox2->currentIndex(), 0);
    QCOMPARE(Listed(DM1()->ADOQuery6, "号码").size(), 4);
    QCOMPARE(w->RzPageControl1->currentIndex(), 0);
    // The purchase-price switch stays disabled for an operator; purchasePriceSwitch shows it
    // enabled for the administrator.
    QVERIFY(!w->CheckBox5->isEnabled());
    // The footers of the phone list.
    QCOMPARE(w->DBGridEh1->footerText("串码"), QString("合计数量"));
    // Six phones; purchase 1000+1000+2000+5000+2000+1500 = 12500, sale
    // 1500+1600+2500+6000+2600+1800 = 16000.
    QCOMPARE(w->DBGridEh1->footerText("机型"), QString("6"));
    QCOMPARE(w->DBGridEh1->footerText("供应商"), QString("合计"));
    QCOMPARE(w->DBGridEh1->footerText("进价"), QString("12500"));
    QCOMPARE(w->DBGridEh1->footerText("售价"), QString("16000"));
    QCOMPARE(w->DBGridEh2->footerText("商品名称"), QString("3"));
    // Goods quantity 20 + 30 + 3 = 53.
    QCOMPARE(w->DBGridEh2->footerText("数量"), QString("53"));
    QCOMPARE(w->DBGridEh3->footerText("当前库"), QString("4"));
    QCOMPARE(w->DBGridEh3->footerText("售价"), QString("400"));
    // The whole change, undock and redock shows no message box.
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestKucunchaxun::exitButtonsFreeTheTab_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tab");
    QTest::newRow("phones") << "BitBtn6" << 0;
    QTest::newRow("goods") << "BitBtn10" << 1;
    QTest::newRow("SIM cards") << "BitBtn12" << 2;
}

// Each page has its own exit button; any of them must undock the form from tab 3 and hide it.
void TestKucunchaxun::exitButtonsFreeTheTab() {
    QFETCH(QString, button);
    QFETCH(int, tab);
    dock();
    QVERIFY(forms().main->TabDocked(3));
    w->RzPageControl1->setCurrentIndex(tab);
    w->findChild<QPushButton*>(button)->click();
    QVERIFY(!forms().main->TabDocked(3));
    QVERIFY(!w->isVisible());
    auto* pages = forms().main->findChild<QTabWidget*>("RzPageControl1");
    // The main window's page control, looked up by name, must have the title of its tab at index 2
    // emptied.
    QCOMPARE(pages->tabText(2), QString());
}

// allOther is CheckBox2 and allDates is CheckBox1: as the rows show, CheckBox2 drops the
// field-and-value condition and CheckBox1 the dates, while the room applies in both cases.
void TestKucunchaxun::filterStockRows_data() {
    QTest::addColumn<bool>("allOther");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("allDates");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");

    const QDate any(2024, 3, 7);
    // Field 2 is the supplier; the range 3-07 to 3-10 takes S003 on its first day and S004 on its
    // last, so both ends are included.
    QTest::newRow("field, room and dates, both days included")
        << false << 2 << "爱施德"
        << "门店" << false << QDate(2024, 3, 7) << QDate(2024, 3, 10)
        << QStringList{"S003", "S004"};
    // S002 matches the model and the dates but is in 仓库, so only S001 stays.
    QTest::newRow("field, room and dates, one room out")
        << false << 0 << "华为P60"
        << "门店" << false << QDate(2024, 3, 1) << QDate(2024, 3, 7) << QStringList{"S001"};
    QTest::newRow("field alone") << false << 0 << "小米14"
                                 << "全部库房" << true << any << any
                                 << QStringList{"S'005", "S003"};
    // The value is ignored with CheckBox2 set, so every phone in 门店 is listed, in date order.
    QTest::newRow("room alone") << true << 0 << "小米14"
                                << "门店" << true << any << any
                                << QStringList{"S001", "S003", "S_06%", "S004"};
    QTest::newRow("dates alone") << true << 0 << ""
                                 << "全部库房" << false << QDate(2024, 3, 5) << QDate(2024, 3, 8)
                                 << QStringList{"S002", "S003", "S_06%"};
    QTest::newRow("one day") << true << 0 << ""
                             << "全部库房" << false << QDate(2024, 3, 10) << QDate(2024, 3, 10)
                             << QStringList{"S004"};
    // With both boxes set and every room chosen, the whole list comes back even though a serial is
    // given.
    QTest::newRow("none") << true << 1 << "S001"
                          << "全部库房" << true << any << any << kAllPhonesByDate;
    // Blanks around the value and the room are trimmed before the query; the boxes show the
    // trimmed text afterwards.
    QTest::newRow("texts with blanks") << false << 0 << "  小米14 "
                                       << " 门店  " << true << any << any << QStringList{"S003"};
    QTest::newRow("all rooms with blanks")
        << true << 0 << ""
        << "  全部库房 " << true << any << any << kAllPhonesByDate;
    // Value and serial are matched as given even when they hold an apostrophe, '_' or '%'.
    QTest::newRow("value with an apostrophe")
        << false << 2 << "O'Brien"
        << "全部库房" << true << any << any << QStringList{"S'005"};
    QTest::newRow("serial with wildcards")
        << false << 1 << "S_06%"
        << "全部库房" << true << any << any << QStringList{"S_06%"};
    QTest::newRow("reason") << false << 3 << "调拨"
                            << "仓库" << true << any << any << QStringList{"S002"};
    // No Huawei phone is in the branch room: an empty list and a footer of "0".
    QTest::newRow("nothing matches") << false << 0 << "华为P60"
                                     << "一分店" << true << any << any << QStringList{};
}

void TestKucunchaxun::filterStockRows() {
    QFETCH(bool, allOther);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, room);
    QFETCH(bool, allDates);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    dock();
    Choose(w->ComboBox3, field);
    w->ComboBox4->setEditText(value);
    w->ComboBox1->setEditText(room);
    w->CheckBox2->setChecked(allOther);
    w->CheckBox1->setChecked(allDates);
    w->DateTimePicker1->setDate(from);
    w->DateTimePicker2->setDate(to);
    w->BitBtn1->click();
    QCOMPARE(Listed(DM1()->ADOQuery26, "串码"), expected);
    QCOMPARE(w->ComboBox1->currentText(), room.trimmed());
    QCOMPARE(w->ComboBox4->currentText(), value.trimmed());
    // The model footer counts the listed rows.
    QCOMPARE(w->DBGridEh1->footerText("机型"), QString::number(expected.size()));
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestKucunchaxun::valueListFollowsFieldBox_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QStringList>("values");
    // Each list is distinct and sorted by code: "S'005" comes before "S001" because the apostrophe
    // sorts before the digits, and "S_06%" after "S004".
    QTest::newRow("机型") << 0 << QStringList{"华为P60", "小米14", "苹果15", "荣耀90"};
    QTest::newRow("串码") << 1 << QStringList{"S'005", "S001", "S002", "S003", "S004", "S_06%"};
    QTest::newRow("供应商") << 2 << QStringList{"O'Brien", "天音", "爱施德"};
    QTest::newRow("入库原因") << 3 << QStringList{"调拨", "进货"};
}

void TestKucunchaxun::valueListFollowsFieldBox() {
    QFETCH(int, field);
    QFETCH(QStringList, values);
    dock();
    // Typed text must be replaced by the first value of the new list.
    w->ComboBox4->setEditText("typed");
    Choose(w->ComboBox3, field);
    QCOMPARE(ItemTexts(w->ComboBox4), values);
    QCOMPARE(w->ComboBox4->currentIndex(), 0);
    QCOMPARE(w->ComboBox4->currentText(), values.first());
}

void TestKucunchaxun::phoneSearchFollowsTyping_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // The search text is matched against several fields: model, room and serial among them.
    QTest::newRow("brand") << "华为" << QStringList{"S001", "S002"};
    QTest::newRow("store room") << "一分" << QStringList{"S'005"};
    // Case is ignored; S'005 and S_06% do not contain "s00".
    QTest::newRow("serial, any case") << "s00" << QStringList{"S001", "S002", "S003", "S004"};
    QTest::newRow("blanks trimmed") << "  小米 " << QStringList{"S'005", "S003"};
    // '%' is taken as a character, so only the serial holding it matches.
    QTest::newRow("percent taken literally") << "%" << QStringList{"S_06%"};
    QTest::newRow("apostrophe") << "S'" << QStringList{"S'005"};
    QTest::newRow("nothing") << "诺基亚" << QStringList{};
}

void TestKucunchaxun::phoneSearchFollowsTyping() {
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    dock();
    TypeKeys(w->Edit5, typed);
    QCOMPARE(Listed(DM1()->ADOQuery26, "串码"), expected);
    // Clearing the edit brings back the full list, so the search runs on each change of the text.
    w->Edit5->clear();
    QCOMPARE(Listed(DM1()->ADOQuery26, "串码"), kAllPhonesByDate);
}

void TestKucunchaxun::goodsSearchAndTotals_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");  // 商品编号 and 当前库
    QTest::addColumn<QString>("purchase");
    QTest::addColumn<QString>("sale");
    // Only B200 matches: purchase 30×3 = 90, sale 59.9×3 = 179.7.
    QTest::newRow("name") << "耳" << QStringList{"B200 门店"} << "90"
                          << "179.7";
    // Only the A100 row in 仓库 (30 pieces): 150 and 300.
    QTest::newRow("store room") << "仓库" << QStringList{"A100 仓库"} << "150"
                                << "300";
    // The unit matches both A100 rows, 50 pieces: 250 and 500.
    QTest::newRow("unit") << "条" << QStringList{"A100 门店", "A100 仓库"} << "250"
                          << "500";
    QTest::newRow("empty list") << "没有" << QStringList{} << "0"
                                << "0";
}

void TestKucunchaxun::goodsSearchAndTotals() {
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QFETCH(QString, purchase);
    QFETCH(QString, sale);
    dock();
    TypeKeys(w->Edit2, typed);
    db::Query* goods = DM1()->ADOQuery2;
    QStringList rows;
    for (int row = 0; row < goods->recordCount(); ++row)
        rows << goods->value(row, "商品编号").toString() + " " +
                    goods->value(row, "当前库").toString();
    // Compared as sets because the order of the goods rows is not checked.
    QCOMPARE(QSet<QString>(rows.begin(), rows.end()),
             QSet<QString>(expected.begin(), expected.end()));
    QCOMPARE(w->Edit3->text(), purchase);
    QCOMPARE(w->Edit4->text(), sale);
    // The totals leave the last row current.
    QCOMPARE(goods->currentRow(), goods->recordCount() - 1);
    // SpeedButton1 clears the search and restores all three rows with the full total of 340.
    w->SpeedButton1->click();
    QCOMPARE(w->Edit2->text(), QString());
    QCOMPARE(goods->recordCount(), 3);
    QCOMPARE(w->Edit3->text(), QString("340"));
}

void TestKucunchaxun::simQuery_data() {
    QTest::addColumn<QString>("operatorText");  // empty: "全部运营商" selected
    QTest::addColumn<QString>("roomText");      // empty: "全部库房" selected
    // Set: the text is typed into the box; not set: the item holding that text is selected.
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("every operator, one room")
        << ""
        << "仓库" << false << QStringList{"13800000003", "13800000004"};
    QTest::newRow("operator and room") << "移动"
                                       << "门店" << false << QStringList{"13800000001"};
    QTest::newRow("operator, every room")
        << "移动"
        << "" << false << QStringList{"13800000001", "13800000003"};
    QTest::newRow("typed operator") << "联通"
                                    << "" << true << QStringList{"13800000002"};
    QTest::newRow("typed operator and room, no card") << "联通"
                                                      << "仓库" << true << QStringList{};
    QTest::newRow("neither") << ""
                             << "" << false
                             << QStringList{"13800000001", "13800000002", "13800000003",
                                            "13800000004"};
}

void TestKucunchaxun::simQuery() {
    QFETCH(QString, operatorText);
    QFETCH(QString, roomText);
    QFETCH(bool, typed);
    QFETCH(QStringList, expected);
    dock();
    // A row with empty text leaves that box at index 0, its "all" entry.
    for (auto [box, text] : {std::pair{w->ComboBox2, operatorText}, {w->ComboBox5, roomText}}) {
        if (text.isEmpty()) continue;
        if (typed)
            TypeInto(box, text);
        else
            box->setCurrentIndex(box->findText(text));
    }
    w->BitBtn13->click();
    QCOMPARE(Listed(DM1()->ADOQuery6, "号码"), expected);
    // BitBtn14 shows all four cards again, whatever the selection.
    w->BitBtn14->click();
    QCOMPARE(Listed(DM1()->ADOQuery6, "号码").size(), 4);
}

void TestKucunchaxun::deletes_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("administrator");
    // The scripted replies to the questions; in the rows with an empty list every question is
    // answered yes, as the deleted rows show.
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("left");  // the rows left, as a select of one text
    QTest::addColumn<QString>("expected");

    // Each check query folds the remaining keys, ordered, into one comma-joined text.
    const QString phones =
        "select group_concat(串码, ',') from (select 串码 from 库存资料 order by 串码)";
    const QString goods =
        "select group_concat(商品编号 || 当前库, ',') from (select * from 商品管理 order by "
        "商品编号, 当前库)";
    const QString cards =
        "select group_concat(号码, ',') from (select 号码 from 号卡管理 order by 号码)";
    const QStringList phoneQuestions = {"确实删除手机库存记录？该操作不可恢复！",
                                        "再次核对：确实删除手机库存记录？该操作不可恢复！",
                                        "第三次核对：确实删除手机库存记录？该操作不可恢复！"};
    const QStringList goodsQuestions = {
        "确实删除该商品的库存记录？该操作不可恢复！",
        "为了防止错误操作，第二次进行核对：确实要删除该商品的库存？该操作不可恢复！",
        "为了防止错误操作，第三次进行核对：确实要删除该商品的库存？该操作不可恢复！"};
    const QStringList cardQuestions = {
        "确实删除号卡库存记录？该操作不可恢复！",
        "为了防止错误操作，第二次进行核对：确实要删除该号卡的库存？该操作不可恢复！",
        "为了防止错误操作，第三次进行核对：确实要删除该号卡的库存？该操作不可恢复！"};
    const QString allPhones = "S'005,S001,S002,S003,S004,S_06%";
    const QString allGoods = "A100仓库,A100门店,B200门店";
    const QString allCards = "13800000001,13800000002,13800000003,13800000004";
    const QString refusal = "对不起，只有系统管理员有删除权限！";

    // An operator gets only the refusal, with no question asked and nothing deleted.
    QTest::newRow("phone, operator refused")
        << "BitBtn17" << false << QList<bool>{} << QStringList{refusal} << phones << allPhones;
    // Yes, yes, no: all three questions are asked and the third answer stops the delete.
    QTest::newRow("phone, cancel at the third question")
        << "N5" << true << QList<bool>{true, true, false} << phoneQuestions << phones << allPhones;
    QTest::newRow("phone deleted") << "BitBtn17" << true << QList<bool>{}
                                   << phoneQuestions + QStringList{"手机库存信息删除成功！"}
                                   << phones << "S'005,S002,S003,S004,S_06%";
    QTest::newRow("goods, operator refused")
        << "BitBtn9" << false << QList<bool>{} << QStringList{refusal} << goods << allGoods;
    QTest::newRow("goods, cancel at the second question")
        << "N6" << true << QList<bool>{true, false} << goodsQuestions.mid(0, 2) << goods
        << allGoods;
    // Only the selected row goes: A100 in 门店, while A100 in 仓库 stays.
    QTest::newRow("goods, one code in one room")
        << "BitBtn9" << true << QList<bool>{}
        << goodsQuestions + QStringList{"商品库存信息删除成功！"} << goods << "A100仓库,B200门店";
    QTest::newRow("card, operator refused")
        << "BitBtn11" << false << QList<bool>{} << QStringList{refusal} << cards << allCards;
    QTest::newRow("card, cancel at the first question")
        << "N8" << true << QList<bool>{false} << cardQuestions.mid(0, 1) << cards << allCards;
    QTest::newRow("card deleted") << "N8" << true << QList<bool>{}
                                  << cardQuestions + QStringList{"号卡库存信息删除成功！"} << cards
                                  << "13800000002,13800000003,13800000004";
}

void TestKucunchaxun::deletes() {
    QFETCH(QString, command);
    QFETCH(bool, administrator);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QString, left);
    QFETCH(QString, expected);
    dock(administrator ? kAdministrator : kOperator);
    // A row is chosen in each grid, so each command acts on the current row of its own grid.
    selectRow(w->DBGridEh1, "串码", "S001");
    selectRow(w->DBGridEh2, "当前库", "门店");  // A100 comes first in 门店
    selectRow(w->DBGridEh3, "号码", "13800000001");
    m_shop->seam.answers = answers;
    // The command is a button or, failing that, a menu action of the same name.
    if (auto* button = w->findChild<QPushButton*>(command))
        button->click();
    else
        w->findChild<QAction*>(command)->trigger();
    QCOMPARE(m_shop->seam.texts(), messages);
    for (const RecordedMessage& m : m_shop->seam.messages.mid(0, 1))
        QCOMPARE(m.title, QString("提示"));
    // The second and third questions of the goods and card deletes carry the title "再次核对"; the
    // titles of the phone questions are not checked.
    for (const RecordedMessage& m : m_shop->seam.messages.mid(1, 2))
        if (m.kind == ui::MessageKind::Question && command != "BitBtn17" && command != "N5")
            QCOMPARE(m.title, QString("再次核对"));
    QCOMPARE(m_shop->scalar(left).toString(), expected);
    // A deleted phone's stock-in lines stay: its history.
    QCOMPARE(m_shop->count("入库明细", "串码 = 'S001'"), 2);
    // The lists show what is stored.
    QCOMPARE(Listed(DM1()->ADOQuery26, "串码").contains("S001"),
             m_shop->count("库存资料", "串码 = 'S001'") == 1);
    if (command == "BitBtn9" && administrator) {
        // After the goods delete the totals drop by A100 in 门店: 340 − 100 = 240 and 679.7 − 200 =
        // 479.7.
        QCOMPARE(w->Edit3->text(), QString("240"));
        QCOMPARE(w->Edit4->text(), QString("479.7"));
    }
}

void TestKucunchaxun::deletingAPhoneAlreadyGoneSaysNothingWentWell() {
    dock(kAdministrator);
    selectRow(w->DBGridEh1, "串码", "S001");
    // The phone is removed after it was selected, so the delete finds no row.
    m_shop->exec("delete from 库存资料 where 串码 = 'S001'");  // sold at the other counter
    w->BitBtn17->click();
    // All three questions are still asked, but no success message follows; the list is refreshed
    // without S001.
    QCOMPARE(m_shop->seam.texts().size(), 3);  // the three questions, no success
    QVERIFY(!Listed(DM1()->ADOQuery26, "串码").contains("S001"));
}

void TestKucunchaxun::recordEditRewritesStockAndEveryStockIn() {
    dock();
    selectRow(w->DBGridEh1, "串码", "S001");
    // Each queued script runs when a dialog is shown modally and returns its result code in place
    // of the user.
    m_shop->seam.modalScripts << [this](QDialog* dialog) {
        auto* edit = static_cast<Tkucunxiugai*>(dialog);
        // QCOMPARE fails with a plain return, which an int-returning lambda cannot compile, so the
        // checks sit in an inner lambda invoked at once.
        [&] {
            QCOMPARE(edit->Edit1->text(), QString("S001"));
            QCOMPARE(edit->ComboBox1->currentText(), QString("华为P60"));
            QCOMPARE(edit->Edit4->text(), QString("1500"));
            QCOMPARE(edit->ComboBox6->currentText(), QString("门店"));
            QCOMPARE(edit->DateTimePicker1->date(), QDate(2024, 3, 1));
            QCOMPARE(edit->focusWidget(), edit->ComboBox1);
        }();
        // The padded model is stored trimmed as "华为P60 Pro".
        edit->ComboBox1->setEditText(" 华为P60 Pro ");
        // A blank purchase price and a cleared commission are stored as 0.
        edit->Edit2->setText(" ");
        edit->Edit4->setText("1700.5");
        edit->Edit3->setText("1300");
        edit->Edit5->clear();
        edit->ComboBox3->setEditText("紫");
        edit->DateTimePicker1->setDate(QDate(2024, 3, 2));
        edit->ComboBox6->setEditText("仓库");
        edit->ComboBox7->setEditText("换壳");
        edit->BitBtn1->click();
        return edit->result();
    };
    w->N9->trigger();
    // The record edit is the only modal dialog shown.
    QCOMPARE(m_shop->seam.modalShown, QStringList{"kucunxiugai"});
    QCOMPARE(m_shop->seam.texts(),
             QStringList{"手机库存信息修改成功！与之对应的入库明细也相应改动完毕！"});
    // The date is stored without zero padding, "2024-3-2".
    QCOMPARE(m_shop->rows("select 机型, 进价, 售价, 底价, 提成标准, 颜色, 当前库, 入库日期, 备注 "
                          "from 库存资料 where 串码 = 'S001'"),
             (QList<QStringList>{
                 {"华为P60 Pro", "0", "1700.5", "1300", "0", "紫", "仓库", "2024-3-2", "换壳"}}));
    // Both stock-in lines of S001, the older one from another room as well, get the new values,
    // while their numbers and handler are kept.
    QCOMPARE(m_shop->rows("select 机型, 进价, 售价, 颜色, 当前库, 入库日期, 备注, 入库单号, 经手人 "
                          "from 入库明细 where 串码 = 'S001' order by 入库单号"),
             (QList<QStringList>{{"华为P60 Pro", "0", "1700.5", "紫", "仓库", "2024-3-2", "换壳",
                                  "0000000000", "李四"},
                                 {"华为P60 Pro", "0", "1700.5", "紫", "仓库", "2024-3-2", "换壳",
                                  "0000000001", "李四"}}));
    // The other phones are untouched and the list shows the change.
    QCOMPARE(m_shop->count("库存资料", "机型 = '华为P60'"), 1);
    QVERIFY(Listed(DM1()->ADOQuery26, "机型").contains("华为P60 Pro"));
}

void TestKucunchaxun::recordEditKeepsAnEmptyDate_data() {
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QList<QStringList>>("dates");
    // Left empty, the save writes no date: the stock row and the null stock-in line stay empty and
    // the other line keeps 2023-5-6; a picked date goes to all three.
    QTest::newRow("left empty") << QDate() << QList<QStringList>{{""}, {""}, {"2023-5-6"}};
    QTest::newRow("picked by the user")
        << QDate(2024, 3, 9) << QList<QStringList>{{"2024-3-9"}, {"2024-3-9"}, {"2024-3-9"}};
}

// A phone whose stock-in date could not be read: the dialog shows no date,
// not the one of the phone edited before, and the save writes none unless
// the user picks one.
void TestKucunchaxun::recordEditKeepsAnEmptyDate() {
    QFETCH(QDate, picked);
    QFETCH(QList<QStringList>, dates);
    // A stock row without a date, with one stock-in line whose date is null and one that has a
    // date.
    m_shop->exec("insert into 库存资料 (串码, 机型, 当前库) values ('ZZZ999', '诺基亚', '门店')");
    m_shop->exec(
        "insert into 入库明细 (串码, 机型, 当前库, 入库日期, 入库单号) values "
        "('ZZZ999', '诺基亚', '门店', null, '0000000002'), "
        "('ZZZ999', '诺基亚', '门店', '2023-05-06', '0000000003')");
    dock();
    selectRow(w->DBGridEh1, "串码", "S001");
    // The dialog is first opened for S001, whose date is 2024-03-01, and cancelled, so that a date
    // is left over in it.
    m_shop->seam.modalScripts << [](QDialog*) { return 0; };
    w->N9->trigger();
    selectRow(w->DBGridEh1, "串码", "ZZZ999");
    QString shown;
    m_shop->seam.modalScripts << [&](QDialog* dialog) {
        auto* edit = static_cast<Tkucunxiugai*>(dialog);
        // The picker's text, trimmed, is empty when no date is shown.
        shown = edit->DateTimePicker1->text().trimmed();
        if (picked.isValid()) edit->DateTimePicker1->setDate(picked);
        edit->BitBtn1->click();
        return edit->result();
    };
    w->N9->trigger();
    QCOMPARE(shown, QString());
    QCOMPARE(m_shop->seam.texts(),
             QStringList{"手机库存信息修改成功！与之对应的入库明细也相应改动完毕！"});
    QCOMPARE(
        m_shop->rows("select 入库日期 from 库存资料 where 串码 = 'ZZZ999'") +
            m_shop->rows("select 入库日期 from 入库明细 where 串码 = 'ZZZ999' order by 入库单号"),
        dates);
}

void TestKucunchaxun::recordEditRefusals_data() {
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<QString>("price");
    QTest::addColumn<bool>("soldMeanwhile");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("operator") << false << "1" << false << "对不起，只有系统管理员有修改权限！"
                              << false;
    // A price that is no number keeps the dialog open and writes nothing.
    QTest::newRow("price is no number")
        << true << "12a" << false << "售价“12a”不是有效的数值。" << true;
    // The phone is deleted while the dialog is open, so the save finds it gone and the dialog
    // closes.
    QTest::newRow("phone sold meanwhile")
        << true << "1" << true << "对不起！该手机已不在库存中！" << false;
}

void TestKucunchaxun::recordEditRefusals() {
    QFETCH(bool, administrator);
    QFETCH(QString, price);
    QFETCH(bool, soldMeanwhile);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);
    dock(administrator ? kAdministrator : kOperator);
    selectRow(w->DBGridEh1, "串码", "S001");
    // A snapshot of every stock-in line, to show none is written by a refused save.
    const QList<QStringList> before = m_shop->rows("select * from 入库明细 order by 编号");
    bool open = false;
    m_shop->seam.modalScripts << [&](QDialog* dialog) {
        auto* edit = static_cast<Tkucunxiugai*>(dialog);
        edit->Edit4->setText(price);
        edit->ComboBox1->setEditText("改了");
        if (soldMeanwhile) m_shop->exec("delete from 库存资料 where 串码 = 'S001'");
        edit->BitBtn1->click();
        // Read right after the save button, to tell whether the dialog is still open.
        open = edit->isVisible();
        return edit->result();
    };
    // A double click on the phone list opens the record edit too.
    const QModelIndex cell = w->DBGridEh1->currentIndex();
    emit w->DBGridEh1->doubleClicked(cell);
    // The first message only has to contain the expected text, and exactly one message may be
    // shown.
    QVERIFY(m_shop->seam.texts().value(0).contains(message));
    QCOMPARE(m_shop->seam.messages.size(), 1);
    QCOMPARE(m_shop->rows("select * from 入库明细 order by 编号"), before);
    QCOMPARE(m_shop->count("库存资料", "机型 = '改了'"), 0);
    QCOMPARE(open, staysOpen);
    // An operator is refused before the dialog opens.
    if (!administrator) QVERIFY(m_shop->seam.modalShown.isEmpty());
    if (soldMeanwhile) QVERIFY(!Listed(DM1()->ADOQuery26, "串码").contains("S001"));
}

void TestKucunchaxun::recordEditListsValuesOnDropDown() {
    dock();
    // The dialog form is shared and outlives the modal run, so its lists can be read after it
    // closes.
    Tkucunxiugai* edit = forms().kucunxiugai;
    m_shop->seam.modalScripts << [&](QDialog*) {
        // A colour that exists only in the reference table, inserted while the dialog is open,
        // must not appear in the list.
        m_shop->exec("insert into 颜色 (颜色) values ('只在参考表里')");
        edit->ComboBox3->showPopup();
        edit->ComboBox3->hidePopup();
        edit->ComboBox6->showPopup();
        edit->ComboBox6->hidePopup();
        return 0;
    };
    w->N9->trigger();
    // Dropping down fills the colours and rooms from the stock, distinct and sorted by code.
    QCOMPARE(ItemTexts(edit->ComboBox3), QStringList({"白", "绿", "蓝", "金", "黑"}));
    QCOMPARE(ItemTexts(edit->ComboBox6), QStringList({"一分店", "仓库", "门店"}));
    // The typed text stays while the list fills.
    QCOMPARE(edit->ComboBox3->currentText(), QString("蓝"));
}

void TestKucunchaxun::move_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("soldMeanwhile");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");  // 当前库 of S002 afterwards
    // The target is trimmed before it is compared and written.
    QTest::newRow("to another room") << "门店" << false << "更换库房成功！"
                                     << "门店";
    QTest::newRow("padded target written trimmed") << "  一分店 " << false << "更换库房成功！"
                                                   << "一分店";
    // A blank target is refused and the room stays 仓库.
    QTest::newRow("empty target") << "  " << false << "请选择目标库房！"
                                  << "仓库";
    // The trimmed target equals the current room and is refused.
    QTest::newRow("same room with blanks") << " 仓库 " << false << "当前库房和目标库房不可以重复！"
                                           << "仓库";
    // The phone is gone, so the room read afterwards is empty.
    QTest::newRow("phone sold meanwhile") << "门店" << true << "对不起！该手机已不在库存中！"
                                          << "";
}

void TestKucunchaxun::move() {
    QFETCH(QString, target);
    QFETCH(bool, soldMeanwhile);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    dock();
    // Two rooms inserted in the order B库 then A库, to show the target list keeps the stored order
    // rather than sorting.
    m_shop->exec("insert into 库房名称 (库房名称) values ('B库'), ('A库')");
    selectRow(w->DBGridEh1, "串码", "S002");
    const QList<QStringList> history = m_shop->rows("select * from 入库明细 order by 编号");
    QStringList targets;
    m_shop->seam.modalScripts << [&](QDialog* dialog) {
        auto* move = static_cast<Thuancangku*>(dialog);
        targets = ItemTexts(move->ComboBox1);
        // The inner lambda lets QCOMPARE return without breaking the script's int result.
        [&] {
            QCOMPARE(move->Label5->text(), QString("S002"));
            QCOMPARE(move->Label6->text(), QString("华为P60"));
            QCOMPARE(move->Label7->text(), QString("仓库"));
        }();
        move->ComboBox1->setEditText(target);
        if (soldMeanwhile) m_shop->exec("delete from 库存资料 where 串码 = 'S002'");
        move->BitBtn2->click();
        return move->result();
    };
    w->N3->trigger();
    // The rooms in their stored order.
    QCOMPARE(targets, QStringList({"门店", "仓库", "一分店", "B库", "A库"}));
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(m_shop->scalar("select 当前库 from 库存资料 where 串码 = 'S002'").toString(), stored);
    // The stock-in lines keep the room of their stock-in.
    QCOMPARE(m_shop->rows("select * from 入库明细 order by 编号"), history);
    if (!stored.isEmpty()) {
        // Querying the stored target room must list S002 there.
        w->ComboBox1->setEditText(stored);
        w->BitBtn1->click();
        QVERIFY(Listed(DM1()->ADOQuery26, "串码").contains("S002"));
    }
}

void TestKucunchaxun::summaryCountsTheWholeStock() {
    dock();
    // The search narrows the list to two phones, but the summary counts all six.
    TypeKeys(w->Edit5, "华为");
    QCOMPARE(DM1()->ADOQuery26->recordCount(), 2);
    Thuizong* summary = forms().huizong;
    const QString path = m_shop->folder() + "汇总.xls";
    // The save dialog returns this queued path in place of the user.
    m_shop->seam.saveFiles << path;
    QStringList footers;
    m_shop->seam.modalScripts << [&](QDialog*) {
        for (const char* field : {"机型", "总数量", "总进价", "总底价", "总售价"})
            footers << summary->DBGridEh1->footerText(field);
        // A double click on the summary grid exports it, which the save dialog name and the file
        // read below show.
        emit summary->DBGridEh1->doubleClicked(summary->DBGridEh1->model()->index(0, 0));
        return 0;
    };
    w->BitBtn18->click();
    QCOMPARE(summary->windowTitle(), QString("库存按型号汇总查询结果"));
    // Six phones; floor prices 1200+1200+2200+5500+2200+1600 = 13900.
    QCOMPARE(footers, QStringList({"合计", "6", "12500", "13900", "16000"}));
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{"手机销售按型号汇总查询"});
    const QList<QStringList> rows = ReadExcelRows(path);
    QCOMPARE(rows.value(0), QStringList({"型号", "总数量", "总进价", "总底价", "总售价"}));
    // A title row and four models.
    QCOMPARE(rows.size(), 5);
    // Xiaomi: purchase 2000+2000, floor 2200+2200, sale 2500+2600 = 5100.
    QVERIFY(rows.contains(QStringList({"小米14", "2", "4000", "4400", "5100"})));
    QVERIFY(rows.contains(QStringList({"华为P60", "2", "2000", "2400", "3100"})));
    QVERIFY(summary->CheckBox5->isEnabled());
}

// A model of 300 characters (an import takes it): the frozen model column
// keeps to half of the summary's rows, so that the counts beside it are in
// view; its text is cut there and its tip shows it whole.
void TestKucunchaxun::summaryKeepsItsCountsBesideALongModel() {
    // Four characters repeated 75 times: 300 characters.
    const QString model = QString("超长型号").repeated(75);
    m_shop->exec(
        "insert into 库存资料 (串码, 机型, 进价, 售价, 底价, 当前库, 入库日期) values "
        "('S900', :m, 1, 2, 1, '门店', '2024-03-07')",
        {{"m", model}});
    dock();
    ui::DataGrid* grid = forms().huizong->DBGridEh1;
    // Set by the script, so the test fails if the summary never opened.
    bool shown = false;
    m_shop->seam.modalScripts << [&](QDialog* summary) {
        shown = true;
        [&] {
            QVERIFY(QTest::qWaitForWindowExposed(summary));
            QTableView* frozen = grid->frozenColumn();
            QVERIFY(frozen && frozen->isVisible());
            // rows holds the width in pixels of the grid's viewport.
            const int rows = grid->viewport()->width();
            QVERIFY2(frozen->width() <= rows / 2,
                     qPrintable(QString("%1 of %2 px").arg(frozen->width()).arg(rows)));
            for (const char* field : {"总数量", "总进价", "总底价", "总售价"}) {
                // Finds the grid column showing the field; it is expected to exist.
                int column = 0;
                while (grid->fieldOfColumn(column) != field) ++column;
                const int left = grid->columnViewportPosition(column);
                // Each count column must begin right of the frozen column and inside the viewport.
                QVERIFY2(left >= frozen->width() && left < rows, field);
            }
            QModelIndex cell;
            // The cell holding the whole text shows the model is kept complete behind the cut
            // display.
            for (int row = 0; row < frozen->model()->rowCount(); ++row)
                for (int column = 0; column < frozen->model()->columnCount(); ++column)
                    if (frozen->model()->index(row, column).data().toString() == model)
                        cell = frozen->model()->index(row, column);
            QVERIFY(cell.isValid());
            frozen->scrollTo(cell);
            const QPoint at = frozen->visualRect(cell).center();
            // A tooltip event at the centre of the cell, sent to the frozen column's viewport.
            QHelpEvent help(QEvent::ToolTip, at, frozen->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(frozen->viewport(), &help);
            QTRY_VERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), model);
        }();
        return 0;
    };
    w->BitBtn18->click();
    QVERIFY(shown);
}

void TestKucunchaxun::print_data() {
    QTest::addColumn<bool>("withPurchase");
    QTest::newRow("with 进价") << true;
    QTest::newRow("without 进价") << false;
}

void TestKucunchaxun::print() {
    QFETCH(bool, withPurchase);
    // The shop name, which the report title below begins with.
    WriteSetting("店铺名称", "华强手机店");
    dock();
    // Clicked only when the state differs, so the switch goes through its own handler.
    if (w->CheckBox5->isChecked() != withPurchase) w->CheckBox5->click();
    // The search leaves the four phones in 门店 for the report.
    TypeKeys(w->Edit5, "门店");
    w->BitBtn4->click();
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(m_shop->printer.previewed.size(), 1);  // "预览" defaults to "是"
    const report::PreparedReport report = m_shop->printer.last();
    const QStringList texts = report.pages.first().textList();
    QCOMPARE(w->Edit9->text(), QString("华强手机店库存明细"));
    QVERIFY(texts.contains("华强手机店库存明细"));
    QCOMPARE(texts.contains("进价"), withPurchase);
    // Purchase 1000+2000+5000+1500 = 9500; sale 1500+2500+6000+1800 = 11800; floor
    // 1200+2200+5500+1600 = 10500.
    QCOMPARE(texts.contains("合计进价:9500"), withPurchase);
    QVERIFY(texts.contains("合计售价:11800"));
    QVERIFY(texts.contains("合计底价:10500"));
    for (const char* serial : {"S001", "S003", "S_06%", "S004"}) QVERIFY(texts.contains(serial));
    QVERIFY(!texts.contains("S002"));
    // Dates are printed without zero padding.
    QVERIFY(texts.contains("2024-3-10"));
}

void TestKucunchaxun::exportsReadBack_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("rows");
    QTest::newRow("phones") << "BitBtn5"
                            << "手机库存信息"
                            << QStringList{"串码",     "型号",     "颜色", "配件",     "供应商",
                                           "进价",     "售价",     "底价", "设定提成", "入库日期",
                                           "入库原因", "当前库房", "备注"}
                            << 6;
    QTest::newRow("goods")
        << "BitBtn16"
        << "商品库存信息"
        << QStringList{"商品编号(条形码)", "商品名称", "单位",     "商品类别", "进价", "售价",
                       "设定提成",         "库存数量", "当前库房", "备注"}
        << 3;
    QTest::newRow("goods by double click")
        << "DBGridEh2"
        << "商品库存信息"
        << QStringList{"商品编号(条形码)", "商品名称", "单位",     "商品类别", "进价", "售价",
                       "设定提成",         "库存数量", "当前库房", "备注"}
        << 3;
    QTest::newRow("SIM cards") << "BitBtn15"
                               << "号卡库存信息"
                               << QStringList{"号码",     "卡号",   "进价",     "售价", "佣金",
                                              "设定提成", "运营商", "当前库房", "备注"}
                               << 4;
}

// Open to every operator; the purchase price goes where the switch hides it.
void TestKucunchaxun::exportsReadBack() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QStringList, titles);
    QFETCH(int, rows);
    dock(kOperator);
    const QString path = m_shop->folder() + name + ".xls";
    m_shop->seam.saveFiles << path;
    // The command names a grid to double-click or, failing that, a button.
    if (auto* grid = w->findChild<ui::DataGrid*>(command))
        emit grid->doubleClicked(grid->model()->index(0, 0));
    else
        w->findChild<QPushButton*>(command)->click();
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{name});
    QCOMPARE(m_shop->seam.texts(), QStringList{"导出数据成功！"});
    const QList<QStringList> read = ReadExcelRows(path);
    QCOMPARE(read.value(0), titles);
    // One title row above the data rows.
    QCOMPARE(read.size(), rows + 1);
    if (command == "BitBtn5") {
        // The first exported row is S'005, the earliest by date; its date in column 9 is unpadded.
        QCOMPARE(read.value(1).mid(0, 2), QStringList({"S'005", "小米14"}));
        QCOMPARE(read.value(1).value(9), QString("2024-2-20"));
    }
}

void TestKucunchaxun::purchasePriceSwitch() {
    dock();
    QVERIFY(w->CheckBox5->isEnabled());
    QVERIFY(w->CheckBox5->isChecked());
    w->CheckBox5->click();
    // Switching off is saved as false under "显示101".
    QVERIFY(!ReadSettingBool("显示101", true));
    for (ui::DataGrid* grid : {w->DBGridEh1, w->DBGridEh2, w->DBGridEh3}) {
        QVERIFY(!grid->isFieldShown("进价"));
        QVERIFY(grid->isFieldShown("售价"));
    }
    // The purchase total is hidden together with the columns.
    QVERIFY(w->Edit3->isHidden());
    // Hidden columns stay hidden through a new statement and leave the export.
    w->BitBtn1->click();
    QVERIFY(!w->DBGridEh1->isFieldShown("进价"));
    const QString path = m_shop->folder() + "x.xls";
    m_shop->seam.saveFiles << path;
    w->BitBtn5->click();
    QVERIFY(!ReadExcelRows(path).value(0).contains("进价"));
    // Switching back on shows the column and the total again.
    w->CheckBox5->click();
    QVERIFY(w->DBGridEh1->isFieldShown("进价"));
    QVERIFY(!w->Edit3->isHidden());
}

QTEST_MAIN(TestKucunchaxun)
#include "tst_kucunchaxun.moc"
