/*
 * Adds a new operator: Edit1 holds the name, Edit2 and Edit3 hold the password typed twice, and
 * the inherited check boxes hold the rights. Leaving Edit1 already warns when the name is taken.
 * BitBtn4Click checks the name again through the shared name check, then the password checks. In
 * one transaction it then inserts the operator with a hashed password, clears any rights rows left
 * under that name and writes the ticked ones. After a save the three fields are emptied for the
 * next operator and the operator list is reloaded.
 */
#include "admin/xincaozuofrm.h"

#include <QLineEdit>
#include <QPushButton>

#include "admin/operatorlist.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/passwords.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/ui/fieldexit.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"

Txincaozuo::Txincaozuo(QWidget* parent) : OperatorEditForm(QStringLiteral("操作员权限"), parent) {
    setObjectName(QStringLiteral("xincaozuo"));
    setWindowTitle(QStringLiteral("新增操作人员"));
    ui::EnterChain({Edit1, Edit2, Edit3, BitBtn4});
    ui::OnFieldExit(Edit1, [this] { Edit1Exit(); });
}

void Txincaozuo::FormShow() {
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

bool Txincaozuo::OperatorExists(const QString& name) {
    bool exists = false;
    // If the statement fails, exists keeps its false and the name is treated as free; BitBtn4Click
    // checks it again before saving.
    ui::RunStatements(this, [&] {
        exists = db::scalar(DM1()->ADOConnection1,
                            QStringLiteral("select count(*) from 操作员 where 操作员 = :操作员"),
                            {{QStringLiteral("操作员"), name}})
                     .toInt() > 0;
    });
    return exists;
}

void Txincaozuo::Edit1Exit() {
    if (!OperatorExists(Edit1->text())) return;
    ui::ShowError(this, QStringLiteral("该操作员已经存在！请重新设定一个新的操作员名称！"));
    Edit1->clear();
    Edit1->setFocus();
}

void Txincaozuo::BitBtn4Click() {
    TrimFields();
    if (!NameAccepted([this](const QString& name) { return OperatorExists(name); },
                      QStringLiteral("该操作人员已经存在！请重新设定一个新的操作人员！")))
        return;
    const QString name = Edit1->text();
    // Agreement is checked before emptiness, so two fields that differ are reported as a mismatch
    // even when one of them is empty.
    if (!PasswordsAgree()) return;
    if (Edit2->text().isEmpty()) {
        ui::ShowError(this, QStringLiteral("密码不能为空！"));
        Edit2->setFocus();
        return;
    }
    // save.commit() is the last step, so a failure in the insert, the delete or the rights leaves
    // the lambda before the commit and RunSave reports false.
    const bool saved = ui::RunSave(this, [&] {
        db::SaveInTransaction save(DM1()->ADOConnection1);
        db::exec(DM1()->ADOConnection1,
                 QStringLiteral("insert into 操作员 (操作员, 密码) values (:操作员, :密码)"),
                 {{QStringLiteral("操作员"), name},
                  {QStringLiteral("密码"), HashPassword(Edit2->text())}});
        // An earlier operator of this name may have left rights behind.
        db::exec(DM1()->ADOConnection1,
                 QStringLiteral("delete from 权限清单 where bianhao = :bianhao"),
                 {{QStringLiteral("bianhao"), name}});
        WriteOperatorRights(CheckBoxes, name);
        save.commit();
    });
    if (!saved) return;
    ui::ShowInfo(this, QStringLiteral("新增操作人员成功！请该操作人员登陆软件后，点“系统设置”→“修改"
                                      "操作人员登陆密码”来修改自己的登陆密码！"));
    // Only the text fields are emptied; the ticked rights stay for the next operator.
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
    ui::RunStatements(this, [] { ReloadOperatorList(); });
}
