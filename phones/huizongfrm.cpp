/*
 * Shows DM1's DataSource37 summary by model, filled and captioned by whoever opens it, in a grid
 * with footer totals. A double click exports the grid under a fixed file title. CheckBox5 governs
 * whether the 总进价 column is shown, and Edit11 is registered as an operator field.
 */
#include "phones/huizongfrm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "common/operatorfields.h"
#include "common/purchaseprice.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"

Thuizong::Thuizong(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("huizong"));
    setWindowTitle(QStringLiteral("汇总查询"));
    DBGridEh1 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh1"));
    CheckBox5 = ui::Named<QCheckBox>(this, QStringLiteral("CheckBox5"));
    CheckBox5->setText(QStringLiteral("表格中显示进价"));
    Edit11 = ui::Named<QLineEdit>(this, QStringLiteral("Edit11"));
    Edit11->hide();
    Timerguanbi = ui::MakeTimerguanbi(this);

    DBGridEh1->setDataSource(DM1()->DataSource37);
    // Only 机型 gets its own title, 型号; the empty titles leave the other columns under their field
    // names.
    DBGridEh1->setColumns({{QStringLiteral("机型"), QStringLiteral("型号")},
                           {QStringLiteral("总数量"), {}},
                           {QStringLiteral("总进价"), {}},
                           {QStringLiteral("总底价"), {}},
                           {QStringLiteral("总售价"), {}}});
    DBGridEh1->setFrozenFirstColumn(true);
    DBGridEh1->setTitleSort(true);
    DBGridEh1->setFindDialog(true);
    // The footer puts its label under the 机型 column and sums the four total columns.
    ui::FooterTotals(DBGridEh1, QStringLiteral("机型"), {"总数量", "总进价", "总底价", "总售价"});

    auto* group = new QGroupBox(QStringLiteral("汇总查询结果，双击表格导出到EXCEL"), this);
    (new QVBoxLayout(group))->addWidget(DBGridEh1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(ui::LeftRow(CheckBox5));
    resize(640, 420);

    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] {
        ExportGridToFile(DBGridEh1, QStringLiteral("手机销售按型号汇总查询"), Timerguanbi);
    });
    // Only 总进价 is listed as hidden in this grid; the other columns stay visible whatever the
    // switch says.
    ShowPurchasePriceSwitch(CheckBox5, QStringLiteral("显示10"), true,
                            {{}, {}, HidingFields({DBGridEh1}, {QStringLiteral("总进价")})});
    RegisterOperatorField(Edit11);
}
