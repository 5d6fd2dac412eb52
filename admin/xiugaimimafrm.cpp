/*
 * Lets the operator named in the disabled Edit1 change their own password. The old password in
 * Edit2 must match the stored value, and the new one, typed in Edit3 and Edit4, must agree and not
 * be empty. Only then is its hash written to that operator's row. BitBtn1Click runs the checks in
 * that order; each refusal shows an error and puts focus on the field to retype. FormShow empties
 * the three password fields but never touches Edit1.
 */
#include "admin/xiugaimimafrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operatorfields.h"
#include "common/passwords.h"
#include "platform/db/query.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

Txiugaimima::Txiugaimima(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("xiugaimima"));
    setWindowTitle(QStringLiteral("修改操作人员登陆密码"));
    GroupBox1 =
        ui::Named<QGroupBox>(this, QStringLiteral("GroupBox1"), QStringLiteral("登陆密码修改"));
    Label8 = ui::Named<QLabel>(GroupBox1, QStringLiteral("Label8"), QStringLiteral("操作员"));
    Edit1 = ui::Named<QLineEdit>(GroupBox1, QStringLiteral("Edit1"));
    Edit1->setEnabled(false);
    RegisterOperatorField(Edit1);
    Label2 = ui::Named<QLabel>(GroupBox1, QStringLiteral("Label2"), QStringLiteral("旧密码"));
    Edit2 = ui::Named<QLineEdit>(GroupBox1, QStringLiteral("Edit2"));
    Label9 = ui::Named<QLabel>(GroupBox1, QStringLiteral("Label9"), QStringLiteral("新密码"));
    Edit3 = ui::Named<QLineEdit>(GroupBox1, QStringLiteral("Edit3"));
    Label10 = ui::Named<QLabel>(GroupBox1, QStringLiteral("Label10"), QStringLiteral("确认新密码"));
    Edit4 = ui::Named<QLineEdit>(GroupBox1, QStringLiteral("Edit4"));
    auto* fields = new QGridLayout(GroupBox1);
    int row = 0;
    // Each label goes in column 0 beside its field in column 1, one row per pair in this order.
    for (auto [label, field] : {std::pair{Label8, Edit1}, std::pair{Label2, Edit2},
                                std::pair{Label9, Edit3}, std::pair{Label10, Edit4}}) {
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row++, 1);
    }
    // Only the three password fields hide their text; the operator name stays readable.
    for (QLineEdit* field : {Edit2, Edit3, Edit4}) field->setEchoMode(QLineEdit::Password);

    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("确认"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));
    Timerguanbi = ui::MakeTimerguanbi(this);
    auto* buttons = ui::ButtonRow({BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    // Enter moves from Edit2 through the password fields to 确认; the disabled name field is left
    // out.
    ui::EnterChain({Edit2, Edit3, Edit4, BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, &Txiugaimima::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

void Txiugaimima::FormShow() {
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    Edit2->setFocus();
}

// Returns void, so callers can end a check with return refuse(...).
void Txiugaimima::refuse(const QString& text, QLineEdit* field) {
    ui::ShowError(this, text, QStringLiteral("错误"));
    field->setFocus();
}

// The stored password is a hash (or the clear text of an older database); an
// operator without a row never matches.
bool Txiugaimima::OldPasswordMatches() {
    const QVariant stored = db::scalar(
        DM1()->ADOConnection1, QStringLiteral("select 密码 from 操作员 where 操作员 = :操作员"),
        {{QStringLiteral("操作员"), Edit1->text()}});
    return !stored.isNull() && PasswordMatches(Edit2->text(), stored.toString());
}

void Txiugaimima::BitBtn1Click() {
    // Trimming writes back into the fields, so the compared and stored passwords lose outer
    // spaces: " abc " is checked and saved as "abc".
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4}) field->setText(field->text().trimmed());
    bool matches = false;
    // A failed lookup ends the click with no password message and nothing written.
    if (!ui::RunStatements(this, [&] {
            ui::WaitCursor busy;
            matches = OldPasswordMatches();
        }))
        return;
    if (!matches) return refuse(QStringLiteral("旧密码不正确！"), Edit2);
    // Agreement is tested before emptiness: two empty new fields reach the empty check, while one
    // empty field is reported as a mismatch.
    if (Edit3->text() != Edit4->text()) return refuse(QStringLiteral("两次新密码不一致！"), Edit3);
    // An empty password would let anyone in, the administrator being preselected at login.
    if (Edit4->text().isEmpty()) return refuse(QStringLiteral("密码不能为空！"), Edit3);
    // The update is keyed by the name in Edit1; if no row has that name, nothing changes.
    const bool saved = ui::RunStatements(this, [this] {
        ui::WaitCursor busy;
        db::exec(DM1()->ADOConnection1,
                 QStringLiteral("update 操作员 set 密码 = :密码 where 操作员 = :操作员"),
                 {{QStringLiteral("密码"), HashPassword(Edit4->text())},
                  {QStringLiteral("操作员"), Edit1->text()}});
    });
    if (!saved) return;
    // The success tip is shown before the window closes, with Timerguanbi given to the tip.
    ui::AutoCloseTip(this, Timerguanbi,
                     QStringLiteral("操作员登陆密码修改成功！下次请用新密码登陆！"));
    close();
}
