/*
 * Records the pick-up of a repaired phone. The list window fills the fields from the chosen repair
 * before showing the dialog modally. Only the fee, customer, telephone, fault reason and remark
 * can be edited; the pick-up date can be edited by an administrator only. Save asks for
 * confirmation, then in one transaction updates the repair row, but only while it is not yet
 * picked up, and books the fee as a sale. The transaction is committed only when both steps
 * succeed.
 */
#include "aftersales/qujidengjifrm.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/amounts.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/salebooking.h"
#include "common/slipnumbers.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/seam.h"

namespace {

// Most of "基本信息" comes from the repair record and is shown read-only through this helper.
QLineEdit* readOnlyField(QWidget* parent, const char* name) {
    auto* field = ui::Named<QLineEdit>(parent, name);
    field->setReadOnly(true);
    return field;
}

}  // namespace

Tqujidengji::Tqujidengji(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("qujidengji"));
    setWindowTitle(QStringLiteral("取机登记"));
    buildControls();
    connectHandlers();
    // The hidden Edit5 is the text written as 取机经手人.
    RegisterOperatorField(Edit5);
}

void Tqujidengji::buildControls() {
    Edit10 = readOnlyField(this, "Edit10");
    Edit7 = readOnlyField(this, "Edit7");
    Edit1 = readOnlyField(this, "Edit1");
    Edit2 = readOnlyField(this, "Edit2");
    Edit3 = readOnlyField(this, "Edit3");
    Edit12 = readOnlyField(this, "Edit12");
    Edit13 = readOnlyField(this, "Edit13");
    Edit4 = ui::Named<QLineEdit>(this, "Edit4");
    Edit6 = ui::Named<QLineEdit>(this, "Edit6");
    Edit9 = readOnlyField(this, "Edit9");
    Edit14 = ui::Named<QLineEdit>(this, "Edit14");
    // The fee accepts a sign, so a negative amount can be typed.
    ui::InstallKeyFilter(Edit14, ui::SignedNumberKeyFilter);
    Edit11 = ui::Named<QLineEdit>(this, "Edit11");
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    Edit8 = ui::Named<QLineEdit>(this, "Edit8");
    RadioGroup1 = new ui::RadioGroup(QStringLiteral("收款账户"),
                                     {QStringLiteral("现金"), QStringLiteral("刷卡"),
                                      QStringLiteral("微信"), QStringLiteral("支付宝")},
                                     this, 2);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1");
    BitBtn1->setText(QStringLiteral("保存"));
    BitBtn3 = ui::Named<QPushButton>(this, "BitBtn3");
    BitBtn3->setText(QStringLiteral("退出"));
    Edit5 = ui::Named<QLineEdit>(this, "Edit5");
    Edit5->hide();
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* basics = new QGridLayout;
    ui::AddLabelledField(basics, 0, 0, QStringLiteral("编号"), Edit10);
    ui::AddLabelledField(basics, 0, 2, QStringLiteral("送修日期"), Edit7);
    ui::AddLabelledField(basics, 1, 0, QStringLiteral("串码"), Edit1);
    ui::AddLabelledField(basics, 1, 2, QStringLiteral("机型"), Edit2);
    ui::AddLabelledField(basics, 2, 0, QStringLiteral("颜色"), Edit3);
    ui::AddLabelledField(basics, 2, 2, QStringLiteral("供应商"), Edit12);
    ui::AddLabelledField(basics, 3, 0, QStringLiteral("配件"), Edit13);
    ui::AddLabelledField(basics, 3, 2, QStringLiteral("顾客姓名"), Edit4);
    ui::AddLabelledField(basics, 4, 0, QStringLiteral("联系电话"), Edit6);
    ui::AddLabelledField(basics, 4, 2, QStringLiteral("故障现象"), Edit9);
    auto* fee = new QHBoxLayout;
    fee->addWidget(Edit14);
    fee->addWidget(new QLabel(QStringLiteral("元")));
    basics->addWidget(new QLabel(QStringLiteral("维修费")), 5, 0);
    basics->addLayout(fee, 5, 1);
    auto* basicsBox = new QGroupBox(QStringLiteral("基本信息"));
    basicsBox->setLayout(basics);

    auto* pickUp = new QGridLayout;
    ui::AddLabelledField(pickUp, 0, 0, QStringLiteral("故障原因"), Edit11);
    ui::AddLabelledField(pickUp, 1, 0, QStringLiteral("取机日期"), DateTimePicker1);
    ui::AddLabelledField(pickUp, 2, 0, QStringLiteral("备注"), Edit8);
    auto* lower = new QHBoxLayout;
    lower->addLayout(pickUp, 1);
    lower->addWidget(RadioGroup1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(basicsBox);
    layout->addLayout(lower);
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn3}));
}

