// The SMS service client, the send point, the settings window, the member
// picker and the message texts, against a real SOAP service on loopback.
#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>
#include <memory>
#include <optional>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/settings.h"
#include "platform/db/query.h"
#include "platform/soap/soapclient.h"
#include "shopfixture.h"
#include "sms/duanxinfrm.h"
#include "sms/duanxinhuiyuanfrm.h"
#include "sms/duanxinneirongfrm.h"
#include "sms/onerecipientsms.h"
#include "sms/smssettings.h"
#include "sms/smstexts.h"
#include "smsservice.h"

namespace {

using Call = SmsService::Call;
// A reference to the service's own namespace string. `writeServiceSettings` writes it into the
// shop settings so the client and the loopback service agree on it.
const QString& kNamespace = SmsService::kNamespace;

// One function-local service shared by every test. `initTestCase` starts it and `cleanupTestCase`
// stops it. Tests that count its `calls()` call `forget()` on it before the shop starts.
SmsService& service() {
    static SmsService instance;
    return instance;
}

// Appends to shouji.conf in the shop folder, so lines already there are kept. It writes the
// service URL and namespace, and a timeout line only when `timeout` is non-empty. Callers run it
// before `start()`, which is when the fixture reads the file. A failing QVERIFY here returns only
// from this helper; the calling test goes on.
void writeServiceSettings(ShopFixture& shop, const QString& url, const QString& timeout = {}) {
    QFile conf(shop.folder() + QStringLiteral("shouji.conf"));
    QVERIFY(conf.open(QIODevice::Append | QIODevice::Text));
    QTextStream out(&conf);
    out << "SmsServiceUrl=" << url << "\nSmsNamespace=" << kNamespace << "\n";
    if (!timeout.isEmpty()) out << "SmsTimeoutSeconds=" << timeout << "\n";
}

// A started shop whose SMS settings point at the service.
struct SmsShop {
    ShopFixture shop;
    // The order matters: settings are written, then the shared service is told to forget, then the
    // shop starts. A failed start ends the whole run through qFatal instead of failing this one
    // test.
    SmsShop() {
        writeServiceSettings(shop, service().url());
        service().forget();
        if (!shop.start()) qFatal("start-up failed");
    }
    // The same `forms().duanxin` object serves as the send point and as the settings window shown
    // by `inSettingsWindow`.
    Tduanxin* sendPoint() const { return forms().duanxin; }
    // The password goes through `ProtectSmsPassword` before it is stored, so the row holds the
    // form that `LoadSmsSettings` reads back, as a save from the window would.
    void storeAccount(const QString& account, const QString& password) {
        shop.exec("update 短信设置 set 用户帐户 = :a, 用户密码 = :p",
                  {{"a", account}, {"p", ProtectSmsPassword(password)}});
    }
    // Shows the settings window, runs `step` in it, then closes it.
    void inSettingsWindow(const std::function<void(Tduanxin*)>& step) {
        // The script is queued on the seam and run when the next modal dialog is shown. It casts
        // that dialog to `Tduanxin`, so the next `ShowModal` must be this window's. The dialog
        // always ends as Accepted.
        shop.seam.modalScripts << [step](QDialog* d) {
            step(static_cast<Tduanxin*>(d));
            return int(QDialog::Accepted);
        };
        sendPoint()->ShowModal();
    }
    // The password is always "pw". Only the account and signature vary, which are the fields the
    // save checks besides the password.
    void fillSettings(Tduanxin* w, const QString& account, const QString& signature) {
        w->Edit7->setText(account);
        w->Edit6->setText(QStringLiteral("pw"));
        w->Edit8->setText(signature);
    }
};

// Builds 11-digit numbers from "139" and `i` padded to 8 digits. For example, numbersOf(5, 2)
// gives 13900000005 and 13900000006. A count of 0 gives an empty list.
QStringList numbersOf(int first, int count) {
    QStringList numbers;
    for (int i = first; i < first + count; ++i)
        numbers << QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0'));
    return numbers;
}

}  // namespace

class TestSms : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();

    void sendPassesTenParameters();
    void balanceShownTimesTen_data();
    void balanceShownTimesTen();
    void refusedAccountSwitchesAutomaticSendsOff_data();
    void refusedAccountSwitchesAutomaticSendsOff();
    void passwordIsStoredProtected();
    void failedCallIsRaisedToCaller_data();
    void failedCallIsRaisedToCaller();
    void invalidCertificateIsRefused();
    void sendWithoutWaiting_data();
    void sendWithoutWaiting();
    void sendUnderWayEndsWithTheProgram();
    void settingsWindowShowsTheRow();
    void saveChecksEachField_data();
    void saveChecksEachField();
    void pickerRemembersSelectAll();
    void textDialogConfirmsOnlyWithOk();
    void pickerStopsAtFailingBatch();
    void oneRecipient_data();
    void oneRecipient();
    void checkedMembersGoInBatchesOfHundred();
    void escapeSmsText_data();
    void escapeSmsText();
    void messageTexts_data();
    void messageTexts();
    void signatureLength_data();
    void signatureLength();
};

