#pragma once

#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class ShopFixture;

// How many SMS sends the program has started and not yet ended.
int SmsSendsUnderway();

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

    enum class Mode {
        Answering,
        Tls,     // over HTTPS with a self-signed certificate
        Silent,  // records each call, then never answers it
    };

    bool start(Mode mode = Mode::Answering);
    void stop();
    QString url() const;
    void forget();
    QList<Call> calls() const;
    // The calls once the program has no SMS send under way: the automatic
    // sends are started without waiting and reach the service later.
    QList<Call> callsWhenSent() const;
    // A silent service's calls that it holds now: received, unanswered, and
    // the client still waiting; and those whose client has given up.
    int heldCalls() const;
    int droppedCalls() const;

    // Points a fixture at this service, with the timeout of its calls when
    // given. The fixture reads it at each call, so this also serves a
    // started one.
    void configure(ShopFixture& shop, const QString& timeoutSeconds = {}) const;
    // A new shop pointed at this service and started, the calls so far
    // forgotten; null when the start-up failed. The caller owns it.
    ShopFixture* startShop();

  private:
    int eventCount(const QString& event) const;
    QList<QJsonObject> entries() const;

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_record;
    int m_port = 0;
    bool m_tls = false;
};
