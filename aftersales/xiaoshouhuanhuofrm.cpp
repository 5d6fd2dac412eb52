/*
 * Runs the sale exchange for the current line of DM1.ADOQuery40. FormShow copies that line into
 * the old-phone fields and keeps its 编号 and 收款账户. The new phone comes from stock in one of two
 * ways: a search into DM1.ADOQuery12 shown in a pick list, or a scanner read. Either way
 * TakeChosenPhone copies the row into the new-phone fields. On save, exchangeAllowed checks those
 * fields, and writeExchange then does all of its writes inside one transaction: the stock row, the
 * sale line, the member points, the return log and the cash book. FormShow must have run first,
 * because the save uses the sale line's 编号 and account that it stores.
 */
#include "aftersales/xiaoshouhuanhuofrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "aftersales/returnexchange.h"
#include "aftersales/xiaoshoutuihuanfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/amounts.h"
#include "common/liststatement.h"
#include "common/salebooking.h"
#include "common/stockrows.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/scanreader.h"
#include "platform/ui/seam.h"

namespace {

// Used twice: as the refusal when the new serial is not in stock, and as the error rewriteStockRow
// throws when its update does not hit exactly one row.
const QString kNotInStock = QStringLiteral("库存中无此串码，请仔细核对！");

db::Connection* connection() { return DM1()->ADOConnection1; }

// Counts the digits after the first point, or 0 when there is none: "99.95" gives 2 and "100"
// gives 0.
int decimalsOf(const QString& number) {
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : int(number.size() - point - 1);
}

// new - old as the two prices read: 100.1 against 100 is 0.1, not the
// binary difference 0.0999999999999943.
double priceDifference(const QString& newPrice, const QString& oldPrice) {
    const double newValue = PriceOf(newPrice, QStringLiteral("新售价"));
    const double oldValue = PriceOf(oldPrice, QStringLiteral("售价"));
    // Both prices are written through db::numberText and the longer fractional part sets the
    // precision. For example, 2099 against 1999.5 gives 1 decimal, so the result is 99.5.
    const int decimals =
        qMax(decimalsOf(db::numberText(newValue)), decimalsOf(db::numberText(oldValue)));
    // Formatting with 'f' rounds to that many places, and reading the text back gives the value
    // writeExchange compares with 0. Equal prices therefore give exactly 0, and no cash row is
    // booked.
    return QString::number(newValue - oldValue, 'f', decimals).toDouble();
}

}  // namespace

Txiaoshouhuanhuo::Txiaoshouhuanhuo(QWidget* parent)
    : ReturnDialog(parent, "xiaoshouhuanhuo", "销售换货操作", "保存") {
    // The old phone's sale price and buyer are only shown, never edited. They come from the sale
    // line in FormShow.
    Edit7 = ReadOnlyField(this, "Edit7");
    Edit20 = ReadOnlyField(this, "Edit20");
    Edit21 = ReadOnlyField(this, "Edit21");
    Edit22 = ReadOnlyField(this, "Edit22");
    layOut({FieldGroup(QStringLiteral("旧手机信息"), {{"串码", Edit1},
                                                      {"机型", Edit2},
                                                      {"配件", Edit3},
                                                      {"颜色", Edit4},
                                                      {"供应商", Edit5},
                                                      {"售价", Edit7},
                                                      {"当前库房", Edit9},
                                                      {"会员卡号", Edit20},
                                                      {"顾客姓名", Edit21},
                                                      {"联系电话", Edit22}}),
            buildNewPhoneGroup(), buildPickList()});

    // Enter walks through the new-phone fields and then Edit18, in this order.
    ui::EnterChain({Edit10, Edit11, Edit12, Edit13, Edit14, Edit16, Edit18});
    ui::EnterToSearch(Edit19, BitBtn2);
    // Enter and a double click in the pick list both take the grid's current row as the new phone.
    ui::EnterToNext(DBGridEh1, [this] { TakeChosenPhone(); });
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] { TakeChosenPhone(); });
    connect(SpeedButton1, &QToolButton::clicked, GroupBox3, &QWidget::hide);
    // The search runs inside ui::RunStatements, as the other database steps of this dialog do.
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { ui::RunStatements(this, [this] { BitBtn2Click(); }); });
    ui::TakeScans(this, [this](const QString& read) { ScanNewPhone(read); });
}

