// The two exchanges. With the supplier: the stock row rewritten to the new
// phone, the log, the five refusals and a price that is no number. With the
// customer: the new phone picked from the stock search, the stock row, the
// sale line, the points and the cash row of the price difference, and the
// refusals that write nothing.
#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "aftersales/caigouhuanhuofrm.h"
#include "aftersales/caituihuanfrm.h"
#include "aftersales/xiaoshouhuanhuofrm.h"
#include "aftersales/xiaoshoutuihuanfrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "keypace.h"
#include "listreading.h"
#include "modalrun.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

using Rows = QList<QStringList>;

// Name the fixture logs in with at init; every 经手人 column expected in 退换记录 is compared against it,
// so a different login would change each log assertion.
const QString kOperator = QStringLiteral("张三");

// Stock: S001 and S002 bought from suppliers, N001 to N003 for the
// customers' exchanges. Sold: P001 to a member for 1999 (rate 10), P005
// for 100 without a card.
void fillShop(ShopFixture& shop) {
    // A rate of 10 sets the points in salesExchange. Selling P001 at 1999 gives 1999/10 = 199.9
    // points taken back. Taking N002 at 1500 gives 1500/10 = 150 added, so the card goes from 500
    // - 199.9 + 150 = 450.1.
    shop.exec("update 积分比例 set 积分比例 = 10");
    // This is the only member card, which is why salesExchange reads 积分 with an unfiltered select.
    shop.exec("insert into 会员卡信息 (会员卡号, 会员姓名, 积分) values ('VIP01', '李雷', 500)");
    // The prices here feed the differences expected later. N002's 1500 against P001's 1999 gives
    // -499, and N003's 100.1 against P005's 100 gives 0.1. S002 is stored upper case, and
    // purchaseRefusals types " s002 " against it.
    shop.exec(
        "insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 当前库, 提成标准, "
        "入库日期, 入库原因, 备注) values "
        "('S001', '华为P60', '全套', '黑色', '天音', 3000, 3200, 3500, '门店', 50, '2024-03-01', "
        "'采购入库', '新到'), "
        "('S002', '小米14', '裸机', '白色', '爱施德', 2000, 2200, 2600, '仓库', 30, '2024-03-05', "
        "'采购入库', null), "
        "('N001', '华为P60', '全套', '白色', '天音', 3000, 1800, 1999, '仓库', 15, '2024-02-01', "
        "'采购入库', '展示机'), "
        "('N002', '小米13', '裸机', '蓝色', '爱施德', 1200, 1400, 1500, '门店', 10, '2024-02-02', "
        "'采购入库', null), "
        "('N003', '老人机', '裸机', '黑色', '联强', 60, 80, 100.1, '门店', 0, '2024-02-03', "
        "'采购入库', null)");
    // P001's line has card VIP01 and account 微信. P005's has an empty card and 现金. These accounts
    // and names come back in the expected 收支记录 and 流水记录 rows.
    shop.exec(
        "insert into 出库明细 (出库单号, 出库日期, 串码, 机型, 进价, 售价, 底价, 配件, 颜色, "
        "供应商, "
        "出库原因, 当前库, 会员卡号, 顾客名称, 联系电话, 业务员, 收款账户, 提成, 经手人, 备注) "
        "values "
        "('CK001', '2024-03-01', 'P001', '华为P60', 2900, 1999, 1700, '全套', '黑色', '天音', "
        "'零售', '门店', 'VIP01', '李雷', '139001', '小王', '微信', 20, '店长', '老客户'), "
        "('CK005', '2024-03-02', 'P005', '功能机', 50, 100, 70, '裸机', '灰色', '联强', '零售', "
        "'门店', '', '路人甲', '138005', '小李', '现金', 2, '店长', '')");
}

}  // namespace

// Each test runs against a fresh ShopFixture that init builds and cleanup deletes, so no test sees
// another's rows. Each *_data slot feeds the slot of the same name row by row.
class TestHuanhuo : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    // Supplier side: the exchange window is reached from the purchase return list opened by menu
    // action N61.
    void purchaseExchangeRewritesStockRow();
    void purchaseRefusals_data();
    void purchaseRefusals();
    void purchasePriceThatIsNoNumber_data();
    void purchasePriceThatIsNoNumber();
    void purchaseEnterChainEndsOnSave();
    void purchaseReadIsTheNewSerial_data();
    void purchaseReadIsTheNewSerial();

    // Customer side: the exchange window is reached from the sales return list opened by menu
    // action N63.
    void salesExchange_data();
    void salesExchange();
    void pickListAndItsClose();
    void salesReadTakesThePhoneAtOnce_data();
    void salesReadTakesThePhoneAtOnce();
    void salesRefusals_data();
    void salesRefusals();
    void salesExchangeOfSerialInStockAgain();
    void salesPriceThatIsNoNumber_data();
    void salesPriceThatIsNoNumber();

  private:
    using PurchaseInside = std::function<void(Tcaigouhuanhuo*)>;
    using SalesInside = std::function<void(Txiaoshouhuanhuo*)>;
    void inPurchaseExchange(const QString& serial, const PurchaseInside& inside);
    void inSalesExchange(const QString& serial, const SalesInside& inside);
    static void pick(Txiaoshouhuanhuo* w, const QString& search, const QString& serial);
    // Snapshot of every table an exchange could touch. The refusal tests compare it before and
    // after to show nothing was written.
    Rows everything() const;

    // Owned by the test object: created in init, deleted and reset in cleanup.
    ShopFixture* m_shop = nullptr;
};

