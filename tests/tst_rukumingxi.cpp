// The stock-in detail query: the reset on every showing, the filter and the
// value list, the quick search, the refresh, the summary by model, the
// reprint of a slip, the print, the export and the purchase-price switch.
#include <QtTest>
#include <algorithm>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/settings.h"
#include "listreading.h"
#include "phones/huizongfrm.h"
#include "phones/rubudafrm.h"
#include "phones/rukumingxifrm.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/report/prepared.h"
#include "platform/ui/datagrid.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

// Logs in for the showings that must not have administrator rights; with this operator, CheckBox5
// stays disabled.
const QString kOperator = "张三";

// Six stock-in lines over three days, two store rooms, two operators; S001
// came in, went back to its supplier and came in again. 仓库 has lines but
// no phone left in stock.
void fillLines(ShopFixture& shop) {
    // Each row holds twelve texts in the order of the named bindings below: serial, model,
    // supplier, reason, purchase, sale and floor prices, room, date, slip number, operator and
    // note. Colour and accessories are the same fixed values for every line.
    const char* const lines[][12] = {
        {"S001", "华为P60", "天音", "进货", "1000", "1500", "1200", "门店", "2024-03-05",
         "0000000001", "李四", ""},
        {"S002", "小米14", "爱施德", "进货", "2000", "2500", "2200", "仓库", "2024-03-05",
         "0000000001", "李四", ""},
        {"S003", "华为P60", "天音", "调拨", "1100", "1600", "1300", "仓库", "2024-03-06",
         "0000000002", "王五", ""},
        {"S004", "苹果15", "爱施德", "进货", "5000", "6000", "5500", "门店", "2024-03-06",
         "0000000002", "王五", ""},
        {"S001", "华为P60", "天音", "换货", "900", "1400", "1100", "门店", "2024-03-07",
         "0000000003", "王五", "退回重入"},
        {"S120", "小米14", "爱施德", "进货", "2000", "2600", "2200", "门店", "2024-03-07",
         "0000000003", "李四", ""},
    };
    // Each price is bound as text and left to the database to store. Every later sum in this file
    // comes from these six rows.
    for (const auto& l : lines)
        shop.exec(
            "insert into 入库明细 (串码, 机型, 颜色, 配件, 供应商, 入库原因, 进价, 售价, 底价, "
            "当前库, 入库日期, 入库单号, 经手人, 备注) values (:s, :m, '黑', '全套', :g, :r, :in, "
            ":out, :low, :room, :d, :slip, :who, :note)",
            {{"s", l[0]},
             {"m", l[1]},
             {"g", l[2]},
             {"r", l[3]},
             {"in", l[4]},
             {"out", l[5]},
             {"low", l[6]},
             {"room", l[7]},
             {"d", l[8]},
             {"slip", l[9]},
             {"who", l[10]},
             {"note", l[11]}});
    // Only two serials are put into stock, both in 门店. This is why the room box lists 门店 but not
    // 仓库, even though 仓库 has stock-in lines.
    shop.exec(
        "insert into 库存资料 (串码, 机型, 进价, 售价, 底价, 当前库, 入库日期) values "
        "('S001', '华为P60', 900, 1400, 1100, '门店', '2024-03-07'), "
        "('S120', '小米14', 2000, 2600, 2200, '门店', '2024-03-07')");
}

// This list is already sorted, so it can be compared directly with serials(). S001 appears twice
// because it was stocked in on two separate days.
const QStringList kAllLines = {"S001", "S001", "S002", "S003", "S004", "S120"};

// The serials of a list in any order: lines of one day have none of their own.
QStringList serials(db::Query* query) {
    // Sorting removes the grid's date order from the comparison. Tests that care about order check
    // it separately with InDateOrder.
    QStringList texts = Listed(query, "串码");
    texts.sort();
    return texts;
}

}  // namespace

class TestRukumingxi : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void commandsShowTheWindow_data();
    void commandsShowTheWindow();
    void showingResetsEverything();
    void filterStockRows_data();
    void filterStockRows();
    void valueListFollowsFieldBox_data();
    void valueListFollowsFieldBox();
    void searchOverSixColumns_data();
    void searchOverSixColumns();
    void refreshRunsTheSameStatement();
    void summaryByModel_data();
    void summaryByModel();
    void reprintDrivesTheHiddenReprint();
    void doubleClickDoesNothing();
    void print_data();
    void print();
    void exportReadsBack();
    void purchasePriceSwitch();

  private:
    // Shows the window from the main menu and runs `inside` while it is shown.
    void show(const std::function<void()>& inside, const QString& who = kAdministrator);
    // This form belongs to forms() and is only borrowed here, so cleanup does not delete it.
    Trukumingxi* w = nullptr;
    // A fresh fixture is built for each test function, so rows inserted by one test never leak
    // into the next.
    ShopFixture* m_shop = nullptr;
};

