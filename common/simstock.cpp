/*
 * Takes SIM cards into stock and lists the stock. StockInSim builds two rows from one shared
 * column map: the 号卡管理 stock row adds 提成标准, while the 号卡入库记录 history row adds 日期 and 经手人 instead.
 * The list functions build a ListStatement on 号卡管理, order it by 号码 and run it on DM1's ADOQuery6.
 * The two boxes filled by FillSimStockBoxes decide which conditions the filter adds.
 */
#include "common/simstock.h"

#include <QComboBox>
#include <QVariantMap>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filterboxes.h"
#include "platform/ui/querylayout.h"

namespace {

const QString kCards = QStringLiteral("号卡管理");
const QString kNumber = QStringLiteral("号码");

// Both inserts use the data module's connection, the one the caller's SaveInTransaction works on,
// so a throw from either leaves neither row saved.
db::Connection* connection() { return DM1()->ADOConnection1; }

// The columns both rows share; a column added here reaches the stock table and the history table
// alike.
QVariantMap valuesOf(const SimCard& card) {
    return {
        {QStringLiteral("号码"), card.number},      {QStringLiteral("卡号"), card.cardNumber},
        {QStringLiteral("运营商"), card.carrier},   {QStringLiteral("进价"), card.purchasePrice},
        {QStringLiteral("售价"), card.salePrice},   {QStringLiteral("佣金"), card.commissionAmount},
        {QStringLiteral("当前库"), card.storeRoom}, {QStringLiteral("备注"), card.note}};
}

}  // namespace

void StockInSim(const SimCard& card, const QDate& date, const QString& operatorName) {
    QVariantMap stock = valuesOf(card);
    // Only the stock row keeps the commission standard; the history row never gets it.
    stock.insert(QStringLiteral("提成标准"), card.commission);
    db::insertRow(connection(), QStringLiteral("号卡管理"), stock);
    QVariantMap history = valuesOf(card);
    history.insert(QStringLiteral("日期"), date);
    history.insert(QStringLiteral("经手人"), operatorName);
    db::insertRow(connection(), QStringLiteral("号卡入库记录"), history);
}

void FillSimStockBoxes(QComboBox* carrier, QComboBox* storeRoom) {
    ui::FillAllBox(carrier, QStringLiteral("全部运营商"),
                   DistinctValues(kCards, QStringLiteral("运营商")));
    ui::FillAllBox(storeRoom, QStringLiteral("全部库房"),
                   DistinctValues(kCards, QStringLiteral("当前库")));
}

void FilterSimStock(QComboBox* carrier, QComboBox* storeRoom) {
    ListStatement cards(kCards);
    // A box adds its condition unless its first "全部…" item is selected; the value is the trimmed
    // text.
    if (ui::InForceBySelection(carrier))
        cards.equals(QStringLiteral("运营商"), carrier->currentText().trimmed());
    if (ui::InForceBySelection(storeRoom))
        cards.equals(QStringLiteral("当前库"), storeRoom->currentText().trimmed());
    cards.orderBy(kNumber);
    cards.runOn(DM1()->ADOQuery6);
}

void ShowAllSimStock() {
    ListStatement cards(kCards);
    cards.orderBy(kNumber);
    cards.runOn(DM1()->ADOQuery6);
}

void SetUpSimStockGrid(ui::DataGrid* grid) {
    grid->setUpList(DM1()->DataSource6, {{"号码", {}},
                                         {"卡号", {}},
                                         {"进价", {}},
                                         {"售价", {}},
                                         {"佣金", {}},
                                         {"提成标准", "设定提成"},
                                         {"运营商", {}},
                                         {"当前库", "当前库房"},
                                         {"备注", {}}});
    ui::FooterTotals(grid, QStringLiteral("卡号"), {"进价", "售价", "佣金", "提成标准"});
    // The 运营商 footer shows the caption and the 当前库 footer shows the count of listed cards.
    grid->setFooterText(QStringLiteral("运营商"), QStringLiteral("合计数量"));
    grid->setFooterCount(QStringLiteral("当前库"));
}