// Without the loopback service no test here can run, so a failed start fails the whole case.
void TestSms::initTestCase() { QVERIFY2(service().start(), "the SMS service did not start"); }

void TestSms::cleanupTestCase() { service().stop(); }

// `Button1Click` trims all four fields and makes one sendSMS call with ten parameters. These are
// the account, the password, the comma-joined numbers and the escaped text, then six fixed values.
void TestSms::sendPassesTenParameters() {
    SmsShop sms;
    Tduanxin* w = sms.sendPoint();
    w->Edit1->setText(" 店铺账户 ");
    w->edit2->setText(" 密码1 ");
    w->Edit3->setText(" 13900000001,13900000002 ");
    w->Edit4->setText(" 满100减20 #活动 ");
    w->Button1Click();
    const QList<Call> calls = service().calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].op, QString("sendSMS"));
    // In the text, the space became %20 and "#" became %23. The other characters, including the
    // Chinese ones, are sent unchanged.
    QCOMPARE(calls[0].params, (QStringList{"店铺账户", "密码1", "13900000001,13900000002",
                                           "满100减20%20%23活动", "", "1", "", "1", "", "4"}));
    // The field keeps the trimmed text, not the escaped one, so escaping applies only to the copy
    // that is sent.
    QCOMPARE(w->Edit4->text(), QString("满100减20 #活动"));
}

void TestSms::balanceShownTimesTen_data() {
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("shown");
    // The accepted account shows "125" in the read-only balance field. The refused one shows "-1"
    // instead of raising a message.
    QTest::newRow("credit") << "店铺账户"
                            << "125";
    QTest::newRow("refused") << "refused"
                             << "-1";
}

// Opening the window makes exactly one getbalance call. The stored password is protected, yet it
// arrives in clear, so the window decodes it before the call.
void TestSms::balanceShownTimesTen() {
    QFETCH(QString, account);
    QFETCH(QString, shown);
    SmsShop sms;
    sms.storeAccount(account, "秘密pw");
    QString balance;
    sms.inSettingsWindow([&](Tduanxin* w) { balance = w->Edit5->text(); });
    QCOMPARE(balance, shown);
    const QList<Call> calls = service().calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].op, QString("getbalance"));
    QCOMPARE(calls[0].params, (QStringList{account, "秘密pw"}));
    // No message box appears for either row, the refused one included.
    QVERIFY(sms.shop.seam.messages.isEmpty());
}

void TestSms::refusedAccountSwitchesAutomaticSendsOff_data() {
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("stayOn");
    QTest::newRow("accepted account") << "店铺账户" << true;
    QTest::newRow("refused account") << "refused" << false;
    // The row is saved before the balance query; its failure only shows.
    QTest::newRow("balance query fails") << "fault" << true;
}

// The two boxes turn on the automatic purchase and birthday sends. In every row they remain
// checked in the open window right after the save. The stored flags, and the boxes on reopening,
// are 0 only for the refused account.
void TestSms::refusedAccountSwitchesAutomaticSendsOff() {
    QFETCH(QString, account);
    QFETCH(bool, stayOn);
    SmsShop sms;
    bool boxesAfterSave = false;
    sms.inSettingsWindow([&](Tduanxin* w) {
        sms.fillSettings(w, account, "快乐手机店");
        w->CheckBox1->setChecked(true);
        w->CheckBox2->setChecked(true);
        w->BitBtn1->click();
        boxesAfterSave = w->CheckBox1->isChecked() && w->CheckBox2->isChecked();
    });
    QVERIFY(sms.shop.seam.shown("短信功能设置成功！系统自动显示该账户剩余短信条数！"));
    QVERIFY(boxesAfterSave);
    // The service's fault message is shown only for the "fault" account. A refusal changes the
    // flags silently.
    QCOMPARE(sms.shop.seam.shown("网络服务返回了错误：账户已停用"), account == "fault");
    QCOMPARE(sms.shop.rows("select 用户帐户, 签名, 消费发, 生日发 from 短信设置"),
             (QList<QStringList>{{account, "快乐手机店", stayOn ? "1" : "0", stayOn ? "1" : "0"}}));
    bool boxesReopened = true;
    sms.inSettingsWindow([&](Tduanxin* w) {
        boxesReopened = w->CheckBox1->isChecked() && w->CheckBox2->isChecked();
    });
    QCOMPARE(boxesReopened, stayOn);
}

