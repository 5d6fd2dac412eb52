/*
 * Runs the purchase exchange dialog. The constructor lays out the old phone's fields beside the
 * editable fields of the new phone. FormShow fills both groups from the current row of
 * DM1()->ADOQuery39. BitBtn1Click checks the new phone and hands writeExchange to saveThenClose
 * with the caituihuan list form. writeExchange rewrites the old phone's stock row in place with
 * the new phone's serial and details, then writes the return log, both inside one transaction that
 * is committed only after both steps succeed.
 */
#include "aftersales/caigouhuanhuofrm.h"

#include <QLineEdit>
#include <QPushButton>

#include "aftersales/caituihuanfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/stockrows.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/scanreader.h"
#include "platform/ui/seam.h"

Tcaigouhuanhuo::Tcaigouhuanhuo(QWidget* parent)
    : ReturnDialog(parent, "caigouhuanhuo", "采购换货操作", "保存") {
    // The old group below places Edit7 but not Edit6 or Edit8; FormShow still fills those two, and
    // writeExchange logs them as the old purchase and floor prices.
    Edit7 = ReadOnlyField(this, "Edit7");
    layOut({FieldGroup(QStringLiteral("旧手机信息"), {{"串码", Edit1},
                                                      {"机型", Edit2},
                                                      {"配件", Edit3},
                                                      {"颜色", Edit4},
                                                      {"供应商", Edit5},
                                                      {"售价", Edit7},
                                                      {"当前库房", Edit9}}),
            buildNewPhoneGroup()});
    // Enter goes through the new phone's fields in layout order, so the floor price (Edit17) comes
    // before the sale price (Edit16), and then on to Edit18.
    ui::EnterChain({Edit10, Edit11, Edit12, Edit13, Edit14, Edit15, Edit17, Edit16, Edit18});
    ui::TakeScans(this, [this](const QString& read) { ScanNewSerial(read); });
}

// A read goes into "新串码" as if typed there, never into a price, and its
// Enter moves on as Enter there does.
void Tcaigouhuanhuo::ScanNewSerial(const QString& read) {
    // The read is trimmed so that exchangeAllowed, PhoneInStock and log.newSerial all see the
    // serial without the scanner's surrounding whitespace.
    Edit10->setText(read.trimmed());
    Edit11->setFocus();
}

QWidget* Tcaigouhuanhuo::buildNewPhoneGroup() {
    Edit10 = ui::Named<QLineEdit>(this, "Edit10");
    Edit11 = ui::Named<QLineEdit>(this, "Edit11");
    Edit12 = ui::Named<QLineEdit>(this, "Edit12");
    Edit13 = ui::Named<QLineEdit>(this, "Edit13");
    Edit14 = ui::Named<QLineEdit>(this, "Edit14");
    Edit15 = ui::Named<QLineEdit>(this, "Edit15");
    Edit17 = ui::Named<QLineEdit>(this, "Edit17");
    Edit16 = ui::Named<QLineEdit>(this, "Edit16");
    // Only the three new prices get the signed-number key filter; their text still goes through
    // PriceOf when the exchange is saved.
    for (QLineEdit* price : {Edit15, Edit17, Edit16})
        ui::InstallKeyFilter(price, ui::SignedNumberKeyFilter);
    return FieldGroup(QStringLiteral("新手机信息"), {{"新串码", Edit10},
                                                     {"新机型", Edit11},
                                                     {"新配件", Edit12},
                                                     {"新颜色", Edit13},
                                                     {"新供应商", Edit14},
                                                     {"新进价", Edit15},
                                                     {"新底价", Edit17},
                                                     {"新售价", Edit16}});
}

void Tcaigouhuanhuo::FormShow() {
    const db::Query* phone = DM1()->ADOQuery39;
    // The old group is loaded from the current stock row, including the hidden old prices Edit6
    // and Edit8.
    FillFromCurrentRow(phone, {{Edit1, "串码"},
                               {Edit2, "机型"},
                               {Edit3, "配件"},
                               {Edit4, "颜色"},
                               {Edit5, "供应商"},
                               {Edit6, "进价"},
                               {Edit8, "底价"},
                               {Edit7, "售价"},
                               {Edit9, "当前库"}});
    // The new group starts as a copy of the old phone's details, so only what differs needs
    // typing.
    FillFromCurrentRow(phone, {{Edit11, "机型"},
                               {Edit12, "配件"},
                               {Edit13, "颜色"},
                               {Edit14, "供应商"},
                               {Edit15, "进价"},
                               {Edit17, "底价"},
                               {Edit16, "售价"}});
    // The new serial starts empty, so a serial from an earlier showing cannot be saved by mistake;
    // it must be typed or scanned each time.
    Edit10->clear();
    Edit18->clear();
    Edit10->setFocus();
}