void TestHuanhuo::init() {
    m_shop = new ShopFixture;
    // start() must succeed before rows are inserted; QVERIFY returns from init on failure, so the
    // fill is skipped.
    QVERIFY(m_shop->start());
    fillShop(*m_shop);
    m_shop->loginAs(kOperator, {"手机采购换货", "手机销售换货"});
    // Clears messages raised during setup. purchaseRefusals counts on exactly one message being
    // recorded.
    m_shop->seam.clear();
}

void TestHuanhuo::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

// Nested modal runs: the outer one triggers N61 and waits for the list. In the list, the row whose
// 串码 is `serial` is selected and BitBtn5 opens the exchange window, where `inside` runs. A QVERIFY
// inside a lambda only returns from that lambda, so whether the exchange window ran is carried out
// through `ran`.
void TestHuanhuo::inPurchaseExchange(const QString& serial, const PurchaseInside& inside) {
    bool ran = false;
    RunInModal<Tcaituihuan>(
        m_shop->seam, [] { forms().main->N61->trigger(); },
        [&](Tcaituihuan* list) {
            ClickListedRow(list->DBGridEh1, "串码", serial);
            ran = RunInModal<Tcaigouhuanhuo>(
                m_shop->seam, [list] { list->BitBtn5->click(); }, inside);
        });
    // Fails the test when the exchange window never appeared, for example when the selected row
    // did not lead to it.
    QVERIFY2(ran, "the exchange was not shown");
}

// Same two-level run as inPurchaseExchange, through N63, Txiaoshoutuihuan and Txiaoshouhuanhuo.
void TestHuanhuo::inSalesExchange(const QString& serial, const SalesInside& inside) {
    bool ran = false;
    RunInModal<Txiaoshoutuihuan>(
        m_shop->seam, [] { forms().main->N63->trigger(); },
        [&](Txiaoshoutuihuan* list) {
            ClickListedRow(list->DBGridEh1, "串码", serial);
            ran = RunInModal<Txiaoshouhuanhuo>(
                m_shop->seam, [list] { list->BitBtn5->click(); }, inside);
        });
    QVERIFY2(ran, "the exchange was not shown");
}

// Types the search, presses Enter, double-clicks `serial` in the pick list.
void TestHuanhuo::pick(Txiaoshouhuanhuo* w, const QString& search, const QString& serial) {
    w->Edit19->setText(search);
    QTest::keyClick(w->Edit19, Qt::Key_Return);
    // Enter in the search box (Edit19) must open the pick list in GroupBox3 and hand the focus to
    // its grid.
    QVERIFY(w->GroupBox3->isVisible());
    QVERIFY(HasWindowFocus(w->DBGridEh1));
    ClickListedRow(w->DBGridEh1, "串码", serial);
    // The double-click signal is emitted directly with the index ClickListedRow made current,
    // standing in for a mouse double-click.
    emit w->DBGridEh1->doubleClicked(w->DBGridEh1->currentIndex());
    // Picking closes the list. A failing QVERIFY here only returns from pick; the caller goes on
    // but the test is already marked failed.
    QVERIFY(!w->GroupBox3->isVisible());
}

Rows TestHuanhuo::everything() const {
    // 库存资料 and 出库明细 are ordered by their keys so the before/after comparison does not depend on
    // how the rows are returned.
    return m_shop->rowsOfEach({"select * from 库存资料 order by 串码",
                               "select * from 出库明细 order by 编号", "select * from 会员卡信息",
                               "select * from 流水记录", "select * from 退换记录",
                               "select * from 收支记录", "select * from 入库明细"});
}

// ---- With the supplier ------------------------------------------------------

