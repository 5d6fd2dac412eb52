/*
 * Runs the sale return of the current 出库明细 line. FormShow copies the line's phone and buyer into
 * the fields, its slip number into a hidden field, and its 编号 and account into members. On
 * confirm, writeReturn does all of its work in one transaction and commits only at the end: it
 * puts the phone back into stock, takes the sale's points off, writes the return log, books the
 * price out of cash, gives the slip's gifts back to stock, and deletes the slip's gift and sales
 * records and then the line itself.
 */
#include "aftersales/xiaoshoutuihuofrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "aftersales/returnexchange.h"
#include "aftersales/xiaoshoutuihuanfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/amounts.h"
#include "common/salebooking.h"
#include "common/salereturns.h"
#include "common/stockrows.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

db::Connection* connection() { return DM1()->ADOConnection1; }

}  // namespace

Txiaoshoutuihuo::Txiaoshoutuihuo(QWidget* parent)
    : ReturnDialog(parent, "xiaoshoutuihuo", "销售退货操作", "确定退货") {
    Edit7 = ReadOnlyField(this, "Edit7");
    Edit20 = ReadOnlyField(this, "Edit20");
    Edit21 = ReadOnlyField(this, "Edit21");
    Edit22 = ReadOnlyField(this, "Edit22");
    // Holds the line's slip number, which the save needs but the user never sees.
    Edit10 = ReadOnlyField(this, "Edit10");
    Edit10->hide();
    layOut({FieldGroup(QStringLiteral("销售退货手机信息"), {{"串码", Edit1},
                                                            {"机型", Edit2},
                                                            {"配件", Edit3},
                                                            {"颜色", Edit4},
                                                            {"供应商", Edit5},
                                                            {"当前库房", Edit9},
                                                            {"售价", Edit7},
                                                            {"会员卡号", Edit20},
                                                            {"顾客姓名", Edit21},
                                                            {"联系电话", Edit22}})});
}

void Txiaoshoutuihuo::FormShow() {
    const db::Query* line = DM1()->ADOQuery40;
    FillFromCurrentRow(line, {{Edit1, "串码"},
                              {Edit2, "机型"},
                              {Edit3, "配件"},
                              {Edit4, "颜色"},
                              {Edit5, "供应商"},
                              {Edit9, "当前库"},
                              {Edit7, "售价"},
                              {Edit20, "会员卡号"},
                              {Edit21, "顾客名称"},
                              {Edit22, "联系电话"},
                              {Edit6, "进价"},
                              {Edit8, "底价"}});
    Edit10->setText(line->text(QStringLiteral("出库单号")).trimmed());
    m_line = line->field(QStringLiteral("编号"));
    m_account = line->text(QStringLiteral("收款账户"));
    Edit18->clear();
    Edit18->setFocus();
}

void Txiaoshoutuihuo::BitBtn1Click() {
    // An empty purchase price becomes "0" before PriceOf reads it.
    if (ui::Trimmed(Edit6).isEmpty()) Edit6->setText(QStringLiteral("0"));
    saveThenClose([this] { writeReturn(); }, forms().xiaoshoutuihuan,
                  QStringLiteral("销售退货成功！"));
}

void Txiaoshoutuihuo::writeReturn() {
    db::SaveInTransaction save(connection());
    const QString operatorName = forms().xiaoshoutuihuan->OperatorName();
    const QString card = Edit20->text();
    StockPhone phone;
    phone.storeRoom = Edit9->text();
    phone.serial = Edit1->text();
    phone.model = Edit2->text();
    phone.purchasePrice = PriceOf(Edit6->text(), QStringLiteral("进价"));
    phone.floorPrice = PriceOf(Edit8->text(), QStringLiteral("底价"));
    phone.salePrice = PriceOf(Edit7->text(), QStringLiteral("售价"));
    phone.kit = Edit3->text();
    phone.colour = Edit4->text();
    phone.supplier = Edit5->text();
    phone.date = ui::Today();
    phone.reason = QStringLiteral("销售退货");
    // The phone goes back to the store room it was sold from, dated today, with the reason 销售退货.
    PutBackIntoStock(phone);

    const double price = phone.salePrice.toDouble();
    // With a ratio of 100, a sale price of 1999 takes 19.99 points off.
    const double points = RoundTo2Decimals(price / ShopPointsRatio());
    if (card.isEmpty())
        AddMemberPoints(card, -points);
    else
        BookPoints({.slipNumber = {},
                    .card = card,
                    .memberName = Edit21->text(),
                    .phone = Edit22->text(),
                    .points = -points,
                    .reason = QStringLiteral("销售退货"),
                    .note = QStringLiteral("销售退货减少积分"),
                    .date = ui::Today(),
                    .time = BookingTime(),
                    .operatorName = operatorName});

    ReturnLogRow log;
    log.category = QStringLiteral("销售退货");
    log.salePrice = phone.salePrice;
    log.card = card;
    log.customer = Edit21->text();
    log.phone = Edit22->text();
    describePhone(log, Texts::AsShown);
    log.purchasePrice = phone.purchasePrice;
    log.floorPrice = phone.floorPrice;
    log.operatorName = operatorName;
    WriteReturnLog(log);

    // The whole sale price is booked as a negative amount to the line's account.
    BookReturnCash(QStringLiteral("销售退货"), -price, m_account, Edit21->text(), operatorName);

    // The sales records must still exist when giveGiftsBack reads them, so the slip's 商品销售记录 rows
    // are deleted only after the gifts are back in stock.
    const QString slip = Edit10->text();
    db::exec(connection(), QStringLiteral("delete from 赠送配件 where 单号 = :单号"),
             {{QStringLiteral("单号"), slip}});
    giveGiftsBack(slip);
    db::exec(connection(), QStringLiteral("delete from 商品销售记录 where 单号 = :单号"),
             {{QStringLiteral("单号"), slip}});
    // The sale line goes last, matched by the 编号 that FormShow stored.
    db::exec(connection(), QStringLiteral("delete from 出库明细 where 编号 = :编号"),
             {{QStringLiteral("编号"), m_line}});
    save.commit();
}

// The gifts belong to the whole slip: each goes back to its store room.
void Txiaoshoutuihuo::giveGiftsBack(const QString& slip) {
    // Reads the slip's rows of 类别 赠送. A slip without such rows returns nothing to stock.
    db::Query gifts(connection(), QStringLiteral("gifts"));
    gifts.setSql(
        QStringLiteral("select 商品编号, 当前库, 数量 from 商品销售记录 where 单号 = :单号 and "
                       "类别 = :类别"));
    gifts.bind(QStringLiteral("单号"), slip);
    gifts.bind(QStringLiteral("类别"), QStringLiteral("赠送"));
    gifts.open();
    // Each row passes its trimmed goods number, its store room and its quantity.
    for (int row = 0; row < gifts.recordCount(); ++row)
        AddGoodsBackToStock(gifts.value(row, QStringLiteral("商品编号")).toString().trimmed(),
                            gifts.value(row, QStringLiteral("当前库")).toString(),
                            gifts.value(row, QStringLiteral("数量")));
}
