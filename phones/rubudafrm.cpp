/*
 * Reprints a saved stock-in slip. A number counts as existing when 入库明细 has at least one line with
 * that slip number, and printing is handed to the stock-in window's PrintStockInSlip.
 */
#include "phones/rubudafrm.h"

#include "base/dm1frm.h"
#include "base/forms.h"
#include "phones/rukudanfrm.h"
#include "platform/db/query.h"

Trubuda::Trubuda(QWidget* parent)
    : ReprintForm(parent, QStringLiteral("rubuda"), QStringLiteral("入库单补打印"),
                  QStringLiteral("入库单号"), QStringLiteral("入库单")) {}

bool Trubuda::SlipExists(const QString& number) {
    // Counts detail lines rather than headers, so a number whose slip has no lines is treated as
    // absent.
    return db::scalar(DM1()->ADOConnection1,
                      QStringLiteral("select count(*) from 入库明细 where 入库单号 = :入库单号"),
                      {{QStringLiteral("入库单号"), number}})
               .toInt() > 0;
}

// Reprinting never reports an error: whatever fails, nothing is printed.
void Trubuda::PrintSlipNumber(const QString& number) {
    // The stock-in window prints with its own Edit9 and Edit10 as header and footer.
    forms().rukudan->PrintStockInSlip(this, number);
}