void TestRukumingxi::init() {
    // start() must succeed before fillLines runs its inserts; otherwise the test stops at the
    // QVERIFY.
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillLines(*m_shop);
    // This is taken after the fixture has started, so the pointer refers to the form of the
    // running shop.
    w = forms().rukumingxi;
}

void TestRukumingxi::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

void TestRukumingxi::show(const std::function<void()>& inside, const QString& who) {
    // The window is opened through the main menu's N20 action, the same path a user takes.
    m_shop->loginHolding(who, "手机入库明细");
    m_shop->whileShown([] { forms().main->N20->trigger(); }, inside);
}

// Three commands are checked: a menu entry, a group button and a tool button. Each must open the
// same window.
void TestRukumingxi::commandsShowTheWindow_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("menu") << "N20";
    QTest::newRow("group button") << "RzBitBtn11";
    QTest::newRow("tool button") << "RzToolButton4";
}

void TestRukumingxi::commandsShowTheWindow() {
    QFETCH(QString, command);
    m_shop->loginAs(kAdministrator);
    m_shop->seam.clear();
    // This script answers the modal window with 0 as soon as it appears, so trigger() or click()
    // returns and the test can inspect what was shown.
    m_shop->seam.modalScripts << [](QDialog*) { return 0; };
    // Actions and buttons are looked up by object name. A command that is not an action is assumed
    // to be a button.
    if (auto* action = forms().main->findChild<QAction*>(command))
        action->trigger();
    else
        forms().main->findChild<QAbstractButton*>(command)->click();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"rukumingxi"});
    QCOMPARE(w->windowTitle(), QString("入库明细查询"));
}

