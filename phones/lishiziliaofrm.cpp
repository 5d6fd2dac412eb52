/*
 * Looks up phones by a fragment of their serial. Every edit of Edit1 reruns two list queries: one
 * over 入库明细 into DM1()->ADOQuery46, shown in DBGridEh1 through DataSource46, and one over 出库明细
 * into ADOQuery47, shown in DBGridEh2. CheckBox5 switches the purchase-price columns of both grids
 * and can be used only by administrators.
 */
#include "phones/lishiziliaofrm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/purchaseprice.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"

namespace {

// The rows of `table` whose `串码` contains `text`, in no particular order.
void listSerialsContaining(const QString& table, const QString& text, db::Query* query) {
    // The match is built by ListStatement's containsAny on 串码 and runs on the given query, which
    // replaces what that query listed before.
    ListStatement lines(table);
    lines.containsAny({QStringLiteral("串码")}, text);
    lines.runOn(query);
}

}  // namespace

Tlishiziliao::Tlishiziliao(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("lishiziliao"));
    setWindowTitle(QStringLiteral("手机历史资料查询"));
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    DBGridEh1 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh1"));
    DBGridEh2 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh2"));
    CheckBox5 = ui::Named<QCheckBox>(this, QStringLiteral("CheckBox5"));
    CheckBox5->setText(QStringLiteral("表格中显示进价"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("退出"));

    auto* serial = new QHBoxLayout;
    serial->addWidget(new QLabel(QStringLiteral("串码")));
    serial->addWidget(Edit1, 1);
    auto* search = new QGroupBox(QStringLiteral("输入部分串码查询历史资料"));
    search->setLayout(serial);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox5);
    bottom->addStretch();
    bottom->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search);
    // The two grids share the spare height equally.
    layout->addWidget(ui::Framed(QStringLiteral("入库记录"), DBGridEh1), 1);
    layout->addWidget(ui::Framed(QStringLiteral("出库记录"), DBGridEh2), 1);
    layout->addLayout(bottom);
    resize(1000, 640);
    setUpGrids();

    // Each keystroke requeries both tables.
    connect(Edit1, &QLineEdit::textChanged, this,
            [this] { ui::RunStatements(this, [this] { Edit1Change(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void Tlishiziliao::setUpGrids() {
    DBGridEh1->setDataSource(DM1()->DataSource46);
    // Pairs are a field and an optional caption; for example, 机型 is titled 型号.
    DBGridEh1->setColumns({{"入库日期", {}},
                           {"串码", {}},
                           {"机型", "型号"},
                           {"进价", {}},
                           {"底价", {}},
                           {"配件", {}},
                           {"颜色", {}},
                           {"供应商", {}},
                           {"入库原因", {}},
                           {"经手人", {}}});
    DBGridEh2->setDataSource(DM1()->DataSource47);
    DBGridEh2->setColumns({{"出库日期", {}},
                           {"串码", {}},
                           {"机型", "型号"},
                           {"进价", {}},
                           {"售价", {}},
                           {"底价", {}},
                           {"配件", {}},
                           {"颜色", {}},
                           {"供应商", {}},
                           {"出库原因", {}},
                           {"经手人", {}},
                           {"顾客名称", "顾客姓名"},
                           {"联系电话", {}}});
    // Both grids' fields are passed to the switch, so CheckBox5 acts on the two grids together.
    ShowPurchasePriceSwitch(CheckBox5, QStringLiteral("显示1003"), true,
                            {{}, {}, HidingFields({DBGridEh1, DBGridEh2})});
}

void Tlishiziliao::FormShow() {
    // Clearing an already empty box emits no textChanged, so the lists are loaded here directly.
    // Otherwise clear() triggers Edit1Change through the connection.
    if (Edit1->text().isEmpty())
        ui::RunStatements(this, [this] { Edit1Change(); });
    else
        Edit1->clear();
    // Enabled again on every show, following the current operator.
    CheckBox5->setEnabled(IsAdministrator());
}

// The text as typed: a leading space is part of what is looked for.
void Tlishiziliao::Edit1Change() {
    // The fragment is passed untrimmed.
    listSerialsContaining(QStringLiteral("入库明细"), Edit1->text(), DM1()->ADOQuery46);
    listSerialsContaining(QStringLiteral("出库明细"), Edit1->text(), DM1()->ADOQuery47);
}
