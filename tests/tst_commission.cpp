// The commission reports: the sums of 提成 by salesperson in the phone,
// goods and SIM sales over a range of days, their exports, and the detail
// window where the commission of one sale row is changed.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "aftersales/tichengbaobiaofrm.h"
#include "aftersales/tichengmingxifrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

// The rows are read in a fixed order so that a whole table can be compared before and after a
// change. Phone rows are ordered by 编号, and goods and card rows by rowid.
const QString kPhones = QStringLiteral("select 串码, 提成 from 出库明细 order by 编号");
const QString kGoods = QStringLiteral("select 商品名称, 提成 from 商品销售记录 order by rowid");
const QString kCards = QStringLiteral("select 号码, 提成 from 号卡销售记录 order by rowid");

// Today (2024-3-7) and earlier: 王五 and 赵六 sell phones and cards, 钱七
// only goods; one goods sale holds two equal lines and a gift line.
void fillSales(ShopFixture& shop) {
    // On 2024-03-07, 王五 earns 50+30=80 and 赵六 earns 80. 赵六 also earns 40 on 2024-03-01. So today's
    // phone sums are 王五:80 and 赵六:80, and over all dates 赵六 has 80+40=120.
    shop.exec(
        "insert into 出库明细 (出库日期, 串码, 机型, 售价, 当前库, 业务员, 提成) values "
        "('2024-03-07', 'S001', '华为P60', 3000, '门店', '王五', 50), "
        "('2024-03-07', 'S002', '小米14', 2000, '门店', '王五', 30), "
        "('2024-03-07', 'S003', '苹果15', 6000, '门店', '赵六', 80), "
        "('2024-03-01', 'S004', '华为P60', 3000, '门店', '赵六', 40)");
    // The two XS001 lines are identical in every column, so a change to one of them must reach
    // that row alone. The gift line has a null 业务员 and 提成. 钱七 earns 5+5=10 today and 13 once XS002
    // of 2024-03-02 is included.
    shop.exec(
        "insert into 商品销售记录 (编号, 类别, 商品编号, 商品名称, 售价, 数量, 总售价, 日期, "
        "业务员, 提成) values "
        "('XS001', '销售', 'C01', '充电器', 50, 2, 100, '2024-03-07', '钱七', 5), "
        "('XS001', '销售', 'C01', '充电器', 50, 2, 100, '2024-03-07', '钱七', 5), "
        "('XS001', '赠送', 'T01', '贴膜', 0, 1, 0, '2024-03-07', null, null), "
        "('XS002', '销售', 'E01', '耳机', 80, 1, 80, '2024-03-02', '钱七', 3)");
    // The second card sale, 赵六's 8 on 2024-02-01, appears only when all dates are taken.
    shop.exec(
        "insert into 号卡销售记录 (编号, 号码, 卡号, 售价, 日期, 业务员, 提成, 经手人) values "
        "('HK001', '13800000001', 'K1', 50, '2024-03-07', '王五', 10, '张三'), "
        "('HK002', '13800000002', 'K2', 50, '2024-02-01', '赵六', 8, '张三')");
}

// "业务员:提成" of every row, sorted: no order is imposed on the sums.
QStringList sums(db::Query* query) {
    // Only recordCount and value are used, so any db::Query, summed or detailed, can be read this
    // way.
    QStringList lines;
    for (int row = 0; row < query->recordCount(); ++row)
        lines << db::displayText(query->value(row, "业务员")) + ":" +
                     db::displayText(query->value(row, "提成"));
    // Sorting makes the check independent of group order. The gift group, with empty 业务员 and 提成,
    // gives ":", which sorts ahead of the salesperson lines.
    lines.sort();
    return lines;
}

}  // namespace

