/*
 * Writes stock-ins of goods. Each stock-in inserts one history row, then either inserts the item's
 * stock row or updates it. keyOf and describedBy build the column map that both tables share; each
 * writer then adds its own columns. The lookups (StockInGoods, StockInMoreGoods) read the stored
 * row before anything is written, either to choose between insert and update or to keep the stored
 * note.
 */
#include "common/goodsstock.h"

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

namespace {

db::Connection* connection() { return DM1()->ADOConnection1; }

// These two values form the stock row's key. updateStockRow also binds them as the parameters of
// its where clause.
QVariantMap keyOf(const GoodsStockIn& goods) {
    return {{QStringLiteral("商品编号"), goods.code}, {QStringLiteral("当前库"), goods.storeRoom}};
}

// The columns that a history row and a stock row share.
QVariantMap describedBy(const GoodsStockIn& goods) {
    QVariantMap values = keyOf(goods);
    values.insert(QStringLiteral("商品名称"), goods.name);
    values.insert(QStringLiteral("商品类别"), goods.category);
    values.insert(QStringLiteral("单位"), goods.unit);
    values.insert(QStringLiteral("进价"), goods.purchasePrice);
    values.insert(QStringLiteral("售价"), goods.salePrice);
    values.insert(QStringLiteral("数量"), goods.quantity);
    return values;
}

void insertHistoryRow(const GoodsStockIn& goods, const QString& operatorName) {
    QVariantMap values = describedBy(goods);
    // The totals are price × quantity at write time; for example 进价 12.5 and 数量 4 give 总进价 50.
    values.insert(QStringLiteral("总进价"), goods.purchasePrice * goods.quantity);
    values.insert(QStringLiteral("总售价"), goods.salePrice * goods.quantity);
    values.insert(QStringLiteral("日期"), goods.date);
    values.insert(QStringLiteral("经手人"), operatorName);
    values.insert(QStringLiteral("备注"), goods.note);
    db::insertRow(connection(), QStringLiteral("商品入库记录"), values);
}

void insertStockRow(const GoodsStockIn& goods) {
    QVariantMap values = describedBy(goods);
    values.insert(QStringLiteral("提成标准"), goods.commission);
    values.insert(QStringLiteral("备注"), goods.note);
    db::insertRow(connection(), QStringLiteral("商品管理"), values);
}

// The quantity is added to what is stored (a row without one counts as 0),
// never written over it.
void updateStockRow(const GoodsStockIn& goods, const QString& oldNote) {
    // Every key of the map is bound to the placeholder of the same name. :当前库 appears in both the
    // set and the where clause and takes one value, so the store room itself is never changed.
    QVariantMap values = describedBy(goods);
    values.insert(QStringLiteral("提成标准"), goods.commission);
    values.insert(QStringLiteral("备注"), CombinedNote(oldNote, goods.note));
    const int changed = db::exec(
        connection(),
        QStringLiteral("update 商品管理 set 提成标准 = :提成标准, 进价 = :进价, 售价 = :售价, "
                       "数量 = coalesce(数量, 0) + :数量, 商品名称 = :商品名称, 单位 = :单位, "
                       "商品类别 = :商品类别, 当前库 = :当前库, 备注 = :备注 "
                       "where 商品编号 = :商品编号 and 当前库 = :当前库"),
        values);
    // The update must match exactly one row: none (the item is missing) or several both throw. The
    // history row was already inserted, so only the caller's rollback undoes it.
    if (changed != 1)
        throw db::DbError(QStringLiteral("库房“%1”的库存里没有商品编号(条形码)“%2”。")
                              .arg(goods.storeRoom, goods.code));
}

}  // namespace

// For example, old " A " and new "B" give "A B"; new "A" or "" give "A". With an empty old note, "
// B" is trimmed to "B".
QString CombinedNote(const QString& oldNote, const QString& newNote) {
    QString note = oldNote.trimmed();
    const QString added = newNote.trimmed();
    if (!added.isEmpty() && added != note) note += QLatin1Char(' ') + added;
    return note.trimmed();
}

std::optional<GoodsStockRow> FindGoodsStockRow(const QString& code, const QString& storeRoom) {
    db::Query stored(connection(), QStringLiteral("goodsStockRow"));
    stored.setSql(
        QStringLiteral("select 商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, "
                       "数量, 备注 from 商品管理 where 商品编号 = :商品编号 and 当前库 = :当前库"));
    stored.bind(QStringLiteral("商品编号"), code);
    stored.bind(QStringLiteral("当前库"), storeRoom);
    stored.open();
    // On a match the first row is read; several rows with the same key would not be told apart
    // here.
    if (stored.isEmpty()) return std::nullopt;
    stored.first();
    return GoodsStockRow{
        stored.text(QStringLiteral("商品编号")), stored.text(QStringLiteral("当前库")),
        stored.text(QStringLiteral("商品名称")), stored.text(QStringLiteral("商品类别")),
        stored.text(QStringLiteral("单位")),     stored.field(QStringLiteral("进价")),
        stored.field(QStringLiteral("售价")),    stored.field(QStringLiteral("提成标准")),
        stored.field(QStringLiteral("数量")),    stored.text(QStringLiteral("备注"))};
}

void StockInNewGoods(const GoodsStockIn& goods, const QString& operatorName) {
    insertHistoryRow(goods, operatorName);
    insertStockRow(goods);
}

void StockInMoreGoods(const GoodsStockIn& goods, const QString& operatorName) {
    // The lookup runs before the history insert. When the row is missing the note passed is empty,
    // and updateStockRow then throws.
    const std::optional<GoodsStockRow> stored = FindGoodsStockRow(goods.code, goods.storeRoom);
    insertHistoryRow(goods, operatorName);
    updateStockRow(goods, stored ? stored->note : QString());
}

void StockInGoods(const GoodsStockIn& goods, const QString& operatorName) {
    // The branch rests on this lookup made before the write, so the update that follows is
    // expected to find exactly this row.
    const std::optional<GoodsStockRow> stored = FindGoodsStockRow(goods.code, goods.storeRoom);
    insertHistoryRow(goods, operatorName);
    if (stored)
        updateStockRow(goods, stored->note);
    else
        insertStockRow(goods);
}

void RefreshGoodsStockList() {
    db::Query* list = DM1()->ADOQuery2;
    // An empty statement means no window has opened the list yet, so there is nothing to refresh.
    // Closing and reopening runs the statement again.
    if (list->sql().trimmed().isEmpty()) return;
    list->close();
    list->open();
}
