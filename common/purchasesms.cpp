#include "common/purchasesms.h"

#include <QLineEdit>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "sms/duanxinfrm.h"
#include "sms/smstexts.h"

namespace {

// Read on the connection itself: the data module's queries may hold what a
// window is showing.
QString pointsOfMember(const QString& card) {
    return db::displayText(
        db::scalar(DM1()->ADOConnection1,
                   QStringLiteral("select 积分 from 会员卡信息 where 会员卡号 = :会员卡号"),
                   {{QStringLiteral("会员卡号"), card}}));
}

}  // namespace

SmsSettings PrepareSendPoint(const QString& telephone) {
    const SmsSettings settings = LoadSmsSettings();
    Tduanxin* sendPoint = forms().duanxin;
    sendPoint->Edit1->setText(settings.account);
    sendPoint->edit2->setText(settings.password);
    sendPoint->Edit3->setText(telephone.trimmed());
    return settings;
}

bool SendPurchaseSms(const SmsSettings& settings, const PurchaseSms& sms) {
    Tduanxin* sendPoint = forms().duanxin;
    if (sms.card.isEmpty() || !settings.purchaseSend || sendPoint->Edit3->text().isEmpty())
        return false;
    try {
        sendPoint->Edit4->setText(PurchaseSmsText(settings, sms.memberName, sms.card, sms.total,
                                                  sms.points, pointsOfMember(sms.card)));
    } catch (...) {
        return false;
    }
    // The counter is free at once; a send that fails or gets no answer is
    // dropped without a word.
    sendPoint->SendWithoutWaiting(sendPoint->TakeFields());
    return true;
}
