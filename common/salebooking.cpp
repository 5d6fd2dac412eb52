/*
 * Writes a counter sale's side bookings and its phone lines as single parameterised statements on
 * the data module's connection, leaving the transaction to the caller. AddMemberPoints moves a
 * member's 积分 relative to what is stored, BookPoints adds the ledger row after it, and BookCash
 * writes the cash-book row. BookSale runs the cash row and then BookSalePoints, which writes a
 * ledger row only for a member. WriteSaleLine inserts one 出库明细 row, and BookingTime gives the time
 * text that every booking stores.
 */
#include "common/salebooking.h"

#include <QTime>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/query.h"
#include "platform/ui/seam.h"

namespace {

db::Connection* connection() { return DM1()->ADOConnection1; }

}  // namespace

void AddMemberPoints(const QString& card, double points) {
    // The update is relative: 5 points on a stored 120 leaves 125, and -30 leaves 90. A card with
    // no row changes no row.
    db::exec(connection(),
             QStringLiteral("update 会员卡信息 set 积分 = 积分 + :积分 where 会员卡号 = :会员卡号"),
             {{QStringLiteral("积分"), points}, {QStringLiteral("会员卡号"), card}});
}

void BookPoints(const PointsBooking& b) {
    // The 积分 change runs first, so a failing ledger insert throws after it; both stand or fall
    // with the caller's transaction.
    AddMemberPoints(b.card, b.points);
    db::exec(
        connection(),
        QStringLiteral("insert into 流水记录 ([出库单号], [备注], [会员卡号], [会员姓名], [电话], "
                       "[增减积分], [增减原因], [日期], [时间], [经手人]) values (:出库单号, "
                       ":备注, :会员卡号, :会员姓名, :电话, :增减积分, :增减原因, :日期, :时间, "
                       ":经手人)"),
        {{QStringLiteral("出库单号"), b.slipNumber},
         {QStringLiteral("备注"), b.note},
         {QStringLiteral("会员卡号"), b.card},
         {QStringLiteral("会员姓名"), b.memberName},
         {QStringLiteral("电话"), b.phone},
         {QStringLiteral("增减积分"), b.points},
         {QStringLiteral("增减原因"), b.reason},
         {QStringLiteral("日期"), b.date},
         {QStringLiteral("时间"), b.time},
         {QStringLiteral("经手人"), b.operatorName}});
}

void BookCash(const SaleBooking& b) {
    db::exec(connection(),
             QStringLiteral("insert into 收支记录 ([顾客姓名], [收款账户], [金额], [日期], [时间], "
                            "[类别], [经手人]) values (:顾客姓名, :收款账户, :金额, :日期, :时间, "
                            ":类别, :经手人)"),
             {{QStringLiteral("顾客姓名"), b.customer},
              {QStringLiteral("收款账户"), b.account},
              {QStringLiteral("金额"), b.amount},
              {QStringLiteral("日期"), b.date},
              {QStringLiteral("时间"), b.time},
              {QStringLiteral("类别"), b.category},
              {QStringLiteral("经手人"), b.operatorName}});
}

void BookSale(const SaleBooking& booking) {
    // The cash row comes first and then the points, the same order a caller gets by calling the
    // two parts with its own lines in between.
    BookCash(booking);
    BookSalePoints(booking);
}

void BookSalePoints(const SaleBooking& booking) {
    // With no card only the relative update runs, and it matches no member; no ledger row is
    // written for a customer without a card.
    if (booking.card.isEmpty()) {
        AddMemberPoints(booking.card, booking.points);
        return;
    }
    // Each field is copied one to one, and the sale's slip number becomes the ledger's 出库单号.
    BookPoints({.slipNumber = booking.slipNumber,
                .card = booking.card,
                .memberName = booking.memberName,
                .phone = booking.phone,
                .points = booking.points,
                .reason = booking.pointsReason,
                .note = booking.pointsNote,
                .date = booking.date,
                .time = booking.time,
                .operatorName = booking.operatorName});
}

void WriteSaleLine(const SaleLine& l) {
    db::exec(connection(),
             QStringLiteral(
                 "insert into 出库明细 ([经手人], [收款账户], [会员卡号], [当前库], [顾客名称], "
                 "[联系电话], [备注], [出库单号], [出库日期], [串码], [机型], [进价], [售价], "
                 "[底价], [配件], [颜色], [供应商], [出库原因], [业务员], [提成]) values "
                 "(:经手人, :收款账户, :会员卡号, :当前库, :顾客名称, :联系电话, :备注, "
                 ":出库单号, :出库日期, :串码, :机型, :进价, :售价, :底价, :配件, :颜色, "
                 ":供应商, :出库原因, :业务员, :提成)"),
             {{QStringLiteral("经手人"), l.operatorName},
              {QStringLiteral("收款账户"), l.account},
              {QStringLiteral("会员卡号"), l.card},
              {QStringLiteral("当前库"), l.storeRoom},
              {QStringLiteral("顾客名称"), l.customer},
              {QStringLiteral("联系电话"), l.phone},
              {QStringLiteral("备注"), l.note},
              {QStringLiteral("出库单号"), l.slipNumber},
              {QStringLiteral("出库日期"), l.date},
              {QStringLiteral("串码"), l.serial},
              {QStringLiteral("机型"), l.model},
              {QStringLiteral("进价"), l.purchasePrice},
              {QStringLiteral("售价"), l.salePrice},
              {QStringLiteral("底价"), l.floorPrice},
              {QStringLiteral("配件"), l.kit},
              {QStringLiteral("颜色"), l.colour},
              {QStringLiteral("供应商"), l.supplier},
              {QStringLiteral("出库原因"), l.reason},
              {QStringLiteral("业务员"), l.salesperson},
              {QStringLiteral("提成"), l.commission}});
}

// The hour has no leading zero: 9:05:07 in the morning and 21:05:07 in the evening.
QString BookingTime() { return ui::TimeOfDay().toString(QStringLiteral("H:mm:ss")); }
