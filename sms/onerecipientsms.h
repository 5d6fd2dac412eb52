#pragma once

#include <QString>
#include <functional>

#include "sms/smssettings.h"

class QWidget;

// A list's command that texts the person of its current row.
struct OneRecipientSms {
    QString question;  // asked first under "询问"; Cancel stops
    QString number;    // the row's number; empty stops without a word
    QString preset;    // what the text dialog starts with; empty for a blank dialog
    // The message from the dialog's trimmed text.
    std::function<QString(const SmsSettings&, const QString& dialogText)> compose;
};

// Asks, readies the send point with the shop's settings and the number,
// shows the text dialog, and sends when it was closed with "确定" and holds
// a text. A failed send is not reported: the list's command just ends.
void SendOneRecipientSms(QWidget* window, const OneRecipientSms& sms);