// Every slot works on a ShopFixture that init builds and fills afresh and cleanup deletes, so a
// change made by one data row never reaches the next.
class TestCommission : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void showingSumsToday();
    void ranges_data();
    void ranges();
    void reportExports_data();
    void reportExports();
    void detailTabs();
    void changeCommission_data();
    void changeCommission();
    void changeOnEmptyListDoesNothing();
    void detailExports_data();
    void detailExports();

  private:
    // Shows the report from the main menu (as the administrator); `inside`
    // runs while it is shown, and `detail`, when given, in the detail window
    // that `inside` opens.
    void showReport(const std::function<void()>& inside, const std::function<void()>& detail = {});
    // This opens the report, clicks its BitBtn1 and runs `detail` inside the second modal, then
    // checks that both windows were shown in that order.
    void showDetail(const std::function<void()>& detail);
    ShopFixture* m_shop = nullptr;
    // Both pointers are taken from the forms registry in init. cleanup deletes only the fixture,
    // not these.
    Ttichengbaobiao* w = nullptr;
    Ttichengmingxi* d = nullptr;
};

void TestCommission::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillSales(*m_shop);
    m_shop->loginAs(kAdministrator);
    // The seam is cleared after the setup steps, so later checks of the recorded messages and
    // texts start from the state after login.
    m_shop->seam.clear();
    w = forms().tichengbaobiao;
    d = forms().tichengmingxi;
}

void TestCommission::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

void TestCommission::showReport(const std::function<void()>& inside,
                                const std::function<void()>& detail) {
    // Modal scripts are queued in the order the dialogs are expected to open: first the report,
    // then, if given, the detail window.
    m_shop->seam.modalShown.clear();
    m_shop->seam.modalScripts << [inside](QDialog*) {
        inside();
        return 0;
    };
    if (detail)
        m_shop->seam.modalScripts << [detail](QDialog*) {
            detail();
            return 0;
        };
    forms().main->N6->trigger();
    // An empty queue after the trigger shows that each queued script was consumed. A dialog that
    // never opened would leave its script behind and fail here.
    QCOMPARE(m_shop->seam.modalScripts.size(), 0);
}

void TestCommission::showDetail(const std::function<void()>& detail) {
    // Clicking BitBtn1 from inside the report's script makes the detail window a modal opened
    // while the report is still shown.
    showReport([this] { w->BitBtn1->click(); }, detail);
    QCOMPARE(m_shop->seam.modalShown, QStringList({"tichengbaobiao", "tichengmingxi"}));
}

void TestCommission::showingSumsToday() {
    // The report starts on today's date with CheckBox1 off, so only the 2024-03-07 rows count.
    showReport([this] {
        QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 7));
        QVERIFY(!w->CheckBox1->isChecked());
        // 王五 has 50+30 and 赵六 has only S003's 80, because S004 is older.
        QCOMPARE(sums(DM1()->ADOQuery42), QStringList({"王五:80", "赵六:80"}));
        // The gift line makes a group of its own, with no commission.
        QCOMPARE(sums(DM1()->ADOQuery43), QStringList({":", "钱七:10"}));
        QCOMPARE(sums(DM1()->ADOQuery53), QStringList({"王五:10"}));
        // The detail queries are filled for the same day while the report is shown, so S004, XS002
        // and HK002 are absent.
        QCOMPARE(Listed(DM1()->ADOQuery54, "串码"), QStringList({"S001", "S002", "S003"}));
        QCOMPARE(Listed(DM1()->ADOQuery55, "商品名称"), QStringList({"充电器", "充电器", "贴膜"}));
        QCOMPARE(Listed(DM1()->ADOQuery56, "号码"), QStringList{"13800000001"});
        // The footer of 160 is 80+80, and the 业务员 column's footer shows the label 合计.
        QCOMPARE(w->DBGridEh1->footerText("提成"), QString("160"));
        QCOMPARE(w->DBGridEh1->footerText("业务员"), QString("合计"));
        // The goods footer is 5+5; the gift line's null commission adds nothing.
        QCOMPARE(w->DBGridEh3->footerText("提成"), QString("10"));
    });
    // Showing the report raises no message box.
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestCommission::ranges_data() {
    QTest::addColumn<bool>("allDates");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("phones");
    QTest::addColumn<QStringList>("goods");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QStringList>("phoneLines");
    // With all dates checked, the given 3-7 to 3-7 range is ignored and every row counts. The
    // phone detail expects the oldest sale, S004, ahead of S001 to S003.
    QTest::newRow("all dates") << true << QDate(2024, 3, 7) << QDate(2024, 3, 7)
                               << QStringList{"王五:80", "赵六:120"} << QStringList{":", "钱七:13"}
                               << QStringList{"王五:10", "赵六:8"}
                               << QStringList{"S004", "S001", "S002", "S003"};
    // Both ends are included: S004 on 3-1 and XS002 on 3-2 count. The card of 2-01 lies outside
    // the range, so the card sums are empty.
    QTest::newRow("first days of March, both included")
        << false << QDate(2024, 3, 1) << QDate(2024, 3, 2) << QStringList{"赵六:40"}
        << QStringList{"钱七:3"} << QStringList{} << QStringList{"S004"};
    // A range with no sales gives no group at all, not even an empty ":" line.
    QTest::newRow("a day without sales")
        << false << QDate(2024, 3, 3) << QDate(2024, 3, 6) << QStringList{} << QStringList{}
        << QStringList{} << QStringList{};
}

