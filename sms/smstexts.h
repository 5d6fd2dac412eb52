#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "sms/smssettings.h"

// The texts of the shop's messages and the batch send.

// Writes the ten characters the service reserves (; * # % < > + space [ ])
// as "%" and two upper-case hex digits; keeps everything else.
QString EscapeSmsText(const QString& text);

// "服务电话：…。" and "微信：…。" where given, then "【signature】".
QString SmsSuffix(const SmsSettings& settings);

// After a sale: `totalText`, `pointsText` as the sale shows them;
// `currentPoints` the member's 积分 read after the sale's commit.
QString PurchaseSmsText(const SmsSettings& settings, const QString& memberName,
                        const QString& cardNumber, const QString& totalText,
                        const QString& pointsText, const QString& currentPoints);
// The text the pick-up dialog starts with.
QString PickUpSmsGreeting(const QString& customerName);
QString PickUpSmsText(const SmsSettings& settings, const QString& dialogText);
QString MemberSmsText(const SmsSettings& settings, const QString& memberName,
                      const QString& dialogText);
QString GroupSmsText(const SmsSettings& settings, const QString& dialogText);
QString BirthdaySmsText(const SmsSettings& settings);

// Sends the send point's text (Tduanxin.Edit4, with its account and
// password) to `checkedNumbers` in list order, 100 numbers a call joined by
// ","; empty numbers are skipped. The first failing call stops the rest and
// throws soap::SoapError.
void SendSmsBatches(const QStringList& checkedNumbers);
// The same batches without waiting: the send point's account, password and
// text are taken now, the first batch is started and this returns at once;
// each batch that the service took starts the next. `done` runs once at the
// end, unless `owner` is gone by then: true when every batch went out (at
// once when there is none), false at the first failing one, which stops the
// rest. Nothing is shown.
void StartSmsBatches(const QStringList& checkedNumbers, QObject* owner,
                     std::function<void(bool allSent)> done);

// How many bytes `text` takes in code page 936 (GBK): one per ASCII
// character, two per other character.
int Cp936Length(const QString& text);