QWidget* Txiaoshouhuanhuo::buildNewPhoneGroup() {
    Edit10 = ui::Named<QLineEdit>(this, "Edit10");
    Edit11 = ui::Named<QLineEdit>(this, "Edit11");
    Edit12 = ui::Named<QLineEdit>(this, "Edit12");
    Edit13 = ui::Named<QLineEdit>(this, "Edit13");
    Edit14 = ui::Named<QLineEdit>(this, "Edit14");
    Edit16 = ui::Named<QLineEdit>(this, "Edit16");
    Edit15 = ui::Named<QLineEdit>(this, "Edit15");
    Edit17 = ui::Named<QLineEdit>(this, "Edit17");
    for (QLineEdit* price : {Edit16, Edit15, Edit17})
        ui::InstallKeyFilter(price, ui::SignedNumberKeyFilter);
    // The new purchase and floor prices are never typed by the user. Only TakeChosenPhone fills
    // them, from the stock row, and their key filter still admits signed numbers only.
    Edit15->hide();
    Edit17->hide();
    Edit19 = ui::Named<QLineEdit>(this, "Edit19");
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2", "检索");
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入部分串码或品牌型号检索库存手机信息")));
    search->addWidget(Edit19, 1);
    search->addWidget(BitBtn2);
    QGroupBox* group = FieldGroup(QStringLiteral("新手机信息"), {{"新串码", Edit10},
                                                                 {"新机型", Edit11},
                                                                 {"新配件", Edit12},
                                                                 {"新颜色", Edit13},
                                                                 {"新供应商", Edit14},
                                                                 {"新售价", Edit16}});
    auto* column = new QVBoxLayout;
    column->addLayout(search);
    column->addWidget(group);
    auto* box = new QWidget(this);
    box->setLayout(column);
    return box;
}

QWidget* Txiaoshouhuanhuo::buildPickList() {
    GroupBox3 = ui::Named<QGroupBox>(this, "GroupBox3");
    GroupBox3->setTitle(QStringLiteral("请双击选中的手机"));
    // The pick list shows only serial and model. It stays hidden until a search fills it, and the
    // × button hides it again.
    DBGridEh1 = ui::Named<ui::DataGrid>(GroupBox3, "DBGridEh1");
    DBGridEh1->setDataSource(DM1()->DataSource12);
    DBGridEh1->setColumns({{QStringLiteral("串码"), {}}, {QStringLiteral("机型"), {}}});
    SpeedButton1 = ui::Named<QToolButton>(GroupBox3, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("×"));
    auto* layout = new QHBoxLayout(GroupBox3);
    layout->addWidget(DBGridEh1, 1);
    layout->addWidget(SpeedButton1, 0, Qt::AlignTop);
    GroupBox3->setMinimumHeight(150);
    GroupBox3->hide();
    return GroupBox3;
}

void Txiaoshouhuanhuo::FormShow() {
    // Edit6 and Edit8 get the old purchase and floor prices. This dialog does not lay them out,
    // but the save writes them.
    const db::Query* line = DM1()->ADOQuery40;
    FillFromCurrentRow(line, {{Edit1, "串码"},
                              {Edit2, "机型"},
                              {Edit3, "配件"},
                              {Edit4, "颜色"},
                              {Edit5, "供应商"},
                              {Edit7, "售价"},
                              {Edit9, "当前库"},
                              {Edit20, "会员卡号"},
                              {Edit21, "顾客名称"},
                              {Edit22, "联系电话"},
                              {Edit6, "进价"},
                              {Edit8, "底价"}});
    // The raw 编号 value is what rewriteSaleLine later matches the sale line with.
    m_line = line->field(QStringLiteral("编号"));
    m_account = line->text(QStringLiteral("收款账户"));
    GroupBox3->hide();
    // Every new-phone field is cleared, including the hidden prices, so a phone taken in an
    // earlier exchange cannot be saved again by mistake.
    for (QLineEdit* field :
         {Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit16, Edit17, Edit19, Edit18})
        field->clear();
    Edit19->setFocus();
}

// ---- The stock search -------------------------------------------------------

void Txiaoshouhuanhuo::BitBtn2Click() {
    // Finds stock rows whose serial or model contains the trimmed text. It then shows the list and
    // moves focus into it, so Enter takes a phone at once.
    ListStatement phones(QStringLiteral("库存资料"));
    phones.containsAny({QStringLiteral("串码"), QStringLiteral("机型")}, ui::Trimmed(Edit19));
    phones.runOn(DM1()->ADOQuery12);
    GroupBox3->show();
    DBGridEh1->setFocus();
}

void Txiaoshouhuanhuo::TakeChosenPhone() {
    // The list is hidden first, so it closes even when the search found nothing and no field is
    // filled.
    GroupBox3->hide();
    const db::Query* found = DM1()->ADOQuery12;
    if (found->isEmpty()) return;
    // The hidden Edit15 and Edit17 are filled here from the stock row, which is why the
    // floor-price check in exchangeAllowed fails when the serial was typed by hand.
    FillFromCurrentRow(found, {{Edit10, "串码"},
                               {Edit11, "机型"},
                               {Edit12, "配件"},
                               {Edit15, "进价"},
                               {Edit13, "颜色"},
                               {Edit14, "供应商"},
                               {Edit16, "售价"},
                               {Edit17, "底价"}});
    // Focus goes to the new sale price, since that is the field that usually gets changed.
    Edit16->setFocus();
}