void Tqujidengji::connectHandlers() {
    // Enter walks through the editable pick-up fields and ends on Save.
    ui::EnterChain({Edit14, Edit11, DateTimePicker1, Edit8});
    ui::EnterToNext(Edit8, [this] { BitBtn1->setFocus(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tqujidengji::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
}

void Tqujidengji::FormShow() {
    // Only an administrator may change the pick-up date; for others it stays at the date the list
    // set, which is today.
    DateTimePicker1->setEnabled(IsAdministrator());
    // Every showing resets the payment account to the first item, "现金".
    RadioGroup1->setItemIndex(0);
    Edit14->setFocus();
}

void Tqujidengji::BitBtn1Click() {
    if (!ui::Ask(this, QStringLiteral("请您认真核对，检查无误了吗？"))) return;
    // An empty fee becomes "0", so the fee is never read from empty text.
    if (Edit14->text().trimmed().isEmpty()) Edit14->setText(QStringLiteral("0"));
    bool updated = false;
    // A failed save returns here and keeps the dialog open with its entries; a save that changed
    // no row falls through to the message below.
    if (!ui::RunSave(this, [this, &updated] { updated = writePickUp(); })) return;
    if (!updated) {
        ui::ShowError(this,
                      QStringLiteral("对不起，该手机已经取走或者维修记录已被删除，没有保存！"));
        return;
    }
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("取机登记成功！"));
    // Closes after success; the list window reloads once ShowModal returns.
    close();
}

// Only a repair still in repair is picked up: false, with nothing kept, when
// the row was picked up or deleted since the list was read.
bool Tqujidengji::writePickUp() {
    db::Connection* connection = DM1()->ADOConnection1;
    db::SaveInTransaction save(connection);
    // PaymentAccountName maps the radio index to the account name, which is written to the repair
    // row and to the sale alike.
    const double fee = FieldNumber({Edit14, QStringLiteral("维修费")});
    const QString account = PaymentAccountName(RadioGroup1->itemIndex());
    // "取机日期 is null" in the where clause makes a row already picked up, or deleted, match nothing,
    // so `updated` is 0; 标志 is set to 'Y' along with the pick-up data.
    const int updated = db::exec(
        connection,
        QStringLiteral("update 返修记录 set 收款账户 = :收款账户, 维修费 = :维修费, 取机日期 = "
                       ":取机日期, 故障原因 = :故障原因, 取机经手人 = :取机经手人, 备注 = :备注, "
                       "标志 = 'Y', 顾客姓名 = :顾客姓名, 联系电话 = :联系电话 where 编号 = :编号 "
                       "and 取机日期 is null"),
        {{QStringLiteral("收款账户"), account},
         {QStringLiteral("维修费"), fee},
         {QStringLiteral("取机日期"), DateTimePicker1->date()},
         {QStringLiteral("故障原因"), Edit11->text()},
         {QStringLiteral("取机经手人"), Edit5->text()},
         {QStringLiteral("备注"), Edit8->text()},
         {QStringLiteral("顾客姓名"), Edit4->text()},
         {QStringLiteral("联系电话"), Edit6->text()},
         {QStringLiteral("编号"), Edit10->text()}});
    // Any count other than 1 returns before commit(), so no sale is booked for a row that was not
    // updated.
    if (updated != 1) return false;
    // The fee goes into the cash book as category 维修费用, dated with the pick-up date, with no
    // member, card or points.
    BookSale({.slipNumber = {},
              .category = QStringLiteral("维修费用"),
              .amount = fee,
              .account = account,
              .customer = Edit4->text().trimmed(),
              .card = {},
              .memberName = {},
              .phone = {},
              .points = 0,
              .pointsReason = {},
              .pointsNote = {},
              .date = DateTimePicker1->date(),
              .time = BookingTime(),
              .operatorName = CurrentOperator()});
    // Reached only after both the update and BookSale returned without throwing.
    save.commit();
    return true;
}
