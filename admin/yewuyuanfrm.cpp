/*
 * Shows the salespeople of lists::Salespeople in DBGridEh1 through DM1()->DataSource52. BitBtn1
 * opens the Txinyewu dialog to add one, and BitBtn2 deletes the current row of the list's query
 * after a confirmation. FormShow reopens the list each time the window is shown.
 */
#include "admin/yewuyuanfrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "admin/xinyewufrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/referencelists.h"
#include "platform/db/query.h"
#include "platform/db/rowdelete.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"

Tyewuyuan::Tyewuyuan(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("yewuyuan"));
    setWindowTitle(QStringLiteral("业务员档案管理"));
    GroupBox3 =
        ui::Named<QGroupBox>(this, QStringLiteral("GroupBox3"), QStringLiteral("业务员列表"));
    DBGridEh1 = ui::Named<ui::DataGrid>(GroupBox3, QStringLiteral("DBGridEh1"));
    DBGridEh1->setUpList(DM1()->DataSource52, {{QStringLiteral("业务员"), {}}});
    DBGridEh1->setToolTip(QStringLiteral("单击列头可实现排序"));
    (new QVBoxLayout(GroupBox3))->addWidget(DBGridEh1);

    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("新增"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("删除"));
    auto* buttons = ui::ButtonColumn({BitBtn1, BitBtn2});
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(GroupBox3, 1);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &Tyewuyuan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tyewuyuan::BitBtn2Click);
}

void Tyewuyuan::FormShow() {
    ui::RunStatements(this, [] { OpenList(lists::Salespeople()); });
}

void Tyewuyuan::BitBtn1Click() {
    // The dialog lives only for this click: the unique_ptr deletes it when the method returns.
    auto xinyewu = std::make_unique<Txinyewu>(this);
    xinyewu->ShowModal();
}

void Tyewuyuan::BitBtn2Click() {
    if (!ui::Ask(this, QStringLiteral("确实删除该业务员？该操作不可恢复！"),
                 QStringLiteral("删除询问")))
        return;
    const bool deleted = ui::RunStatements(this, [] {
        // Deletes the current row of the salespeople query from the list's table; if it fails,
        // deleted is false and no tip is shown.
        db::DeleteCurrentRow(ListQuery(lists::Salespeople()), lists::Salespeople().table);
    });
    if (deleted) ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("删除成功！"));
}