// The new phone takes over the stock row: its serial and details, prices,
// today and "采购换货"; 售价, store room, commission and note stay. The log
// holds both phones and the new sale price.
void TestHuanhuo::purchaseExchangeRewritesStockRow() {
    // Fixes the time so the 时间 column can be compared. The expected date is written unpadded, as
    // 2024-3-7.
    m_shop->clock.time = QTime(16, 40, 1);
    inPurchaseExchange("S001", [&](Tcaigouhuanhuo* w) {
        QCOMPARE(w->windowTitle(), QString("采购换货操作"));
        // Both the old fields (Edit1–Edit9) and the new ones (Edit10–Edit18) open with S001's
        // values. Only the new serial (Edit10) and the note (Edit18) start empty.
        const std::pair<QLineEdit*, QString> preset[] = {
            {w->Edit1, "S001"},  {w->Edit2, "华为P60"}, {w->Edit3, "全套"},     {w->Edit4, "黑色"},
            {w->Edit5, "天音"},  {w->Edit7, "3500"},    {w->Edit9, "门店"},     {w->Edit6, "3000"},
            {w->Edit8, "3200"},  {w->Edit10, ""},       {w->Edit11, "华为P60"}, {w->Edit12, "全套"},
            {w->Edit13, "黑色"}, {w->Edit14, "天音"},   {w->Edit15, "3000"},    {w->Edit17, "3200"},
            {w->Edit16, "3500"}, {w->Edit18, ""}};
        for (const auto& [field, text] : preset) QCOMPARE(field->text(), text);
        // The old 进价 and 底价 are hidden yet still filled, as the preset check above shows.
        QVERIFY(w->Edit6->isHidden() && w->Edit8->isHidden());
        QVERIFY(HasWindowFocus(w->Edit10));
        // Spaces around the serial and the note check trimming: Edit10 reads "N100" after the
        // save, and 配件 is stored as "裸机".
        w->Edit10->setText(" N100 ");
        w->Edit11->setText("华为P60 Pro");
        w->Edit12->setText(" 裸机");
        w->Edit13->setText("紫色");
        w->Edit14->setText("天音通信");
        w->Edit15->setText("3100");
        w->Edit17->setText("3300.5");
        // 新售价 3888 goes only to the log; the stock row keeps its 售价 of 3500.
        w->Edit16->setText("3888");
        w->Edit18->setText(" 屏幕漏光 ");
        w->BitBtn1->click();
        QCOMPARE(w->Edit10->text(), QString("N100"));
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(m_shop->seam.last().text, QString("采购换货成功！"));
    // The query over both serials returns one row: S001's row was rewritten to N100, not copied.
    // 当前库, 提成标准 50 and 备注 新到 come from S001.
    QCOMPARE(
        m_shop->rows("select 串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 当前库, 提成标准, "
                     "入库日期, 入库原因, 备注 from 库存资料 where 串码 in ('S001', 'N100')"),
        (Rows{{"N100", "华为P60 Pro", "裸机", "紫色", "天音通信", "3100", "3300.5", "3500", "门店",
               "50", "2024-3-7", "采购换货", "新到"}}));
    // The log row holds the old phone, then the new one. 会员卡号 is empty for a supplier exchange,
    // and 备注 is the trimmed note.
    QCOMPARE(m_shop->rows("select 类别, 日期, 时间, 经手人, 串码, 机型, 配件, 颜色, 供应商, 进价, "
                          "底价, 售价, 当前库, 新串码, 新机型, 新配件, 新颜色, 新供应商, 新进价, "
                          "新底价, 新售价, 会员卡号, 备注 from 退换记录"),
             (Rows{{"采购换货", "2024-3-7", "16:40:01",    kOperator, "S001",    "华为P60",
                    "全套",     "黑色",     "天音",        "3000",    "3200",    "3500",
                    "门店",     "N100",     "华为P60 Pro", "裸机",    "紫色",    "天音通信",
                    "3100",     "3300.5",   "3888",        "",        "屏幕漏光"}}));
    // A supplier exchange books no cash, no points and no stock-in line.
    for (const char* table : {"收支记录", "流水记录", "入库明细"})
        QCOMPARE(m_shop->count(table), 0);
}

// An empty `field` means only the serial is set. Otherwise that field is blanked with a single
// space. `focus` names the field expected to hold the focus after the refusal.
void TestHuanhuo::purchaseRefusals_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no serial") << "  "
                               << ""
                               << "新串码不能为空！"
                               << "Edit10";
    QTest::newRow("no 新进价") << "N100"
                               << "Edit15"
                               << "新进价不能为空，如果不管理进价请写“0”！"
                               << "Edit15";
    QTest::newRow("no 新售价") << "N100"
                               << "Edit16"
                               << "新售价不能为空，如果不管理售价请写“0”！"
                               << "Edit16";
    QTest::newRow("no 新底价") << "N100"
                               << "Edit17"
                               << "新底价不能为空，如果不管理底价请写“0”！"
                               << "Edit17";
    // Stock holds "S002", so this refusal shows the check ignores surrounding spaces and letter
    // case.
    QTest::newRow("serial in stock") << " s002 "
                                     << ""
                                     << "库存中已经有了该串码，请仔细核对！"
                                     << "Edit10";
}

// Each refusal titled "提示", the field focused, nothing written.
void TestHuanhuo::purchaseRefusals() {
    QFETCH(QString, serial);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    const Rows before = everything();
    inPurchaseExchange("S001", [&](Tcaigouhuanhuo* w) {
        w->Edit10->setText(serial);
        // A lone space counts as an empty price.
        if (!field.isEmpty()) w->findChild<QLineEdit*>(field)->setText(" ");
        // Moving the focus to the note first makes the refusal's move to `focus` observable.
        w->Edit18->setFocus();
        w->BitBtn1->click();
        QVERIFY(w->isVisible());
        // Exactly one message, possible because init cleared the seam.
        QCOMPARE(m_shop->seam.messages.size(), 1);
        QCOMPARE(m_shop->seam.last().title, QString("提示"));
        QCOMPARE(m_shop->seam.last().text, text);
        QVERIFY(HasWindowFocus(w->findChild<QLineEdit*>(focus)));
    });
    QCOMPARE(everything(), before);
}

// A price that is no number, or larger than a shop books (a bar code pasted
// or read too slowly), is named and nothing is written.
static void addPriceRefusals(const QString& label) {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("a lone minus") << "-" << label + "“-”不是有效的数值。";
    QTest::newRow("a bar code") << "6901234567892"
                                << label + "“6901234567892”超过9位整数，请改正。";
}

// The purchase exchange is checked on 新进价 (Edit15).
void TestHuanhuo::purchasePriceThatIsNoNumber_data() { addPriceRefusals("新进价"); }

void TestHuanhuo::purchasePriceThatIsNoNumber() {
    QFETCH(QString, price);
    QFETCH(QString, refusal);
    const Rows before = everything();
    inPurchaseExchange("S001", [&](Tcaigouhuanhuo* w) {
        w->Edit10->setText("N100");
        w->Edit15->setText(price);
        w->BitBtn1->click();
        QVERIFY(w->isVisible());
        QCOMPARE(m_shop->seam.last().text, refusal);
    });
    QCOMPARE(everything(), before);
}

// Enter walks the fields in the order of `chain`, with 新底价 (Edit17) before 新售价 (Edit16). Enter in
// the note only moves the focus to BitBtn1. The window stays open and no log row is written.
void TestHuanhuo::purchaseEnterChainEndsOnSave() {
    inPurchaseExchange("S002", [&](Tcaigouhuanhuo* w) {
        QLineEdit* const chain[] = {w->Edit10, w->Edit11, w->Edit12, w->Edit13, w->Edit14,
                                    w->Edit15, w->Edit17, w->Edit16, w->Edit18};
        // Stops one short of the end because Enter in the last field, Edit18, is checked
        // separately.
        for (std::size_t n = 0; n + 1 < std::size(chain); ++n) {
            QVERIFY(HasWindowFocus(chain[n]));
            QTest::keyClick(chain[n], Qt::Key_Return);
        }
        QTest::keyClick(w->Edit18, Qt::Key_Return);
        QVERIFY(HasWindowFocus(w->BitBtn1));
        QVERIFY(w->isVisible());
    });
    QCOMPARE(m_shop->count("退换记录"), 0);
}

// `typed` is keyed at a person's pace and `scanned` arrives as a fast read. In the second row,
// 3600 typed into 新售价 survives the scan, yet the stock row keeps 3500. In the last row no scan
// happens, so 10086 typed with Enter stays a 底价.
void TestHuanhuo::purchaseReadIsTheNewSerial_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("typed");  // at a person's pace, "\r" is Enter
    QTest::addColumn<QString>("scanned");
    // 新串码, 新进价, 新底价, 新售价 afterwards
    QTest::addColumn<QStringList>("fields");
    // 串码, 进价, 底价, 售价 of the stock row after the save
    QTest::addColumn<QStringList>("stocked");
    QTest::newRow("short code into 新进价")
        << "Edit15"
        << ""
        << "10086" << QStringList{"10086", "3000", "3200", "3500"}
        << QStringList{"10086", "3000", "3200", "3500"};
    QTest::newRow("leading zeros into 新售价, after a price typed")
        << "Edit16"
        << "3600"
        << "00123" << QStringList{"00123", "3000", "3200", "3600"}
        << QStringList{"00123", "3000", "3200", "3500"};
    QTest::newRow("label with letters into the note")
        << "Edit18"
        << ""
        << "SJX-2002" << QStringList{"SJX-2002", "3000", "3200", "3500"}
        << QStringList{"SJX-2002", "3000", "3200", "3500"};
    QTest::newRow("a person's short number in 新底价")
        << "Edit17"
        << "10086\r"
        << "" << QStringList{"N9", "3000", "10086", "3500"}
        << QStringList{"N9", "3000", "10086", "3500"};
}

