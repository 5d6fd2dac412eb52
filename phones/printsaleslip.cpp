/*
 * Prints a phone sale slip. It opens four DM1 queries for one slip: the sale lines, the slip's
 * 流水记录, the member card and the gift lines. It writes the slip total and its amount in capitals
 * into Tchuku's Edit20 and Edit21. It then hands the report templates and the data sets to
 * PrintSlip. The gift query must be opened before the templates are chosen, because whether it is
 * empty decides between the plain and the gift layouts. Any exception while opening the data or
 * computing the totals returns false before a print is built.
 */
#include "phones/printsaleslip.h"

#include <QLineEdit>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/amountwords.h"
#include "common/printslip.h"
#include "phones/chukufrm.h"
#include "platform/db/query.h"
#include "platform/db/values.h"

namespace {

// Closes first so the shared query can take new SQL, then binds its single parameter and opens it.
void openQuery(db::Query* query, const QString& sql, const QString& parameter,
               const QString& value) {
    query->close();
    query->setSql(sql);
    query->bind(parameter, value);
    query->open();
}

// Each query here is later handed to the report by name; ADOQuery50 also decides the template.
void openSlipData(const QString& slipNumber, const QString& card) {
    OpenSaleLines(slipNumber);
    openQuery(DM1()->ADO123, QStringLiteral("select * from 流水记录 where 出库单号 = :出库单号"),
              QStringLiteral("出库单号"), slipNumber);
    openQuery(DM1()->ADO456, QStringLiteral("select * from 会员卡信息 where 会员卡号 = :会员卡号"),
              QStringLiteral("会员卡号"), card);
    openQuery(DM1()->ADOQuery50, QStringLiteral("select * from 赠送配件 where 单号 = :单号"),
              QStringLiteral("单号"), slipNumber);
}

// The slip total and its capitals; a negative total has no capitals and
// throws, which abandons the print.
void writeTotals(Tchuku* chuku, const QString& slipNumber) {
    const QVariant sum =
        db::scalar(DM1()->ADOConnection1,
                   QStringLiteral("select sum(售价) from 出库明细 where 出库单号 = :出库单号"),
                   {{QStringLiteral("出库单号"), slipNumber}});
    chuku->Edit20->setText(db::numberText(sum.toDouble()).trimmed());
    // The capitals come from the text just written, so they match the total as shown rather than
    // the raw sum.
    chuku->Edit21->setText(AmountInCapitals(chuku->Edit20->text().toDouble()));
}

// For example, true gives ":/reports/chuku_A4_gifts.xml" and false gives ":/reports/chuku_A4.xml";
// the 120 and 241 names follow the same pattern.
SlipTemplates templatesFor(bool withGifts) {
    const QString ending = withGifts ? QStringLiteral("_gifts.xml") : QStringLiteral(".xml");
    SlipTemplates templates;
    templates.a4 = QStringLiteral(":/reports/chuku_A4") + ending;
    templates.roll120 = QStringLiteral(":/reports/chuku_120") + ending;
    templates.roll241 = QStringLiteral(":/reports/chuku_241") + ending;
    return templates;
}

}  // namespace

void OpenSaleLines(const QString& slipNumber) {
    openQuery(DM1()->ADOQuery28,
              QStringLiteral("select * from 出库明细 where 出库单号 = :出库单号"),
              QStringLiteral("出库单号"), slipNumber);
}

bool PrintSaleSlip(const QString& slipNumber, const QString& card) {
    Tchuku* chuku = forms().chuku;
    // Both steps can throw. The catch turns any failure into false before printing starts.
    try {
        openSlipData(slipNumber, card);
        writeTotals(chuku, slipNumber);
    } catch (...) {
        return false;
    }
    SlipPrint slip;
    slip.rule = TemplateRule::A4Or120Or241;
    // ADOQuery50 was just opened on this slip's gifts by openSlipData, so its emptiness belongs to
    // this slip.
    slip.templates = templatesFor(!DM1()->ADOQuery50->isEmpty());
    slip.headerField = chuku->Edit9;
    slip.footerField = chuku->Edit10;
    slip.titleWord = QStringLiteral("销售单");
    // Each report data set name is tied to a query opened by openSlipData.
    slip.dataSets = {{QStringLiteral("RMDBDataSet1"), DM1()->ADOQuery28},
                     {QStringLiteral("RMDBDataSet2"), DM1()->ADOQuery50},
                     {QStringLiteral("RMDBDataSet3"), DM1()->ADO123},
                     {QStringLiteral("RMDBDataSet4"), DM1()->ADO456}};
    slip.windowFields = {chuku->Edit20, chuku->Edit21};
    slip.errors = PrintErrors::Swallowed;
    return PrintSlip(chuku, slip);
}
