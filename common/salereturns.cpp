/*
 * Undoes one selected sale of goods or of a SIM card, after checking that the operator is the
 * administrator and getting three confirmations. The two returns differ only in a SaleReturn
 * record: the list query and table, the amount field, the texts and a restock step. takeBack runs
 * the checks and then one transaction that reads the selected row's id and amount, restocks, books
 * the sale back with negative signs through BookSale, and deletes the sale row. After that it
 * requeries the list and shows a closing tip. A throw anywhere inside the save skips its commit.
 */
#include "common/salereturns.h"

#include <QStringList>
#include <functional>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/amounts.h"
#include "common/operator.h"
#include "common/salebooking.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/rowdelete.h"
#include "platform/db/transaction.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

db::Connection* connection() { return DM1()->ADOConnection1; }

// What tells the two returns apart.
struct SaleReturn {
    db::Query* list;
    QString table;
    QString amountField;  // what the sale took in
    QString refusal;
    QStringList questions;
    QStringList titles;
    QString category;      // 收支记录.类别
    QString pointsReason;  // 流水记录.增减原因
    QString pointsNote;    // 流水记录.备注
    QString tip;
    // This is called inside the save with the selected line, before the bookings and the delete.
    std::function<void(const db::Query& line)> restock;
};

// A number of the line that the return books back; an empty one refuses it.
double bookedNumber(const db::Query& line, const QString& field) {
    const QVariant value = line.field(field);
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (value.isNull() || !ok)
        throw db::DbError(
            QStringLiteral("这条销售记录的“%1”不是有效的数字，无法退货。").arg(field));
    return number;
}

qint64 lineRowId(db::Query* list, const QString& table) {
    // The id is taken before any write, so the delete removes exactly the line that the restock
    // and the bookings read.
    const std::optional<qint64> rowId = db::CurrentRowId(list, table);
    if (!rowId) throw db::DbError(QStringLiteral("这条销售记录已不存在，无法退货。"));
    return *rowId;
}

// The sale's bookings with the opposite sign; points only for a member,
// at today's rate. (0 − x keeps a gift line's 0 from becoming −0.)
SaleBooking reversal(const db::Query& line, double amount, const SaleReturn& kind) {
    SaleBooking booking;
    booking.category = kind.category;
    booking.amount = 0 - amount;
    booking.account = line.text(QStringLiteral("收款账户"));
    booking.customer = line.text(QStringLiteral("会员姓名"));
    booking.card = line.text(QStringLiteral("会员卡号")).trimmed();
    booking.memberName = booking.customer.trimmed();
    booking.phone = line.text(QStringLiteral("联系电话")).trimmed();
    // Points follow the current ShopPointsRatio, not the one in force at the sale: 150 taken in at
    // a ratio of 10 books back -15 points. Without a card, points stay 0.
    if (!booking.card.isEmpty()) booking.points = 0 - RoundTo2Decimals(amount / ShopPointsRatio());
    booking.pointsReason = kind.pointsReason;
    booking.pointsNote = kind.pointsNote;
    booking.date = ui::Today();
    booking.time = BookingTime();
    booking.operatorName = CurrentOperator();
    return booking;
}

void takeBackInOneSave(const SaleReturn& kind) {
    // Every step below runs in this one transaction, and a throw from any of them skips the commit
    // at the end.
    db::SaveInTransaction save(connection());
    const db::Query& line = *kind.list;
    const qint64 rowId = lineRowId(kind.list, kind.table);
    const double amount = bookedNumber(line, kind.amountField);
    // A refused restock, such as a SIM number that is already in stock, throws before any booking
    // is written.
    kind.restock(line);
    BookSale(reversal(line, amount, kind));
    db::exec(connection(), QStringLiteral("delete from [%1] where rowid = :rowid").arg(kind.table),
             {{QStringLiteral("rowid"), rowId}});
    save.commit();
}

