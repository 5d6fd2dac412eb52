/*
 * Builds the shop's message texts from SmsSettings and sends one message to many numbers. Each
 * text is a body followed by SmsSuffix or by the bracketed signature alone. Both batch sends split
 * the numbers with batchesOf and hand each batch to the shared send point form. SendSmsBatches
 * fills its number field and presses send for each batch in turn. StartSmsBatches chains
 * SendWithoutWaiting calls instead, each one started from the reply to the one before.
 */
#include "sms/smstexts.h"

#include <QLineEdit>

#include "base/forms.h"
#include "platform/db/values.h"
#include "platform/ui/seam.h"
#include "sms/duanxinfrm.h"

namespace {

constexpr int kBatchSize = 100;

QString signatureText(const SmsSettings& settings) {
    return QStringLiteral("【") + settings.signature + QStringLiteral("】");
}

// The trimmed, non-empty numbers in list order, joined by "," in batches of
// kBatchSize; the last one holds the rest.
QStringList batchesOf(const QStringList& numbers) {
    QStringList batches;
    QStringList batch;
    for (const QString& number : numbers) {
        const QString trimmed = number.trimmed();
        if (trimmed.isEmpty()) continue;
        batch << trimmed;
        // Example: 250 numbers give batches of 100, 100 and 50; empty entries are skipped and do
        // not count towards a batch.
        if (batch.size() == kBatchSize) {
            batches << batch.join(QLatin1Char(','));
            batch.clear();
        }
    }
    if (!batch.isEmpty()) batches << batch.join(QLatin1Char(','));
    return batches;
}

// Sends batches[index] and, once the service took it, the ones after it.
// The message is the one taken at the start: other senders may fill the
// send point's fields meanwhile.
void sendBatchesFrom(const QStringList& batches, int index, SmsMessage message, QObject* owner,
                     const std::function<void(bool)>& done) {
    // Running past the last batch calls done(true); with no batches at all this happens at once,
    // inside StartSmsBatches.
    if (index == batches.size()) return done(true);
    message.numbers = batches[index];
    // The lambda holds copies of batches, message and done, so the chain keeps working after the
    // caller's own values are gone.
    forms().duanxin->SendWithoutWaiting(message, owner, [=](bool sent) {
        if (!sent) return done(false);
        sendBatchesFrom(batches, index + 1, message, owner, done);
    });
}

}  // namespace

QString EscapeSmsText(const QString& text) {
    static const QString reserved = QStringLiteral(";*#%<>+ []");
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // Example: "a b" becomes "a%20b" and "#" becomes "%23"; the code is padded to two hex
        // digits and then upper-cased.
        if (reserved.contains(c))
            escaped += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            escaped += c;
    }
    return escaped;
}

QString SmsSuffix(const SmsSettings& settings) {
    QString suffix;
    if (!settings.serviceTelephone.isEmpty())
        suffix += QStringLiteral("服务电话：") + settings.serviceTelephone + QStringLiteral("。");
    if (!settings.wechatId.isEmpty())
        suffix += QStringLiteral("微信：") + settings.wechatId + QStringLiteral("。");
    return suffix + signatureText(settings);
}

QString PurchaseSmsText(const SmsSettings& settings, const QString& memberName,
                        const QString& cardNumber, const QString& totalText,
                        const QString& pointsText, const QString& currentPoints) {
    // The date is today's date at the moment the text is built.
    return QStringLiteral("尊敬的") + memberName + QStringLiteral("！卡号") + cardNumber +
           QStringLiteral("于") + db::dateText(ui::Today()) + QStringLiteral("消费") + totalText +
           QStringLiteral("元。增加积分") + pointsText + QStringLiteral("分。现有积分") +
           currentPoints + QStringLiteral("分。") + SmsSuffix(settings);
}

QString PickUpSmsGreeting(const QString& customerName) {
    return QStringLiteral("尊敬的") + customerName.trimmed() +
           QStringLiteral("！您的手机已经维修完毕，请及时取走！谢谢！");
}

QString PickUpSmsText(const SmsSettings& settings, const QString& dialogText) {
    return dialogText.trimmed() + signatureText(settings);
}

QString MemberSmsText(const SmsSettings& settings, const QString& memberName,
                      const QString& dialogText) {
    return QStringLiteral("尊敬的") + memberName.trimmed() + QStringLiteral("。") +
           dialogText.trimmed() + SmsSuffix(settings);
}

QString GroupSmsText(const SmsSettings& settings, const QString& dialogText) {
    return dialogText.trimmed() + SmsSuffix(settings);
}

QString BirthdaySmsText(const SmsSettings& settings) {
    return QStringLiteral("尊敬的客户！今天是您的生日，祝您生日快快乐乐、生活幸福美满！") +
           SmsSuffix(settings);
}

void SendSmsBatches(const QStringList& checkedNumbers) {
    Tduanxin* sendPoint = forms().duanxin;
    for (const QString& batch : batchesOf(checkedNumbers)) {
        // Each batch overwrites the number field before send is pressed, so after the loop the
        // field holds the last batch.
        sendPoint->Edit3->setText(batch);
        sendPoint->Button1Click();
    }
}

void StartSmsBatches(const QStringList& checkedNumbers, QObject* owner,
                     std::function<void(bool allSent)> done) {
    // The account, password and text are taken once, here, so later edits of the send point do not
    // reach batches that are still to go.
    const SmsMessage message = forms().duanxin->TakeFields();
    sendBatchesFrom(batchesOf(checkedNumbers), 0, message, owner, done);
}

int Cp936Length(const QString& text) {
    int bytes = 0;
    // Example: "ab短信" counts 1 + 1 + 2 + 2 = 6 bytes; a character outside the basic plane is two
    // QChars and so counts 4.
    for (const QChar c : text) bytes += c.unicode() < 0x80 ? 1 : 2;
    return bytes;
}
