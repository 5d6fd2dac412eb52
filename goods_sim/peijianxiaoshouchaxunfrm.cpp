/*
 * Lists goods sale lines, filtered by a category radio group, a chosen field and its value, and a
 * date range, and shows their profit in a read-only field. The constructor creates the widgets,
 * lays them out, sets up the grid and wires the handlers, then lets FormCreate tie the
 * purchase-price display to CheckBox5. Each time the form is shown, the filters are reset to today
 * and the query runs. The query, show-all and field-choice handlers run under
 * ui::RunningStatements. The export and return handlers do not. After a successful return, the
 * query runs again.
 */
#include "goods_sim/peijianxiaoshouchaxunfrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/gridexport.h"
#include "common/operator.h"
#include "common/purchaseprice.h"
#include "common/salereturns.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/seam.h"

// The order matters: connectHandlers needs ComboBox7, which buildFilters creates, and FormCreate
// needs CheckBox5, Edit1 and DBGridEh1 to exist already.
Tpeijianxiaoshouchaxun::Tpeijianxiaoshouchaxun(QWidget* parent)
    : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("peijianxiaoshouchaxun"));
    setWindowTitle(QStringLiteral("商品销售明细查询"));
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "查询");
    BitBtn5 = ui::Named<QPushButton>(this, "BitBtn5", "显示全部");
    BitBtn3 = ui::Named<QPushButton>(this, "BitBtn3", "导出到EXCEL");
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2", "退货(删除记录)");
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "退出");
    CheckBox5 = ui::Named<QCheckBox>(this, "CheckBox5", "表格中显示进价");
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    PopupMenu1 = ui::Named<QMenu>(this, "PopupMenu1");
    // N1 is the grid's only popup action and is connected to the same return handler as BitBtn2.
    N1 = ui::NamedAction(PopupMenu1, "N1", "删除本条商品销售记录(退货)");
    ui::AttachMenu(DBGridEh1, PopupMenu1);
    // Timerguanbi is handed to the export and to the return.
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildFilters());
    layout->addLayout(ui::ButtonRow({BitBtn4, BitBtn5, BitBtn3, BitBtn2, BitBtn1}));
    // Stretch factor 1 gives the grid all spare height.
    layout->addWidget(ui::Framed(QStringLiteral("商品销售明细"), DBGridEh1), 1);
    layout->addWidget(CheckBox5);
    resize(1000, 640);
    SetUpGoodsSalesGrid(DBGridEh1);
    connectHandlers();
    FormCreate();
}

// Creates the filter widgets as members. It must run before connectHandlers and GoodsFilter, which
// dereference them.
QLayout* Tpeijianxiaoshouchaxun::buildFilters() {
    DateTimePicker3 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker3"));
    DateTimePicker4 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker4"));
    CheckBox7 = ui::Named<QCheckBox>(this, "CheckBox7", "查询全部日期");
    ComboBox7 = ui::Named<QComboBox>(this, "ComboBox7");
    ComboBox5 = ui::NamedEditableBox(this, QStringLiteral("ComboBox5"));
    CheckBox3 = ui::Named<QCheckBox>(this, "CheckBox3", "查询全部其他条件");
    RadioGroup1 = new ui::RadioGroup(
        QStringLiteral("类别"),
        {QStringLiteral("全部"), QStringLiteral("正常销售"), QStringLiteral("赠送")}, this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    // The profit field only displays. It is handed to the filter helpers and to ShowAllGoodsSales.
    Edit1->setReadOnly(true);

    QLayout* dates = ui::DateRows(DateTimePicker3, DateTimePicker4, CheckBox7);
    QLayout* other = ui::FieldRows(ComboBox7, ComboBox5, CheckBox3);
    auto* profit = new QVBoxLayout;
    profit->addWidget(Edit1);
    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::Group(QStringLiteral("日期条件"), dates));
    filters->addWidget(ui::Group(QStringLiteral("其他条件"), other));
    filters->addWidget(RadioGroup1);
    filters->addWidget(ui::Group(QStringLiteral("利润(元)"), profit));
    filters->addStretch();
    return filters;
}

// The purchase prices and the profit follow "显示2".
void Tpeijianxiaoshouchaxun::FormCreate() {
    // These grid columns are the ones hidden or shown along with Edit1 when the purchase-price
    // switch changes.
    const QStringList prices = {QStringLiteral("进价"), QStringLiteral("总进价")};
    ShowPurchasePriceSwitch(CheckBox5, QStringLiteral("显示2"), true,
                            {{}, {Edit1}, HidingFields({DBGridEh1}, prices)});
}

void Tpeijianxiaoshouchaxun::connectHandlers() {
    // Wraps a member handler so that its statements run under ui::RunningStatements. Export,
    // return and close are connected without it, and the return wraps its own re-query.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    connect(BitBtn4, &QPushButton::clicked, this, run(&Tpeijianxiaoshouchaxun::BitBtn4Click));
    connect(BitBtn5, &QPushButton::clicked, this, run(&Tpeijianxiaoshouchaxun::BitBtn5Click));
    connect(ComboBox7, &QComboBox::activated, this, run(&Tpeijianxiaoshouchaxun::ComboBox7Select));
    connect(BitBtn3, &QPushButton::clicked, this, &Tpeijianxiaoshouchaxun::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tpeijianxiaoshouchaxun::BitBtn2Click);
    connect(N1, &QAction::triggered, this, &Tpeijianxiaoshouchaxun::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

// Builds a fresh bundle of widget pointers on each call. The order follows GoodsSalesFilter's
// members.
GoodsSalesFilter Tpeijianxiaoshouchaxun::GoodsFilter() const {
    return {
        RadioGroup1, ComboBox7, ComboBox5, CheckBox3, {DateTimePicker3, DateTimePicker4, CheckBox7},
        Edit1};
}

void Tpeijianxiaoshouchaxun::FormShow() {
    // Re-evaluated on every show, so only an administrator can switch the purchase prices.
    CheckBox5->setEnabled(IsAdministrator());
    ui::RunStatements(this, [this] {
        // The reset and the first query share one RunStatements, so both run inside it.
        ResetGoodsSalesFilter(GoodsFilter(), ui::Today());
        BitBtn4Click();
    });
}

void Tpeijianxiaoshouchaxun::BitBtn4Click() { FilterGoodsSales(GoodsFilter()); }

void Tpeijianxiaoshouchaxun::BitBtn5Click() { ShowAllGoodsSales(Edit1); }

void Tpeijianxiaoshouchaxun::ComboBox7Select() { FillGoodsSaleValues(GoodsFilter()); }

void Tpeijianxiaoshouchaxun::BitBtn3Click() {
    // Exporting is refused unless the operator is an administrator.
    if (!IsAdministrator()) {
        ui::ShowError(this,
                      QStringLiteral("只有系统管理员有此权限！请用系统管理员身份登陆后进行操作！"));
        return;
    }
    ExportGridToFile(DBGridEh1, QStringLiteral("商品销售历史记录"), Timerguanbi);
}

void Tpeijianxiaoshouchaxun::BitBtn2Click() {
    // The query reruns only when ReturnGoodsSale reports true, so the grid drops the returned
    // line.
    if (ReturnGoodsSale(this, Timerguanbi)) ui::RunStatements(this, [this] { BitBtn4Click(); });
}
