/*
 * Runs the purchase return dialog. FormShow fills its fields from the current row of
 * DM1()->ADOQuery39. BitBtn1Click hands writeReturn to saveThenClose with the caituihuan list
 * form. writeReturn logs the return with the phone's purchase and floor prices and takes its stock
 * row out, inside one transaction committed only after both steps.
 */
#include "aftersales/caigoutuihuofrm.h"

#include <QLineEdit>

#include "aftersales/caituihuanfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/stockrows.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

Tcaigoutuihuo::Tcaigoutuihuo(QWidget* parent)
    : ReturnDialog(parent, "caigoutuihuo", "采购退货操作", "确定退货") {
    layOut({FieldGroup(QStringLiteral("采购退货手机信息"), {{"串码", Edit1},
                                                            {"机型", Edit2},
                                                            {"配件", Edit3},
                                                            {"颜色", Edit4},
                                                            {"供应商", Edit5},
                                                            {"当前库房", Edit9}})});
}

void Tcaigoutuihuo::FormShow() {
    // Edit6 and Edit8 have no place in this layout; they only carry the prices into the log.
    FillFromCurrentRow(DM1()->ADOQuery39, {{Edit1, "串码"},
                                           {Edit2, "机型"},
                                           {Edit3, "配件"},
                                           {Edit4, "颜色"},
                                           {Edit5, "供应商"},
                                           {Edit6, "进价"},
                                           {Edit8, "底价"},
                                           {Edit9, "当前库"}});
    Edit18->clear();
    Edit18->setFocus();
}

void Tcaigoutuihuo::BitBtn1Click() {
    saveThenClose([this] { writeReturn(); }, forms().caituihuan, QStringLiteral("采购退货成功！"));
}

void Tcaigoutuihuo::writeReturn() {
    db::SaveInTransaction save(DM1()->ADOConnection1);
    ReturnLogRow log;
    log.category = QStringLiteral("采购退货");
    describePhone(log, Texts::Trimmed);
    // These prices go through PriceOf, not PriceOrNull, which the exchange uses for its old
    // prices.
    log.purchasePrice = PriceOf(Edit6->text(), QStringLiteral("进价"));
    log.floorPrice = PriceOf(Edit8->text(), QStringLiteral("底价"));
    log.operatorName = forms().caituihuan->OperatorName();
    // Stock comes out before the log is written, so a throw here stops both the log and the
    // commit.
    TakeOutOfStock(Edit1->text());
    WriteReturnLog(log);
    save.commit();
}