// The phone in stock with the serial read is taken at once, as if picked
// from the search; a serial that stock does not hold is named.
void Txiaoshouhuanhuo::ScanNewPhone(const QString& read) {
    // The trimmed read must equal a serial exactly, whereas the search button matches on any part
    // of it.
    const QString serial = read.trimmed();
    const bool looked = ui::RunStatements(this, [&serial] {
        ListStatement phone(QStringLiteral("库存资料"));
        phone.equals(QStringLiteral("串码"), serial);
        phone.runOn(DM1()->ADOQuery12);
    });
    // If the lookup failed inside ui::RunStatements, the dialog keeps its state and shows nothing
    // more here.
    if (!looked) return;
    if (DM1()->ADOQuery12->isEmpty()) {
        ui::ShowError(this, QStringLiteral("库存中无串码“%1”，请仔细核对！").arg(serial));
        return;
    }
    // With several matches, the first row is the one taken.
    DM1()->ADOQuery12->first();
    TakeChosenPhone();
}

// ---- Save -------------------------------------------------------------------

void Txiaoshouhuanhuo::BitBtn1Click() {
    // An empty old purchase price or hidden new purchase price becomes "0" before PriceOf reads
    // either of them in the save.
    for (QLineEdit* price : {Edit6, Edit15})
        if (ui::Trimmed(price).isEmpty()) price->setText(QStringLiteral("0"));
    // The serial is trimmed in place, so the stock check and both updates use the same text.
    Edit10->setText(ui::Trimmed(Edit10));
    if (!exchangeAllowed()) return;
    saveThenClose([this] { writeExchange(); }, forms().xiaoshoutuihuan,
                  QStringLiteral("销售换货成功！"));
}

bool Txiaoshouhuanhuo::exchangeAllowed() {
    // The checks run in this order: new serial, new sale price, new floor price, and then the
    // serial's presence in stock. The first one that fails shows its message and refuses the save.
    const auto refuse = [this](const QString& text, QLineEdit* field) {
        ui::ShowError(this, text);
        if (field) field->setFocus();
        return false;
    };
    if (Edit10->text().isEmpty()) return refuse(QStringLiteral("新串码不能为空！"), Edit10);
    if (ui::Trimmed(Edit16).isEmpty())
        return refuse(QStringLiteral("新售价不能为空，如果不管理售价请写“0”！"), Edit16);
    if (ui::Trimmed(Edit17).isEmpty())
        return refuse(QStringLiteral("新底价不能为空，如果不管理底价请写“0”！"), nullptr);
    bool known = false;
    // If the stock lookup itself fails, the save is refused with only what ui::RunStatements
    // reported.
    if (!ui::RunStatements(this, [this, &known] { known = PhoneInStock(Edit10->text()); }))
        return false;
    if (!known) return refuse(kNotInStock, Edit19);
    return true;
}

void Txiaoshouhuanhuo::writeExchange() {
    // The difference and the operator name are read before the transaction starts.
    const double difference = priceDifference(Edit16->text(), Edit7->text());
    const QString operatorName = forms().xiaoshoutuihuan->OperatorName();
    // Only save.commit() at the end makes the writes count. A throw from any step before it, such
    // as rewriteStockRow's, skips the commit.
    db::SaveInTransaction save(connection());
    rewriteStockRow();
    rewriteSaleLine();
    // Points move only when the sale line carries a member card.
    if (!Edit20->text().isEmpty()) movePoints(operatorName);

    ReturnLogRow log;
    log.category = QStringLiteral("销售换货");
    log.salePrice = PriceOf(Edit7->text(), QStringLiteral("售价"));
    log.card = Edit20->text();
    log.customer = Edit21->text();
    log.phone = Edit22->text();
    describePhone(log, Texts::AsShown);
    log.purchasePrice = PriceOf(Edit6->text(), QStringLiteral("进价"));
    log.floorPrice = PriceOf(Edit8->text(), QStringLiteral("底价"));
    log.newSerial = Edit10->text();
    log.newModel = Edit11->text();
    log.newKit = Edit12->text();
    log.newColour = Edit13->text();
    log.newSupplier = Edit14->text();
    log.newPurchasePrice = PriceOf(Edit15->text(), QStringLiteral("新进价"));
    log.newFloorPrice = PriceOf(Edit17->text(), QStringLiteral("新底价"));
    log.newSalePrice = PriceOf(Edit16->text(), QStringLiteral("新售价"));
    log.operatorName = operatorName;
    WriteReturnLog(log);

    // The sign is new minus old. With an old price of 1999 and a new one of 2099, 100 is booked;
    // with equal prices, nothing is.
    if (difference != 0)
        BookReturnCash(QStringLiteral("销售换货"), difference, m_account, Edit21->text(),
                       operatorName);
    save.commit();
}