// A read in the purchase exchange is the new phone's serial, whatever field
// has the focus: it never becomes a price, which keeps what it held and
// what a person typed there.
void TestHuanhuo::purchaseReadIsTheNewSerial() {
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(QString, scanned);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, stocked);
    inPurchaseExchange("S001", [&](Tcaigouhuanhuo* w) {
        // Without a scan nothing fills 新串码, so N9 is set for the save to pass.
        if (scanned.isEmpty()) w->Edit10->setText("N9");
        auto* field = w->findChild<QLineEdit*>(where);
        field->setFocus();
        // Selecting all lets typed text replace the preset value rather than append to it.
        field->selectAll();
        TypeAsPerson(w, typed);
        if (!scanned.isEmpty()) ScanInto(w, scanned);
        // No case raises any message, not even the short code read into a price field.
        QCOMPARE(m_shop->seam.texts(), QStringList{});
        QCOMPARE((QStringList{w->Edit10->text(), w->Edit15->text(), w->Edit17->text(),
                              w->Edit16->text()}),
                 fields);
        // After a read, the focus moves on to 新机型 (Edit11).
        if (!scanned.isEmpty()) QVERIFY(HasWindowFocus(w->Edit11));
        w->BitBtn1->click();
    });
    QCOMPARE(m_shop->seam.last().text, QString("采购换货成功！"));
    // The stock row is looked up by the new serial, since the save renames S001's row.
    QCOMPARE(m_shop->rows("select 串码, 进价, 底价, 售价 from 库存资料 where 串码 = :s",
                          {{"s", stocked.first()}}),
             Rows{stocked});
}

