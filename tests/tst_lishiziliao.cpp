// The phone history: the stock-in and sale lines of the phones whose serial
// contains the typed text, the reset on every showing and the purchase-price
// switch of both grids.
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/settings.h"
#include "phones/lishiziliaofrm.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

// Second login name; show() passes it in place of the administrator so the purchase-price switch
// can be checked from a session that is not the administrator's.
const QString kOperator = "张三";

// S001 came in, was sold, and came in again; "X 12" was sold before any
// stock-in line was kept.
void fillHistory(ShopFixture& shop) {
    // S001 has two stock-in rows with different prices and dates, so a search on it must return
    // two lines; S120 holds "12" in its serial, which the digits case relies on.
    shop.exec(
        "insert into 入库明细 (串码, 机型, 进价, 底价, 入库日期, 供应商, 经手人) values "
        "('S001', '华为P60', 1000, 1200, '2024-03-01', '天音', '李四'), "
        "('S120', '小米14', 2000, 2200, '2024-03-02', '爱施德', '李四'), "
        "('S001', '华为P60', 900, 1100, '2024-03-05', '天音', '王五'), "
        "('S002', '苹果15', 5000, 5500, '2024-03-06', '爱施德', '王五')");
    // "X 12" has a sale row but no stock-in row, and its serial contains a blank, which the
    // blank-handling rows of serialSearch depend on.
    shop.exec(
        "insert into 出库明细 (串码, 机型, 进价, 售价, 底价, 出库日期, 顾客名称, 联系电话) values "
        "('S001', '华为P60', 1000, 1500, 1200, '2024-03-03', '赵六', '13900000001'), "
        "('X 12', '诺基亚', 300, 500, 400, '2023-12-24', '钱七', '13900000002'), "
        "('S002', '苹果15', 5000, 6000, 5500, '2024-03-07', '孙八', '13900000003')");
}

// Reads the whole result, then returns the serial column as display text. The list is sorted so
// comparisons do not depend on row order, and duplicates are kept, so a restocked serial counts
// twice.
QStringList serials(db::Query* query) {
    ReadWholeList(query);
    QStringList texts;
    for (int row = 0; row < query->recordCount(); ++row)
        texts << db::displayText(query->value(row, "串码"));
    texts.sort();
    return texts;
}

// The titles of the shown columns, left to right.
QStringList titles(const ui::DataGrid* grid) {
    QStringList texts;
    const QHeaderView* header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        // Maps each screen position to its model column, so columns appear in the order shown on
        // screen and hidden ones are dropped.
        const int column = header->logicalIndex(visual);
        if (!grid->isColumnHidden(column))
            texts << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    return texts;
}

}  // namespace

// Each slot gets a fresh fixture from init, so the only rows either grid can show are the ones
// fillHistory inserts.
class TestLishiziliao : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void showingEmptiesTheBox();
    void gridsAndTitles();
    void serialSearch_data();
    void serialSearch();
    void purchasePriceSwitch();

  private:
    // Shows the window from the main menu and runs `inside` while it is shown.
    void show(const std::function<void()>& inside, const QString& who = kAdministrator);
    Tlishiziliao* w = nullptr;
    ShopFixture* m_shop = nullptr;
};

// Runs before every test function and every data row: a new fixture is started and filled with the
// history rows before the window is taken from forms().
void TestLishiziliao::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillHistory(*m_shop);
    w = forms().lishiziliao;
}

// Deleting the fixture after each test means the next init starts from an unfilled shop again.
void TestLishiziliao::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

// Logs in as `who` with the history right, opens the window through the main window's N23 action,
// and runs `inside` while it is shown.
void TestLishiziliao::show(const std::function<void()>& inside, const QString& who) {
    m_shop->loginHolding(who, "手机历史资料查询");
    m_shop->whileShown([] { forms().main->N23->trigger(); }, inside);
}

