/*
 * The store-room dialog lists the store rooms in a single-column grid with add, delete and exit
 * buttons. Every showing reopens the store-room list. Add builds a new add dialog for each click.
 * Delete removes the current row of the list's query after one confirmation.
 */
#include "admin/kumingfrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "admin/xinkufangfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/referencelists.h"
#include "platform/db/query.h"
#include "platform/db/rowdelete.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"

Tkuming::Tkuming(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("kuming"));
    setWindowTitle(QStringLiteral("库房名称设置"));
    GroupBox3 = ui::Named<QGroupBox>(this, QStringLiteral("GroupBox3"), QStringLiteral("库房列表"));
    DBGridEh1 = ui::Named<ui::DataGrid>(GroupBox3, QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSource(DM1()->DataSource18);
    DBGridEh1->setColumns({{QStringLiteral("库房名称"), {}}});
    (new QVBoxLayout(GroupBox3))->addWidget(DBGridEh1);

    GroupBox1 = ui::Named<QGroupBox>(this, QStringLiteral("GroupBox1"));
    BitBtn4 = ui::Named<QPushButton>(GroupBox1, QStringLiteral("BitBtn4"), QStringLiteral("新增"));
    BitBtn3 = ui::Named<QPushButton>(GroupBox1, QStringLiteral("BitBtn3"), QStringLiteral("删除"));
    BitBtn5 = ui::Named<QPushButton>(GroupBox1, QStringLiteral("BitBtn5"), QStringLiteral("退出"));
    GroupBox1->setLayout(ui::ButtonColumn({BitBtn4, BitBtn3, BitBtn5}));
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(GroupBox3, 1);
    layout->addWidget(GroupBox1);

    connect(BitBtn4, &QPushButton::clicked, this, &Tkuming::BitBtn4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tkuming::BitBtn3Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::close);
}

void Tkuming::FormShow() {
    // The list is reopened on each showing, so rows added or removed elsewhere appear.
    ui::RunStatements(this, [] { OpenList(lists::StoreRooms()); });
}

void Tkuming::BitBtn4Click() {
    // The add dialog is created for this click and destroyed when the unique_ptr leaves scope
    // after ShowModal returns.
    auto xinkufang = std::make_unique<Txinkufang>(this);
    xinkufang->ShowModal();
}

void Tkuming::BitBtn3Click() {
    db::Query* list = ListQuery(lists::StoreRooms());
    // With no rows there is nothing to delete, and no question is asked.
    if (list->isEmpty()) return;
    if (!ui::Ask(this, QStringLiteral("确实删除选中的库房？该操作不可恢复！"),
                 QStringLiteral("删除提示")))
        return;
    // The current row is deleted using the list's table name; the tip follows only when no error
    // was reported.
    if (!ui::RunStatements(this, [&] { db::DeleteCurrentRow(list, lists::StoreRooms().table); }))
        return;
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("删除库房成功！"));
}