// The password typed with spaces is stored trimmed and protected, and it never appears in any text
// shown on screen.
void TestSms::passwordIsStoredProtected() {
    SmsShop sms;
    sms.inSettingsWindow([&](Tduanxin* w) {
        sms.fillSettings(w, "店铺账户", "快乐手机店");
        w->Edit6->setText(" 秘密pw ");
        w->BitBtn1->click();
    });
    const QString stored = sms.shop.scalar("select 用户密码 from 短信设置").toString();
    QVERIFY(!stored.contains("秘密pw"));
    QVERIFY(IsProtectedSmsPassword(stored));
    // `LoadSmsSettings` turns the stored protected value back into the clear password.
    QCOMPARE(LoadSmsSettings().password, QString("秘密pw"));
    for (const QString& text : sms.shop.seam.texts()) QVERIFY(!text.contains("秘密pw"));

    // A password that an older database keeps in clear is still read.
    sms.shop.exec("update 短信设置 set 用户密码 = ' 旧密码 '");
    // A clear value, spaces included, is recognised as not protected and comes back trimmed.
    QCOMPARE(LoadSmsSettings().password, QString("旧密码"));
}

// Each expected text is only a prefix. The raised message may go on with details, hence
// `startsWith` below.
void TestSms::failedCallIsRaisedToCaller_data() {
    QTest::addColumn<QString>("serviceKind");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("expected");
    QTest::newRow("service down") << "down"
                                  << "店铺账户"
                                  << "无法连接网络服务";
    QTest::newRow("soap fault") << "running"
                                << "fault"
                                << "网络服务返回了错误：账户已停用";
    QTest::newRow("no answer") << "silent"
                               << "店铺账户"
                               << "网络服务在0.5秒内没有应答";
}

void TestSms::failedCallIsRaisedToCaller() {
    QFETCH(QString, serviceKind);
    QFETCH(QString, account);
    QFETCH(QString, expected);
    ShopFixture shop;
    // The server listens but the test never reads from or writes to it. A connection gets no
    // answer and runs into the 0.5-second timeout.
    QTcpServer silent;  // accepts the connection, never answers
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QString url = service().url();
    if (serviceKind == "silent") {
        url = QStringLiteral("http://127.0.0.1:%1/mms/services/info?wsdl").arg(silent.serverPort());
    } else if (serviceKind == "down") {
        // This server exists only inside the branch, so its port is closed again before the client
        // connects. That gives a port with nothing listening.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        url = QStringLiteral("http://127.0.0.1:%1/mms/services/info?wsdl").arg(closed.serverPort());
    }
    // "0.5" as the timeout is what the "no answer" row's expected text refers to.
    writeServiceSettings(shop, url, "0.5");
    QVERIFY(shop.start());
    Tduanxin* w = forms().duanxin;
    w->Edit1->setText(account);
    w->edit2->setText("pw");
    w->Edit3->setText("13900000001");
    w->Edit4->setText("你好");
    QString raised;
    try {
        // The interactive send does not catch the failure. The `soap::SoapError` reaches the
        // caller with its message.
        w->Button1Click();
    } catch (const soap::SoapError& e) {
        raised = e.message();
    }
    QVERIFY2(raised.startsWith(expected), qPrintable(raised));
}

// The TLS mode serves a certificate the client refuses. The refusal comes before any SOAP call, so
// the service records nothing.
void TestSms::invalidCertificateIsRefused() {
    SmsService tls;
    QVERIFY2(tls.start(SmsService::Mode::Tls), "the HTTPS service did not start");
    ShopFixture shop;
    writeServiceSettings(shop, tls.url());
    QVERIFY(shop.start());
    Tduanxin* w = forms().duanxin;
    w->Edit1->setText("店铺账户");
    w->edit2->setText("pw");
    w->Edit3->setText("13900000001");
    w->Edit4->setText("你好");
    QString raised;
    try {
        w->Button1Click();
    } catch (const soap::SoapError& e) {
        raised = e.message();
    }
    // The calls are read before `stop()`, while the TLS service is still there to ask.
    const QList<Call> calls = tls.calls();
    tls.stop();
    QVERIFY2(raised.startsWith("服务器的证书无效，已拒绝连接"), qPrintable(raised));
    QVERIFY(calls.isEmpty());
}

// The automatic sends: the caller goes on at once, and the outcome comes
// later without a word on the screen.
void TestSms::sendWithoutWaiting_data() {
    QTest::addColumn<QString>("serviceKind");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("sent");
    QTest::newRow("taken") << "running"
                           << "店铺账户" << true;
    QTest::newRow("soap fault") << "running"
                                << "fault" << false;
    QTest::newRow("service down") << "down"
                                  << "店铺账户" << false;
    QTest::newRow("no answer") << "silent"
                               << "店铺账户" << false;
}

