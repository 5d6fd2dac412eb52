#include "smsservice.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include "shopfixture.h"
#include "sms/smssettings.h"

const QString SmsService::kNamespace = QStringLiteral("http://sms.test/info");

bool SmsService::start(bool tls) {
    m_tls = tls;
    m_record = m_dir.filePath(QStringLiteral("calls.jsonl"));
    m_process.setProgram(QStringLiteral("/usr/bin/python3"));
    QStringList arguments = {QStringLiteral(TEST_SOURCE_DIR "/sms_service.py"), kNamespace,
                             m_record};
    if (tls) arguments << QStringLiteral("tls");
    m_process.setArguments(arguments);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000)) return false;
    // The service prints its port once it accepts requests.
    while (!m_process.canReadLine())
        if (!m_process.waitForReadyRead(30000)) return false;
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

QList<SmsService::Call> SmsService::calls() const {
    QList<Call> calls;
    QFile file(m_record);
    if (!file.open(QIODevice::ReadOnly)) return calls;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        calls << Call{o["op"].toString(), o["params"].toVariant().toStringList()};
    }
    return calls;
}

void SmsService::configure(ShopFixture& shop) const {
    QFile conf(shop.folder() + QStringLiteral("shouji.conf"));
    if (!conf.open(QIODevice::Append | QIODevice::Text)) qFatal("shouji.conf cannot be written");
    QTextStream out(&conf);
    out << "SmsServiceUrl=" << url() << "\nSmsNamespace=" << kNamespace << "\n";
}

ShopFixture* SmsService::startShop() {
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