void Tcaigouhuanhuo::BitBtn1Click() {
    // Trimming inside the field itself means the emptiness check, the stock lookup and the saved
    // serial all use the same text.
    Edit10->setText(ui::Trimmed(Edit10));
    if (!exchangeAllowed()) return;
    // Reached only when every check in exchangeAllowed passed, so nothing is written for a refused
    // exchange.
    saveThenClose([this] { writeExchange(); }, forms().caituihuan,
                  QStringLiteral("采购换货成功！"));
}

bool Tcaigouhuanhuo::exchangeAllowed() {
    // Each refusal shows its message, moves the focus to the field at fault and returns false. The
    // checks therefore stop at the first failure, in this order: new serial, purchase price, sale
    // price, floor price.
    const auto refuse = [this](const QString& text, QLineEdit* field) {
        ui::ShowError(this, text);
        field->setFocus();
        return false;
    };
    if (Edit10->text().isEmpty()) return refuse(QStringLiteral("新串码不能为空！"), Edit10);
    if (ui::Trimmed(Edit15).isEmpty())
        return refuse(QStringLiteral("新进价不能为空，如果不管理进价请写“0”！"), Edit15);
    if (ui::Trimmed(Edit16).isEmpty())
        return refuse(QStringLiteral("新售价不能为空，如果不管理售价请写“0”！"), Edit16);
    if (ui::Trimmed(Edit17).isEmpty())
        return refuse(QStringLiteral("新底价不能为空，如果不管理底价请写“0”！"), Edit17);
    bool known = false;
    // A failed lookup makes RunStatements report false, and the exchange is refused without a
    // message of its own here.
    if (!ui::RunStatements(this, [this, &known] { known = PhoneInStock(Edit10->text()); }))
        return false;
    // Letting a serial that is already in stock through would leave two stock rows with the same
    // 串码 after the update.
    if (known) return refuse(QStringLiteral("库存中已经有了该串码，请仔细核对！"), Edit10);
    return true;
}

void Tcaigouhuanhuo::writeExchange() {
    // The stock update and the log share this transaction; a throw from either means commit below
    // is never reached.
    db::SaveInTransaction save(DM1()->ADOConnection1);
    ReturnLogRow log;
    log.category = QStringLiteral("采购换货");
    describePhone(log, Texts::Trimmed);
    // The old prices may be empty, so PriceOrNull is used for them. The new prices were required
    // non-empty by exchangeAllowed and go through PriceOf.
    log.purchasePrice = PriceOrNull(Edit6->text(), QStringLiteral("进价"));
    log.floorPrice = PriceOrNull(Edit8->text(), QStringLiteral("底价"));
    log.salePrice = PriceOrNull(Edit7->text(), QStringLiteral("售价"));
    log.newSerial = Edit10->text();
    log.newModel = ui::Trimmed(Edit11);
    log.newKit = ui::Trimmed(Edit12);
    log.newColour = ui::Trimmed(Edit13);
    log.newSupplier = ui::Trimmed(Edit14);
    log.newPurchasePrice = PriceOf(Edit15->text(), QStringLiteral("新进价"));
    log.newFloorPrice = PriceOf(Edit17->text(), QStringLiteral("新底价"));
    log.newSalePrice = PriceOf(Edit16->text(), QStringLiteral("新售价"));
    // The operator is taken from the list form, not from this dialog.
    log.operatorName = forms().caituihuan->OperatorName();
    // The row is found by the old serial in Edit1. It keeps its place in 库存资料 but takes the new
    // serial, details, purchase and floor prices, today's date and 采购换货 as its reason.
    const int rewritten = db::exec(
        DM1()->ADOConnection1,
        QStringLiteral("update 库存资料 set 串码 = :新串码, 机型 = :机型, 配件 = :配件, 颜色 = "
                       ":颜色, 供应商 = :供应商, 进价 = :进价, 底价 = :底价, 入库日期 = :入库日期, "
                       "入库原因 = :入库原因 where 串码 = :串码"),
        {{QStringLiteral("新串码"), log.newSerial},
         {QStringLiteral("机型"), log.newModel},
         {QStringLiteral("配件"), log.newKit},
         {QStringLiteral("颜色"), log.newColour},
         {QStringLiteral("供应商"), log.newSupplier},
         {QStringLiteral("进价"), log.newPurchasePrice},
         {QStringLiteral("底价"), log.newFloorPrice},
         {QStringLiteral("入库日期"), ui::Today()},
         {QStringLiteral("入库原因"), QStringLiteral("采购换货")},
         {QStringLiteral("串码"), Edit1->text()}});
    // Exactly one row must change. Zero rows means the old serial is no longer in stock; the throw
    // then comes before the log is written and before commit.
    if (rewritten != 1)
        throw db::DbError(QStringLiteral("串码“%1”不在库存中。").arg(Edit1->text()));
    // The log is written only after the update has succeeded.
    WriteReturnLog(log);
    save.commit();
}
