/*
 * Builds and drives a window with three tabs of sales queries. The phone tab reads 出库明细 through
 * ADOQuery45. The goods tab and the SIM tab hand filtering, listing, value lists and returns to
 * shared helpers, which receive a GoodsFilter or SimFilter bundle of that tab's widgets. The phone
 * tab also shows eight read-only totals. Phone takings and profit come from the sums of the list
 * itself; goods and SIM figures come from sum queries over the picker dates; the combined totals
 * add the three. FormShow fills the phone list boxes, each through a paged query of its own that
 * FormClose closes, and resets and runs all three queries.
 */
#include "phones/xiaoshoumingxifrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <type_traits>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "common/listprint.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/purchaseprice.h"
#include "common/salereturns.h"
#include "phones/chubudafrm.h"
#include "phones/huizongfrm.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/seam.h"

namespace {

const QString kLines = QStringLiteral("出库明细");
const QString kSaleDate = QStringLiteral("出库日期");

// Used for the totals and profit fields, which only the code fills.
QLineEdit* readOnlyField(QWidget* parent, const char* name) {
    auto* field = ui::Named<QLineEdit>(parent, name);
    field->setReadOnly(true);
    return field;
}

// A labelled total: "手机销售" [field] "元".
void addTotal(QGridLayout* grid, int row, int column, const QString& label, QLineEdit* field) {
    // Each total takes three grid cells: label, field, then the 元 label. Column index 2 lands in
    // cells 6, 7 and 8.
    grid->addWidget(new QLabel(label), row, column * 3);
    grid->addWidget(field, row, column * 3 + 1);
    grid->addWidget(new QLabel(QStringLiteral("元")), row, column * 3 + 2);
}

// The paged query that reads the values of a list box, kept by the box.
db::Query* valuesOf(QComboBox* box) {
    // The first call creates a paged query parented to the box and named after it, for example
    // "ComboBox9Values". Later calls find that same direct child, so FormClose closes the query
    // that fillPhoneLists read from.
    auto* values = box->findChild<db::Query*>(QString(), Qt::FindDirectChildrenOnly);
    if (values) return values;
    values =
        new db::Query(DM1()->ADOConnection1, box->objectName() + QStringLiteral("Values"), box);
    values->setPaged(true);
    return values;
}

// The takings and the purchase cost of the sales of one table, over the
// days of `dates` when they are in force.
struct SalesSums {
    double takings = 0;
    double cost = 0;
};

SalesSums sumsOver(const QString& table, const QString& takings, const QString& cost,
                   const ui::DateRange& dates) {
    // The query lives on the stack and is used for this one sum only.
    db::Query sums(DM1()->ADOConnection1, QStringLiteral("salesSums"));
    const QString sql = QStringLiteral("select sum(%1), sum(%2) from %3").arg(takings, cost, table);
    // The 日期 condition is added only when the range is in force; otherwise the sums cover the
    // whole table.
    if (!dates.inForce()) {
        sums.setSql(sql);
    } else {
        sums.setSql(sql + QStringLiteral(" where 日期 between :from and :to"));
        sums.bind(QStringLiteral("from"), dates.first());
        sums.bind(QStringLiteral("to"), dates.last());
    }
    sums.open();
    // Column 0 holds the takings sum and column 1 the cost sum of the single result row.
    return {sums.value(0, 0).toDouble(), sums.value(0, 1).toDouble()};
}

// The phone lines' takings and profit, over all the rows of the list.
SalesSums phoneSums() {
    // Of the four column sums requested, only 售价 (as takings) and 进价 (as cost) are used.
    const db::Query::Totals& totals =
        DM1()->ADOQuery45->totals({QStringLiteral("进价"), QStringLiteral("售价"),
                                   QStringLiteral("底价"), QStringLiteral("提成")});
    return {totals.sums.value(QStringLiteral("售价")), totals.sums.value(QStringLiteral("进价"))};
}

void showSums(const SalesSums& sums, QLineEdit* takings, QLineEdit* profit) {
    takings->setText(db::numberText(sums.takings));
    // Profit is takings minus cost: 5000 taken against 4200 cost shows 800.
    profit->setText(db::numberText(sums.takings - sums.cost));
}

}  // namespace