// The send hands the taken fields to `SendWithoutWaiting` and returns at once. The result arrives
// later through the callback, as true only when the service took the message.
void TestSms::sendWithoutWaiting() {
    QFETCH(QString, serviceKind);
    QFETCH(QString, account);
    QFETCH(bool, sent);
    // A second service, started only for the "silent" row. `stop()` at the end is called on it in
    // every row, started or not.
    SmsService silent;
    ShopFixture shop;
    if (serviceKind == "silent") {
        QVERIFY2(silent.start(SmsService::Mode::Silent), "the silent service did not start");
        silent.configure(shop, "5");
    } else if (serviceKind == "down") {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        writeServiceSettings(
            shop, QStringLiteral("http://127.0.0.1:%1/mms/services/info").arg(closed.serverPort()));
    } else {
        service().configure(shop, "5");
    }
    // Clears the shared service's record, so the "running" rows count only the call made here.
    service().forget();
    QVERIFY(shop.start());
    Tduanxin* w = forms().duanxin;
    w->Edit1->setText(account);
    w->edit2->setText(" pw ");
    w->Edit3->setText(" 13900000001 ");
    w->Edit4->setText("生日 快乐");
    std::optional<bool> outcome;

    // `TakeFields` trims the fields in place, as the check on `edit2` shows. The send goes on with
    // the values taken at this moment.
    w->SendWithoutWaiting(w->TakeFields(), nullptr, [&](bool taken) { outcome = taken; });

    // No outcome yet: the callback cannot have run before the event loop turns.
    QVERIFY(!outcome);
    QCOMPARE(w->edit2->text(), QString("pw"));
    if (serviceKind == "silent") {
        // The caller went on while the service holds the message unanswered.
        QTRY_COMPARE(silent.heldCalls(), 1);
        QVERIFY(!outcome);
        QCOMPARE(silent.calls()[0].params.mid(0, 4),
                 (QStringList{account, "pw", "13900000001", "生日%20快乐"}));
    }
    // Waits up to 30 seconds for the callback, which covers the configured 5-second limit of the
    // silent row.
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 30000);
    QCOMPARE(*outcome, sent);
    QVERIFY(shop.seam.messages.isEmpty());
    // Once the outcome is known, no send is still counted as under way. The failed rows show no
    // message either.
    QCOMPARE(SmsSendsUnderway(), 0);
    // The silent service saw the client give up and close the held connection.
    if (serviceKind == "silent") QCOMPARE(silent.droppedCalls(), 1);  // gave up and let go
    if (serviceKind == "running") {
        const QList<Call> calls = service().calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].params.mid(0, 4),
                 (QStringList{account, "pw", "13900000001", "生日%20快乐"}));
    }
    silent.stop();
}

// A program that ends with a send under way drops it: the connection is
// closed and nothing is called back into the windows that are gone.
void TestSms::sendUnderWayEndsWithTheProgram() {
    SmsService silent;
    QVERIFY2(silent.start(SmsService::Mode::Silent), "the silent service did not start");
    // The shop lives on the heap so that it can be destroyed in the middle of the test while the
    // send is still held.
    auto shop = std::make_unique<ShopFixture>();
    silent.configure(*shop, "60");
    QVERIFY(shop->start());
    Tduanxin* w = forms().duanxin;
    w->Edit1->setText("店铺账户");
    w->Edit3->setText("13900000001");
    w->Edit4->setText("你好");
    bool calledBack = false;
    w->SendWithoutWaiting(w->TakeFields(), nullptr, [&](bool) { calledBack = true; });
    QTRY_COMPARE(silent.heldCalls(), 1);

    // Destroying the shop ends the program's windows while the service still holds the call
    // unanswered.
    shop.reset();

    QTRY_COMPARE(silent.droppedCalls(), 1);
    // Flushes queued events, so a late callback would have had its chance to run before the check.
    QCoreApplication::processEvents();
    QVERIFY(!calledBack);
    QCOMPARE(SmsSendsUnderway(), 0);
    silent.stop();
}

// The stored values are padded with spaces, and the window shows every one of them trimmed.
void TestSms::settingsWindowShowsTheRow() {
    SmsShop sms;
    sms.shop.exec(
        "update 短信设置 set 用户帐户 = ' 店铺账户 ', 签名 = ' 快乐手机店 ', 服务电话 = ' 0755-123 "
        "', "
        "服务微信 = ' shop8 ', 消费发 = 1, 生日发 = 0");
    // The password is stored protected with its spaces, and the window shows it decoded and
    // trimmed.
    sms.storeAccount(" 店铺账户 ", " 秘密pw ");
    QStringList shown;
    bool purchase = false;
    bool birthday = true;
    // The QCOMPARE and QVERIFY calls inside the script return only from the lambda on failure. The
    // window still closes as Accepted.
    sms.inSettingsWindow([&](Tduanxin* w) {
        shown = QStringList{w->Edit7->text(), w->Edit6->text(),  w->Edit8->text(),
                            w->Edit9->text(), w->Edit10->text(), w->Edit5->text()};
        purchase = w->CheckBox1->isChecked();
        birthday = w->CheckBox2->isChecked();
        QCOMPARE(w->Edit6->echoMode(), QLineEdit::Password);
        QCOMPARE(
            w->Edit6->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, w->Edit6),
            int('*'));
        // The balance field is read-only and shows the result of the query made on opening, here
        // "125".
        QVERIFY(w->Edit5->isReadOnly());
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->Edit7));
    });
    QCOMPARE(shown, (QStringList{"店铺账户", "秘密pw", "快乐手机店", "0755-123", "shop8", "125"}));
    QVERIFY(purchase);
    QVERIFY(!birthday);
}

