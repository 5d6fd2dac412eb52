#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// What a counter sale books besides its own lines, inside the caller's
// SaveInTransaction: the cash-book row of 收支记录, the member's 积分 and,
// when a card is given, the member's ledger row of 流水记录. Amounts and
// points are signed: a return books them negative.
struct SaleBooking {
    QString slipNumber;    // 流水记录.出库单号
    QString category;      // 收支记录.类别, e.g. "手机销售"
    double amount = 0;     // 收支记录.金额
    QString account;       // 收支记录.收款账户
    QString customer;      // 收支记录.顾客姓名
    QString card;          // the member's 会员卡号; empty for no member
    QString memberName;    // 流水记录.会员姓名
    QString phone;         // 流水记录.电话
    double points = 0;     // added to 会员卡信息.积分; 流水记录.增减积分
    QString pointsReason;  // 流水记录.增减原因, e.g. "购物消费"
    QString pointsNote;    // 流水记录.备注, e.g. "购物消费增加积分"
    QDate date;
    QString time;          // the time of day as shown, "H:mm:ss"
    QString operatorName;  // 经手人
};

// Writes the three bookings on the data module's connection; throws
// db::DbError when a statement fails. The 积分 update runs whatever the
// card holds: an empty card matches no member and changes nothing.
void BookSale(const SaleBooking& booking);
// The two parts of BookSale, for a sale that writes its lines between them:
// the cash-book row, then the member's 积分 and ledger row.
void BookCash(const SaleBooking& booking);
void BookSalePoints(const SaleBooking& booking);

// A change of a member's points and its row in the ledger 流水记录. Points
// are signed: a redemption of 30 books -30.
struct PointsBooking {
    QVariant slipNumber;  // 流水记录.出库单号; null writes none
    QString card;         // 会员卡号
    QString memberName;   // 会员姓名
    QString phone;        // 电话
    double points = 0;    // added to 会员卡信息.积分; 增减积分
    QString reason;       // 增减原因
    QString note;         // 备注
    QDate date;
    QString time;
    QString operatorName;  // 经手人
};

// The member's 积分 moves by `points` (relative to what is stored); throws
// db::DbError when the statement fails.
void AddMemberPoints(const QString& card, double points);
// AddMemberPoints, then the ledger row, inside the caller's save.
void BookPoints(const PointsBooking& booking);

// One phone's line of 出库明细, as every window that sells a phone writes it
// (after TakeOutOfStock has taken the phone out of 库存资料).
struct SaleLine {
    QString slipNumber;      // 出库单号
    QDate date;              // 出库日期
    QString serial;          // 串码
    QString model;           // 机型
    QString kit;             // 配件
    QString colour;          // 颜色
    QString supplier;        // 供应商
    QVariant purchasePrice;  // 进价
    QVariant floorPrice;     // 底价
    QVariant salePrice;      // 售价
    QString reason;          // 出库原因
    QString storeRoom;       // 当前库
    QVariant commission;     // 提成; null when the sale has no salesperson
    QString salesperson;     // 业务员
    QString note;            // 备注
    QString account;         // 收款账户
    QString card;            // 会员卡号
    QString customer;        // 顾客名称
    QString phone;           // 联系电话
    QString operatorName;    // 经手人
};

// Inserts the line; throws db::DbError when the statement fails.
void WriteSaleLine(const SaleLine& line);

// The time of day as the bookings store it.
QString BookingTime();