Tchukulinghuochaxun::Tchukulinghuochaxun(QWidget* parent)
    : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("chukulinghuochaxun"));
    setWindowTitle(QStringLiteral("出库/销售灵活查询"));
    CheckBox5 = ui::Named<QCheckBox>(this, "CheckBox5", "表格中显示进价");
    PageControl1 = ui::Named<QTabWidget>(this, "PageControl1");
    // The tabs are built in order, and each builder creates its own tab's widgets, including those
    // the later set-up steps use.
    PageControl1->addTab(buildPhoneTab(), QStringLiteral("手机出库/销售情况查询"));
    PageControl1->addTab(buildGoodsTab(), QStringLiteral("商品销售情况查询"));
    PageControl1->addTab(buildSimTab(), QStringLiteral("号卡销售情况查询"));
    Timerguanbi = ui::MakeTimerguanbi(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::LeftRow(CheckBox5));
    layout->addWidget(PageControl1, 1);
    resize(1100, 700);
    setUpGrids();
    // Needs the profit fields of all three tabs (Edit6 and Edit7 come from the goods and SIM
    // tabs), so it must follow every builder.
    setUpPurchasePriceSwitch();
    connectHandlers();
    // Edit11 is the hidden field created in buildPhoneTab.
    RegisterOperatorField(Edit11);
}

QWidget* Tchukulinghuochaxun::buildPhoneTab() {
    // TabSheet1 must be set before buildPhoneFilters and buildTotals are called below, since both
    // parent their widgets to it.
    TabSheet1 = ui::Named<QWidget>(this, "TabSheet1");
    QWidget* tab = TabSheet1;
    BitBtn1 = ui::Named<QPushButton>(tab, "BitBtn1", "查询");
    BitBtn2 = ui::Named<QPushButton>(tab, "BitBtn2", "刷新");
    BitBtn4 = ui::Named<QPushButton>(tab, "BitBtn4", "打印");
    BitBtn5 = ui::Named<QPushButton>(tab, "BitBtn5", "导出EXCEL");
    BitBtn18 = ui::Named<QPushButton>(tab, "BitBtn18", "按型号汇总查询");
    BitBtn6 = ui::Named<QPushButton>(tab, "BitBtn6", "退出");
    Edit13 = ui::Named<QLineEdit>(tab, "Edit13");
    Edit13->setToolTip(QStringLiteral("输入串码后请回车！"));
    DBGridEh1 = ui::Named<ui::DataGrid>(tab, "DBGridEh1");
    PopupMenu4 = ui::Named<QMenu>(tab, "PopupMenu4");
    N6 = ui::NamedAction(PopupMenu4, "N6", "查看赠品明细");
    PopupMenu4->addSeparator();
    N8 = ui::NamedAction(PopupMenu4, "N8", "销售单补打印");
    ui::AttachMenu(DBGridEh1, PopupMenu4);
    GroupBox14 = ui::Named<QGroupBox>(tab, "GroupBox14");
    DBGridEh4 = ui::Named<ui::DataGrid>(GroupBox14, "DBGridEh4");
    SpeedButton1 = ui::Named<QToolButton>(GroupBox14, "SpeedButton1", "×");
    auto* gifts = new QVBoxLayout(GroupBox14);
    gifts->addWidget(SpeedButton1, 0, Qt::AlignRight);
    gifts->addWidget(DBGridEh4);
    // The gift panel stays hidden until N6Click has loaded a slip's gifts; SpeedButton1 hides it
    // again.
    GroupBox14->hide();
    Label35 = ui::Named<QLabel>(tab, "Label35");
    Label35->setText(
        QStringLiteral("错误出库(销售)的出库明细请执行“销售退货”或“销售换货”进行补救处理！"));
    Edit11 = ui::Named<QLineEdit>(tab, "Edit11");
    Edit11->hide();
    Edit14 = ui::Named<QLineEdit>(tab, "Edit14");
    // Hidden; BitBtn4Click uses it as the title source of the print.
    Edit14->hide();

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("输入部分串码、型号、库房模糊查询")));
    search->addWidget(Edit13, 1);
    search->addStretch();
    search->addWidget(Label35);
    auto* lists = new QHBoxLayout;
    // The list takes three parts of the width and the gift panel one.
    lists->addWidget(DBGridEh1, 3);
    lists->addWidget(GroupBox14, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(buildPhoneFilters());
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn2, BitBtn4, BitBtn5, BitBtn18, BitBtn6}));
    layout->addLayout(buildTotals());
    layout->addLayout(search);
    layout->addLayout(lists, 1);
    return tab;
}

