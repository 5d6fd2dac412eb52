/*
 * Reprints a phone sale slip by its number through ReprintForm, which is given the form's name,
 * title, number label and slip kind. SlipExists counts the 出库明细 rows that carry the number.
 * PrintSlipNumber sets the sale form's title and address fields from the settings, opens the
 * slip's lines and prints it with the member card read from the first line.
 */
#include "phones/chubudafrm.h"

#include <QLineEdit>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/settings.h"
#include "phones/chukufrm.h"
#include "phones/printsaleslip.h"
#include "platform/db/query.h"

Tchubuda::Tchubuda(QWidget* parent)
    : ReprintForm(parent, QStringLiteral("chubuda"), QStringLiteral("出库单补打印"),
                  QStringLiteral("出库单号"), QStringLiteral("出库单")) {}

bool Tchubuda::SlipExists(const QString& number) {
    return db::scalar(DM1()->ADOConnection1,
                      QStringLiteral("select count(*) from 出库明细 where 出库单号 = :出库单号"),
                      {{QStringLiteral("出库单号"), number}})
               .toInt() > 0;
}

// Reprinting never reports an error: whatever fails, nothing is printed.
void Tchubuda::PrintSlipNumber(const QString& number) {
    try {
        Tchuku* chuku = forms().chuku;
        // These are the same hidden fields of the sale form that SpeedButton4Click sets before a
        // save.
        chuku->Edit9->setText(ReadSetting(setting::kShopName, setting::kShopNameDefault) +
                              QStringLiteral("销售单"));
        chuku->Edit10->setText(ReadSetting(setting::kAddressPhone, setting::kAddressPhoneDefault));
        OpenSaleLines(number);
        const QString card =
            DM1()->ADOQuery28->value(0, QStringLiteral("会员卡号")).toString().trimmed();
        PrintSaleSlip(number, card);
    } catch (...) {
    }
}
