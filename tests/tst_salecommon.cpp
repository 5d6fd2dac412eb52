// What the counter sales share: the booking of a sale (cash book, points and
// their ledger, signed for returns) and the purchase SMS after the commit,
// against the loopback SOAP service.
#include <QLineEdit>
#include <QtTest>

#include "base/forms.h"
#include "common/deletereversal.h"
#include "common/purchasesms.h"
#include "common/salebooking.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "shopfixture.h"
#include "sms/duanxinfrm.h"
#include "smsservice.h"

namespace {

// One SMS service is built on first use and shared by every test in the run. initTestCase starts
// it and cleanupTestCase stops it, so tests may use it only between those two calls.
SmsService& service() {
    static SmsService instance;
    return instance;
}

}  // namespace

class TestSaleCommon : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void bookSale_data();
    void bookSale();
    void saleLineWritesEveryColumn();
    void deleteWithReversal_data();
    void deleteWithReversal();
    void purchaseSms_data();
    void purchaseSms();

  private:
    // Owned by the test: init takes a fresh shop from the service before each test function and
    // cleanup deletes it after, so no rows carry over from one test to the next.
    ShopFixture* m_shop = nullptr;
};

void TestSaleCommon::initTestCase() {
    // If the service cannot start, the whole test case stops here, because a failure in
    // initTestCase skips every test function.
    QVERIFY2(service().start(), "the SMS service did not start");
}

void TestSaleCommon::cleanupTestCase() { service().stop(); }

void TestSaleCommon::init() {
    // The assignment sits inside the check so that a null shop fails the test before anything is
    // written. Every test then starts with one member holding 100 points, which the point sums
    // below build on.
    QVERIFY((m_shop = service().startShop()));
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分) values ('VIP001', '王五', "
        "'13900000009', 100)");
}

void TestSaleCommon::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

void TestSaleCommon::bookSale_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("pointsAfter");
    QTest::addColumn<int>("ledgerRows");
    // The points after are the 100 starting points plus the booked ones: 100 + 590 = 690 for a
    // sale and 100 - 350 = -250 for a return, so a return's negative amount and points flow
    // straight through. With no card the member keeps 100 and no ledger row is written. With a
    // card nobody holds, the member row still keeps 100, but a ledger row is written for that
    // card.
    QTest::newRow("sale to a member") << "VIP001" << 5900.0 << 590.0 << "690" << 1;
    QTest::newRow("return by a member") << "VIP001" << -3500.0 << -350.0 << "-250" << 1;
    QTest::newRow("sale without a card") << "" << 99.5 << 9.95 << "100" << 0;
    QTest::newRow("card of nobody") << "NOPE" << 10.0 << 1.0 << "100" << 1;
}

void TestSaleCommon::bookSale() {
    QFETCH(QString, card);
    QFETCH(double, amount);
    QFETCH(double, points);
    QFETCH(QString, pointsAfter);
    QFETCH(int, ledgerRows);
    const SaleBooking booking{.slipNumber = "0000000003",
                              .category = "手机销售",
                              .amount = amount,
                              .account = "刷卡",
                              .customer = "王五",
                              .card = card,
                              .memberName = "王五",
                              .phone = "13900000009",
                              .points = points,
                              .pointsReason = "购物消费",
                              .pointsNote = "购物消费增加积分",
                              .date = QDate(2024, 3, 7),
                              .time = BookingTime(),
                              .operatorName = "张三"};
    {
        // The booking runs inside a save that is committed before the checks, so the rows read
        // below are the ones a committed sale leaves.
        db::SaveInTransaction save(m_shop->connection());
        BookSale(booking);
        save.commit();
    }
    // The date is expected without leading zeros, and the time is the one BookingTime() gives in
    // this shop. The amount is compared as QString::number prints it, so 99.5 and -3500 must come
    // back in that form.
    QCOMPARE(
        m_shop->rows("select 日期, 时间, 类别, 金额, 收款账户, 顾客姓名, 经手人 from 收支记录"),
        (QList<QStringList>{{"2024-3-7", "10:30:15", "手机销售", QString::number(amount), "刷卡",
                             "王五", "张三"}}));
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息"), (QList<QStringList>{{pointsAfter}}));
    QCOMPARE(m_shop->count("流水记录"), ledgerRows);
    // The sale without a card has no ledger row, so there is nothing more to compare.
    if (ledgerRows == 0) return;
    QCOMPARE(m_shop->rows("select 出库单号, 会员卡号, 增减积分, 增减原因, 备注, 日期, 时间 from "
                          "流水记录"),
             (QList<QStringList>{{"0000000003", card, QString::number(points), "购物消费",
                                  "购物消费增加积分", "2024-3-7", "10:30:15"}}));
}

void TestSaleCommon::saleLineWritesEveryColumn() {
    // A null commission and an empty salesperson are both expected to read back as empty strings,
    // so the check below cannot tell them apart.
    WriteSaleLine({.slipNumber = "0000000004",
                   .date = QDate(2024, 3, 7),
                   .serial = "AAA111",
                   .model = "华为P60",
                   .kit = "全套",
                   .colour = "黑色",
                   .supplier = "天音",
                   .purchasePrice = 3000,
                   .floorPrice = 3200,
                   .salePrice = 3500,
                   .reason = "零售",
                   .storeRoom = "总店",
                   .commission = QVariant(),
                   .salesperson = "",
                   .note = "九成新",
                   .account = "现金",
                   .card = "VIP001",
                   .customer = "王五",
                   .phone = "13900000009",
                   .operatorName = "张三"});
    QCOMPARE(m_shop->rows("select 出库单号, 出库日期, 串码, 机型, 配件, 颜色, 供应商, 进价, 底价, "
                          "售价, 出库原因, 当前库, 提成, 业务员, 备注, 收款账户, 会员卡号, "
                          "顾客名称, 联系电话, 经手人 from 出库明细"),
             (QList<QStringList>{
                 {"0000000004", "2024-3-7", "AAA111", "华为P60", "全套",        "黑色", "天音",
                  "3000",       "3200",     "3500",   "零售",    "总店",        "",     "",
                  "九成新",     "现金",     "VIP001", "王五",    "13900000009", "张三"}}));
}