QLayout* Tchukulinghuochaxun::buildPhoneFilters() {
    QWidget* tab = TabSheet1;
    DateTimePicker1 = ui::NamedDatePicker(tab, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(tab, QStringLiteral("DateTimePicker2"));
    CheckBox6 = ui::Named<QCheckBox>(tab, "CheckBox6", "查询全部日期");
    ComboBox1 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox1"));
    ComboBox3 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox3"));
    ComboBox2 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox2"));
    ComboBox4 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox4"));
    ComboBox4->setToolTip(QStringLiteral("这里可以输入会员卡号或者顾客名称进行查询！"));
    ComboBox9 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox9"));
    auto* boxes = new QGridLayout;
    const std::pair<const char*, QComboBox*> labelled[] = {{"出库原因", ComboBox1},
                                                           {"供应商", ComboBox3},
                                                           {"业务员", ComboBox2},
                                                           {"顾客姓名", ComboBox4},
                                                           {"当前仓库", ComboBox9}};
    int column = 0;
    // Places five boxes three to a row. Index 3 (ComboBox4) goes to row 1, label in column 0 and
    // box in column 1.
    for (const auto& [label, box] : labelled) {
        boxes->addWidget(new QLabel(QString::fromUtf8(label)), column / 3, (column % 3) * 2);
        boxes->addWidget(box, column / 3, (column % 3) * 2 + 1);
        ++column;
    }
    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("开始日期")), 0, 0);
    dates->addWidget(DateTimePicker1, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("结束日期")), 1, 0);
    dates->addWidget(DateTimePicker2, 1, 1);
    dates->addWidget(CheckBox6, 2, 0, 1, 2);
    auto* conditions = new QHBoxLayout;
    conditions->addLayout(dates);
    conditions->addLayout(boxes, 1);
    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::Group(QStringLiteral("设置查询条件"), conditions), 1);
    return filters;
}

QLayout* Tchukulinghuochaxun::buildTotals() {
    QWidget* tab = TabSheet1;
    Edit2 = readOnlyField(tab, "Edit2");
    Edit3 = readOnlyField(tab, "Edit3");
    Edit4 = readOnlyField(tab, "Edit4");
    Edit5 = readOnlyField(tab, "Edit5");
    Edit1 = readOnlyField(tab, "Edit1");
    Edit8 = readOnlyField(tab, "Edit8");
    Edit9 = readOnlyField(tab, "Edit9");
    Edit10 = readOnlyField(tab, "Edit10");
    auto* totals = new QGridLayout;
    // Row 0 holds the takings and row 1 the profits. The fourth column holds the combined figures,
    // which showOtherTakings fills.
    addTotal(totals, 0, 0, QStringLiteral("手机销售"), Edit2);
    addTotal(totals, 0, 1, QStringLiteral("商品销售"), Edit3);
    addTotal(totals, 0, 2, QStringLiteral("号卡销售"), Edit4);
    addTotal(totals, 0, 3, QStringLiteral("合计销售"), Edit5);
    addTotal(totals, 1, 0, QStringLiteral("手机毛利"), Edit1);
    addTotal(totals, 1, 1, QStringLiteral("商品毛利"), Edit8);
    addTotal(totals, 1, 2, QStringLiteral("号卡毛利"), Edit9);
    addTotal(totals, 1, 3, QStringLiteral("合计毛利"), Edit10);
    return totals;
}

