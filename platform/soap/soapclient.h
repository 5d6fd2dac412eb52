#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include "platform/usererror.h"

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

// A document-style SOAP 1.1 client over HTTP or HTTPS: every parameter is a
// string named "in0", "in1", ... and every operation answers one string in
// the element "out". Requests are UTF-8 with an empty SOAPAction. A call
// returns when the service has answered; the caller's window takes no input
// meanwhile. Invalid server certificates are refused.
class Client {
  public:
    explicit Client(Endpoint endpoint) : m_endpoint(std::move(endpoint)) {}

    // Calls `operation` with `parameters` as in0..inN; returns "out".
    // Throws SoapError.
    QString call(const QString& operation, const QStringList& parameters) const;

    // The request body (the envelope) of a call.
    QByteArray envelope(const QString& operation, const QStringList& parameters) const;

  private:
    Endpoint m_endpoint;
};

// The text of "out" in a response envelope; throws SoapError for a fault or
// an envelope without a result. With `faultOnly`, throws only for a fault
// and otherwise returns an empty text.
QString ResultOf(const QByteArray& response, bool faultOnly = false);

}  // namespace soap