void TestCommission::ranges() {
    QFETCH(bool, allDates);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, phones);
    QFETCH(QStringList, goods);
    QFETCH(QStringList, cards);
    QFETCH(QStringList, phoneLines);
    showReport([&] {
        // The checkbox and both dates are set before BitBtn3 is clicked. The sums are only checked
        // after the click, since they are expected to change with the new range.
        w->CheckBox1->setChecked(allDates);
        w->DateTimePicker1->setDate(from);
        w->DateTimePicker2->setDate(to);
        w->BitBtn3->click();
        QCOMPARE(sums(DM1()->ADOQuery42), phones);
        QCOMPARE(sums(DM1()->ADOQuery43), goods);
        QCOMPARE(sums(DM1()->ADOQuery53), cards);
        QCOMPARE(Listed(DM1()->ADOQuery54, "串码"), phoneLines);
    });
}

void TestCommission::reportExports_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("byDoubleClick");
    QTest::addColumn<QString>("name");
    // `name` is both the name offered by the save dialog and the base name of the file written.
    // `expected` holds the title row followed by the data rows in sorted order.
    QTest::addColumn<QList<QStringList>>("expected");
    const QStringList titles = {"业务员", "提成"};
    QTest::newRow("phones by the popup")
        << "DBGridEh1" << false << "业务员手机销售提成报表"
        << QList<QStringList>{titles, {"王五", "80"}, {"赵六", "80"}};
    QTest::newRow("goods by double click") << "DBGridEh3" << true << "业务员商品销售提成报表"
                                           << QList<QStringList>{titles, {"", ""}, {"钱七", "10"}};
    QTest::newRow("SIM cards by the popup") << "DBGridEh4" << false << "业务员号卡销售提成报表"
                                            << QList<QStringList>{titles, {"王五", "10"}};
}

void TestCommission::reportExports() {
    QFETCH(QString, grid);
    QFETCH(bool, byDoubleClick);
    QFETCH(QString, name);
    QFETCH(QList<QStringList>, expected);
    const QString path = m_shop->folder() + name + ".xls";
    // The queued path is handed back as the answer of the save dialog, so the export lands in the
    // fixture's folder.
    m_shop->seam.saveFiles << path;
    showReport([&] {
        auto* view = w->findChild<ui::DataGrid*>(grid);
        if (byDoubleClick) {
            // The goods grid is exported by double clicking its first cell. The early return skips
            // the popup route.
            emit view->doubleClicked(view->model()->index(0, 0));
            return;
        }
        const QMap<QString, QString> itemOf = {
            {"DBGridEh1", "N1"}, {"DBGridEh3", "N2"}, {"DBGridEh4", "N3"}};
        w->findChild<QAction*>(itemOf.value(grid))->trigger();
    });
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{name});
    // An export shows exactly one message, the success text.
    QCOMPARE(m_shop->seam.texts(), QStringList{"数据导出成功！"});
    QList<QStringList> read = ReadExcelRows(path);
    QVERIFY(!read.isEmpty());
    // Only the data rows are sorted, because group order is free while the title row must stay
    // first. The row {"", ""} then sorts ahead of 钱七's.
    std::sort(read.begin() + 1, read.end());
    QCOMPARE(read, expected);
}

