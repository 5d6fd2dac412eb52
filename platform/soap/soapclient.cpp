#include "platform/soap/soapclient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace soap {

namespace {

const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

QString secondsText(int ms) { return QString::number(ms / 1000.0, 'g', 6); }

// Moves the reader to the next start element named `name` (any namespace)
// inside the current element; false at the end of it.
bool nextChild(QXmlStreamReader& xml, const QString& name) {
    while (xml.readNextStartElement()) {
        if (xml.name() == name) return true;
        xml.skipCurrentElement();
    }
    return false;
}

QString faultText(QXmlStreamReader& xml) {
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("faultstring"))
            text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else
            xml.skipCurrentElement();
    }
    return text.trimmed();
}

// Finds the element "out" anywhere below the current element.
bool findResult(QXmlStreamReader& xml, QString* result) {
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("out")) {
            *result = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            return true;
        }
        if (findResult(xml, result)) return true;
    }
    return false;
}

QString networkErrorText(QNetworkReply* reply) {
    switch (reply->error()) {
        case QNetworkReply::SslHandshakeFailedError:
            return QStringLiteral("服务器的证书无效，已拒绝连接：%1").arg(reply->errorString());
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("找不到网络服务的服务器，请检查网络连接：%1")
                .arg(reply->errorString());
        default:
            return QStringLiteral("无法连接网络服务，请检查网络连接：%1").arg(reply->errorString());
    }
}

// Waits for the reply without taking user input; aborts it and returns false
// when `timeoutMs` passes first.
bool waitForReply(QNetworkReply* reply, int timeoutMs) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    timer.start(timeoutMs);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !timedOut;
}

QString resultOfReply(QNetworkReply* reply) {
    const QByteArray answer = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A fault comes with HTTP status 500; its text says more than the status.
    if (status >= 400) {
        ResultOf(answer, /*faultOnly=*/true);
        throw SoapError(QStringLiteral("网络服务返回了HTTP错误%1。").arg(status));
    }
    if (reply->error() != QNetworkReply::NoError) throw SoapError(networkErrorText(reply));
    return ResultOf(answer);
}

}  // namespace

QByteArray Client::envelope(const QString& operation, const QStringList& parameters) const {
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    xml.writeNamespace(kEnvelopeNs, QStringLiteral("soap"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    xml.writeStartElement(operation);
    if (!m_endpoint.xmlNamespace.isEmpty()) xml.writeDefaultNamespace(m_endpoint.xmlNamespace);
    for (int i = 0; i < parameters.size(); ++i)
        xml.writeTextElement(QStringLiteral("in%1").arg(i), parameters[i]);
    xml.writeEndDocument();
    return body;
}

QString Client::call(const QString& operation, const QStringList& parameters) const {
    if (!m_endpoint.address.isValid() || m_endpoint.address.isRelative())
        throw SoapError(QStringLiteral("网络服务的地址没有设置或无效。"));

    QNetworkAccessManager manager;  // owns the reply
    QNetworkRequest request(m_endpoint.address);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("text/xml; charset=utf-8"));
    request.setRawHeader("SOAPAction", "\"\"");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.post(request, envelope(operation, parameters));
    if (!waitForReply(reply, m_endpoint.timeoutMs))
        throw SoapError(QStringLiteral("网络服务在%1秒内没有应答，调用已取消。")
                            .arg(secondsText(m_endpoint.timeoutMs)));
    return resultOfReply(reply);
}

QString ResultOf(const QByteArray& response, bool faultOnly) {
    QXmlStreamReader xml(response);
    const bool inBody =
        nextChild(xml, QStringLiteral("Envelope")) && nextChild(xml, QStringLiteral("Body"));
    const bool hasElement = inBody && xml.readNextStartElement();
    if (faultOnly && !(hasElement && xml.name() == QLatin1String("Fault"))) return {};
    if (!inBody) throw SoapError(QStringLiteral("网络服务的应答无法识别。"));
    if (!hasElement) throw SoapError(QStringLiteral("网络服务的应答中没有结果。"));
    if (xml.name() == QLatin1String("Fault")) {
        const QString text = faultText(xml);
        throw SoapError(QStringLiteral("网络服务返回了错误：%1")
                            .arg(text.isEmpty() ? QStringLiteral("（没有说明）") : text));
    }
    QString result;
    if (!findResult(xml, &result)) throw SoapError(QStringLiteral("网络服务的应答中没有结果。"));
    return result;
}

}  // namespace soap