// The save checks the account, then the password, then the signature. Whitespace alone counts as
// empty, and only the first failing field is reported and focused.
void TestSms::saveChecksEachField_data() {
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::newRow("all empty: account first") << " "
                                              << ""
                                              << ""
                                              << "请输入用户账户！"
                                              << "Edit7";
    QTest::newRow("password blank") << "店铺账户"
                                    << "  "
                                    << "快乐手机店"
                                    << "请输入用户密码！"
                                    << "Edit6";
    QTest::newRow("signature blank") << "店铺账户"
                                     << "pw"
                                     << " "
                                     << "请输入发送短信的签名！"
                                     << "Edit8";
}

void TestSms::saveChecksEachField() {
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(QString, signature);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    SmsShop sms;
    QString focusName;
    sms.inSettingsWindow([&](Tduanxin* w) {
        w->Edit7->setText(account);
        w->Edit6->setText(password);
        w->Edit8->setText(signature);
        w->BitBtn1->click();
        focusName = w->focusWidget() ? w->focusWidget()->objectName() : QString();
    });
    // Every refusal is an Error box titled "提示".
    QCOMPARE(sms.shop.seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(sms.shop.seam.last().title, QString("提示"));
    QCOMPARE(sms.shop.seam.last().text, message);
    QCOMPARE(focusName, focused);
    // Nothing is written: the row keeps the account and signature it had before the save.
    QCOMPARE(sms.shop.rows("select 用户帐户, 签名 from 短信设置"),
             (QList<QStringList>{{"账户", "您的签名"}}));
}

void TestSms::pickerRemembersSelectAll() {
    SmsShop sms;
    // Three members with numbers, so the picker has rows 0 to 2.
    for (int i = 0; i < 3; ++i)
        sms.shop.exec(
            "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分) values (:k, '会员', :m, 0)",
            {{"k", QString::number(1000 + i)}, {"m", numbersOf(i, 1)[0]}});
    // The member query is set and opened on DM1's ADOQuery57 before the picker is shown.
    db::Query* members = DM1()->ADOQuery57;
    members->setSql("select * from 会员卡信息 order by 会员卡号");
    members->open();
    const auto checkedRows = [](Tduanxinhuiyuan* picker) {
        QList<bool> rows;
        for (int row = 0; row < 3; ++row) rows << picker->isChecked(row);
        return rows;
    };
    QList<bool> atFirstShow, afterClick, atSecondShow;
    bool boxAtSecondShow = true;
    int rowHeight = 0;
    // First showing: all rows start checked. One click on CheckBox1 unchecks every row, then
    // BitBtn2 closes without sending.
    sms.shop.seam.modalScripts << [&](QDialog* d) {
        auto* picker = static_cast<Tduanxinhuiyuan*>(d);
        atFirstShow = checkedRows(picker);
        rowHeight = picker->DBAdvListView1->rowHeight(0);
        picker->CheckBox1->click();  // off
        afterClick = checkedRows(picker);
        picker->BitBtn2->click();
        return int(QDialog::Rejected);
    };
    forms().duanxinhuiyuan->ShowModal();
    // The select-all choice is saved as "否" as soon as the box is clicked, before the second
    // showing reads it.
    QCOMPARE(ReadSetting(setting::kSmsSelectAll, "?"), QString("否"));
    // Second showing: the rows and the box start unchecked from the saved setting. Clicking the
    // box again saves "是".
    sms.shop.seam.modalScripts << [&](QDialog* d) {
        auto* picker = static_cast<Tduanxinhuiyuan*>(d);
        atSecondShow = checkedRows(picker);
        boxAtSecondShow = picker->CheckBox1->isChecked();
        picker->CheckBox1->click();  // on again
        picker->BitBtn2->click();
        return int(QDialog::Rejected);
    };
    forms().duanxinhuiyuan->ShowModal();
    QCOMPARE(atFirstShow, (QList<bool>{true, true, true}));
    QCOMPARE(rowHeight, 20);
    QCOMPARE(afterClick, (QList<bool>{false, false, false}));
    QCOMPARE(atSecondShow, (QList<bool>{false, false, false}));
    QVERIFY(!boxAtSecondShow);
    QCOMPARE(ReadSetting(setting::kSmsSelectAll, "?"), QString("是"));
    // Neither showing sent anything, since both ended through BitBtn2.
    QVERIFY(service().calls().isEmpty());  // "取消发送" sends nothing
}

// BitBtn1 both sets `SendConfirmed` and ends the dialog, so the script returns its result. Closing
// the dialog any other way leaves `SendConfirmed` false, and the text typed stays in Memo1.
void TestSms::textDialogConfirmsOnlyWithOk() {
    SmsShop sms;
    Tduanxinneirong* dialog = forms().duanxinneirong;
    dialog->Memo1->setPlainText("周末全场八折");
    sms.shop.seam.modalScripts << [](QDialog* d) {
        d->findChild<QPushButton*>("BitBtn1")->click();
        return d->result();
    };
    dialog->ShowModal();
    QVERIFY(dialog->SendConfirmed);
    QCOMPARE(dialog->Memo1->toPlainText(), QString("周末全场八折"));
    sms.shop.seam.modalScripts << [](QDialog* d) {
        d->close();
        return int(QDialog::Rejected);
    };
    dialog->ShowModal();
    QVERIFY(!dialog->SendConfirmed);
}

// The one-row send of the lists: each step that stops sends nothing and
// says nothing; a refused send is not reported either.
void TestSms::oneRecipient_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QString>("sent");
    const QStringList dialog{"duanxinneirong"};
    // The number and text are trimmed. The signature, stored with spaces, is trimmed and put in 【】
    // after the text.
    QTest::newRow("sent") << true << " 13900000001 "
                          << "店铺账户" << true << " 请来取机 " << dialog << "请来取机【小店】";
    QTest::newRow("cancelled question") << false << "13900000001"
                                        << "店铺账户" << true << "x" << QStringList() << "";
    // A blank number stops before the text dialog is shown.
    QTest::newRow("no number") << true << "  "
                               << "店铺账户" << true << "x" << QStringList() << "";
    QTest::newRow("dialog cancelled") << true << "13900000001"
                                      << "店铺账户" << false << "x" << dialog << "";
    // Text that is only spaces after OK sends nothing.
    QTest::newRow("empty text") << true << "13900000001"
                                << "店铺账户" << true << "   " << dialog << "";
    // The fault account still causes one call. Its refusal is not reported, so the question stays
    // the only message.
    QTest::newRow("refused send") << true << "13900000001"
                                  << "fault" << true << "x" << dialog << "x【小店】";
}

