#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class ShopFixture;

// The settings of the counter sales' tests: the SMS account "shop" with
// password "pw" and signature "华强", purchase messages on, 10 points a
// hundred (积分比例 10).
void StoreSaleSmsSettings(ShopFixture& shop);

// The SMS service of tests/sms_service.py on a free loopback port, for the
// windows that send an SMS: every call it receives is recorded in a file
// that the test reads back.
class SmsService {
  public:
    struct Call {
        QString op;
        QStringList params;
    };

    static const QString kNamespace;

    // With `tls` the service answers over HTTPS with a self-signed certificate.
    bool start(bool tls = false);
    void stop();
    QString url() const;
    void forget();
    QList<Call> calls() const;

    // Points a fixture that is not started yet at this service.
    void configure(ShopFixture& shop) const;
    // A new shop pointed at this service and started, the calls so far
    // forgotten; null when the start-up failed. The caller owns it.
    ShopFixture* startShop();

  private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_record;
    int m_port = 0;
    bool m_tls = false;
};