QWidget* Tchukulinghuochaxun::buildGoodsTab() {
    TabSheet2 = ui::Named<QWidget>(this, "TabSheet2");
    QWidget* tab = TabSheet2;
    DateTimePicker3 = ui::NamedDatePicker(tab, QStringLiteral("DateTimePicker3"));
    DateTimePicker4 = ui::NamedDatePicker(tab, QStringLiteral("DateTimePicker4"));
    CheckBox7 = ui::Named<QCheckBox>(tab, "CheckBox7", "查询全部日期");
    ComboBox7 = ui::Named<QComboBox>(tab, "ComboBox7");
    ComboBox5 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox5"));
    CheckBox3 = ui::Named<QCheckBox>(tab, "CheckBox3", "查询全部其他条件");
    // The three choices (all, normal sales, gifts) are part of GoodsFilter.
    RadioGroup1 = new ui::RadioGroup(
        QStringLiteral("类别"),
        {QStringLiteral("全部"), QStringLiteral("正常销售"), QStringLiteral("赠送")}, tab);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    BitBtn11 = ui::Named<QPushButton>(tab, "BitBtn11", "查询");
    BitBtn14 = ui::Named<QPushButton>(tab, "BitBtn14", "显示全部");
    BitBtn15 = ui::Named<QPushButton>(tab, "BitBtn15", "导出到EXCEL");
    // This button and MenuItem6 both run BitBtn9Click.
    BitBtn9 = ui::Named<QPushButton>(tab, "BitBtn9", "退货(删除记录)");
    BitBtn3 = ui::Named<QPushButton>(tab, "BitBtn3", "退出");
    Edit6 = readOnlyField(tab, "Edit6");
    DBGridEh2 = ui::Named<ui::DataGrid>(tab, "DBGridEh2");
    DBGridEh2->setToolTip(QStringLiteral("双击表格可导出到EXCEL"));
    PopupMenu3 = ui::Named<QMenu>(tab, "PopupMenu3");
    MenuItem6 = ui::NamedAction(PopupMenu3, "MenuItem6", "删除本条商品销售记录(退货)");
    ui::AttachMenu(DBGridEh2, PopupMenu3);

    auto* profit = new QVBoxLayout;
    profit->addWidget(Edit6);
    auto* head = new QHBoxLayout;
    head->addWidget(ui::Group(QStringLiteral("日期条件"),
                              ui::DateRows(DateTimePicker3, DateTimePicker4, CheckBox7)));
    head->addWidget(
        ui::Group(QStringLiteral("其他条件"), ui::FieldRows(ComboBox7, ComboBox5, CheckBox3)));
    head->addWidget(RadioGroup1);
    head->addWidget(ui::Group(QStringLiteral("利润(元)"), profit));
    head->addStretch();
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(head);
    layout->addLayout(ui::ButtonRow({BitBtn11, BitBtn14, BitBtn15, BitBtn9, BitBtn3}));
    layout->addWidget(ui::Framed(QStringLiteral("商品销售明细"), DBGridEh2), 1);
    return tab;
}

QWidget* Tchukulinghuochaxun::buildSimTab() {
    TabSheet3 = ui::Named<QWidget>(this, "TabSheet3");
    QWidget* tab = TabSheet3;
    DateTimePicker5 = ui::NamedDatePicker(tab, QStringLiteral("DateTimePicker5"));
    DateTimePicker6 = ui::NamedDatePicker(tab, QStringLiteral("DateTimePicker6"));
    CheckBox8 = ui::Named<QCheckBox>(tab, "CheckBox8", "查询全部日期");
    ComboBox8 = ui::Named<QComboBox>(tab, "ComboBox8");
    ComboBox6 = ui::NamedEditableBox(tab, QStringLiteral("ComboBox6"));
    CheckBox4 = ui::Named<QCheckBox>(tab, "CheckBox4", "查询全部其他条件");
    BitBtn12 = ui::Named<QPushButton>(tab, "BitBtn12", "查询");
    BitBtn13 = ui::Named<QPushButton>(tab, "BitBtn13", "显示全部");
    Edit12 = ui::Named<QLineEdit>(tab, "Edit12");
    BitBtn8 = ui::Named<QPushButton>(tab, "BitBtn8", "导出到EXCEL");
    BitBtn10 = ui::Named<QPushButton>(tab, "BitBtn10", "退货(删除记录)");
    BitBtn7 = ui::Named<QPushButton>(tab, "BitBtn7", "退出");
    Edit7 = readOnlyField(tab, "Edit7");
    DBGridEh3 = ui::Named<ui::DataGrid>(tab, "DBGridEh3");
    DBGridEh3->setToolTip(QStringLiteral("双击表格可导出到EXCEL"));
    PopupMenu1 = ui::Named<QMenu>(tab, "PopupMenu1");
    N1 = ui::NamedAction(PopupMenu1, "N1", "删除本条号卡销售记录(退货)");
    ui::AttachMenu(DBGridEh3, PopupMenu1);

    auto* number = new QVBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("输入单个号码查询记录")));
    number->addWidget(Edit12);
    auto* profit = new QVBoxLayout;
    profit->addWidget(Edit7);
    auto* head = new QHBoxLayout;
    head->addWidget(ui::Group(QStringLiteral("日期条件"),
                              ui::DateRows(DateTimePicker5, DateTimePicker6, CheckBox8)));
    head->addWidget(
        ui::Group(QStringLiteral("其他条件"), ui::FieldRows(ComboBox8, ComboBox6, CheckBox4)));
    head->addLayout(number);
    head->addWidget(ui::Group(QStringLiteral("利润(元)"), profit));
    head->addStretch();
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(head);
    layout->addLayout(ui::ButtonRow({BitBtn12, BitBtn13, BitBtn8, BitBtn10, BitBtn7}));
    layout->addWidget(ui::Framed(QStringLiteral("号卡销售明细"), DBGridEh3), 1);
    return tab;
}

