/*
 * Edits the member on the member list's current row. FormShow loads that row into
 * MemberEntryForm's fields and remembers the card and identity number shown. The duplicate checks
 * leave out that shown card, and the update finds the row by it, so the card number itself can be
 * changed. BitBtn1Click trims a few fields and checks the required fields, duplicates and the
 * points number. It then updates every column memberValues returns in one transaction, reopens the
 * member list and closes the window.
 */
#include "aftersales/xiugaihuiyuanfrm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/members.h"
#include "common/slipnumbers.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/fieldexit.h"
#include "platform/ui/filterboxes.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

const QString kCardExists = QStringLiteral("该会员卡号已经存在！");

// A null or unreadable stored date falls back to today, so the pickers are never left on an
// invalid date.
QDate dateOrToday(const QVariant& value) {
    const QDate date = value.toDate();
    return date.isValid() ? date : ui::Today();
}

}  // namespace

Txiugaihuiyuan::Txiugaihuiyuan(QWidget* parent)
    : MemberEntryForm(QStringLiteral("xiugaihuiyuan"), QStringLiteral("修改会员信息"), parent) {
    Edit4 = ui::Named<QLineEdit>(this, QStringLiteral("Edit4"));
    buildFields(Edit4);
    ui::OnFieldExit(Edit1, [this] { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Txiugaihuiyuan::BitBtn1Click);
}

QString Txiugaihuiyuan::addressText() const { return Edit4->text(); }

void Txiugaihuiyuan::FormShow() {
    ui::FillBox(ComboBox2, {QStringLiteral("男"), QStringLiteral("女")});
    showMember(DM1()->ADOQuery34);
    Edit1->setFocus();
}

void Txiugaihuiyuan::showMember(const db::Query* list) {
    const auto text = [list](const char* column) { return list->text(QString::fromUtf8(column)); };
    Edit1->setText(text("会员卡号"));
    ComboBox1->setEditText(text("备注"));
    Edit2->setText(text("会员姓名"));
    ComboBox2->setEditText(text("性别"));
    // Points go through db::displayText, not through the plain text reader used for the other
    // columns.
    Edit7->setText(db::displayText(list->field(QStringLiteral("积分"))));
    Edit3->setText(text("身份证号"));
    Edit5->setText(text("固定电话"));
    Edit4->setText(text("地址"));
    Edit6->setText(text("手机"));
    DateTimePicker2->setDate(dateOrToday(list->field(QStringLiteral("起用日期"))));
    DateTimePicker1->setDate(dateOrToday(list->field(QStringLiteral("生日"))));
    showBirthdayType(text("生日类型"));
    // Taken from the fields just filled, so the checks and the update's where clause compare
    // against exactly what was loaded.
    m_shownCard = Edit1->text();
    m_shownIdentity = Edit3->text();
}

void Txiugaihuiyuan::Edit1Exit() {
    bool taken = false;
    if (!ui::RunStatements(this, [&] {
            taken = memberHolds(QStringLiteral("会员卡号"), Edit1->text(), m_shownCard);
        }))
        return;
    if (taken) refuseCard(kCardExists);
}

void Txiugaihuiyuan::BitBtn1Click() {
    // Only the card, points and remark are trimmed here; the other fields are saved as typed.
    Edit1->setText(Edit1->text().trimmed());
    Edit7->setText(Edit7->text().trimmed());
    ComboBox1->setEditText(ComboBox1->currentText().trimmed());
    if (!requiredFieldsFilled() || !changesAccepted()) return;
    if (!CheckFieldNumbers(this, {{Edit7, QStringLiteral("现有积分")}})) return;
    const bool saved = ui::RunSave(this, [this] {
        QVariantMap member = memberValues();
        QStringList assignments;
        for (auto it = member.cbegin(); it != member.cend(); ++it)
            assignments << QStringLiteral("[%1] = :%1").arg(it.key());
        // Added after the assignment list is built, so the old card is only a where parameter and
        // is never assigned.
        member.insert(QStringLiteral("原会员卡号"), m_shownCard);
        db::SaveInTransaction save(DM1()->ADOConnection1);
        db::exec(DM1()->ADOConnection1,
                 QStringLiteral("update 会员卡信息 set %1 where 会员卡号 = :原会员卡号")
                     .arg(assignments.join(QStringLiteral(", "))),
                 member);
        save.commit();
    });
    if (!saved) return;
    ui::RunStatements(this, [] { ReopenMemberList(); });
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("修改会员信息成功！"));
    // The window closes only after a successful save; a failed save leaves the entry open for
    // correction.
    close();
}

bool Txiugaihuiyuan::requiredFieldsFilled() {
    const QList<std::pair<QLineEdit*, QString>> required = {
        {Edit1, QStringLiteral("会员卡号不能为空！")},
        {Edit7, QStringLiteral("积分不能为空！")},
    };
    // Fields are checked in order, so only the first empty one is reported and focused.
    for (const auto& [field, text] : required) {
        if (!field->text().isEmpty()) continue;
        ui::ShowError(this, text);
        field->setFocus();
        return false;
    }
    return true;
}

// No other member may hold the card; a changed identity number that a
// member holds (an empty one too) is accepted only when the user says so.
bool Txiugaihuiyuan::changesAccepted() {
    bool cardTaken = false;
    bool identityTaken = false;
    const bool read = ui::RunStatements(this, [&] {
        cardTaken = memberHolds(QStringLiteral("会员卡号"), Edit1->text(), m_shownCard);
        // Checked even when the identity number is empty, unlike in the new-member form.
        identityTaken = memberHolds(QStringLiteral("身份证号"), Edit3->text(), m_shownIdentity);
    });
    if (!read) return false;
    if (cardTaken) {
        refuseCard(kCardExists);
        return false;
    }
    return !identityTaken || acceptSharedIdentityNumber();
}
