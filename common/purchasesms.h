#pragma once

#include <QString>

#include "sms/smssettings.h"

// The purchase SMS of a counter sale, sent through the send point (Tduanxin).

// Before a sale's checks: reads the SMS settings and gives the send point
// their account and password and the customer's telephone. Throws
// db::DbError when the settings cannot be read.
SmsSettings PrepareSendPoint(const QString& telephone);

// What the message tells the member after the commit.
struct PurchaseSms {
    QString memberName;
    QString card;    // trimmed
    QString total;   // the sale total as the window shows it
    QString points;  // the points of this sale as the window shows it
};

// After the commit: when a card is given, the purchase switch is on and the
// send point holds a telephone, re-reads the member's 积分, writes the
// purchase text into the send point and starts its send without waiting for
// the service. Every error is swallowed, also the send's own later on: the
// sale stays saved. True when the send was started.
bool SendPurchaseSms(const SmsSettings& settings, const PurchaseSms& sms);
