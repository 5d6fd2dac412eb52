// The birthday greetings of the reminders window against a real SOAP service
// on loopback: the switch, members without a mobile, batches of 100, a
// failing batch, no birthday today, and the main window's start-up job.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "aftersales/shengrifrm.h"
#include "app/denglufrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/query.h"
#include "shopfixture.h"
#include "sms/duanxinfrm.h"
#include "sms/smssettings.h"
#include "sms/smstexts.h"
#include "smsservice.h"

namespace {

// One service for the whole run: initTestCase starts it, cleanupTestCase stops it, and init points
// each test's fresh shop at it through configure.
SmsService& service() {
    static SmsService instance;
    return instance;
}

Tshengri* window() { return forms().shengri; }

// `count` members born on 7 March, mobiles 13900000001 on; the one at
// `faultAt` (1 = the first) has the mobile the service refuses.
void addBirthdayMembers(ShopFixture& shop, int count, int faultAt = 0) {
    // Card numbers are zero-padded to three digits (i = 7 gives B007), and mobiles are 139 plus i
    // padded to eight digits (i = 1 gives 13900000001). The default faultAt of 0 never equals an
    // i, which starts at 1, so by default no member gets the refused mobile.
    for (int i = 1; i <= count; ++i)
        shop.exec(
            "insert into 会员卡信息 (会员卡号, 会员姓名, 生日类型, 会员生日, 手机) values "
            "(:card, :name, '公历', '3-7', :mobile)",
            {{"card", QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'))},
             {"name", QStringLiteral("会员%1").arg(i)},
             {"mobile", i == faultAt ? QStringLiteral("fault")
                                     : QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'))}});
}

// The third call parameter holds the batch's numbers joined by commas, so a batch of 100 numbers
// splits into a list of 100.
QStringList numbersOf(const SmsService::Call& call) { return call.params.value(2).split(','); }

}  // namespace

class TestShengriSms : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void switchedOffSendsNothing();
    void birthdayMembersGreetedAndDayRecorded();
    void hundredAndFiftyMembersInTwoCalls();
    void failingSecondCallRecordsNothing();
    void noBirthdayNoCall();
    void silentServiceHoldsNoWindow();
    void mainWindowJobOncePerDay_data();
    void mainWindowJobOncePerDay();

  private:
    QStringList recordedDays() const;

    // A new fixture is created in init and deleted in cleanup, so no test sees another test's
    // rows.
    ShopFixture* m_shop = nullptr;
};

void TestShengriSms::initTestCase() {
    QVERIFY2(service().start(), "the SMS service did not start");
}

void TestShengriSms::cleanupTestCase() { service().stop(); }

void TestShengriSms::init() {
    m_shop = new ShopFixture;
    service().configure(*m_shop);
    // The resolution tip was shown before: the start-up jobs show no box of their own.
    QFile ini(m_shop->folder() + "myini.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[程序参数]\n分辨率提示=已\n");
    ini.close();
    service().forget();
    QVERIFY(m_shop->start());
    // The account is stored with blanks around it, yet the tests expect "店铺账户" in each call, so
    // the send trims it. The password is stored through ProtectSmsPassword but is expected to
    // arrive as "pw".
    m_shop->exec(
        "update 短信设置 set 用户帐户 = ' 店铺账户 ', 用户密码 = :p, 签名 = '小店', 生日发 = 1",
        {{"p", ProtectSmsPassword("pw")}});
    // These two members must never be greeted: one has a solar birthday of 3-8, and the other has
    // 3-7 but as a lunar date. With addBirthdayMembers(1), only 13900000001 is sent.
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 生日类型, 会员生日, 手机) values "
        "('X1', '明天', '公历', '3-8', '13800000001'), ('X2', '农历', '农历', '3-7', "
        "'13800000002')");
}

void TestShengriSms::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

// Each row's first column is taken, in the order the query returns the rows.
QStringList TestShengriSms::recordedDays() const {
    QStringList days;
    for (const QStringList& row : m_shop->rows("select 日期 from 生日短信记录"))
        days << row.first();
    return days;
}

void TestShengriSms::switchedOffSendsNothing() {
    m_shop->exec("update 短信设置 set 生日发 = 0");
    addBirthdayMembers(*m_shop, 2);
    window()->SpeedButton1->click();
    QVERIFY(service().callsWhenSent().isEmpty());
    QVERIFY(recordedDays().isEmpty());
    QVERIFY(m_shop->seam.messages.isEmpty());
}

void TestShengriSms::birthdayMembersGreetedAndDayRecorded() {
    addBirthdayMembers(*m_shop, 1);
    // This member's mobile is only blanks. The check-list still holds and ticks both rows, but the
    // single call carries only 13900000001, so blank mobiles are left out of the batch.
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 生日类型, 会员生日, 手机) values "
        "('B002', '没有手机', '公历', '3-7', '  ')");
    QVERIFY(!window()->isVisible());
    window()->SpeedButton1->click();
    const QList<SmsService::Call> calls = service().callsWhenSent();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].op, QString("sendSMS"));
    QCOMPARE(calls[0].params.mid(0, 4),
             (QStringList{"店铺账户", "pw", "13900000001",
                          EscapeSmsText(BirthdaySmsText(LoadSmsSettings()))}));
    QCOMPARE(recordedDays(), QStringList{"2024-3-7"});
    // Every member of the hidden check-list was ticked.
    QCOMPARE(DM1()->ADOQuery58->recordCount(), 2);
    QVERIFY(window()->isChecked(0) && window()->isChecked(1));
    QVERIFY(m_shop->seam.messages.isEmpty());
    QVERIFY(!window()->isVisible());
}

