/*
 * Edits the operator current in DM1()->ADOQuery4. FormShow copies its name into
 * LoadedOperatorName, Edit1 and the hidden ComboBox1, and ticks its rights. BitBtn4Click trims the
 * fields, refuses a name another operator already holds and passwords that differ, then
 * SaveOperator renames the row, replaces the password only when one was typed and rewrites the
 * rights in one transaction. LoadedOperatorName is the key every statement uses to find the old
 * row, so it must stay as loaded until the save ends.
 */
#include "admin/xiugaicaozuoyuanfrm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "admin/operatorlist.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/passwords.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"

Txiugaicaozuoyuan::Txiugaicaozuoyuan(QWidget* parent)
    : OperatorEditForm(QStringLiteral("操作人员权限"), parent) {
    setObjectName(QStringLiteral("xiugaicaozuoyuan"));
    setWindowTitle(QStringLiteral("修改操作人员"));
    ComboBox1 = ui::Named<QComboBox>(this, QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->hide();
    ui::EnterChain({Edit1, Edit2, Edit3});
    ui::EnterToNext(Edit3, [this] { BitBtn4->setFocus(); });
    // The chain stops on "保存"; the next Enter clicks it, as on any focused button.
    ui::EnterToNext(BitBtn4, BitBtn4);
}

// The stored password is never shown: the password fields start empty, and
// leaving both empty keeps it.
void Txiugaicaozuoyuan::FormShow() {
    LoadedOperatorName = DM1()->ADOQuery4->text(QStringLiteral("操作员")).trimmed();
    ComboBox1->setCurrentText(LoadedOperatorName);
    Edit1->setText(LoadedOperatorName);
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
    // With no operator selected there is nothing to modify.
    BitBtn4->setEnabled(!LoadedOperatorName.isEmpty());
    ui::RunStatements(this, [this] { ShowOperatorRights(CheckBoxes, LoadedOperatorName); });
}

// Excluding LoadedOperatorName lets an unchanged name pass: loading A and saving as A counts zero
// rows, while saving as an existing B counts one.
bool Txiugaicaozuoyuan::NameTakenByOther(const QString& name) {
    bool taken = false;
    ui::RunStatements(this, [&] {
        taken = db::scalar(DM1()->ADOConnection1,
                           QStringLiteral("select count(*) from 操作员 where 操作员 = :操作员 "
                                          "and 操作员 <> :原操作员"),
                           {{QStringLiteral("操作员"), name},
                            {QStringLiteral("原操作员"), LoadedOperatorName}})
                    .toInt() > 0;
    });
    return taken;
}

void Txiugaicaozuoyuan::BitBtn4Click() {
    // Repeats the rule from FormShow: with no loaded name there is no row to update.
    if (LoadedOperatorName.isEmpty()) return;
    TrimFields();
    const auto takenByOther = [this](const QString& name) { return NameTakenByOther(name); };
    if (!NameAccepted(takenByOther, QStringLiteral("该操作员已经存在！"))) return;
    const QString name = Edit1->text();
    if (!PasswordsAgree()) return;
    // An empty Edit2 here means the stored password is kept; PasswordsAgree has already compared
    // Edit2 with Edit3.
    const bool saved = ui::RunSave(this, [&] { SaveOperator(name, Edit2->text()); });
    if (!saved) return;
    ui::ShowInfo(this, QStringLiteral("修改操作人员成功！请该操作人员登陆软件后，点“系统设置”→“修改"
                                      "操作人员登陆密码”来修改自己的登陆密码！"));
    ui::RunStatements(this, [] { ReloadOperatorList(); });
    // The window closes after a save, unlike the new-operator window, which stays open for the
    // next entry.
    close();
}

void Txiugaicaozuoyuan::SaveOperator(const QString& name, const QString& password) {
    db::Connection* connection = DM1()->ADOConnection1;
    db::SaveInTransaction save(connection);
    QVariantMap params{{QStringLiteral("操作员"), name},
                       {QStringLiteral("原操作员"), LoadedOperatorName}};
    QString update = QStringLiteral("update 操作员 set 操作员 = :操作员");
    // The password column is set only when a password was typed; this is what keeps the stored
    // hash when both fields are left empty.
    if (!password.isEmpty()) {
        update += QStringLiteral(", 密码 = :密码");
        params.insert(QStringLiteral("密码"), HashPassword(password));
    }
    // The where clause matches the name as loaded, so a rename and a password change both hit the
    // loaded row.
    db::exec(connection, update + QStringLiteral(" where 操作员 = :原操作员"), params);
    // Rights left under the new name by an earlier operator must not merge
    // into this one's.
    db::exec(connection,
             QStringLiteral("delete from 权限清单 where bianhao = :原操作员 or bianhao = :操作员"),
             {{QStringLiteral("操作员"), name}, {QStringLiteral("原操作员"), LoadedOperatorName}});
    // The rights are written under the new name after the rows under both the old and the new name
    // have been deleted, so exactly the ticked rights remain.
    WriteOperatorRights(CheckBoxes, name);
    save.commit();
}
