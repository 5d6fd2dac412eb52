/*
 * Builds the SOAP client for the SMS service, taking the address, namespace and timeout from the
 * installation's settings. It maps the service's operations onto blocking calls and one
 * non-waiting send.
 */
#include "sms/infoporttype.h"

#include "base/installation.h"

namespace {

const QString kServicePath = QStringLiteral("/mms/services/info");
constexpr double kDefaultTimeoutSeconds = 15;

int timeoutMs() {
    bool ok = false;
    const double seconds = installation::Setting(QStringLiteral("SmsTimeoutSeconds")).toDouble(&ok);
    // A missing, non-numeric, zero or negative setting falls back to 15 seconds, while a setting
    // of 2.5 gives 2500 ms.
    return int(1000 * (ok && seconds > 0 ? seconds : kDefaultTimeoutSeconds));
}

soap::Endpoint smsEndpoint() {
    soap::Endpoint endpoint;
    endpoint.address = SmsServiceAddress(installation::Setting(QStringLiteral("SmsServiceUrl")));
    endpoint.xmlNamespace = installation::Setting(QStringLiteral("SmsNamespace"));
    endpoint.timeoutMs = timeoutMs();
    return endpoint;
}

}  // namespace

QUrl SmsServiceAddress(const QString& descriptionAddress) {
    QUrl url(descriptionAddress.trimmed(), QUrl::StrictMode);
    if (descriptionAddress.trimmed().isEmpty() || !url.isValid() || url.host().isEmpty()) return {};
    url.setQuery(QString());
    url.setFragment(QString());
    if (url.path().isEmpty() || url.path() == QLatin1String("/")) url.setPath(kServicePath);
    return url;
}

// The endpoint is read once, when the object is made, so later setting changes take effect only in
// a new infoPortType.
infoPortType::infoPortType() : m_client(smsEndpoint()) {}

QString infoPortType::sendSMS(const QString& in0, const QString& in1, const QString& in2,
                              const QString& in3, const QString& in4, const QString& in5,
                              const QString& in6, const QString& in7, const QString& in8,
                              const QString& in9) const {
    return m_client.call(QStringLiteral("sendSMS"),
                         {in0, in1, in2, in3, in4, in5, in6, in7, in8, in9});
}

QString infoPortType::getbalance(const QString& in0, const QString& in1) const {
    return m_client.call(QStringLiteral("getbalance"), {in0, in1});
}

void infoPortType::startSendSMS(const QStringList& in, QObject* owner,
                                soap::ReplyHandler done) const {
    m_client.start(QStringLiteral("sendSMS"), in, owner, std::move(done));
}