// `SendOneRecipientSms` asks the question first, then checks the number, then shows the text
// dialog preset with the greeting. Last, it builds the text through the given function and sends
// it.
void TestSms::oneRecipient() {
    QFETCH(bool, answer);
    QFETCH(QString, number);
    QFETCH(QString, account);
    QFETCH(bool, confirm);
    QFETCH(QString, typed);
    QFETCH(QStringList, dialogs);
    QFETCH(QString, sent);
    SmsShop sms;
    sms.storeAccount(account, "pw");
    sms.shop.exec("update 短信设置 set 签名 = ' 小店 '");
    // The queued answer is what the seam gives to the question "确实对该会员发送短信吗？".
    sms.shop.seam.answers << answer;
    QString preset;
    sms.shop.seam.modalScripts << [&](QDialog* d) {
        auto* memo = d->findChild<QPlainTextEdit*>("Memo1");
        preset = memo->toPlainText();
        memo->setPlainText(typed);
        if (!confirm) return int(QDialog::Rejected);
        d->findChild<QPushButton*>("BitBtn1")->click();
        return d->result();
    };
    SendOneRecipientSms(nullptr, {"确实对该会员发送短信吗？", number, "尊敬的王五！",
                                  [](const SmsSettings& settings, const QString& text) {
                                      return PickUpSmsText(settings, text);
                                  }});
    // Every row shows exactly one message, the question. No later step adds a message.
    QCOMPARE(sms.shop.seam.messages.size(), 1);
    QCOMPARE(sms.shop.seam.messages[0].title, QString("询问"));
    QCOMPARE(sms.shop.seam.modalShown, dialogs);
    if (!dialogs.isEmpty()) QCOMPARE(preset, QString("尊敬的王五！"));
    const QList<Call> calls = service().calls();
    QCOMPARE(calls.size(), sent.isEmpty() ? 0 : 1);
    if (sent.isEmpty()) return;
    QCOMPARE(calls[0].params.mid(0, 4),
             (QStringList{account, "pw", number.trimmed(), EscapeSmsText(sent)}));
}

