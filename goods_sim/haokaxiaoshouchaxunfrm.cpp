/*
 * The SIM sales query window. It builds date and field filters, a read-only profit box, a row of
 * buttons and the sales grid, and hands each action to a shared helper. The query, show-all and
 * field choice run through ui::RunningStatements; export and the return are connected directly.
 * Filter() bundles the filter widgets on every call, so each helper reads what the boxes show at
 * that moment. On show, the filter is reset to today and the query runs once.
 */
#include "goods_sim/haokaxiaoshouchaxunfrm.h"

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

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "common/operatorfields.h"
#include "common/purchaseprice.h"
#include "common/salereturns.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/seam.h"

Thaokaxiaoshouchaxun::Thaokaxiaoshouchaxun(QWidget* parent)
    : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("haokaxiaoshouchaxun"));
    setWindowTitle(QStringLiteral("号卡销售明细查询"));
    DateTimePicker5 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker5"));
    DateTimePicker6 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker6"));
    CheckBox8 = ui::Named<QCheckBox>(this, "CheckBox8", "查询全部日期");
    ComboBox8 = ui::Named<QComboBox>(this, "ComboBox8");
    ComboBox6 = ui::NamedEditableBox(this, QStringLiteral("ComboBox6"));
    CheckBox4 = ui::Named<QCheckBox>(this, "CheckBox4", "查询全部其他条件");
    BitBtn3 = ui::Named<QPushButton>(this, "BitBtn3", "查询");
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "显示全部");
    BitBtn5 = ui::Named<QPushButton>(this, "BitBtn5", "导出到EXCEL");
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2", "退货(删除记录)");
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "退出");
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    // Edit1 only displays the profit that the helpers write into it. The user can't type in it.
    Edit1->setReadOnly(true);
    CheckBox5 = ui::Named<QCheckBox>(this, "CheckBox5", "表格中显示进价");
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    DBGridEh1->setToolTip(QStringLiteral("双击表格可导出到EXCEL"));
    PopupMenu1 = ui::Named<QMenu>(this, "PopupMenu1");
    N1 = ui::NamedAction(PopupMenu1, "N1", "删除本条号卡销售记录(退货)");
    ui::AttachMenu(DBGridEh1, PopupMenu1);
    Edit11 = ui::Named<QLineEdit>(this, "Edit11");
    // Edit11 holds the operator. It stays hidden and is registered as the operator field as the
    // last step of the constructor.
    Edit11->hide();
    Timerguanbi = ui::MakeTimerguanbi(this);
    buildLayout();
    resize(1000, 640);
    // The grid is set up after buildLayout has placed it, and before the handlers are connected.
    setUpGrid();
    connectHandlers();
    RegisterOperatorField(Edit11);
}

void Thaokaxiaoshouchaxun::buildLayout() {
    QLayout* dates = ui::DateRows(DateTimePicker5, DateTimePicker6, CheckBox8);
    QLayout* other = ui::FieldRows(ComboBox8, ComboBox6, CheckBox4);
    auto* profit = new QVBoxLayout;
    profit->addWidget(Edit1);
    auto* head = new QHBoxLayout;
    head->addWidget(ui::Group(QStringLiteral("日期条件"), dates));
    head->addWidget(ui::Group(QStringLiteral("其他条件"), other));
    head->addWidget(ui::Group(QStringLiteral("利润(元)"), profit));
    head->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(ui::ButtonRow({BitBtn3, BitBtn4, BitBtn5, BitBtn2, BitBtn1}));
    layout->addWidget(ui::Framed(QStringLiteral("号卡销售明细"), DBGridEh1), 1);
    layout->addLayout(ui::LeftRow(CheckBox5));
}

void Thaokaxiaoshouchaxun::setUpGrid() {
    SetUpSimSalesGrid(DBGridEh1);
    // CheckBox5 switches the purchase price on and off. Edit1 and the grid's fields are handed
    // over as the fields it hides.
    ShowPurchasePriceSwitch(CheckBox5, QStringLiteral("显示3"), true,
                            {{}, {Edit1}, HidingFields({DBGridEh1})});
}

void Thaokaxiaoshouchaxun::connectHandlers() {
    // This wraps a member handler so that it runs through ui::RunningStatements on this window.
    // Only the query, show-all and field-choice handlers use it.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    connect(BitBtn3, &QPushButton::clicked, this, run(&Thaokaxiaoshouchaxun::BitBtn3Click));
    connect(BitBtn4, &QPushButton::clicked, this, run(&Thaokaxiaoshouchaxun::BitBtn4Click));
    connect(ComboBox8, &QComboBox::activated, this, run(&Thaokaxiaoshouchaxun::ComboBox8Select));
    connect(BitBtn5, &QPushButton::clicked, this, &Thaokaxiaoshouchaxun::BitBtn5Click);
    // A double click on the grid exports, the same as BitBtn5, as the grid's tooltip says.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this,
            &Thaokaxiaoshouchaxun::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Thaokaxiaoshouchaxun::BitBtn2Click);
    // The popup's N1 and BitBtn2 both return the selected sale.
    connect(N1, &QAction::triggered, this, &Thaokaxiaoshouchaxun::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

SimSalesFilter Thaokaxiaoshouchaxun::Filter() const {
    // The filter is built from the widgets themselves rather than from copies of their values.
    return {{DateTimePicker5, DateTimePicker6, CheckBox8}, ComboBox8, ComboBox6, CheckBox4, Edit1};
}

void Thaokaxiaoshouchaxun::FormShow() {
    ui::RunStatements(this, [this] {
        // The reset comes before the query, so the first query runs with today's defaults.
        ResetSimSalesFilter(Filter(), ui::Today());
        BitBtn3Click();
    });
}

void Thaokaxiaoshouchaxun::BitBtn3Click() { FilterSimSales(Filter()); }

// Show-all takes only the profit box and none of the filter boxes.
void Thaokaxiaoshouchaxun::BitBtn4Click() { ShowAllSimSales(Edit1); }

// Choosing a field in ComboBox8 refills the value choices through the current filter.
void Thaokaxiaoshouchaxun::ComboBox8Select() { FillSimSaleValues(Filter()); }

void Thaokaxiaoshouchaxun::BitBtn5Click() {
    ExportGridToFile(DBGridEh1, QStringLiteral("号卡销售明细"), Timerguanbi);
}

// The sale leaves the list; the profit stays as the last query left it.
void Thaokaxiaoshouchaxun::BitBtn2Click() { ReturnSimSale(this, Timerguanbi); }