// ---- With the customer ------------------------------------------------------

void TestHuanhuo::salesExchange_data() {
    // `cash` includes typeof(金额), which is 'real' in each booked row. In the first row the prices
    // match, so there is no cash row and the points go -199.9 then +199.9, net 500. In the second,
    // 1500 - 1999 = -499 goes to 微信 and the points end at 450.1. In the third, 100.1 - 100 = 0.1
    // in 现金; there is no card, hence no ledger rows and 500 untouched.
    QTest::addColumn<QString>("sold");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<Rows>("cash");
    QTest::addColumn<Rows>("ledger");
    QTest::addColumn<QString>("points");
    QTest::newRow("same price, with a card")
        << "P001"
        << "N001" << Rows{}
        << Rows{{"销售换货减少积分", "VIP01", "李雷", "139001", "-199.9", "销售换货"},
                {"销售换货增加积分", "VIP01", "李雷", "139001", "199.9", "销售换货"}}
        << "500";
    QTest::newRow("cheaper, with a card")
        << "P001"
        << "N002" << Rows{{"销售换货", "-499", "微信", "李雷", "real"}}
        << Rows{{"销售换货减少积分", "VIP01", "李雷", "139001", "-199.9", "销售换货"},
                {"销售换货增加积分", "VIP01", "李雷", "139001", "150", "销售换货"}}
        << "450.1";
    QTest::newRow("100.1 against 100, no card")
        << "P005"
        << "N003" << Rows{{"销售换货", "0.1", "现金", "路人甲", "real"}} << Rows{} << "500";
}