void Tchukulinghuochaxun::setUpGrids() {
    DBGridEh1->setUpList(DM1()->DataSource45, {{"出库单号", {}},
                                               {"出库日期", {}},
                                               {"串码", {}},
                                               {"机型", "型号"},
                                               {"进价", {}},
                                               {"配件", {}},
                                               {"售价", {}},
                                               {"颜色", {}},
                                               {"底价", {}},
                                               {"供应商", {}},
                                               {"出库原因", {}},
                                               {"会员卡号", {}},
                                               {"顾客名称", "顾客姓名"},
                                               {"联系电话", {}},
                                               {"业务员", {}},
                                               {"提成", {}},
                                               {"当前库", "当前库房"},
                                               {"收款账户", {}},
                                               {"备注", {}}});
    // Keeps the slip number column visible while the grid scrolls sideways.
    DBGridEh1->setFrozenFirstColumn(true);
    DBGridEh1->setFooterText(QStringLiteral("出库日期"), QStringLiteral("合计数量"));
    DBGridEh1->setFooterCount(QStringLiteral("串码"));
    ui::FooterTotals(DBGridEh1, QStringLiteral("机型"), {"进价", "售价", "底价", "提成"});

    // Shows the gift rows; N6Click opens ADOQuery49 before it shows this grid's panel.
    DBGridEh4->setDataSource(DM1()->DataSource49);
    DBGridEh4->setColumns({{"商品名称", "赠品名称"}, {"单位", {}}, {"数量", {}}});

    SetUpGoodsSalesGrid(DBGridEh2);

    SetUpSimSalesGrid(DBGridEh3);
}

// The profit fields and the purchase prices of the three grids; the takings
// stay.
void Tchukulinghuochaxun::setUpPurchasePriceSwitch() {
    // The grids are copied into the callback so that it captures plain pointers rather than this.
    ui::DataGrid* phones = DBGridEh1;
    ui::DataGrid* goods = DBGridEh2;
    ui::DataGrid* sims = DBGridEh3;
    ShowPurchasePriceSwitch(
        CheckBox5, QStringLiteral("显示1"), true,
        {{}, {Edit1, Edit8, Edit9, Edit10, Edit6, Edit7}, [phones, goods, sims](bool shown) {
             phones->setFieldHidden(QStringLiteral("进价"), !shown);
             goods->setFieldHidden(QStringLiteral("进价"), !shown);
             goods->setFieldHidden(QStringLiteral("总进价"), !shown);
             sims->setFieldHidden(QStringLiteral("进价"), !shown);
         }});
}