void TestShengriSms::hundredAndFiftyMembersInTwoCalls() {
    addBirthdayMembers(*m_shop, 150);
    // With 150 members, the numbers go out as one batch of 100 and then one of 50.
    window()->SpeedButton1->click();
    // A sale readies its own message while the first batch is under way.
    Tduanxin* sendPoint = forms().duanxin;
    for (QLineEdit* field : {sendPoint->Edit1, sendPoint->Edit3, sendPoint->Edit4})
        field->setText("销售");
    const QList<SmsService::Call> calls = service().callsWhenSent();
    QCOMPARE(calls.size(), 2);
    QCOMPARE(numbersOf(calls[0]).size(), 100);
    QCOMPARE(numbersOf(calls[1]).size(), 50);
    // In the order of the list.
    const db::Query* list = DM1()->ADOQuery58;
    QStringList listed;
    for (int row = 0; row < list->recordCount(); ++row)
        listed << list->value(row, "手机").toString();
    QCOMPARE(numbersOf(calls[0]) + numbersOf(calls[1]), listed);
    for (const SmsService::Call& call : calls) {
        QCOMPARE(call.params.value(0), QString("店铺账户"));
        QCOMPARE(call.params.value(3), EscapeSmsText(BirthdaySmsText(LoadSmsSettings())));
    }
    QCOMPARE(recordedDays(), QStringList{"2024-3-7"});
}

void TestShengriSms::failingSecondCallRecordsNothing() {
    // The refused mobile is member 120, which falls in the second batch (members 101 to 150). The
    // first batch is sent, but the day is still not recorded, so a day is written only when every
    // batch succeeds.
    addBirthdayMembers(*m_shop, 150, 120);
    window()->SpeedButton1->click();
    const QList<SmsService::Call> calls = service().callsWhenSent();
    QCOMPARE(calls.size(), 2);
    QVERIFY(!numbersOf(calls[0]).contains("fault"));
    QVERIFY(numbersOf(calls[1]).contains("fault"));
    QVERIFY(recordedDays().isEmpty());
    QVERIFY(m_shop->seam.messages.isEmpty());
}

void TestShengriSms::noBirthdayNoCall() {
    // Only the lunar 3-7 member and the 3-8 member exist here, so the list ends up empty.
    window()->SpeedButton1->click();
    QVERIFY(DM1()->ADOQuery58->isEmpty());
    QVERIFY(service().callsWhenSent().isEmpty());
    QVERIFY(recordedDays().isEmpty());
    QVERIFY(m_shop->seam.messages.isEmpty());
}

// The service takes the greetings and never answers: the click returns while
// the service holds them, and the day stays unrecorded, without a word,
// once the call has given up.
void TestShengriSms::silentServiceHoldsNoWindow() {
    SmsService silent;
    QVERIFY2(silent.start(SmsService::Mode::Silent), "the silent service did not start");
    silent.configure(*m_shop, "5");
    addBirthdayMembers(*m_shop, 2);

    window()->SpeedButton1->click();

    // The click has already returned while the silent service holds the call. At that point the
    // day must not be recorded yet.
    QTRY_COMPARE(silent.heldCalls(), 1);
    QVERIFY(recordedDays().isEmpty());
    QCOMPARE(numbersOf(silent.calls().value(0)), (QStringList{"13900000001", "13900000002"}));
    // Waits up to 30 seconds for the call to give up. After that, no send may still be counted as
    // underway.
    QTRY_COMPARE_WITH_TIMEOUT(silent.droppedCalls(), 1, 30000);
    QCOMPARE(SmsSendsUnderway(), 0);
    QCOMPARE(silent.calls().size(), 1);
    QVERIFY(recordedDays().isEmpty());
    QVERIFY(m_shop->seam.messages.isEmpty());
    silent.stop();
}

void TestShengriSms::mainWindowJobOncePerDay_data() {
    QTest::addColumn<bool>("sentToday");
    QTest::addColumn<int>("calls");
    // With no row for today the job sends once. With today's row present it sends nothing. In both
    // cases the days end as 2024-3-6 and 2024-3-7, so today's row is never written twice.
    QTest::newRow("not yet today") << false << 1;
    QTest::newRow("today's row written") << true << 0;
}

void TestShengriSms::mainWindowJobOncePerDay() {
    QFETCH(bool, sentToday);
    QFETCH(int, calls);
    addBirthdayMembers(*m_shop, 1);
    m_shop->exec("insert into 生日短信记录 (日期) values (:d)", {{"d", QDate(2024, 3, 6)}});
    if (sentToday)
        m_shop->exec("insert into 生日短信记录 (日期) values (:d)", {{"d", QDate(2024, 3, 7)}});
    TForm1* login = forms().Form1;
    login->show();
    login->Edit1->setText(ShopFixture::kAdminPassword);
    login->BitBtn1->click();
    // The main window's timer stops once its start-up job has run, so waiting for that gives the
    // job time to finish before the calls are counted.
    QTRY_VERIFY(!forms().main->Timer1->isActive());
    QCOMPARE(service().callsWhenSent().size(), calls);
    QCOMPARE(recordedDays(), (QStringList{"2024-3-6", "2024-3-7"}));
    // Then the reminders were shown.
    QCOMPARE(m_shop->seam.modalShown, QStringList{"shengri"});
    QVERIFY(m_shop->seam.messages.isEmpty());
}

QTEST_MAIN(TestShengriSms)
#include "tst_shengrisms.moc"