// The stock row of the new phone becomes the old one (its store room,
// commission and note stay); the sale line names the new phone and keeps
// the rest; the points move; the difference is booked when not 0.
void TestHuanhuo::salesExchange() {
    QFETCH(QString, sold);
    QFETCH(QString, taken);
    QFETCH(Rows, cash);
    QFETCH(Rows, ledger);
    QFETCH(QString, points);
    const QString line =
        "select 出库单号, 当前库, 业务员, 提成, 收款账户, 会员卡号, 顾客名称, "
        "联系电话, 经手人, 备注 from 出库明细 where 编号 = :n";
    // The sale line is found once by its 编号, because the exchange changes its 串码.
    const int number =
        m_shop->scalar("select 编号 from 出库明细 where 串码 = :s", {{"s", sold}}).toInt();
    // The columns the exchange must leave alone on the sale line.
    const Rows kept = m_shop->rows(line, {{"n", number}});
    const Rows old = m_shop->rows(
        "select 串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价 from 出库明细 where 编号 = :n",
        {{"n", number}});
    // The new phone's store room, commission and note, expected afterwards under the sold serial.
    const Rows stockKept =
        m_shop->rows("select 当前库, 提成标准, 备注 from 库存资料 where 串码 = :s", {{"s", taken}});
    // Columns ordered with 售价 before 底价 to match the sale-line query at the end.
    const Rows fresh = m_shop->rows(
        "select 串码, 机型, 配件, 颜色, 供应商, 进价, 售价, 底价 from 库存资料 where 串码 = :s",
        {{"s", taken}});
    inSalesExchange(sold, [&](Txiaoshouhuanhuo* w) {
        QCOMPARE(w->windowTitle(), QString("销售换货操作"));
        QCOMPARE(w->Edit1->text(), sold);
        QVERIFY(HasWindowFocus(w->Edit19));
        QVERIFY(!w->GroupBox3->isVisible());
        QVERIFY(w->Edit15->isHidden() && w->Edit17->isHidden());
        // Searches with the first three characters, e.g. "N00" for N001.
        pick(w, taken.left(3), taken);
        QCOMPARE(w->Edit10->text(), taken);
        // After a pick the focus lands on 新售价 (Edit16).
        QVERIFY(HasWindowFocus(w->Edit16));
        w->Edit18->setText("换机");
        w->BitBtn1->click();
        QVERIFY(!w->isVisible());
    });
    QCOMPARE(m_shop->seam.last().text, QString("销售换货成功！"));
    // The stock row now carries the sold phone's details under its serial, and no row keeps the
    // taken serial.
    QCOMPARE(m_shop->rows("select 串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价 from 库存资料 "
                          "where 串码 = :s",
                          {{"s", sold}}),
             old);
    QCOMPARE(
        m_shop->rows("select 当前库, 提成标准, 备注 from 库存资料 where 串码 = :s", {{"s", sold}}),
        stockKept);
    QCOMPARE(m_shop->rows("select 入库日期, 入库原因 from 库存资料 where 串码 = :s", {{"s", sold}}),
             (Rows{{"2024-3-7", "销售换货"}}));
    QCOMPARE(m_shop->count("库存资料", "串码 = :s", {{"s", taken}}), 0);
    QCOMPARE(m_shop->rows("select 串码, 机型, 配件, 颜色, 供应商, 进价, 售价, 底价 from 出库明细 "
                          "where 编号 = :n",
                          {{"n", number}}),
             fresh);
    QCOMPARE(
        m_shop->rows("select 出库日期, 出库原因 from 出库明细 where 编号 = :n", {{"n", number}}),
        (Rows{{"2024-3-7", "销售换货"}}));
    QCOMPARE(m_shop->rows(line, {{"n", number}}), kept);
    // An empty `cash` also proves no row is booked when the difference is 0.
    QCOMPARE(m_shop->rows("select 类别, 金额, 收款账户, 顾客姓名, typeof(金额) from 收支记录"),
             cash);
    QCOMPARE(m_shop->rows("select 备注, 会员卡号, 会员姓名, 电话, 增减积分, 增减原因 from 流水记录 "
                          "order by rowid"),
             ledger);
    // Unfiltered because fillShop creates a single card.
    QCOMPARE(m_shop->scalar("select 积分 from 会员卡信息").toString(), points);
    Rows log = m_shop->rows(
        "select 类别, 日期, 经手人, 串码, 机型, 配件, 颜色, 供应商, 进价, 底价, 售价, 备注 from "
        "退换记录");
    QCOMPARE(log.size(), 1);
    // Log columns: 类别, 日期 and 经手人 first, the old phone's eight details next, then the note typed
    // into Edit18.
    QCOMPARE(log[0].mid(0, 3), (QStringList{"销售换货", "2024-3-7", kOperator}));
    QCOMPARE(log[0].mid(3, 8), old[0]);
    QCOMPARE(log[0][11], QString("换机"));
    const Rows newColumns = m_shop->rows(
        "select 新串码, 新机型, 新配件, 新颜色, 新供应商, 新进价, 新售价, 新底价 from 退换记录");
    QCOMPARE(newColumns, fresh);
}

