/*
 * Runs a scripted SOAP service in a Python child process, which logs each call and event as one
 * JSON line in a record file. start() launches it and reads its port, and configure() points a
 * shop's settings at it. The readers reparse the record file on every call, so forget() before a
 * run starts the counts from nothing.
 */
#include "smsservice.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextStream>

#include "platform/soap/soapclient.h"
#include "shopfixture.h"
#include "sms/smssettings.h"

const QString SmsService::kNamespace = QStringLiteral("http://sms.test/info");

bool SmsService::start(Mode mode) {
    m_tls = mode == Mode::Tls;
    m_record = m_dir.filePath(QStringLiteral("calls.jsonl"));
    m_process.setProgram(QStringLiteral("/usr/bin/python3"));
    QStringList arguments = {QStringLiteral(TEST_SOURCE_DIR "/sms_service.py"), kNamespace,
                             m_record};
    if (mode == Mode::Tls) arguments << QStringLiteral("tls");
    if (mode == Mode::Silent) arguments << QStringLiteral("silent");
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    // Waits up to 10 s for the start, then up to 30 s per chunk until a whole line arrives.
    if (!m_process.waitForStarted(10000)) return false;
    // The service prints its port once it accepts requests.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(30000)) return false;
    // The first line is the port; anything not a positive number makes start() fail.
    m_port = m_process.readLine().trimmed().toInt();
    return m_port > 0;
}

void SmsService::stop() {
    m_process.kill();
    m_process.waitForFinished(5000);
}

QString SmsService::url() const {
    return QStringLiteral("%1://127.0.0.1:%2/mms/services/info?wsdl")
        .arg(m_tls ? "https" : "http")
        .arg(m_port);
}

void SmsService::forget() { QFile::remove(m_record); }

QList<QJsonObject> SmsService::entries() const {
    QList<QJsonObject> entries;
    QFile file(m_record);
    if (!file.open(QIODevice::ReadOnly)) return entries;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) entries << QJsonDocument::fromJson(line).object();
    return entries;
}

QList<SmsService::Call> SmsService::calls() const {
    QList<Call> calls;
    for (const QJsonObject& o : entries())
        if (o.contains("op"))
            calls << Call{o["op"].toString(), o["params"].toVariant().toStringList()};
    return calls;
}

QList<SmsService::Call> SmsService::callsWhenSent() const {
    // A send still running after 60 s only logs a warning, and the calls recorded so far still
    // come back.
    if (!QTest::qWaitFor([] { return SmsSendsUnderway() == 0; }, 60000))
        qWarning("an SMS send is still under way");
    return calls();
}

int SmsService::eventCount(const QString& event) const {
    int count = 0;
    for (const QJsonObject& o : entries()) count += o["event"].toString() == event;
    return count;
}

// Held events not matched by a dropped one.
int SmsService::heldCalls() const { return eventCount("held") - eventCount("dropped"); }

int SmsService::droppedCalls() const { return eventCount("dropped"); }

void SmsService::configure(ShopFixture& shop, const QString& timeoutSeconds) const {
    QFile conf(shop.folder() + QStringLiteral("shouji.conf"));
    if (!conf.open(QIODevice::Append | QIODevice::Text)) qFatal("shouji.conf cannot be written");
    QTextStream out(&conf);
    // A later line of a key wins over an earlier one.
    out << "SmsServiceUrl=" << url() << "\nSmsNamespace=" << kNamespace << "\n";
    if (!timeoutSeconds.isEmpty()) out << "SmsTimeoutSeconds=" << timeoutSeconds << "\n";
}

ShopFixture* SmsService::startShop() {
    // The caller owns the fixture; when start() fails it is deleted and null comes back.
    auto* shop = new ShopFixture;
    configure(*shop);
    forget();
    if (shop->start()) return shop;
    delete shop;
    return nullptr;
}

void StoreSaleSmsSettings(ShopFixture& shop) {
    shop.exec("update 积分比例 set 积分比例 = 10");
    shop.exec("update 短信设置 set 用户帐户 = 'shop', 用户密码 = :p, 签名 = '华强', 消费发 = 1",
              {{"p", ProtectSmsPassword("pw")}});
}

int SmsSendsUnderway() {
    int count = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (!window->parent())  // a window with a parent is counted with it
            count +=
                window->findChildren<QObject*>(QString::fromLatin1(soap::kPendingCallName)).size();
    return count;
}
