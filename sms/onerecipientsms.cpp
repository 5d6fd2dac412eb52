/*
 * Runs one command that texts a single list row. It asks the question, readies the shared send
 * point for the row's number, and takes the text from the text dialog. It then writes the composed
 * message into the send point's message field and presses its send button. A platform::UserError
 * from any of these steps ends the command without a message.
 */
#include "sms/onerecipientsms.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "base/forms.h"
#include "common/purchasesms.h"
#include "platform/ui/messages.h"
#include "platform/usererror.h"
#include "sms/duanxinfrm.h"
#include "sms/duanxinneirongfrm.h"

namespace {

// The dialog's trimmed text, or empty when it was not confirmed.
QString textFromDialog(const QString& preset) {
    Tduanxinneirong* dialog = forms().duanxinneirong;
    dialog->Memo1->setPlainText(preset);
    dialog->ShowModal();
    const QString text = dialog->Memo1->toPlainText().trimmed();
    // The text is returned only when the dialog set SendConfirmed, so a dialog closed any other
    // way gives an empty text, which the caller treats as a stop.
    return dialog->SendConfirmed ? text : QString();
}

}  // namespace

void SendOneRecipientSms(QWidget* window, const OneRecipientSms& sms) {
    if (!ui::Ask(window, sms.question, QStringLiteral("询问"))) return;
    try {
        const SmsSettings settings = PrepareSendPoint(sms.number);
        Tduanxin* sendPoint = forms().duanxin;
        // An empty number field on the send point stops the command before the text dialog opens.
        if (sendPoint->Edit3->text().isEmpty()) return;
        const QString text = textFromDialog(sms.preset);
        if (text.isEmpty()) return;
        sendPoint->Edit4->setText(sms.compose(settings, text));
        sendPoint->Button1Click();
    } catch (const platform::UserError&) {
        // The list's send commands end quietly whatever went wrong.
    }
}