// BitBtn2 searches by 机型 too and lists stock from either side, here N002 and S002. The list is
// sorted first because its order is not asserted.
void TestHuanhuo::pickListAndItsClose() {
    inSalesExchange("P005", [&](Txiaoshouhuanhuo* w) {
        w->Edit19->setText("小米");
        w->BitBtn2->click();
        QStringList found = Listed(DM1()->ADOQuery12, "串码");
        found.sort();
        QCOMPARE(found, (QStringList{"N002", "S002"}));
        QVERIFY(w->GroupBox3->isVisible());
        // SpeedButton1 closes the list without taking a phone.
        w->SpeedButton1->click();
        QVERIFY(!w->GroupBox3->isVisible());
        QCOMPARE(w->Edit10->text(), QString());
        w->Edit19->setText("没有这部手机");
        w->BitBtn2->click();
        QVERIFY(w->GroupBox3->isVisible());
        // Enter on an empty list closes it, again leaving 新串码 empty.
        QTest::keyClick(w->DBGridEh1, Qt::Key_Return);
        QVERIFY(!w->GroupBox3->isVisible());
        QCOMPARE(w->Edit10->text(), QString());
        pick(w, "N00", "N002");
        // A pick copies eight of the phone's fields into the new-phone fields.
        const std::pair<QLineEdit*, QString> copied[] = {
            {w->Edit10, "N002"},   {w->Edit11, "小米13"}, {w->Edit12, "裸机"}, {w->Edit13, "蓝色"},
            {w->Edit14, "爱施德"}, {w->Edit15, "1200"},   {w->Edit16, "1500"}, {w->Edit17, "1400"}};
        for (const auto& [field, text] : copied) QCOMPARE(field->text(), text);
        // Closing without saving writes no log.
        w->close();
    });
    QCOMPARE(m_shop->count("退换记录"), 0);
}

void TestHuanhuo::salesReadTakesThePhoneAtOnce_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("picked");  // picked from the search first, if any
    QTest::addColumn<QString>("typed");   // at a person's pace, "\r" is Enter
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("fields");  // 新串码, 新机型, 新售价, 新底价 afterwards
    QTest::addColumn<bool>("listShown");
    // `booked` is empty for rows that must not save; those only check that no log row exists.
    QTest::addColumn<QStringList>("booked");  // 串码, 售价 of the sale line; none: not saved

    // Builds the refusal text naming the read serial.
    const auto refused = [](const QString& serial) {
        return QStringList{QString("库存中无串码“%1”，请仔细核对！").arg(serial)};
    };
    const QStringList none = {"", "", "", ""};
    QTest::newRow("serial into the search")
        << "Edit19"
        << ""
        << ""
        << "N002" << QStringList{} << QStringList{"N002", "小米13", "1500", "1400"} << false
        << QStringList{"N002", "1500"};
    QTest::newRow("leading zeros into 新售价")
        << "Edit16"
        << ""
        << ""
        << "00123" << QStringList{} << QStringList{"00123", "OPPO A1", "1000", "900"} << false
        << QStringList{"00123", "1000"};
    QTest::newRow("label into the note")
        << "Edit18"
        << ""
        << ""
        << "n003" << QStringList{} << QStringList{"N003", "老人机", "100.1", "80"} << false
        << QStringList{"N003", "100.1"};
    // After N001 is picked and 1888 typed into 新售价, a read of a serial not in stock is refused.
    // The typed 1888 survives and is booked on the sale line.
    QTest::newRow("short code, after a price typed")
        << "Edit16"
        << "N001"
        << "1888"
        << "10086" << refused("10086") << QStringList{"N001", "华为P60", "1888", "1800"} << false
        << QStringList{"N001", "1888"};
    // P005 was sold, so stock does not hold it.
    QTest::newRow("a sold serial") << "Edit19"
                                   << ""
                                   << ""
                                   << "P005" << refused("P005") << none << false << QStringList{};
    // N002 and Enter keyed at a person's pace open the pick list instead of taking the phone.
    QTest::newRow("a person's serial in the search opens the pick list")
        << "Edit19"
        << ""
        << "N002\r"
        << "" << QStringList{} << none << true << QStringList{};
}

