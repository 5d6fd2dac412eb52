/*
 * Sends SOAP calls over HTTP and extracts one result string from the answer. Client::call blocks
 * in a local event loop, while Client::start hands the outcome to a callback. envelope builds the
 * request body, and start posts it through a PendingCall that has its own network manager and
 * timer. The reply passes through resultOfReply and ResultOf, which turn HTTP, network and SOAP
 * fault failures into SoapError messages. A PendingCall reports once, whether the reply finishes
 * or the timeout aborts it, and then deletes itself.
 */
#include "platform/soap/soapclient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <optional>

namespace soap {

namespace {

const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kInvalidAddress = QStringLiteral("网络服务的地址没有设置或无效。");

// 1500 ms gives "1.5" and 30000 gives "30".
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

// Takes the text of faultstring among the Fault's children and skips the rest; without a
// faultstring the text is empty.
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

QString resultOfReply(QNetworkReply* reply) {
    const QByteArray answer = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A fault comes with HTTP status 500; its text says more than the status.
    if (status >= 400) {
        // When the body is a Fault this throws with the fault's text; otherwise it returns, and
        // the HTTP status message is thrown. A 500 carrying a Fault reports the fault, while a 404
        // carrying an HTML page reports status 404.
        ResultOf(answer, /*faultOnly=*/true);
        throw SoapError(QStringLiteral("网络服务返回了HTTP错误%1。").arg(status));
    }
    // The status is checked before the network error, so a fault's text is not hidden behind the
    // generic network message.
    if (reply->error() != QNetworkReply::NoError) throw SoapError(networkErrorText(reply));
    return ResultOf(answer);
}

Reply failed(const QString& error) {
    Reply reply;
    reply.error = error;
    return reply;
}

Reply answered(const QString& result) {
    Reply reply;
    reply.answered = true;
    reply.result = result;
    return reply;
}

QString timeoutText(int timeoutMs) {
    return QStringLiteral("网络服务在%1秒内没有应答，调用已取消。").arg(secondsText(timeoutMs));
}

// One call in flight with its own network manager and timeout. It ends once:
// when the reply has finished or the timeout has aborted it; then it hands
// its outcome to `done` and deletes itself.
class PendingCall : public QObject {
  public:
    PendingCall(QObject* owner, ReplyHandler done) : QObject(owner), m_done(std::move(done)) {
        setObjectName(kPendingCallName);
    }

    void post(const QNetworkRequest& request, const QByteArray& body, int timeoutMs) {
        // The manager is a child of this call, so it is deleted along with the call.
        m_reply = (new QNetworkAccessManager(this))->post(request, body);
        connect(m_reply, &QNetworkReply::finished, this, &PendingCall::finish);
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, [this, timeoutMs] {
            // The timeout text is stored before abort because abort emits finished at once, and
            // finish reads this text to report a timeout instead of an aborted reply.
            m_timeoutError = timeoutText(timeoutMs);
            m_reply->abort();  // finishes the reply
        });
        m_timer->start(timeoutMs);
    }

    // Ends with `error` from the event loop, as a call that failed at once.
    void failLater(const QString& error) {
        // The zero-delay timer keeps the handler from running inside start, which matches the
        // timing of a real reply.
        QTimer::singleShot(0, this, [this, error] { end(failed(error)); });
    }

  private:
    void finish() {
        if (!m_timeoutError.isEmpty()) return end(failed(m_timeoutError));
        try {
            end(answered(resultOfReply(m_reply)));
        } catch (const SoapError& e) {
            end(failed(e.message()));
        }
    }

    void end(const Reply& reply) {
        // This guard keeps done from running a second time.
        if (m_ended) return;
        m_ended = true;
        if (m_timer) m_timer->stop();
        // Let go of the owner first: `done` may destroy it.
        setParent(nullptr);
        // deleteLater rather than delete, because this may run inside the reply's finished signal.
        deleteLater();
        if (m_done) m_done(reply);
    }

    ReplyHandler m_done;
    QNetworkReply* m_reply = nullptr;
    QTimer* m_timer = nullptr;
    QString m_timeoutError;
    bool m_ended = false;
};

}  // namespace

QByteArray Client::envelope(const QString& operation, const QStringList& parameters) const {
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartDocument();
    xml.writeNamespace(kEnvelopeNs, QStringLiteral("soap"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    xml.writeStartElement(operation);
    // Set on the operation element, so it and the in-parameters below it fall in the endpoint's
    // namespace, while the envelope elements keep the soap prefix.
    if (!m_endpoint.xmlNamespace.isEmpty()) xml.writeDefaultNamespace(m_endpoint.xmlNamespace);
    // Parameters become in0, in1 and so on, in order: {"a","b"} gives <in0>a</in0><in1>b</in1>.
    for (int i = 0; i < parameters.size(); ++i)
        xml.writeTextElement(QStringLiteral("in%1").arg(i), parameters[i]);
    // writeEndDocument closes every element still open.
    xml.writeEndDocument();
    return body;
}

QString Client::call(const QString& operation, const QStringList& parameters) const {
    if (!hasValidAddress()) throw SoapError(kInvalidAddress);
    QEventLoop loop;
    std::optional<Reply> reply;
    // The loop is the call's owner, which ties the PendingCall to this stack frame.
    start(operation, parameters, &loop, [&](const Reply& ended) {
        reply = ended;
        loop.quit();
    });
    // The check before exec covers a handler that has already run; user input is kept out while
    // waiting.
    if (!reply) loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Only a program that is ending leaves the loop before the call has.
    if (!reply) throw SoapError(QStringLiteral("网络服务的调用已取消。"));
    if (!reply->answered) throw SoapError(reply->error);
    return reply->result;
}

void Client::start(const QString& operation, const QStringList& parameters, QObject* owner,
                   ReplyHandler done) const {
    auto* pending = new PendingCall(owner, std::move(done));
    // The PendingCall is made before the address check, so even an invalid address reaches done
    // through the event loop and not synchronously.
    if (!hasValidAddress()) return pending->failLater(kInvalidAddress);
    QNetworkRequest request(m_endpoint.address);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("text/xml; charset=utf-8"));
    request.setRawHeader("SOAPAction", "\"\"");
    // Redirects are followed except those from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    pending->post(request, envelope(operation, parameters), m_endpoint.timeoutMs);
}

bool Client::hasValidAddress() const {
    // A relative URL has no host to post to, so it counts as invalid.
    return m_endpoint.address.isValid() && !m_endpoint.address.isRelative();
}

QString ResultOf(const QByteArray& response, bool faultOnly) {
    QXmlStreamReader xml(response);
    const bool inBody =
        nextChild(xml, QStringLiteral("Envelope")) && nextChild(xml, QStringLiteral("Body"));
    const bool hasElement = inBody && xml.readNextStartElement();
    // In faultOnly mode, anything but a Fault as the body's first element returns empty, even a
    // malformed answer, so the caller reports the HTTP status instead.
    if (faultOnly && !(hasElement && xml.name() == QLatin1String("Fault"))) return {};
    if (!inBody) throw SoapError(QStringLiteral("网络服务的应答无法识别。"));
    if (!hasElement) throw SoapError(QStringLiteral("网络服务的应答中没有结果。"));
    // Only the body's first element is checked for Fault; otherwise the result is the first out
    // element below it.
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