void TestSms::pickerStopsAtFailingBatch() {
    SmsShop sms;
    // The 150 inserts run inside one transaction.
    sms.shop.exec("BEGIN");
    for (int i = 0; i < 150; ++i)
        sms.shop.exec(
            "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分) values (:k, '会员', :m, 0)",
            {{"k", QString::number(1000 + i)}, {"m", numbersOf(i, 1)[0]}});
    sms.shop.exec("COMMIT");
    db::Query* members = DM1()->ADOQuery57;
    members->setSql("select * from 会员卡信息 order by 会员卡号");
    members->open();
    Tduanxin* w = sms.sendPoint();
    // With the refused account, the first batch of 100 fails.
    w->Edit1->setText("fault");
    w->Edit4->setText("新品到店");
    bool stillShown = false;
    sms.shop.seam.modalScripts << [&](QDialog* d) {
        d->findChild<QPushButton*>("BitBtn1")->click();
        stillShown = d->isVisible();
        return int(QDialog::Rejected);
    };
    // Only one call is made although 150 members need two batches. The picker stays open after
    // BitBtn1 and shows the service's error.
    forms().duanxinhuiyuan->ShowModal();
    QCOMPARE(service().calls().size(), 1);
    QVERIFY(stillShown);
    QCOMPARE(sms.shop.seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(sms.shop.seam.last().text, QString("网络服务返回了错误：账户已停用"));
}

// Recipients come from the checked picker rows, not from Edit3, and go out in calls of at most 100
// numbers in card-number order.
void TestSms::checkedMembersGoInBatchesOfHundred() {
    SmsShop sms;
    // 250 members with a number, 6 checked ones without, 4 left unchecked.
    QStringList expected;
    QList<int> unchecked;
    sms.shop.exec("BEGIN");
    int number = 0;
    // Rows where row % 43 == 5 (5, 48, 91, 134, 177, 220) get "" or "   " and are skipped. Rows
    // where row % 67 == 3 (3, 70, 137, 204) have numbers but get unchecked. That leaves 260 − 6 −
    // 4 = 250 expected numbers.
    for (int row = 0; row < 260; ++row) {
        QString mobile;
        if (row % 43 == 5)
            mobile = row % 2 ? "" : "   ";
        else
            mobile = numbersOf(number++, 1)[0];
        if (!mobile.trimmed().isEmpty() && row % 67 == 3)
            unchecked << row;
        else if (!mobile.trimmed().isEmpty())
            expected << mobile;
        sms.shop.exec(
            "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分) values (:k, '会员', :m, 0)",
            {{"k", QString::number(1000 + row)}, {"m", mobile}});
    }
    sms.shop.exec("COMMIT");
    QCOMPARE(expected.size(), 250);
    db::Query* members = DM1()->ADOQuery57;
    members->setSql("select * from 会员卡信息 order by 会员卡号");
    members->open();
    Tduanxin* w = sms.sendPoint();
    w->Edit1->setText("店铺账户");
    w->edit2->setText("pw");
    w->Edit4->setText("新品到店");

    bool allCheckedAtShow = false;
    sms.shop.seam.modalScripts << [&](QDialog* d) {
        auto* picker = static_cast<Tduanxinhuiyuan*>(d);
        allCheckedAtShow =
            picker->CheckBox1->isChecked() && picker->isChecked(0) && picker->isChecked(259);
        // Card numbers are 1000 + row and the query orders by them, so picker row indexes match
        // the loop's `row`.
        for (int row : unchecked) picker->setChecked(row, false);
        picker->BitBtn1->click();
        return int(QDialog::Accepted);
    };
    forms().duanxinhuiyuan->ShowModal();
    QVERIFY(allCheckedAtShow);

    const QList<Call> calls = service().calls();
    // 250 numbers make batches of 100, 100 and 50.
    QCOMPARE(calls.size(), 3);
    const QList<int> sizes = {100, 100, 50};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(calls[i].op, QString("sendSMS"));
        QCOMPARE(calls[i].params[2], expected.mid(i * 100, sizes[i]).join(','));
        // The text has no character that gets escaped, so it arrives unchanged.
        QCOMPARE(calls[i].params[3], QString("新品到店"));
    }
    QVERIFY(sms.shop.seam.messages.isEmpty());
}

// Exactly ten characters are replaced by "%" and two uppercase hex digits: ; * # % < > + space [
// ]. Everything else passes unchanged, including &, =, / and non-ASCII text.
void TestSms::escapeSmsText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("space and hash") << "a b#c"
                                    << "a%20b%23c";
    // "%" itself is escaped too, so a literal percent cannot be read back as an escape.
    QTest::newRow("percent") << "50%"
                             << "50%25";
    QTest::newRow("chinese") << "尊敬的会员，您好！"
                             << "尊敬的会员，您好！";
    QTest::newRow("all ten") << ";*#%<>+ []"
                             << "%3B%2A%23%25%3C%3E%2B%20%5B%5D";
    QTest::newRow("others kept") << "a&b=c/d【签名】"
                                 << "a&b=c/d【签名】";
    QTest::newRow("empty") << ""
                           << "";
}

void TestSms::escapeSmsText() {
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(EscapeSmsText(text), escaped);
}