// Two equal cash entries: the delete takes exactly one of them, and the
// reversal is booked in the same save, or neither is kept.
void TestSaleCommon::deleteWithReversal_data() {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("reversal");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<int>("entriesLeft");
    QTest::addColumn<int>("reversals");
    const QString book = "insert into 收支记录 (类别, 金额) values ('收入/支出记录删除', 50)";
    QTest::newRow("one of two equal rows")
        << "类别 = '日常收支'" << book << true << false << 1 << 1;
    QTest::newRow("row gone meanwhile") << "类别 = '没有'" << book << false << false << 2 << 0;
    QTest::newRow("failing reversal keeps the row")
        << "类别 = '日常收支'"
        << "insert into 没有的表 values (1)" << false << true << 2 << 0;
    QTest::newRow("failing delete books nothing")
        << "没有的列 = 1" << book << false << true << 2 << 0;
}

void TestSaleCommon::deleteWithReversal() {
    QFETCH(QString, condition);
    QFETCH(QString, reversal);
    QFETCH(bool, answer);
    QFETCH(bool, throws);
    QFETCH(int, entriesLeft);
    QFETCH(int, reversals);
    // The two rows are identical, so a delete that went by the condition alone would take both.
    // One row left shows that only one was taken.
    for (int i = 0; i < 2; ++i)
        m_shop->exec("insert into 收支记录 (类别, 金额, 日期) values ('日常收支', -50, :日期)",
                     {{"日期", QDate(2024, 3, 7)}});
    bool deleted = false;
    bool threw = false;
    try {
        // A DbError from either the delete or the reversal callback is caught here. The counts
        // below then show that the other half was not kept either.
        deleted = DeleteWithReversal({"收支记录", condition, {}}, [&] { m_shop->exec(reversal); });
    } catch (const db::DbError&) {
        threw = true;
    }
    QCOMPARE(deleted, answer);
    QCOMPARE(threw, throws);
    QCOMPARE(m_shop->count("收支记录", "类别 = '日常收支'"), entriesLeft);
    QCOMPARE(m_shop->count("收支记录", "类别 = '收入/支出记录删除'"), reversals);
}

void TestSaleCommon::purchaseSms_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("telephone");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("started");
    // The number is padded with spaces to show that it is trimmed both in the form and in what is
    // sent. A number made only of a space counts as none. The "fault" account still counts as a
    // started send, and its failure is swallowed.
    QTest::newRow("member, switch on, telephone") << "VIP001" << true << " 13900000009 "
                                                  << "shop" << true;
    QTest::newRow("no card") << "" << true << "13900000009"
                             << "shop" << false;
    QTest::newRow("switch off") << "VIP001" << false << "13900000009"
                                << "shop" << false;
    QTest::newRow("no telephone") << "VIP001" << true << " "
                                  << "shop" << false;
    QTest::newRow("service fault swallowed") << "VIP001" << true << "13900000009"
                                             << "fault" << true;
}

void TestSaleCommon::purchaseSms() {
    QFETCH(QString, card);
    QFETCH(bool, switchOn);
    QFETCH(QString, telephone);
    QFETCH(QString, account);
    QFETCH(bool, started);
    // Sets the shop's SMS account, the signature added to each text, and the switch for purchase
    // texts as 1 or 0.
    m_shop->exec("update 短信设置 set 用户帐户 = :a, 签名 = '华强', 消费发 = :on",
                 {{"a", account}, {"on", switchOn ? 1 : 0}});

    // PrepareSendPoint also fills the SMS form: Edit3 with the trimmed number and Edit1 with the
    // account, which the two checks after it confirm.
    const SmsSettings settings = PrepareSendPoint(telephone);
    QCOMPARE(forms().duanxin->Edit3->text(), telephone.trimmed());
    QCOMPARE(forms().duanxin->Edit1->text(), account);
    const bool done = SendPurchaseSms(
        settings, {.memberName = "王五", .card = card, .total = "3500", .points = "350"});

    QCOMPARE(done, started);
    // Also once the send has ended, a refused one included, nothing is said.
    const QList<SmsService::Call> calls = service().callsWhenSent();
    // No message box is shown in any case, a service fault included.
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(calls.size(), started ? 1 : 0);
    if (!started) return;
    // The third parameter of the call is the trimmed number and the fourth is the text. The text
    // gives the points already on the card (100), not 100 plus the 350 added, and ends with the
    // signature in brackets.
    QCOMPARE(calls[0].params.value(2), QString("13900000009"));
    QCOMPARE(calls[0].params.value(3),
             QString("尊敬的王五！卡号VIP001于2024-3-7消费3500元。增加积分350分。现有积分100分。【"
                     "华强】"));
}

QTEST_MAIN(TestSaleCommon)
#include "tst_salecommon.moc"
