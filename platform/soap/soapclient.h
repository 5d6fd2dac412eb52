#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "platform/usererror.h"

class QObject;

namespace soap {

// A call that did not return a result: no connection, no answer in time, an
// HTTP error or a fault from the service. `message()` is the Chinese text
// shown to the user.
class SoapError : public platform::UserError {
  public:
    using UserError::UserError;
    const char* what() const noexcept override { return "soap call failed"; }
};

// Where and how a service is called.
struct Endpoint {
    QUrl address;           // the address the requests are posted to
    QString xmlNamespace;   // the namespace of the operations and their parts
    int timeoutMs = 15000;  // a call without an answer by then fails
};

// The object name of a started call while it is under way, a child of its
// owner.
inline constexpr const char* kPendingCallName = "soapCall";

// How a call started with Client::start ended.
struct Reply {
    bool answered = false;  // the service returned a result
    QString result;         // "out", when answered
    QString error;          // otherwise the text of the SoapError that `call` would throw
};
using ReplyHandler = std::function<void(const Reply&)>;

// A document-style SOAP 1.1 client over HTTP or HTTPS: every parameter is a
// string named "in0", "in1", ... and every operation answers one string in
// the element "out". Requests are UTF-8 with an empty SOAPAction. Invalid
// server certificates are refused.
class Client {
  public:
    explicit Client(Endpoint endpoint) : m_endpoint(std::move(endpoint)) {}

    // Calls `operation` with `parameters` as in0..inN and returns "out" when
    // the service has answered; the caller's window takes no input meanwhile.
    // Throws SoapError.
    QString call(const QString& operation, const QStringList& parameters) const;

    // The same call without waiting: it is started and this returns at once.
    // `done` runs later on this thread, once, when the service has answered
    // or the call has failed (the timeout included). The call belongs to
    // `owner`: destroyed with it, it is dropped and `done` never runs.
    void start(const QString& operation, const QStringList& parameters, QObject* owner,
               ReplyHandler done) const;

    // The request body (the envelope) of a call.
    QByteArray envelope(const QString& operation, const QStringList& parameters) const;

  private:
    bool hasValidAddress() const;

    Endpoint m_endpoint;
};

// The text of "out" in a response envelope; throws SoapError for a fault or
// an envelope without a result. With `faultOnly`, throws only for a fault
// and otherwise returns an empty text.
QString ResultOf(const QByteArray& response, bool faultOnly = false);

}  // namespace soap