// The suffix adds the telephone part only when a telephone is set and the WeChat part only when an
// ID is set. It always ends with the signature in 【】.
void TestSms::messageTexts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("telephone");
    QTest::addColumn<QString>("wechat");
    QTest::addColumn<QString>("expected");
    const QString tail = "服务电话：0755-123。微信：shop8。【快乐手机店】";
    QTest::newRow("suffix: both") << "suffix"
                                  << "0755-123"
                                  << "shop8" << tail;
    QTest::newRow("suffix: telephone") << "suffix"
                                       << "0755-123"
                                       << ""
                                       << "服务电话：0755-123。【快乐手机店】";
    QTest::newRow("suffix: wechat") << "suffix"
                                    << ""
                                    << "shop8"
                                    << "微信：shop8。【快乐手机店】";
    // The date comes from the fixed clock and is written without leading zeros, as 2024-3-7.
    QTest::newRow("purchase")
        << "purchase"
        << "0755-123"
        << "shop8"
        << "尊敬的张三！卡号A001于2024-3-7消费1999.5元。增加积分1999.5分。现有积分3000分。" + tail;
    // The pick-up text ends with the signature alone, without telephone or WeChat, even when both
    // are set.
    QTest::newRow("pick-up")
        << "pickup"
        << "0755-123"
        << "shop8"
        << "尊敬的李四！您的手机已经维修完毕，请及时取走！谢谢！【快乐手机店】";
    QTest::newRow("member") << "member"
                            << "0755-123"
                            << "shop8"
                            << "尊敬的张三。周末全场八折。" + tail;
    QTest::newRow("member, no telephone or wechat") << "member"
                                                    << ""
                                                    << ""
                                                    << "尊敬的张三。周末全场八折。【快乐手机店】";
    // The group text is the trimmed dialog text with no greeting, then the suffix.
    QTest::newRow("group") << "group"
                           << "0755-123"
                           << ""
                           << "周末全场八折。服务电话：0755-123。【快乐手机店】";
    QTest::newRow("birthday") << "birthday"
                              << ""
                              << "shop8"
                              << "尊敬的客户！今天是您的生日，祝您生日快快乐乐、生活幸福美满！微信"
                                 "：shop8。【快乐手机店】";
}

void TestSms::messageTexts() {
    QFETCH(QString, kind);
    QFETCH(QString, telephone);
    QFETCH(QString, wechat);
    QFETCH(QString, expected);
    // The clock is set only around the text calls. It is cleared before QCOMPARE, whose early
    // return on failure would otherwise leave a pointer to this local clock installed.
    FixedClock clock;  // 2024-3-7
    ui::setClock(&clock);
    SmsSettings s;
    s.signature = "快乐手机店";
    s.serviceTelephone = telephone;
    s.wechatId = wechat;
    const QString dialog = " 周末全场八折。 ";
    QString text;
    if (kind == "suffix") text = SmsSuffix(s);
    if (kind == "purchase") text = PurchaseSmsText(s, "张三", "A001", "1999.5", "1999.5", "3000");
    // The greeting is padded and followed by a newline. The expected text shows both trimmed away
    // and the name trimmed inside it.
    if (kind == "pickup") text = PickUpSmsText(s, " " + PickUpSmsGreeting(" 李四 ") + "\n");
    if (kind == "member") text = MemberSmsText(s, " 张三 ", dialog);
    if (kind == "group") text = GroupSmsText(s, dialog);
    if (kind == "birthday") text = BirthdaySmsText(s);
    ui::setClock(nullptr);
    QCOMPARE(text, expected);
}

// The four rows fit a limit of 12 where each Chinese character counts as two. Six Chinese
// characters make 12 and are accepted; seven make 14 and are refused. 12 Latin letters are
// accepted and 13 are refused.
void TestSms::signatureLength_data() {
    QTest::addColumn<QString>("signature");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("six chinese") << "快乐手机小店" << true;
    QTest::newRow("seven chinese") << "快乐的手机小店" << false;
    QTest::newRow("twelve latin") << "HappyPhone12" << true;
    QTest::newRow("thirteen latin") << "HappyPhone123" << false;
}

// A refused signature leaves the stored one as "您的签名". It shows an Error box and puts the focus
// back on Edit8.
void TestSms::signatureLength() {
    QFETCH(QString, signature);
    QFETCH(bool, accepted);
    SmsShop sms;
    QWidget* focused = nullptr;
    sms.inSettingsWindow([&](Tduanxin* w) {
        sms.fillSettings(w, "店铺账户", signature);
        w->BitBtn1->click();
        focused = w->focusWidget();
    });
    QCOMPARE(sms.shop.scalar("select 签名 from 短信设置").toString(),
             accepted ? signature : QString("您的签名"));
    if (accepted) {
        QVERIFY(sms.shop.seam.shown("短信功能设置成功！系统自动显示该账户剩余短信条数！"));
    } else {
        QCOMPARE(sms.shop.seam.last().kind, ui::MessageKind::Error);
        QCOMPARE(sms.shop.seam.last().title, QString("提示"));
        QCOMPARE(sms.shop.seam.last().text, QString("短信签名长度不要超过6个汉字！"));
        QCOMPARE(focused, static_cast<QWidget*>(sms.sendPoint()->Edit8));
    }
}

QTEST_MAIN(TestSms)
#include "tst_sms.moc"