// The first showing changes every control; the second showing must put all of them back. Any value
// that survived would make later queries depend on what the previous user left behind.
void TestRukumingxi::showingResetsEverything() {
    show([this] {
        w->Edit13->setText("王五");
        w->CheckBox1->setChecked(false);
        w->CheckBox2->setChecked(false);
        w->DateTimePicker1->setDate(QDate(2020, 1, 1));
        Choose(w->ComboBox3, 4);
        w->ComboBox1->setEditText("仓库");
    });
    show(
        [this] {
            // The room box is filled from the stock table, not from the stock-in lines, so 仓库 is
            // not offered again even though it was typed in the first showing.
            QCOMPARE(ItemTexts(w->ComboBox1), QStringList({"全部库房", "门店"}));
            QCOMPARE(w->ComboBox1->currentIndex(), 0);
            // Both date pickers must return to 2024-03-07, although the first showing moved the
            // start date to 2020-01-01.
            QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 7));
            QCOMPARE(w->DateTimePicker2->date(), QDate(2024, 3, 7));
            QVERIFY(w->CheckBox1->isChecked());
            QVERIFY(w->CheckBox2->isChecked());
            QCOMPARE(ItemTexts(w->ComboBox3),
                     QStringList({"机型", "串码", "供应商", "入库原因", "经手人"}));
            QCOMPARE(w->ComboBox3->currentIndex(), 0);
            // After the reset, the value box holds the distinct models, because the field box is
            // back on its first entry, 机型.
            QCOMPARE(ItemTexts(w->ComboBox4), QStringList({"华为P60", "小米14", "苹果15"}));
            QCOMPARE(w->ComboBox4->currentIndex(), 0);
            QCOMPARE(w->Edit13->text(), QString());
            // With both "all" boxes ticked, no filter applies, so every line is listed, sorted by
            // stock-in date.
            QCOMPARE(serials(DM1()->ADOQuery44), kAllLines);
            QVERIFY(InDateOrder(DM1()->ADOQuery44, "入库日期"));
            QVERIFY(DM1()->ADOQuery44->sql().endsWith("order by 入库日期"));
            // This showing runs as the operator, so the purchase-price switch is disabled.
            QVERIFY(!w->CheckBox5->isEnabled());
            QCOMPARE(w->DBGridEh1->footerText("入库日期"), QString("合计数量"));
            // The 当前库 footer holds the line count, six here, not a sum.
            QCOMPARE(w->DBGridEh1->footerText("当前库"), QString("6"));
            QCOMPARE(w->DBGridEh1->footerText("串码"), QString("合计进价/售价/底价"));
            // The footer sums every listed line, both S001 lines included. Purchase:
            // 1000+2000+1100+5000+900+2000=12000. Sale: 1500+2500+1600+6000+1400+2600=15600.
            // Floor: 1200+2200+1300+5500+1100+2200=13500.
            QCOMPARE(w->DBGridEh1->footerText("进价"), QString("12000"));
            QCOMPARE(w->DBGridEh1->footerText("售价"), QString("15600"));
            QCOMPARE(w->DBGridEh1->footerText("底价"), QString("13500"));
        },
        kOperator);
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestRukumingxi::filterStockRows_data() {
    // When allOther is true, CheckBox2 is ticked and the field and value are ignored. The "none"
    // row shows this: it passes 华为P60 yet still expects every line.
    QTest::addColumn<bool>("allOther");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("allDates");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");

    const QDate any(2024, 3, 7);
    QTest::newRow("none") << true << 0 << "华为P60"
                          << "全部库房" << true << any << any << kAllLines;
    // Field indexes follow the field box order: 0 机型, 1 串码, 2 供应商, 3 入库原因, 4 经手人.
    QTest::newRow("model alone") << false << 0 << "华为P60"
                                 << "全部库房" << true << any << any
                                 << QStringList{"S001", "S001", "S003"};
    QTest::newRow("serial alone, stocked in twice")
        << false << 1 << "S001"
        << "全部库房" << true << any << any << QStringList{"S001", "S001"};
    QTest::newRow("operator alone")
        << false << 4 << "王五"
        << "全部库房" << true << any << any << QStringList{"S001", "S003", "S004"};
    // 仓库 is not an item in the room box but can still be typed. It then matches S002 and S003,
    // which the stock table never lists.
    QTest::newRow("room without stock, typed")
        << true << 0 << ""
        << "仓库" << true << any << any << QStringList{"S002", "S003"};
    // Both bounds are inclusive. With from and to both on 2024-03-05, that day's two lines are
    // still found.
    QTest::newRow("first day, both bounds the same")
        << true << 0 << ""
        << "全部库房" << false << QDate(2024, 3, 5) << QDate(2024, 3, 5)
        << QStringList{"S001", "S002"};
    QTest::newRow("last two days, both included")
        << true << 0 << ""
        << "全部库房" << false << QDate(2024, 3, 6) << QDate(2024, 3, 7)
        << QStringList{"S001", "S003", "S004", "S120"};
    // 华为P60 in 门店 between 03-05 and 03-06 leaves only the first S001 line. S003 is the right model
    // but sits in 仓库, and the second S001 line falls on 03-07.
    QTest::newRow("all three") << false << 0 << "华为P60"
                               << "门店" << false << QDate(2024, 3, 5) << QDate(2024, 3, 6)
                               << QStringList{"S001"};
    // Surrounding blanks are stripped from both the value and the room before matching. The boxes
    // are then expected to show the trimmed text.
    QTest::newRow("texts with blanks") << false << 3 << " 调拨 "
                                       << "  仓库 " << true << any << any << QStringList{"S003"};
    // 天音 did supply lines on 2024-03-07, but only into 门店, so filtering on 仓库 leaves the list
    // empty.
    QTest::newRow("nothing matches")
        << false << 2 << "天音"
        << "仓库" << false << QDate(2024, 3, 7) << QDate(2024, 3, 7) << QStringList{};
}