void Tchukulinghuochaxun::connectHandlers() {
    // Query handlers are wrapped by ui::RunningStatements. The click helper connects handlers
    // directly, either because they wrap their own statements or because they run none.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    const auto click = [this](QAbstractButton* button, void (Tchukulinghuochaxun::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    connect(BitBtn1, &QPushButton::clicked, this, run(&Tchukulinghuochaxun::BitBtn1Click));
    connect(Edit13, &QLineEdit::textChanged, this, run(&Tchukulinghuochaxun::Edit13Change));
    connect(BitBtn2, &QPushButton::clicked, this, run(&Tchukulinghuochaxun::BitBtn2Click));
    connect(BitBtn11, &QPushButton::clicked, this, run(&Tchukulinghuochaxun::BitBtn11Click));
    connect(BitBtn14, &QPushButton::clicked, this, run(&Tchukulinghuochaxun::BitBtn14Click));
    connect(ComboBox7, &QComboBox::activated, this, run(&Tchukulinghuochaxun::ComboBox7Select));
    connect(BitBtn12, &QPushButton::clicked, this, run(&Tchukulinghuochaxun::BitBtn12Click));
    connect(BitBtn13, &QPushButton::clicked, this, run(&Tchukulinghuochaxun::BitBtn13Click));
    connect(Edit12, &QLineEdit::textChanged, this, run(&Tchukulinghuochaxun::Edit12Change));
    connect(ComboBox8, &QComboBox::activated, this, run(&Tchukulinghuochaxun::ComboBox8Select));
    click(BitBtn18, &Tchukulinghuochaxun::BitBtn18Click);
    click(BitBtn4, &Tchukulinghuochaxun::BitBtn4Click);
    click(BitBtn5, &Tchukulinghuochaxun::BitBtn5Click);
    click(BitBtn15, &Tchukulinghuochaxun::BitBtn15Click);
    click(BitBtn8, &Tchukulinghuochaxun::BitBtn8Click);
    click(BitBtn9, &Tchukulinghuochaxun::BitBtn9Click);
    click(BitBtn10, &Tchukulinghuochaxun::BitBtn10Click);
    click(SpeedButton1, &Tchukulinghuochaxun::SpeedButton1Click);
    // A double-click on any of the three grids exports that grid, just as its export button does.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &Tchukulinghuochaxun::BitBtn5Click);
    connect(DBGridEh2, &QAbstractItemView::doubleClicked, this,
            &Tchukulinghuochaxun::BitBtn15Click);
    connect(DBGridEh3, &QAbstractItemView::doubleClicked, this, &Tchukulinghuochaxun::BitBtn8Click);
    connect(N6, &QAction::triggered, this, &Tchukulinghuochaxun::N6Click);
    connect(N8, &QAction::triggered, this, &Tchukulinghuochaxun::N8Click);
    // Both context-menu items reuse the return buttons' handlers.
    connect(MenuItem6, &QAction::triggered, this, &Tchukulinghuochaxun::BitBtn9Click);
    connect(N1, &QAction::triggered, this, &Tchukulinghuochaxun::BitBtn10Click);
    // The three tabs each have an exit button, and each one closes the whole window.
    for (QPushButton* exit : {BitBtn6, BitBtn3, BitBtn7})
        connect(exit, &QPushButton::clicked, this, &QWidget::close);
}

// Built afresh on each call. Edit6 is the goods profit field that the shared helpers fill.
GoodsSalesFilter Tchukulinghuochaxun::GoodsFilter() const {
    return {
        RadioGroup1, ComboBox7, ComboBox5, CheckBox3, {DateTimePicker3, DateTimePicker4, CheckBox7},
        Edit6};
}

SimSalesFilter Tchukulinghuochaxun::SimFilter() const {
    // Edit7 is the SIM profit field that the shared helpers fill.
    return {{DateTimePicker5, DateTimePicker6, CheckBox8}, ComboBox8, ComboBox6, CheckBox4, Edit7};
}

// ---- Opening ------------------------------------------------------------------

void Tchukulinghuochaxun::FormShow() {
    ui::RunStatements(this, [this] {
        Edit12->clear();
        fillPhoneLists();
        CheckBox6->setChecked(true);
        DateTimePicker1->setDate(ui::Today());
        DateTimePicker2->setDate(ui::Today());
        // The totals are cleared before BitBtn1Click fills them again, so a failed query leaves
        // them blank rather than stale.
        for (QLineEdit* total : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit8, Edit9, Edit10})
            total->clear();
        Edit13->clear();
        BitBtn1Click();
        // The goods and SIM filters reset to today, and each is queried right after its reset.
        ResetGoodsSalesFilter(GoodsFilter(), ui::Today());
        BitBtn11Click();
        ResetSimSalesFilter(SimFilter(), ui::Today());
        BitBtn12Click();
    });
    // Reopening the window always shows the phone tab.
    PageControl1->setCurrentIndex(0);
    // Only administrators can switch purchase prices and profits on or off.
    CheckBox5->setEnabled(IsAdministrator());
}

// A list box's statement stays open while its values are not all read: it
// ends when the window closes.
void Tchukulinghuochaxun::FormClose() {
    // These are the same five boxes that fillPhoneLists fills.
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox9})
        valuesOf(box)->close();
}