void TestCommission::detailTabs() {
    showDetail([this] {
        QCOMPARE(d->RzPageControl1->currentIndex(), 0);
        QCOMPARE(d->RzPageControl1->tabText(0), QString("手机出库/销售提成明细"));
        QCOMPARE(d->RzPageControl1->tabText(1), QString("商品销售提成明细"));
        QCOMPARE(d->RzPageControl1->tabText(2), QString("号卡销售提成明细"));
        // The footers count and total today's rows: 3 phones, with 售价 3000+2000+6000=11000 and 提成
        // 50+30+80=160.
        QCOMPARE(d->DBGridEh1->footerText("串码"), QString("3"));
        QCOMPARE(d->DBGridEh1->footerText("售价"), QString("11000"));
        QCOMPARE(d->DBGridEh1->footerText("提成"), QString("160"));
        // The column titles shown differ from the field names: 机型 is titled 型号, 经手人 is titled 经办人.
        QCOMPARE(d->DBGridEh1->columnTitle("机型"), QString("型号"));
        // The 数量 footer is 2+2+1=5, and the gift line counts in it. 总售价 is 100+100+0=200.
        QCOMPARE(d->DBGridEh2->footerText("数量"), QString("5"));
        QCOMPARE(d->DBGridEh2->footerText("总售价"), QString("200"));
        QCOMPARE(d->DBGridEh2->columnTitle("商品编号"), QString("商品编号(条形码)"));
        QCOMPARE(d->DBGridEh3->footerText("提成"), QString("10"));
        QCOMPARE(d->DBGridEh3->columnTitle("经手人"), QString("经办人"));
        QVERIFY(!d->DBGridEh2->isFieldShown("记录号"));
        // The third tab is left in front so that the second opening can show it is reset.
        d->RzPageControl1->setCurrentIndex(2);
    });
    // Showing again brings the first tab to the front.
    showDetail([this] { QCOMPARE(d->RzPageControl1->currentIndex(), 0); });
}

void TestCommission::changeCommission_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QList<QStringList>>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("phoneSums");
    QTest::addColumn<QStringList>("goodsSums");
    QTest::addColumn<QStringList>("cardSums");
    QTest::addColumn<QString>("error");
    const QList<QStringList> phones = {
        {"S001", "50"}, {"S002", "30"}, {"S003", "80"}, {"S004", "40"}};
    const QList<QStringList> goods = {
        {"充电器", "5"}, {"充电器", "5"}, {"贴膜", ""}, {"耳机", "3"}};
    const QList<QStringList> cards = {{"13800000001", "10"}, {"13800000002", "8"}};
    const QStringList phoneSums = {"王五:80", "赵六:80"};
    const QStringList goodsSums = {":", "钱七:10"};
    const QStringList cardSums = {"王五:10"};
    // `with` takes its own copy of the rows and changes only the commission cell of one row. The
    // shared lists stay as the unchanged baseline.
    const auto with = [](QList<QStringList> rows, int row, const QString& value) {
        rows[row][1] = value;
        return rows;
    };
    // S001 goes from 50 to 70, so 王五 has 70+30=100.
    QTest::newRow("a phone's new commission")
        << "N2" << 0 << true << QStringList{"70"} << kPhones << with(phones, 0, "70") << "70"
        << QStringList{"王五:100", "赵六:80"} << goodsSums << cardSums << "";
    // Input made only of blanks is stored as 0. S003's 80 becomes 0, leaving 赵六:0 for today.
    QTest::newRow("a cleared box gives 0")
        << "N2" << 2 << true << QStringList{"   "} << kPhones << with(phones, 2, "0") << "0"
        << QStringList{"王五:80", "赵六:0"} << goodsSums << cardSums << "";
    // The input is trimmed before it is read. S002 becomes 12.5, and 王五 has 50+12.5=62.5.
    QTest::newRow("blanks around the number")
        << "N2" << 1 << true << QStringList{" 12.5 "} << kPhones << with(phones, 1, "12.5")
        << "12.5" << QStringList{"王五:62.5", "赵六:80"} << goodsSums << cardSums << "";
    // An empty input list stands for a cancelled input box. Nothing is stored, and no second
    // message follows the question.
    QTest::newRow("a cancelled box keeps the commission")
        << "N2" << 0 << true << QStringList{} << kPhones << phones << "50" << phoneSums << goodsSums
        << cardSums << "";
    // Text that is not a number leaves the row unchanged and adds an error message naming the
    // text.
    QTest::newRow("a text that is no number")
        << "N2" << 0 << true << QStringList{"abc"} << kPhones << phones << "50" << phoneSums
        << goodsSums << cardSums << "“abc”不是有效的数值，提成没有修改。";
    // Answering no to the question stops the change; the queued input is never read.
    QTest::newRow("cancel at the question")
        << "N2" << 0 << false << QStringList{"70"} << kPhones << phones << "50" << phoneSums
        << goodsSums << cardSums << "";
    // Only the second of the two identical XS001 lines becomes 9, so 钱七 has 5+9=14. A write that
    // matched rows by their values would change both lines.
    QTest::newRow("the second of two equal goods lines")
        << "N4" << 1 << true << QStringList{"9"} << kGoods << with(goods, 1, "9") << "9"
        << phoneSums << QStringList{":", "钱七:14"} << cardSums << "";
    QTest::newRow("a SIM card") << "N6" << 0 << true << QStringList{"12"} << kCards
                                << with(cards, 0, "12") << "12" << phoneSums << goodsSums
                                << QStringList{"王五:12"} << "";
}