bool takeBack(QWidget* window, QTimer* Timerguanbi, const SaleReturn& kind) {
    if (!IsAdministrator()) {
        ui::ShowError(window, kind.refusal);
        return false;
    }
    if (!ui::ConfirmThreeTimes(window, kind.questions, kind.titles)) return false;
    // When RunSave returns false, the return ends without the requery or the tip.
    if (!ui::RunSave(window, [&kind] { takeBackInOneSave(kind); })) return false;
    // The list is reread only after a commit, so the deleted line leaves the grid.
    ui::RunStatements(window, [&kind] { kind.list->requery(); });
    ui::AutoCloseTip(window, Timerguanbi, kind.tip);
    return true;
}

void restockGoods(const db::Query& line) {
    AddGoodsBackToStock(line.text(QStringLiteral("商品编号")), line.text(QStringLiteral("当前库")),
                        bookedNumber(line, QStringLiteral("数量")));
}

// The card goes back as it was sold, without a store room; the key of
// 号卡管理 refuses a number that is in stock again.
void restockSimCard(const db::Query& line) {
    QVariantMap card;
    // Copies these seven fields of the sold line under the same names; 当前库 is not among them.
    for (const char* field : {"卡号", "佣金", "号码", "进价", "售价", "备注", "运营商"})
        card.insert(QString::fromUtf8(field), line.field(QString::fromUtf8(field)));
    db::insertRow(connection(), QStringLiteral("号卡管理"), card);
}

}  // namespace

// The count is added relative to what is stored, so returning 2 onto 5 leaves 7. A code and store
// room with no row change nothing.
void AddGoodsBackToStock(const QString& code, const QString& storeRoom, const QVariant& quantity) {
    db::exec(connection(),
             QStringLiteral("update 商品管理 set 数量 = 数量 + :数量 where 商品编号 = :商品编号 "
                            "and 当前库 = :当前库"),
             {{QStringLiteral("数量"), quantity},
              {QStringLiteral("商品编号"), code},
              {QStringLiteral("当前库"), storeRoom}});
}

bool ReturnGoodsSale(QWidget* window, QTimer* Timerguanbi) {
    const QString question = QStringLiteral("确实要删除该条商品销售历史记录？该操作不可恢复！");
    SaleReturn goods;
    goods.list = DM1()->ADOQuery3;
    goods.table = QStringLiteral("商品销售记录");
    goods.amountField = QStringLiteral("总售价");
    goods.refusal =
        QStringLiteral("只有系统管理员有删除权限！请用系统管理员身份登陆后进行删除操作！");
    // The goods return's first question differs from the repeated one and its three titles differ,
    // while the SIM return repeats one question under one title.
    goods.questions = {QStringLiteral("确实删除该条商品销售历史记录？该操作不可恢复！"),
                       QStringLiteral("再次核对：") + question,
                       QStringLiteral("第三次核对：") + question};
    goods.titles = {QStringLiteral("提示"), QStringLiteral("再次核对"),
                    QStringLiteral("第三次核对")};
    goods.category = QStringLiteral("商品销售退货");
    goods.pointsReason = QStringLiteral("商品销售退货");
    goods.pointsNote = QStringLiteral("商品退货减少积分");
    goods.tip = QStringLiteral("商品销售记录删除成功！");
    goods.restock = restockGoods;
    return takeBack(window, Timerguanbi, goods);
}

bool ReturnSimSale(QWidget* window, QTimer* Timerguanbi) {
    const QString question = QStringLiteral("确实删除号卡销售历史记录？该操作不可恢复！");
    SaleReturn sim;
    sim.list = DM1()->ADOQuery7;
    sim.table = QStringLiteral("号卡销售记录");
    sim.amountField = QStringLiteral("售价");
    sim.refusal = QStringLiteral("对不起，只有系统管理员有删除的权限！");
    sim.questions = {question, QStringLiteral("再次核对：") + question,
                     QStringLiteral("第三次核对：") + question};
    sim.titles = {QStringLiteral("提示"), QStringLiteral("提示"), QStringLiteral("提示")};
    sim.category = QStringLiteral("号卡退货");
    sim.pointsReason = QStringLiteral("号卡销售退货");
    sim.pointsNote = QStringLiteral("号卡退货减少积分");
    sim.tip = QStringLiteral("号卡销售历史记录删除成功！该号卡库存相应增加！收款数量相应减少！");
    sim.restock = restockSimCard;
    return takeBack(window, Timerguanbi, sim);
}
