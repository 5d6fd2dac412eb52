#pragma once

#include <QString>

#include "platform/soap/soapclient.h"

// The SMS web service ("info", port "infoHttpPort"). Its address (the address
// of its service description) and its namespace are installation settings:
// "SmsServiceUrl" and "SmsNamespace" in "shouji.conf"; "SmsTimeoutSeconds"
// bounds each call (15 s when not set). Only the two calls the shop makes are
// declared. Each waiting call throws soap::SoapError when it fails.
class infoPortType {
  public:
    // Reads the settings; a call without an address fails.
    infoPortType();

    QString sendSMS(const QString& in0, const QString& in1, const QString& in2, const QString& in3,
                    const QString& in4, const QString& in5, const QString& in6, const QString& in7,
                    const QString& in8, const QString& in9) const;
    QString getbalance(const QString& in0, const QString& in1) const;
    // sendSMS with in0..in9 without waiting (soap::Client::start).
    void startSendSMS(const QStringList& in, QObject* owner, soap::ReplyHandler done) const;

  private:
    soap::Client m_client;
};

// The address the requests go to, made from the service description's
// address: its query ("?wsdl") dropped, and the service's usual path when the
// setting names only the host.
QUrl SmsServiceAddress(const QString& descriptionAddress);