// The question of the tab, the input box preset with the row's commission,
// the row alone written back; the sum of that kind follows, the others stay.
void TestCommission::changeCommission() {
    QFETCH(QString, item);
    QFETCH(int, row);
    QFETCH(bool, confirmed);
    QFETCH(QStringList, inputs);
    QFETCH(QString, table);
    QFETCH(QList<QStringList>, stored);
    QFETCH(QString, shown);
    QFETCH(QStringList, phoneSums);
    QFETCH(QStringList, goodsSums);
    QFETCH(QStringList, cardSums);
    QFETCH(QString, error);
    // For each popup item, this gives the word used in the question and the detail query whose row
    // is changed.
    const QMap<QString, std::pair<QString, db::Query*>> kinds = {
        {"N2", {"手机", DM1()->ADOQuery54}},
        {"N4", {"商品", DM1()->ADOQuery55}},
        {"N6", {"号卡", DM1()->ADOQuery56}}};
    const auto [kind, list] = kinds.value(item);
    // The other two tables are read before the window opens, to prove afterwards that the change
    // touched only `table`.
    const QList<QStringList> otherTables = [&] {
        QList<QStringList> rows;
        for (const QString& sql : {kPhones, kGoods, kCards})
            if (sql != table) rows += m_shop->rows(sql);
        return rows;
    }();
    // Every other column of the changed table stays as it was.
    const QMap<QString, QString> restOf = {
        {kPhones, "select 编号, 出库日期, 串码, 机型, 售价, 当前库, 业务员 from 出库明细"},
        {kGoods,
         "select 编号, 类别, 商品编号, 商品名称, 售价, 数量, 总售价, 日期, 业务员 from "
         "商品销售记录 order by rowid"},
        {kCards,
         "select 编号, 号码, 卡号, 售价, 日期, 业务员, 经手人 from 号卡销售记录 order by "
         "rowid"}};
    // This snapshot covers every column of the changed table except 提成.
    const QList<QStringList> rest = m_shop->rows(restOf.value(table));
    showDetail([&] {
        // The row is selected before the item is triggered, and the record count is kept. The list
        // must neither gain nor lose rows because of the change.
        list->setCurrentRow(row);
        const int count = list->recordCount();
        // One answer is queued for the question, and the inputs feed the input box. An empty
        // inputs list stands for a cancelled box.
        m_shop->seam.answers = {confirmed};
        m_shop->seam.inputs = inputs;
        d->findChild<QAction*>(item)->trigger();
        QCOMPARE(list->recordCount(), count);
        // The detail list already shows the new value, or the old one when nothing changed,
        // without being reopened.
        QCOMPARE(db::displayText(list->value(row, "提成")), shown);
    });
    QCOMPARE(m_shop->rows(table), stored);
    QList<QStringList> others;
    for (const QString& sql : {kPhones, kGoods, kCards})
        if (sql != table) others += m_shop->rows(sql);
    QCOMPARE(others, otherTables);
    QCOMPARE(m_shop->rows(restOf.value(table)), rest);
    QCOMPARE(sums(DM1()->ADOQuery42), phoneSums);
    QCOMPARE(sums(DM1()->ADOQuery43), goodsSums);
    QCOMPARE(sums(DM1()->ADOQuery53), cardSums);
    // The first recorded message is always the question, whatever happens after it, and its
    // wording names the kind of sale.
    const RecordedMessage question = m_shop->seam.messages.value(0);
    QCOMPARE(question.kind, ui::MessageKind::Question);
    QCOMPARE(question.title, QString("询问"));
    QCOMPARE(question.text, QString("请您确认：确实要修改%1销售提成吗？").arg(kind));
    // A failed change adds exactly one more message, the error, which is the last one.
    QCOMPARE(m_shop->seam.messages.size(), error.isEmpty() ? 1 : 2);
    if (!error.isEmpty()) QCOMPARE(m_shop->seam.last().text, error);
}