// The lists may be long (every customer ever served): each box reads its
// values in blocks through a paged query of its own, value by value along
// the column's index.
void Tchukulinghuochaxun::fillPhoneLists() {
    const auto fill = [](QComboBox* box, const char* allText, const char* column) {
        // Each box gets its "all" text first, then values read block by block from its own query.
        ui::FillAllBoxInBlocks(box, QString::fromUtf8(allText), valuesOf(box),
                               DistinctIndexedValuesSql(kLines, QString::fromUtf8(column)));
    };
    fill(ComboBox9, "全部仓库", "当前库");
    fill(ComboBox3, "全部供应商", "供应商");
    fill(ComboBox4, "全部顾客", "顾客名称");
    fill(ComboBox1, "全部出库原因", "出库原因");
    fill(ComboBox2, "全部业务员", "业务员");
}

// ---- The phone lines --------------------------------------------------------

void Tchukulinghuochaxun::BitBtn1Click() {
    // Only the boxes that ui::InForceBySelection accepts add a condition. With just ComboBox9
    // chosen, the statement filters 当前库 alone, by exact trimmed text.
    ListStatement lines(kLines);
    const std::pair<QComboBox*, const char*> filters[] = {{ComboBox9, "当前库"},
                                                          {ComboBox4, "顾客名称"},
                                                          {ComboBox2, "业务员"},
                                                          {ComboBox3, "供应商"},
                                                          {ComboBox1, "出库原因"}};
    for (const auto& [box, column] : filters)
        if (ui::InForceBySelection(box))
            lines.equals(QString::fromUtf8(column), box->currentText().trimmed());
    const ui::DateRange dates = {DateTimePicker1, DateTimePicker2, CheckBox6};
    // The date condition applies only when the range is in force.
    if (dates.inForce()) lines.between(kSaleDate, dates.first(), dates.last());
    lines.orderBy(kSaleDate);
    lines.runOn(DM1()->ADOQuery45);
    // The phone totals come from the rows just listed, so they follow every filter above.
    showSums(phoneSums(), Edit2, Edit1);
    showOtherTakings();
}

// The goods and SIM takings over the same days, whatever the filters say.
void Tchukulinghuochaxun::showOtherTakings() {
    // The same three widgets as BitBtn1Click, so goods and SIM cover the same days as the phone
    // list.
    const ui::DateRange dates = {DateTimePicker1, DateTimePicker2, CheckBox6};
    const SalesSums goods = sumsOver(QStringLiteral("商品销售记录"), QStringLiteral("总售价"),
                                     QStringLiteral("总进价"), dates);
    const SalesSums sims = sumsOver(QStringLiteral("号卡销售记录"), QStringLiteral("售价"),
                                    QStringLiteral("进价"), dates);
    showSums(goods, Edit3, Edit8);
    showSums(sims, Edit4, Edit9);
    const SalesSums phones = phoneSums();
    // The combined figures add all three tables. Phones 10000/8000, goods 500/300 and SIM 200/100
    // show 10700 takings and 2300 profit.
    showSums({phones.takings + goods.takings + sims.takings, phones.cost + goods.cost + sims.cost},
             Edit5, Edit10);
}

// The text as typed: a leading space is part of what is looked for.
void Tchukulinghuochaxun::Edit13Change() {
    // Goods, SIM and combined totals are cleared because the search ignores the dates they were
    // summed over. Edit2 and Edit1 are recomputed below.
    for (QLineEdit* total : {Edit3, Edit4, Edit5, Edit8, Edit9, Edit10}) total->clear();
    ListStatement lines(kLines);
    lines.containsAny({QStringLiteral("串码"), QStringLiteral("机型"), QStringLiteral("当前库")},
                      Edit13->text());
    lines.runOn(DM1()->ADOQuery45);
    showSums(phoneSums(), Edit2, Edit1);
}

// Only the list is re-read; the totals fields keep their last values.
void Tchukulinghuochaxun::BitBtn2Click() { DM1()->ADOQuery45->requery(); }

