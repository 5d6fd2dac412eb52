/*
 * The operator management dialog shows a grid of operators beside read-only check boxes for the
 * selected operator's rights. The selected operator's name is copied into a hidden combo box, and
 * its text is the key used to look up the rights. The rights are refreshed whenever the current
 * row of ADOQuery4 changes while the dialog is visible. Add and modify open other forms modally.
 * Delete removes the rights rows and the operator row inside one transaction, after three
 * confirmations.
 */
#include "admin/caozuorenyuanfrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/operatorlist.h"
#include "admin/xincaozuofrm.h"
#include "admin/xiugaicaozuoyuanfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/query.h"
#include "platform/db/rowdelete.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"

Tcaozuorenyuan::Tcaozuorenyuan(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("caozuorenyuan"));
    setWindowTitle(QStringLiteral("操作人员及权限管理"));
    GroupBox4 =
        ui::Named<QGroupBox>(this, QStringLiteral("GroupBox4"), QStringLiteral("操作人员列表"));
    DBGridEh1 = ui::Named<ui::DataGrid>(GroupBox4, QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSource(DM1()->DataSource4);
    DBGridEh1->setColumns({{QStringLiteral("操作员"), QStringLiteral("操作人员")}});
    DBGridEh1->setToolTip(QStringLiteral("点击该操作人员即可显示该操作人员拥有的权限"));
    // The combo box is never shown; it only carries the operator name between ShowSelectedRights
    // and ShowOperatorRights.
    ComboBox1 = ui::Named<QComboBox>(GroupBox4, QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->hide();
    (new QVBoxLayout(GroupBox4))->addWidget(DBGridEh1);

    GroupBox3 =
        ui::Named<QGroupBox>(this, QStringLiteral("GroupBox3"), QStringLiteral("操作人员权限"));
    RzCheckBoxes = MakeRightBoxes(GroupBox3, QStringLiteral("RzCheckBox"));
    for (QCheckBox* box : RzCheckBoxes) {
        // Mouse clicks pass through and focus is refused, so the boxes display rights but cannot
        // change them.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
    }
    makeButtons();
    makePopupMenu();
    Timerguanbi = ui::MakeTimerguanbi(this);

    // The rights shown always belong to the selected operator.
    connect(DM1()->ADOQuery4, &db::Query::currentRowChanged, this, [this] {
        // The visibility check keeps row moves made while the dialog is hidden from reloading
        // rights.
        if (isVisible()) ShowSelectedRights();
    });
}

void Tcaozuorenyuan::makeButtons() {
    BitBtn3 =
        ui::Named<QPushButton>(this, QStringLiteral("BitBtn3"), QStringLiteral("新增操作人员"));
    BitBtn1 =
        ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("修改操作人员"));
    BitBtn4 =
        ui::Named<QPushButton>(this, QStringLiteral("BitBtn4"), QStringLiteral("删除操作人员"));
    BitBtn5 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn5"), QStringLiteral("退出"));
    auto* buttons = ui::ButtonRow({BitBtn3, BitBtn1, BitBtn4, BitBtn5});
    auto* lists = new QHBoxLayout;
    lists->addWidget(GroupBox4);
    lists->addWidget(GroupBox3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    connect(BitBtn3, &QPushButton::clicked, this, &Tcaozuorenyuan::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tcaozuorenyuan::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tcaozuorenyuan::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::close);
}

void Tcaozuorenyuan::makePopupMenu() {
    PopupMenu1 = ui::Named<QMenu>(this, QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("修改操作人员"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("删除操作人员"));
    N2->setObjectName(QStringLiteral("N2"));
    // The menu entries click the buttons, so the popup and the buttons run the same handlers.
    connect(N1, &QAction::triggered, BitBtn1, &QPushButton::click);
    connect(N2, &QAction::triggered, BitBtn4, &QPushButton::click);
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The request position is in viewport coordinates and is mapped to the screen before the
        // menu pops up.
        PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(at));
    });
}

void Tcaozuorenyuan::FormShow() {
    // ShowSelectedRights runs even when opening the list reports an error, so it then reads
    // whatever row is current.
    ui::RunStatements(this, [] { OpenOperatorList(); });
    ShowSelectedRights();
}

void Tcaozuorenyuan::ShowSelectedRights() {
    // The name is trimmed before use as the rights key, matching the trimmed name
    // DeleteSelectedOperator uses.
    ComboBox1->setCurrentText(DM1()->ADOQuery4->text(QStringLiteral("操作员")).trimmed());
    ui::RunStatements(this, [this] { ShowOperatorRights(RzCheckBoxes, ComboBox1->currentText()); });
}

void Tcaozuorenyuan::BitBtn3Click() { forms().xincaozuo->ShowModal(); }

void Tcaozuorenyuan::BitBtn1Click() { forms().xiugaicaozuoyuan->ShowModal(); }

void Tcaozuorenyuan::BitBtn4Click() {
    if (!ui::ConfirmThreeTimes(this, QStringLiteral("确实删除选中的操作人员？该操作不可恢复！"),
                               QStringLiteral("删除提示")))
        return;
    // The success tip appears only when the delete ran without error.
    if (!ui::RunStatements(this, [this] { DeleteSelectedOperator(); })) return;
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("删除选中的操作人员成功！"));
}

// The rights and the operator go together or not at all.
void Tcaozuorenyuan::DeleteSelectedOperator() {
    // The rights are deleted first, using the name read from the current row; deleting the row
    // first would lose that name. The commit comes only after both deletes.
    db::Query* list = DM1()->ADOQuery4;
    db::SaveInTransaction save(DM1()->ADOConnection1);
    db::exec(DM1()->ADOConnection1, QStringLiteral("delete from 权限清单 where bianhao = :bianhao"),
             {{QStringLiteral("bianhao"), list->text(QStringLiteral("操作员")).trimmed()}});
    db::DeleteCurrentRow(list, QStringLiteral("操作员"));
    save.commit();
}
