/*
 * Enters new members into 会员卡信息 one after another, using the fields MemberEntryForm builds plus an
 * editable address box filled with the addresses already stored. Leaving the card field warns at
 * once about a taken card. Leaving the identity-number field copies the birthday in that number
 * into the birthday picker. BitBtn1Click trims the entry and checks the card, the identity
 * birthday, duplicates and points. It then inserts the row in one transaction, clears only the
 * per-member fields and reopens the member list.
 */
#include "aftersales/xinzenghuiyuanfrm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/memberbirthday.h"
#include "common/members.h"
#include "common/slipnumbers.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/fieldexit.h"
#include "platform/ui/filterboxes.h"
#include "platform/ui/messages.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/seam.h"

namespace {

const QString kCardExists = QStringLiteral("此卡号已经存在！");

}  // namespace

Txinzenghuiyuan::Txinzenghuiyuan(QWidget* parent)
    : MemberEntryForm(QStringLiteral("xinzenghuiyuan"), QStringLiteral("新增会员"), parent) {
    ComboBox4 = ui::Named<ui::DropDownBox>(this, QStringLiteral("ComboBox4"));
    // The address box's fill callback returns the distinct 地址 values of the member table.
    ComboBox4->setFill(
        [] { return DistinctValues(QStringLiteral("会员卡信息"), QStringLiteral("地址")); });
    buildFields(ComboBox4);
    // Choosing a sex moves focus to the identity number, and choosing an address moves it to
    // Edit5, so entry can go on by keyboard.
    connect(ComboBox2, &QComboBox::activated, Edit3, [this] { Edit3->setFocus(); });
    connect(ComboBox4, &QComboBox::activated, Edit5, [this] { Edit5->setFocus(); });
    ui::OnFieldExit(Edit1, [this] { Edit1Exit(); });
    ui::OnFieldExit(Edit3, [this] { Edit3Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Txinzenghuiyuan::BitBtn1Click);
}

QString Txinzenghuiyuan::addressText() const { return ComboBox4->currentText(); }

void Txinzenghuiyuan::FormShow() {
    ui::FillBox(ComboBox2, {QStringLiteral("男"), QStringLiteral("女")});
    clearEntry();
    ComboBox4->setEditText(QString());
    DateTimePicker1->setDate(ui::Today());
    DateTimePicker2->setDate(ui::Today());
    // Each show starts with both dates set to today and the birthday type "无" until an identity
    // number supplies a birthday.
    showBirthdayType(QStringLiteral("无"));
    Edit1->setFocus();
}

void Txinzenghuiyuan::Edit1Exit() {
    bool exists = false;
    if (!ui::RunStatements(
            this, [&] { exists = memberHolds(QStringLiteral("会员卡号"), Edit1->text()); }))
        return;
    if (exists) refuseCard(kCardExists);
}

// The birthday written in the identity number, as typed.
void Txinzenghuiyuan::Edit3Exit() {
    QString error;
    const std::optional<QDate> birthday = BirthdayOfIdentityNumber(Edit3->text(), &error);
    // A date that is present but invalid means the number's birth date was refused: the error is
    // shown and focus stays put. No date at all leaves the pickers alone and still moves on to the
    // address.
    if (birthday && !birthday->isValid()) {
        ui::ShowError(this, error);
        return;
    }
    if (birthday) {
        DateTimePicker1->setDate(*birthday);
        showBirthdayType(QStringLiteral("公历"));
    }
    ComboBox4->setFocus();
}

void Txinzenghuiyuan::BitBtn1Click() {
    trimFields();
    if (Edit1->text().isEmpty()) {
        ui::ShowError(this, QStringLiteral("卡号不能为空!"), QStringLiteral("系统提示"));
        Edit1->setFocus();
        return;
    }
    // An empty points field counts as 0, so a member entered without points passes the number
    // check and is stored with 0.
    if (Edit7->text().isEmpty()) Edit7->setText(QStringLiteral("0"));
    // The birthday is checked first. Because of the short-circuit, the duplicate lookups only run
    // once the identity number's birthday is accepted.
    if (!identityBirthdayAccepted() || !cardAccepted()) return;
    if (!CheckFieldNumbers(this, {{Edit7, QStringLiteral("现有积分")}})) return;
    const bool saved = ui::RunSave(this, [this] {
        QVariantMap member = memberValues();
        // Every member added here is stored with 卡类别 "会员卡", on top of the columns memberValues
        // supplies.
        member.insert(QStringLiteral("卡类别"), QStringLiteral("会员卡"));
        db::SaveInTransaction save(DM1()->ADOConnection1);
        db::insertRow(DM1()->ADOConnection1, QStringLiteral("会员卡信息"), member);
        save.commit();
    });
    if (!saved) return;
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("新增会员成功！"));
    // Clears only the card, name, identity number, telephones, points and remark. The sex,
    // address, dates and birthday type carry over to the next member.
    clearEntry();
    Edit1->setFocus();
    ui::RunStatements(this, [] { ReopenMemberList(); });
}

void Txinzenghuiyuan::trimFields() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit5, Edit6, Edit7})
        field->setText(field->text().trimmed());
    for (QComboBox* box : {static_cast<QComboBox*>(ComboBox1), static_cast<QComboBox*>(ComboBox4)})
        box->setEditText(box->currentText().trimmed());
}

// The card is free; an identity number that a member holds already is
// accepted only when the user says so.
bool Txinzenghuiyuan::cardAccepted() {
    bool cardTaken = false;
    bool identityTaken = false;
    const bool read = ui::RunStatements(this, [&] {
        cardTaken = memberHolds(QStringLiteral("会员卡号"), Edit1->text());
        // The identity number is looked up only when one was typed, so an empty number never
        // counts as shared.
        identityTaken =
            !Edit3->text().isEmpty() && memberHolds(QStringLiteral("身份证号"), Edit3->text());
    });
    if (!read) return false;
    if (cardTaken) {
        refuseCard(kCardExists);
        return false;
    }
    return !identityTaken || acceptSharedIdentityNumber();
}

// An identity number whose birth date is refused holds no birthday the
// picker could stand for: the member is not saved with the picker's date.
bool Txinzenghuiyuan::identityBirthdayAccepted() {
    QString error;
    const std::optional<QDate> birthday = BirthdayOfIdentityNumber(Edit3->text(), &error);
    // Passes when the number yields no birthday or a valid one; only a refused birth date stops
    // the save.
    if (!birthday || birthday->isValid()) return true;
    ui::ShowError(this, error);
    Edit3->setFocus();
    return false;
}

// Card, name, identity number, remark, telephones and points.
void Txinzenghuiyuan::clearEntry() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit5, Edit6, Edit7}) field->clear();
    ComboBox1->setEditText(QString());
}