void TestCommission::changeOnEmptyListDoesNothing() {
    // With the card table emptied, the card list has no row to change.
    m_shop->exec("delete from 号卡销售记录");
    showDetail([this] {
        m_shop->seam.inputs = {"5"};
        d->N6->trigger();
    });
    // On an empty list, no question is asked, and the queued input is left unused, which shows no
    // input box was opened.
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(m_shop->seam.inputs, QStringList{"5"});
}

void TestCommission::detailExports_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<int>("rows");
    // The expected titles are the shown column titles, such as 型号, 商品编号(条形码) and 经办人, not the
    // field names. The counts are today's rows, with the gift line among the 3 goods rows.
    QTest::newRow("phones") << "N1"
                            << "业务员手机销售提成明细"
                            << QStringList{"当前库",   "出库单号", "出库日期", "串码",
                                           "型号",     "配件",     "售价",     "颜色",
                                           "供应商",   "出库原因", "会员卡号", "顾客姓名",
                                           "联系电话", "业务员",   "提成",     "备注"}
                            << 3;
    QTest::newRow("goods")
        << "N3"
        << "业务员商品销售提成明细"
        << QStringList{"商品编号(条形码)", "商品名称", "单位",     "售价",     "数量",
                       "总售价",           "日期",     "会员卡号", "顾客姓名", "联系电话",
                       "业务员",           "提成",     "备注"}
        << 3;
    QTest::newRow("SIM cards") << "N5"
                               << "业务员号卡销售提成明细"
                               << QStringList{"号码",   "卡号", "售价", "姓名", "住址",  "运营商",
                                              "业务员", "提成", "日期", "备注", "经办人"}
                               << 1;
}

void TestCommission::detailExports() {
    QFETCH(QString, item);
    QFETCH(QString, name);
    QFETCH(QStringList, titles);
    QFETCH(int, rows);
    const QString path = m_shop->folder() + name + ".xls";
    m_shop->seam.saveFiles << path;
    showDetail([&] { d->findChild<QAction*>(item)->trigger(); });
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{name});
    QCOMPARE(m_shop->seam.texts(), QStringList{"数据导出成功！"});
    const QList<QStringList> read = ReadExcelRows(path);
    QCOMPARE(read.value(0), titles);
    // The file holds one title row plus one row for each detail record.
    QCOMPARE(read.size(), rows + 1);
}

QTEST_MAIN(TestCommission)
#include "tst_commission.moc"
