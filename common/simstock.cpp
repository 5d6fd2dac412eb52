#include "common/simstock.h"

#include <QVariantMap>

#include "app/dm1frm.h"
#include "app/forms.h"
#include "platform/db/query.h"

namespace {

db::Connection* connection() { return DM1()->ADOConnection1; }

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
    stock.insert(QStringLiteral("提成标准"), card.commission);
    db::insertRow(connection(), QStringLiteral("号卡管理"), stock);
    QVariantMap history = valuesOf(card);
    history.insert(QStringLiteral("日期"), date);
    history.insert(QStringLiteral("经手人"), operatorName);
    db::insertRow(connection(), QStringLiteral("号卡入库记录"), history);
}