// A serial read anywhere in the sales exchange takes that phone from stock
// at once, as if picked from the search; one that stock does not hold is
// named and changes nothing. Typed by a person, the search still opens the
// pick list.
void TestHuanhuo::salesReadTakesThePhoneAtOnce() {
    QFETCH(QString, where);
    QFETCH(QString, picked);
    QFETCH(QString, typed);
    QFETCH(QString, scanned);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, fields);
    QFETCH(bool, listShown);
    QFETCH(QStringList, booked);
    // Gives the leading-zero read a stocked phone to find, with 售价 1000 and 底价 900.
    m_shop->exec(
        "insert into 库存资料 (串码, 机型, 进价, 底价, 售价, 当前库) values "
        "('00123', 'OPPO A1', 800, 900, 1000, '门店')");
    inSalesExchange("P001", [&](Txiaoshouhuanhuo* w) {
        if (!picked.isEmpty()) pick(w, picked, picked);
        auto* field = w->findChild<QLineEdit*>(where);
        field->setFocus();
        field->selectAll();
        TypeAsPerson(w, typed);
        if (!scanned.isEmpty()) ScanInto(w, scanned);
        // Compares every message in order, so cases expecting none fail on any stray one.
        QCOMPARE(m_shop->seam.texts(), messages);
        QCOMPARE((QStringList{w->Edit10->text(), w->Edit11->text(), w->Edit16->text(),
                              w->Edit17->text()}),
                 fields);
        QCOMPARE(w->GroupBox3->isVisible(), listShown);
        // Saves only in rows that expect a booked sale line.
        if (!booked.isEmpty()) w->BitBtn1->click();
    });
    if (booked.isEmpty()) {
        QCOMPARE(m_shop->count("退换记录"), 0);
        return;
    }
    QCOMPARE(m_shop->seam.last().text, QString("销售换货成功！"));
    // CK001 is P001's sale line; after the save it names the taken phone and its price.
    QCOMPARE(m_shop->rows("select 串码, 售价 from 出库明细 where 出库单号 = 'CK001'"),
             Rows{booked});
}

// The "typed by hand" row types the serial without a pick, so the hidden 新底价 stays empty. Its
// refusal names 新底价, and the focus is not checked.
void TestHuanhuo::salesRefusals_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no serial") << "" << true << "1500"
                               << "新串码不能为空！"
                               << "Edit10";
    QTest::newRow("no new price") << "N002" << true << " "
                                  << "新售价不能为空，如果不管理售价请写“0”！"
                                  << "Edit16";
    QTest::newRow("typed by hand") << "N002" << false << "1500"
                                   << "新底价不能为空，如果不管理底价请写“0”！"
                                   << "";
    QTest::newRow("not in stock") << "X999" << true << "1500"
                                  << "库存中无此串码，请仔细核对！"
                                  << "Edit19";
}

void TestHuanhuo::salesRefusals() {
    QFETCH(QString, serial);
    QFETCH(bool, picked);
    QFETCH(QString, price);
    QFETCH(QString, text);
    QFETCH(QString, focus);
    const Rows before = everything();
    inSalesExchange("P001", [&](Txiaoshouhuanhuo* w) {
        if (picked) pick(w, "N00", "N002");
        // Overwrites any picked serial; 新机型 is set so the refusal comes from the serial or price.
        w->Edit10->setText(serial);
        w->Edit11->setText("小米13");
        w->Edit16->setText(price);
        // Clearing just before saving makes the saved message the only one.
        m_shop->seam.clear();
        w->BitBtn1->click();
        QVERIFY(w->isVisible());
        QCOMPARE(m_shop->seam.messages.size(), 1);
        QCOMPARE(m_shop->seam.last().title, QString("提示"));
        QCOMPARE(m_shop->seam.last().text, text);
        if (!focus.isEmpty()) QVERIFY(HasWindowFocus(w->findChild<QLineEdit*>(focus)));
    });
    QCOMPARE(everything(), before);
}

// A phone stocked in anew after its sale: the kept unique serial refuses
// the exchange, and nothing of it stays.
void TestHuanhuo::salesExchangeOfSerialInStockAgain() {
    // Taken after this insert, the snapshot includes P001's stock row, so the comparison shows
    // that nothing else changed either.
    m_shop->exec("insert into 库存资料 (串码, 机型, 当前库) values ('P001', '华为P60', '仓库')");
    const Rows before = everything();
    inSalesExchange("P001", [&](Txiaoshouhuanhuo* w) {
        pick(w, "N00", "N002");
        w->BitBtn1->click();
        QVERIFY(w->isVisible());
        QCOMPARE(m_shop->seam.last().text,
                 QString("保存失败：表“库存资料”中已经有“串码”为“P001”的记录，不能重复。"));
    });
    // Checks every message shown, not just the last one.
    QVERIFY(!m_shop->seam.shown("销售换货成功！"));
    QCOMPARE(everything(), before);
}

// The sales exchange is checked on 新售价 (Edit16).
void TestHuanhuo::salesPriceThatIsNoNumber_data() { addPriceRefusals("新售价"); }

void TestHuanhuo::salesPriceThatIsNoNumber() {
    QFETCH(QString, price);
    QFETCH(QString, refusal);
    const Rows before = everything();
    inSalesExchange("P001", [&](Txiaoshouhuanhuo* w) {
        pick(w, "N00", "N002");
        w->Edit16->setText(price);
        w->BitBtn1->click();
        QVERIFY(w->isVisible());
        QCOMPARE(m_shop->seam.last().text, refusal);
    });
    QCOMPARE(everything(), before);
}

// QTEST_MAIN provides main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestHuanhuo)
#include "tst_huanhuo.moc"