// Always the days of the two pickers, whatever else is chosen.
void Tchukulinghuochaxun::BitBtn18Click() {
    const bool ok = ui::RunStatements(this, [this] {
        // The result lands in ADOQuery37, which the huizong window shows only when the statements
        // succeeded.
        db::Query* summary = DM1()->ADOQuery37;
        summary->close();
        summary->setSql(QStringLiteral(
            "select COUNT(*) as 总数量,机型,sum(进价) as 总进价,sum(底价) as 总底价,sum(售价) as "
            "总售价 from 出库明细 where 出库日期 between :from and :to group by 机型"));
        summary->bind(QStringLiteral("from"), DateTimePicker1->date());
        summary->bind(QStringLiteral("to"), DateTimePicker2->date());
        summary->open();
    });
    if (!ok) return;
    forms().huizong->setWindowTitle(QStringLiteral("出库明细按型号汇总查询结果"));
    forms().huizong->ShowModal();
}

void Tchukulinghuochaxun::BitBtn4Click() {
    ListPrint print;
    // The _jinjia template is used when purchase prices are shown.
    print.templatePath = CheckBox5->isChecked()
                             ? QStringLiteral(":/reports/xiaoshoumingxi_A4_jinjia.xml")
                             : QStringLiteral(":/reports/xiaoshoumingxi_A4.xml");
    print.titleField = Edit14;
    print.titleWord = QStringLiteral("出库(销售)明细");
    print.dataSetName = QStringLiteral("RMDBDataSet1");
    print.list = DM1()->ADOQuery45;
    PrintList(this, print);
}

void Tchukulinghuochaxun::BitBtn5Click() {
    ExportGridToFile(DBGridEh1, QStringLiteral("手机出库(销售)明细"), Timerguanbi);
}

void Tchukulinghuochaxun::N6Click() {
    const db::Query* lines = DM1()->ADOQuery45;
    // With an empty list or no current row there is no slip to look up.
    if (lines->eof()) return;
    const QString slip = lines->text(QStringLiteral("出库单号"));
    const bool ok = ui::RunStatements(this, [&slip] {
        db::Query* gifts = DM1()->ADOQuery49;
        gifts->close();
        // Gifts are matched to the current row's 出库单号 through the 单号 column of 赠送配件.
        gifts->setSql(QStringLiteral("select * from 赠送配件 where 单号 = :单号"));
        gifts->bind(QStringLiteral("单号"), slip);
        gifts->open();
    });
    // The panel shows only after the gift query opened without error.
    if (ok) GroupBox14->show();
}

void Tchukulinghuochaxun::SpeedButton1Click() { GroupBox14->hide(); }

void Tchukulinghuochaxun::N8Click() {
    const db::Query* lines = DM1()->ADOQuery45;
    if (lines->eof()) return;
    Tchubuda* reprint = forms().chubuda;
    // The reprint form is given the current slip number, and its own query button is clicked.
    reprint->Edit1->setText(lines->text(QStringLiteral("出库单号")));
    reprint->BitBtn1->click();
}

// ---- The goods lines ----------------------------------------------------------

void Tchukulinghuochaxun::BitBtn11Click() { FilterGoodsSales(GoodsFilter()); }

void Tchukulinghuochaxun::BitBtn14Click() { ShowAllGoodsSales(Edit6); }

void Tchukulinghuochaxun::ComboBox7Select() { FillGoodsSaleValues(GoodsFilter()); }

void Tchukulinghuochaxun::BitBtn15Click() {
    ExportGridToFile(DBGridEh2, QStringLiteral("商品销售明细"), Timerguanbi);
}

void Tchukulinghuochaxun::BitBtn9Click() {
    // The goods list is queried again only when ReturnGoodsSale reports success.
    if (ReturnGoodsSale(this, Timerguanbi)) ui::RunStatements(this, [this] { BitBtn11Click(); });
}

// ---- The SIM sales ------------------------------------------------------------

void Tchukulinghuochaxun::BitBtn12Click() { FilterSimSales(SimFilter()); }

void Tchukulinghuochaxun::BitBtn13Click() { ShowAllSimSales(Edit7); }

// The text as typed.
void Tchukulinghuochaxun::Edit12Change() { SearchSimSalesByNumber(Edit12->text(), Edit7); }

void Tchukulinghuochaxun::ComboBox8Select() { FillSimSaleValues(SimFilter()); }

void Tchukulinghuochaxun::BitBtn8Click() {
    ExportGridToFile(DBGridEh3, QStringLiteral("号卡销售明细"), Timerguanbi);
}

void Tchukulinghuochaxun::BitBtn10Click() { ReturnSimSale(this, Timerguanbi); }