// The new phone's stock row becomes the returned phone; its store room,
// commission and note stay.
void Txiaoshouhuanhuo::rewriteStockRow() {
    // The row is found by the new serial and takes every identifying field and price of the
    // returned phone, plus today's date and the reason 销售换货.
    const int rewritten =
        db::exec(connection(),
                 QStringLiteral(
                     "update 库存资料 set 串码 = :串码, 机型 = :机型, 配件 = :配件, 颜色 = :颜色, "
                     "供应商 = :供应商, 进价 = :进价, 底价 = :底价, 售价 = :售价, 入库日期 = "
                     ":入库日期, 入库原因 = :入库原因 where 串码 = :新串码"),
                 {{QStringLiteral("串码"), Edit1->text()},
                  {QStringLiteral("机型"), Edit2->text()},
                  {QStringLiteral("配件"), Edit3->text()},
                  {QStringLiteral("颜色"), Edit4->text()},
                  {QStringLiteral("供应商"), Edit5->text()},
                  {QStringLiteral("进价"), PriceOf(Edit6->text(), QStringLiteral("进价"))},
                  {QStringLiteral("底价"), PriceOf(Edit8->text(), QStringLiteral("底价"))},
                  {QStringLiteral("售价"), PriceOf(Edit7->text(), QStringLiteral("售价"))},
                  {QStringLiteral("入库日期"), ui::Today()},
                  {QStringLiteral("入库原因"), QStringLiteral("销售换货")},
                  {QStringLiteral("新串码"), Edit10->text()}});
    // Zero rows means the new serial left stock after the check, and two rows means the serial is
    // duplicated. In either case the throw ends the whole save without a commit.
    if (rewritten != 1) throw db::DbError(kNotInStock);
}

// The sale line names the new phone; slip, store room, salesperson,
// commission, account and member stay.
void Txiaoshouhuanhuo::rewriteSaleLine() {
    // Its prices are the new phone's, so the hidden purchase and floor prices come from the stock
    // row. The row count of this update is not checked.
    db::exec(connection(),
             QStringLiteral("update 出库明细 set 串码 = :串码, 机型 = :机型, 配件 = :配件, 颜色 = "
                            ":颜色, 供应商 = :供应商, 进价 = :进价, 售价 = :售价, 底价 = :底价, "
                            "出库日期 = :出库日期, 出库原因 = :出库原因 where 编号 = :编号"),
             {{QStringLiteral("串码"), Edit10->text()},
              {QStringLiteral("机型"), Edit11->text()},
              {QStringLiteral("配件"), Edit12->text()},
              {QStringLiteral("颜色"), Edit13->text()},
              {QStringLiteral("供应商"), Edit14->text()},
              {QStringLiteral("进价"), PriceOf(Edit15->text(), QStringLiteral("新进价"))},
              {QStringLiteral("售价"), PriceOf(Edit16->text(), QStringLiteral("新售价"))},
              {QStringLiteral("底价"), PriceOf(Edit17->text(), QStringLiteral("新底价"))},
              {QStringLiteral("出库日期"), ui::Today()},
              {QStringLiteral("出库原因"), QStringLiteral("销售换货")},
              {QStringLiteral("编号"), m_line}});
}

// The points of the old price go, those of the new price come, each with
// its ledger row.
void Txiaoshouhuanhuo::movePoints(const QString& operatorName) {
    // Points are the price divided by the shop's ratio, rounded to 2 decimals. With a ratio of
    // 100, an old price of 1999 and a new price of 2099 give -19.99 and then +20.99.
    const double ratio = ShopPointsRatio();
    const auto book = [&](double points, const char* note) {
        BookPoints({.slipNumber = {},
                    .card = Edit20->text(),
                    .memberName = Edit21->text(),
                    .phone = Edit22->text(),
                    .points = points,
                    .reason = QStringLiteral("销售换货"),
                    .note = QString::fromUtf8(note),
                    .date = ui::Today(),
                    .time = BookingTime(),
                    .operatorName = operatorName});
    };
    book(-RoundTo2Decimals(PriceOf(Edit7->text(), QStringLiteral("售价")) / ratio),
         "销售换货减少积分");
    book(RoundTo2Decimals(PriceOf(Edit16->text(), QStringLiteral("新售价")) / ratio),
         "销售换货增加积分");
}