void TestRukumingxi::filterStockRows() {
    QFETCH(bool, allOther);
    QFETCH(int, field);
    QFETCH(QString, value);
    QFETCH(QString, room);
    QFETCH(bool, allDates);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    show([&] {
        Choose(w->ComboBox3, field);
        w->ComboBox4->setEditText(value);
        w->ComboBox1->setEditText(room);
        w->CheckBox2->setChecked(allOther);
        w->CheckBox1->setChecked(allDates);
        w->DateTimePicker1->setDate(from);
        w->DateTimePicker2->setDate(to);
        // BitBtn1 runs the query built from all the controls set above.
        w->BitBtn1->click();
        QCOMPARE(serials(DM1()->ADOQuery44), expected);
        QVERIFY(InDateOrder(DM1()->ADOQuery44, "入库日期"));
        QCOMPARE(w->ComboBox1->currentText(), room.trimmed());
        QCOMPARE(w->ComboBox4->currentText(), value.trimmed());
        // The count footer must follow the filtered list, including zero when nothing matches.
        QCOMPARE(w->DBGridEh1->footerText("当前库"), QString::number(expected.size()));
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestRukumingxi::valueListFollowsFieldBox_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("机型") << 0 << QStringList{"华为P60", "小米14", "苹果15"};
    // S001 is listed once although it has two lines, so the value list holds distinct values.
    QTest::newRow("串码") << 1 << QStringList{"S001", "S002", "S003", "S004", "S120"};
    QTest::newRow("供应商") << 2 << QStringList{"天音", "爱施德"};
    QTest::newRow("入库原因") << 3 << QStringList{"换货", "调拨", "进货"};
    QTest::newRow("经手人") << 4 << QStringList{"李四", "王五"};
}

void TestRukumingxi::valueListFollowsFieldBox() {
    QFETCH(int, field);
    QFETCH(QStringList, values);
    show([&] {
        // Text typed beforehand must be replaced by the first value of the new list when the field
        // changes.
        w->ComboBox4->setEditText("typed");
        Choose(w->ComboBox3, field);
        QCOMPARE(ItemTexts(w->ComboBox4), values);
        QCOMPARE(w->ComboBox4->currentIndex(), 0);
        QCOMPARE(w->ComboBox4->currentText(), values.first());
    });
}

void TestRukumingxi::searchOverSixColumns_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // The search is expected to match anywhere inside six columns: room, serial, model, supplier,
    // reason and operator.
    QTest::newRow("store room") << "仓" << QStringList{"S002", "S003"};
    // Lower-case "s00" still finds the upper-case serials. S120 does not contain "S00", so it is
    // left out.
    QTest::newRow("serial, any case")
        << "s00" << QStringList{"S001", "S001", "S002", "S003", "S004"};
    QTest::newRow("model") << "苹果" << QStringList{"S004"};
    QTest::newRow("supplier") << "施德" << QStringList{"S002", "S004", "S120"};
    QTest::newRow("reason") << "换" << QStringList{"S001"};
    QTest::newRow("operator, blanks trimmed") << " 王五  " << QStringList{"S001", "S003", "S004"};
    // 退回 appears only in the second S001 line's note, and notes are not searched, so nothing is
    // found.
    QTest::newRow("note is not searched") << "退回" << QStringList{};
    // A typed % must match only a literal percent sign, which no line contains, so the list is
    // empty.
    QTest::newRow("percent taken literally") << "%" << QStringList{};
}

void TestRukumingxi::searchOverSixColumns() {
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    show([&] {
        // Setting the text alone is enough to filter the list; no button is clicked.
        w->Edit13->setText(typed);
        QCOMPARE(serials(DM1()->ADOQuery44), expected);
        QVERIFY(InDateOrder(DM1()->ADOQuery44, "入库日期"));
        // Clearing the search must bring back the full list.
        w->Edit13->clear();
        QCOMPARE(serials(DM1()->ADOQuery44), kAllLines);
    });
}

void TestRukumingxi::refreshRunsTheSameStatement() {
    show([this] {
        // With dates in use and the reset range of 2024-03-07 to 2024-03-07, only that day's two
        // lines remain.
        w->CheckBox1->setChecked(false);
        w->BitBtn1->click();
        QCOMPARE(serials(DM1()->ADOQuery44), QStringList({"S001", "S120"}));
        // N1 falls inside the range; N2, dated 03-06, falls outside it. The refresh should
        // therefore add only N1.
        m_shop->exec(
            "insert into 入库明细 (串码, 机型, 当前库, 入库日期, 经手人) values "
            "('N1', '华为P60', '门店', '2024-03-07', '李四'), "
            "('N2', '华为P60', '门店', '2024-03-06', '李四')");
        // BitBtn2 reruns the last statement unchanged, so N2 stays hidden and the count footer
        // rises from 2 to 3.
        w->BitBtn2->click();
        QCOMPARE(serials(DM1()->ADOQuery44), QStringList({"N1", "S001", "S120"}));
        QCOMPARE(w->DBGridEh1->footerText("当前库"), QString("3"));
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestRukumingxi::summaryByModel_data() {
    QTest::addColumn<bool>("allDates");
    QTest::addColumn<QList<QStringList>>("rows");  // 机型, 总数量, 总进价, 总底价, 总售价
    QTest::addColumn<QStringList>("footers");
    // The start date becomes 03-06 and the end stays at 03-07, which covers four lines. 华为P60 gets
    // S003 and the second S001: purchase 1100+900=2000, floor 1300+1100=2400, sale 1600+1400=3000.
    QTest::newRow("the two days") << false
                                  << QList<QStringList>{{"华为P60", "2", "2000", "2400", "3000"},
                                                        {"小米14", "1", "2000", "2200", "2600"},
                                                        {"苹果15", "1", "5000", "5500", "6000"}}
                                  << QStringList{"合计", "4", "9000", "10100", "11600"};
    // With every day included, all six lines are summarised. The footers match the totals of the
    // reset list, 12000, 13500 and 15600.
    QTest::newRow("every day") << true
                               << QList<QStringList>{{"华为P60", "3", "3000", "3600", "4500"},
                                                     {"小米14", "2", "4000", "4400", "5100"},
                                                     {"苹果15", "1", "5000", "5500", "6000"}}
                               << QStringList{"合计", "6", "12000", "13500", "15600"};
}

// The list's room, field and search leave the summary alone.
void TestRukumingxi::summaryByModel() {
    QFETCH(bool, allDates);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, footers);
    Thuizong* summary = forms().huizong;
    QList<QStringList> shown;
    QStringList shownFooters;
    show([&] {
        w->DateTimePicker1->setDate(QDate(2024, 3, 6));
        // The list is narrowed to operator 李四 in 仓库 and then searched for S002. The summary rows
        // above must not reflect any of these filters.
        Choose(w->ComboBox3, 4);
        w->ComboBox4->setEditText("李四");
        w->CheckBox2->setChecked(false);
        w->ComboBox1->setEditText("仓库");
        w->CheckBox1->setChecked(allDates);
        w->BitBtn1->click();
        w->Edit13->setText("S002");
        // The summary opens as a modal window, so its rows and footers can only be read from
        // inside this script while it is shown.
        m_shop->seam.modalScripts << [&](QDialog*) {
            db::Query* lines = DM1()->ADOQuery37;
            // The whole list is read first, before the rows are counted and copied.
            ReadWholeList(lines);
            for (int row = 0; row < lines->recordCount(); ++row) {
                QStringList line;
                for (const char* field : {"机型", "总数量", "总进价", "总底价", "总售价"})
                    line << db::displayText(lines->value(row, field));
                shown << line;
            }
            for (const char* field : {"机型", "总数量", "总进价", "总底价", "总售价"})
                shownFooters << summary->DBGridEh1->footerText(field);
            return 0;
        };
        w->BitBtn9->click();
    });
    QCOMPARE(m_shop->seam.modalShown, QStringList({"rukumingxi", "huizong"}));
    QCOMPARE(summary->windowTitle(), QString("入库明细按型号汇总查询结果"));
    // Summary rows are sorted before the comparison because their display order is not fixed by
    // this test.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, rows);
    QCOMPARE(shownFooters, footers);
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestRukumingxi::reprintDrivesTheHiddenReprint() {
    bool reprintShown = true;
    show([&] {
        // S003 is on slip 0000000002 together with S004, so the reprint must cover both and leave
        // out S001.
        SelectListedRow(DM1()->ADOQuery44, "串码", "S003");
        w->N1->trigger();
        // The reprint window does its work without being shown. modalShown must also stay limited
        // to the query window.
        reprintShown = forms().rubuda->isVisible();
        // The list cursor must still be on S003 after the reprint.
        QCOMPARE(DM1()->ADOQuery44->text("串码"), QString("S003"));
    });
    QCOMPARE(m_shop->seam.modalShown, QStringList{"rukumingxi"});
    QVERIFY(!reprintShown);
    // The slip number of the selected line is copied into the reprint window before printing.
    QCOMPARE(forms().rubuda->Edit1->text(), QString("0000000002"));
    QCOMPARE(m_shop->printer.previewed.size(), 1);
    const QStringList texts = m_shop->printer.last().texts();
    QVERIFY(texts.contains("单号:0000000002"));
    QVERIFY(texts.contains("经手人:王五"));
    QVERIFY(texts.contains("S003"));
    QVERIFY(texts.contains("S004"));
    QVERIFY(!texts.contains("S001"));
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestRukumingxi::doubleClickDoesNothing() {
    show([this] {
        // Double-clicking a row must not re-query, open a window, save or print.
        emit w->DBGridEh1->doubleClicked(w->DBGridEh1->model()->index(0, 0));
        QCOMPARE(serials(DM1()->ADOQuery44), kAllLines);
    });
    QCOMPARE(m_shop->seam.modalShown, QStringList{"rukumingxi"});
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList());
    QCOMPARE(m_shop->printer.previewed.size() + m_shop->printer.printed.size(), 0);
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestRukumingxi::print_data() {
    QTest::addColumn<bool>("withPurchase");
    QTest::newRow("with 进价") << true;
    QTest::newRow("without 进价") << false;
}

void TestRukumingxi::print() {
    QFETCH(bool, withPurchase);
    WriteSetting("店铺名称", "华强手机店");
    show([&] {
        // The box is clicked only when its state differs from the wanted one. Clicking also stores
        // the setting, as purchasePriceSwitch shows.
        if (w->CheckBox5->isChecked() != withPurchase) w->CheckBox5->click();
        // Only the four 门店 lines are printed. Purchase 1000+5000+900+2000=8900, sale
        // 1500+6000+1400+2600=11500, floor 1200+5500+1100+2200=10000.
        w->Edit13->setText("门店");
        w->BitBtn4->click();
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(m_shop->printer.previewed.size(), 1);  // "预览" defaults to "是"
    const QStringList texts = m_shop->printer.last().texts();
    // The report title is the shop name setting followed by 入库明细.
    QCOMPARE(w->Edit9->text(), QString("华强手机店入库明细"));
    QVERIFY(texts.contains("华强手机店入库明细"));
    QCOMPARE(texts.contains("进价"), withPurchase);
    QCOMPARE(texts.contains("合计进价:8900"), withPurchase);
    QVERIFY(texts.contains("合计售价:11500"));
    QVERIFY(texts.contains("合计底价:10000"));
    for (const char* title : {"入库日期", "串码", "机型", "配件", "颜色", "售价", "底价", "供应商",
                              "入库原因", "当前库", "经手人"})
        QVERIFY2(texts.contains(title), title);
    // Both S001 lines are in 门店, so the serial appears twice. Dates print without leading zeros,
    // as in 2024-3-7.
    QCOMPARE(texts.count("S001"), 2);
    for (const char* text : {"S004", "S120", "王五", "2024-3-7"})
        QVERIFY2(texts.contains(text), text);
    QVERIFY(!texts.contains("S002"));
}

void TestRukumingxi::exportReadsBack() {
    const QString path = m_shop->folder() + "手机入库明细.xls";
    show(
        [&] {
            // This queues the path as the answer to the next save dialog, so the export writes to
            // the fixture's folder.
            m_shop->seam.saveFiles << path;
            w->Edit13->setText("S120");
            w->BitBtn5->click();
        },
        kOperator);
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{"手机入库明细"});
    QCOMPARE(m_shop->seam.texts(), QStringList{"导出数据成功！"});
    const QList<QStringList> read = ReadExcelRows(path);
    // The file holds one header row and the one row left by the S120 search.
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.value(0),
             QStringList({"编号", "入库日期", "当前库房", "串码", "型号", "进价", "售价", "配件",
                          "颜色", "底价", "供应商", "入库原因", "经手人", "备注"}));
    // mid(1) drops the first column, 编号. Even under the operator, the export still writes the
    // purchase price of 2000.
    QCOMPARE(read.value(1).mid(1),
             QStringList({"2024-3-7", "门店", "S120", "小米14", "2000", "2600", "全套", "黑",
                          "2200", "爱施德", "进货", "李四", ""}));
}

// Only the administrator switches; the stored state applies to everyone.
void TestRukumingxi::purchasePriceSwitch() {
    // The administrator sees the switch enabled and ticked. Unticking it hides only the
    // purchase-price column.
    show([this] {
        QVERIFY(w->CheckBox5->isEnabled());
        QVERIFY(w->CheckBox5->isChecked());
        w->CheckBox5->click();
        QVERIFY(!w->DBGridEh1->isFieldShown("进价"));
        QVERIFY(w->DBGridEh1->isFieldShown("售价"));
    });
    // The untick is stored under 显示102 with true as the default. Reading false proves the click
    // was saved.
    QVERIFY(!ReadSettingBool("显示102", true));
    show(
        [this] {
            // The operator cannot change the switch but inherits the stored state, so the purchase
            // column stays hidden.
            QVERIFY(!w->CheckBox5->isEnabled());
            QVERIFY(!w->CheckBox5->isChecked());
            QVERIFY(!w->DBGridEh1->isFieldShown("进价"));
        },
        kOperator);
}

QTEST_MAIN(TestRukumingxi)
#include "tst_rukumingxi.moc"