// Text typed during the first showing must be gone at the second, and both queries list every row
// then: four stock-in lines, with S001 twice, and three sales.
void TestLishiziliao::showingEmptiesTheBox() {
    show([this] { w->Edit1->setText("S001"); });
    show([this] {
        QCOMPARE(w->Edit1->text(), QString());
        QCOMPARE(serials(DM1()->ADOQuery46), QStringList({"S001", "S001", "S002", "S120"}));
        QCOMPARE(serials(DM1()->ADOQuery47), QStringList({"S001", "S002", "X 12"}));
    });
    QCOMPARE(m_shop->seam.modalShown, QStringList{"lishiziliao"});
    QCOMPARE(w->windowTitle(), QString("手机历史资料查询"));
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// Titles are compared in screen order with hidden columns left out; neither grid may allow
// editing.
void TestLishiziliao::gridsAndTitles() {
    show([] {});
    QCOMPARE(titles(w->DBGridEh1), QStringList({"入库日期", "串码", "型号", "进价", "底价", "配件",
                                                "颜色", "供应商", "入库原因", "经手人"}));
    QCOMPARE(titles(w->DBGridEh2),
             QStringList({"出库日期", "串码", "型号", "进价", "售价", "底价", "配件", "颜色",
                          "供应商", "出库原因", "经手人", "顾客姓名", "联系电话"}));
    for (ui::DataGrid* grid : {w->DBGridEh1, w->DBGridEh2})
        QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Matching ignores case ("s00" finds S001 and S002) and keeps blanks (" 12" finds only "X 12", and
// "S001 " finds nothing). "_" is a literal character, not a wildcard, so "S_0" finds nothing.
void TestLishiziliao::serialSearch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("stockIns");
    QTest::addColumn<QStringList>("sales");
    QTest::newRow("restocked serial")
        << "S001" << QStringList{"S001", "S001"} << QStringList{"S001"};
    QTest::newRow("any case") << "s00" << QStringList{"S001", "S001", "S002"}
                              << QStringList{"S001", "S002"};
    QTest::newRow("digits") << "12" << QStringList{"S120"} << QStringList{"X 12"};
    QTest::newRow("leading blank kept") << " 12" << QStringList{} << QStringList{"X 12"};
    QTest::newRow("trailing blank kept") << "S001 " << QStringList{} << QStringList{};
    QTest::newRow("underscore taken literally") << "S_0" << QStringList{} << QStringList{};
}

void TestLishiziliao::serialSearch() {
    QFETCH(QString, typed);
    QFETCH(QStringList, stockIns);
    QFETCH(QStringList, sales);
    show([&] {
        // Key events are sent rather than calling setText, so the search runs through the box's
        // own change handling.
        QTest::keyClicks(w->Edit1, typed);
        QCOMPARE(w->Edit1->text(), typed);
        QCOMPARE(serials(DM1()->ADOQuery46), stockIns);
        QCOMPARE(serials(DM1()->ADOQuery47), sales);
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// Only the administrator switches; the stored state applies to everyone.
void TestLishiziliao::purchasePriceSwitch() {
    // In the administrator's session the box starts enabled and checked. One click hides the
    // purchase-price column in both grids, while the floor-price column stays.
    show([this] {
        QVERIFY(w->CheckBox5->isEnabled());
        QVERIFY(w->CheckBox5->isChecked());
        w->CheckBox5->click();
        for (ui::DataGrid* grid : {w->DBGridEh1, w->DBGridEh2}) {
            QVERIFY(!grid->isFieldShown("进价"));
            QVERIFY(grid->isFieldShown("底价"));
        }
    });
    // The click is stored: read with a default of true, the setting is now false.
    QVERIFY(!ReadSettingBool("显示1003", true));
    // For the operator, the box shows the stored state, unchecked and disabled, and the purchase
    // price stays hidden in both grids.
    show(
        [this] {
            QVERIFY(!w->CheckBox5->isEnabled());
            QVERIFY(!w->CheckBox5->isChecked());
            for (ui::DataGrid* grid : {w->DBGridEh1, w->DBGridEh2})
                QVERIFY(!grid->isFieldShown("进价"));
        },
        kOperator);
}

QTEST_MAIN(TestLishiziliao)
#include "tst_lishiziliao.moc"
