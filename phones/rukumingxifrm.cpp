/*
 * Builds and drives a window that queries 入库明细 (stock-in detail) rows through DM1's ADOQuery44,
 * shown in DBGridEh1 over DataSource44. The constructor creates the widgets and lays them out,
 * then binds the grid's columns and footers, then wires the handlers. It registers the operator
 * field last. LineFilter bundles the room, field, value and date widgets into a StockFilter, built
 * afresh on each call; the filter, value-list and summary handlers read the boxes through it. The
 * quick search, the per-model summary (ADOQuery37 shown in the huizong form), the print, the
 * export and the slip reprint (through the rubuda form) all act on the list as it currently
 * stands.
 */
#include "phones/rukumingxifrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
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
#include "phones/huizongfrm.h"
#include "phones/rubudafrm.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/seam.h"

namespace {

// Text of the "all rooms" entry that FormShow puts at the head of ComboBox1.
const QString kAllRooms = QStringLiteral("全部库房");
// Table that both the quick search and LineFilter read from.
const QString kLines = QStringLiteral("入库明细");

}  // namespace

Trukumingxi::Trukumingxi(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("rukumingxi"));
    setWindowTitle(QStringLiteral("入库明细查询"));
    // Edit13Change is connected to textChanged, so the list is queried again on each edit of this
    // box.
    Edit13 = ui::Named<QLineEdit>(this, "Edit13");
    Edit13->setToolTip(QStringLiteral("输入串码后请回车！"));
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "查询");
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2", "刷新");
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "打印");
    BitBtn5 = ui::Named<QPushButton>(this, "BitBtn5", "EXCEL");
    BitBtn9 = ui::Named<QPushButton>(this, "BitBtn9", "按型号汇总");
    BitBtn6 = ui::Named<QPushButton>(this, "BitBtn6", "退出");
    CheckBox5 = ui::Named<QCheckBox>(this, "CheckBox5", "表格中显示进价");
    Edit9 = ui::Named<QLineEdit>(this, "Edit9");
    // Hidden; BitBtn4Click passes it to the print as the source of the title.
    Edit9->hide();
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    // Hidden; holds the operator and is registered at the end of the constructor.
    Edit1->hide();
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    PopupMenu1 = ui::Named<QMenu>(this, "PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("入库单补打印"));
    N1->setObjectName(QStringLiteral("N1"));
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pops up where the grid was right-clicked; the grid-local point is mapped to screen
    // coordinates first.
    connect(DBGridEh1, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(DBGridEh1->mapToGlobal(at)); });
    // Passed to ExportGridToFile by the export button.
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* note = new QVBoxLayout;
    for (const char* line :
         {"错误录入的入库明细请执行", "“采购退货”或“采购换货”", "进行补救处理！"})
        note->addWidget(new QLabel(QString::fromUtf8(line)));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox5);
    bottom->addStretch();
    bottom->addLayout(note);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildFilters());
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn2, BitBtn4, BitBtn5, BitBtn9, BitBtn6}));
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bottom);
    // The grid and handler set-up run only after every widget above exists, because both read the
    // member pointers.
    resize(1000, 640);
    setUpGrid();
    connectHandlers();
    RegisterOperatorField(Edit1);
}

// Creates the filter widgets as well as laying them out; LineFilter and FormShow use these
// members, so the constructor must call this before any of them runs.
QLayout* Trukumingxi::buildFilters() {
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    ComboBox1 = ui::NamedEditableBox(this, QStringLiteral("ComboBox1"));
    CheckBox1 = ui::Named<QCheckBox>(this, "CheckBox1", "查询全部入库日期");
    ComboBox3 = ui::Named<QComboBox>(this, "ComboBox3");
    ComboBox4 = ui::NamedEditableBox(this, QStringLiteral("ComboBox4"));
    CheckBox2 = ui::Named<QCheckBox>(this, "CheckBox2", "查询全部其他条件");

    auto* search = new QVBoxLayout;
    search->addWidget(
        new QLabel(QStringLiteral("输入部分串码、型号、供应商、入库原因、经手人、库房模糊查询")));
    search->addWidget(Edit13);
    QLayout* dates = ui::DateRows(DateTimePicker1, DateTimePicker2);
    auto* room = new QVBoxLayout;
    room->addWidget(ComboBox1);
    room->addWidget(CheckBox1);
    // ComboBox3 lists the fields (filled in FormShow), ComboBox4 the values of the chosen field
    // (refilled by ComboBox3Select), and CheckBox2 is the "all other conditions" switch.
    QLayout* other = ui::FieldRows(ComboBox3, ComboBox4, CheckBox2);
    auto* filters = new QHBoxLayout;
    filters->addLayout(search);
    filters->addWidget(ui::Group(QStringLiteral("设置日期条件"), dates));
    filters->addWidget(ui::Group(QStringLiteral("当前库房"), room));
    filters->addWidget(ui::Group(QStringLiteral("其他条件"), other));
    filters->addStretch();
    return filters;
}

void Trukumingxi::setUpGrid() {
    DBGridEh1->setUpList(DM1()->DataSource44, {{"编号", {}},
                                               {"入库日期", {}},
                                               {"当前库", "当前库房"},
                                               {"串码", {}},
                                               {"机型", "型号"},
                                               {"进价", {}},
                                               {"售价", {}},
                                               {"配件", {}},
                                               {"颜色", {}},
                                               {"底价", {}},
                                               {"供应商", {}},
                                               {"入库原因", {}},
                                               {"经手人", {}},
                                               {"备注", {}}});
    // Footer: a label under 入库日期, a row count under 当前库, then a label under 串码 before the three
    // price sums.
    DBGridEh1->setFooterText(QStringLiteral("入库日期"), QStringLiteral("合计数量"));
    DBGridEh1->setFooterCount(QStringLiteral("当前库"));
    DBGridEh1->setFooterText(QStringLiteral("串码"), QStringLiteral("合计进价/售价/底价"));
    for (const char* field : {"进价", "售价", "底价"})
        DBGridEh1->setFooterSum(QString::fromUtf8(field));
    // CheckBox5 switches the grid's purchase-price columns; FormShow enables it for administrators
    // only.
    ShowPurchasePriceSwitch(CheckBox5, QStringLiteral("显示102"), true,
                            {{}, {}, HidingFields({DBGridEh1})});
}

void Trukumingxi::connectHandlers() {
    // Handlers that run statements go through ui::RunningStatements. Print, export, summary,
    // reprint and close are connected directly; BitBtn9Click wraps its own statements.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    connect(Edit13, &QLineEdit::textChanged, this, run(&Trukumingxi::Edit13Change));
    connect(BitBtn1, &QPushButton::clicked, this, run(&Trukumingxi::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, run(&Trukumingxi::BitBtn2Click));
    connect(ComboBox3, &QComboBox::activated, this, run(&Trukumingxi::ComboBox3Select));
    connect(BitBtn4, &QPushButton::clicked, this, &Trukumingxi::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this,
            [this] { ExportGridToFile(DBGridEh1, QStringLiteral("手机入库明细"), Timerguanbi); });
    connect(BitBtn9, &QPushButton::clicked, this, &Trukumingxi::BitBtn9Click);
    connect(N1, &QAction::triggered, this, &Trukumingxi::N1Click);
    connect(BitBtn6, &QPushButton::clicked, this, &QWidget::close);
}

// The date part includes CheckBox1, the "all stock-in dates" switch, so the date range can be
// switched off.
StockFilter Trukumingxi::LineFilter() const {
    return {kLines,
            StockInLineFields(),
            ComboBox1,
            ComboBox3,
            ComboBox4,
            CheckBox2,
            {DateTimePicker1, DateTimePicker2, CheckBox1}};
}

void Trukumingxi::FormShow() {
    ui::RunStatements(this, [this] {
        // The rooms that still hold phones; others can only be typed.
        ui::FillAllBox(ComboBox1, kAllRooms,
                       DistinctValues(QStringLiteral("库存资料"), QStringLiteral("当前库")));
        // Both date pickers start on today.
        LineFilter().dates.reset(ui::Today());
        CheckBox2->setChecked(true);
        ui::FillFieldBox(ComboBox3, StockInLineFields());
        FillValueList(LineFilter());
        // Whichever branch is taken, Edit13Change runs exactly once. When the box is empty it is
        // called directly. Otherwise clear() changes the text, which emits textChanged.
        if (Edit13->text().isEmpty())
            Edit13Change();
        else
            Edit13->clear();
        // The filtered query runs last, so its rows replace those of the quick search.
        BitBtn1Click();
    });
    CheckBox5->setEnabled(IsAdministrator());
}

// Matches the trimmed text against any of six columns and ignores every filter box. The results
// are ordered by stock-in date.
void Trukumingxi::Edit13Change() {
    ListStatement lines(kLines);
    lines.containsAny(
        {QStringLiteral("当前库"), QStringLiteral("串码"), QStringLiteral("机型"),
         QStringLiteral("供应商"), QStringLiteral("入库原因"), QStringLiteral("经手人")},
        Edit13->text().trimmed());
    lines.orderBy(QStringLiteral("入库日期"));
    lines.runOn(DM1()->ADOQuery44);
}

void Trukumingxi::BitBtn1Click() { FilterStockRows(DM1()->ADOQuery44, LineFilter()); }

// Re-runs whichever statement last filled the list, whether from the quick search or the filter.
void Trukumingxi::BitBtn2Click() { DM1()->ADOQuery44->requery(); }

void Trukumingxi::ComboBox3Select() { FillValueList(LineFilter()); }

void Trukumingxi::BitBtn4Click() {
    ListPrint print;
    // The _jinjia template is used when purchase prices are shown in the grid.
    print.templatePath = CheckBox5->isChecked()
                             ? QStringLiteral(":/reports/rukumingxi_A4_jinjia.xml")
                             : QStringLiteral(":/reports/rukumingxi_A4.xml");
    print.titleField = Edit9;
    print.titleWord = QStringLiteral("入库明细");
    print.dataSetName = QStringLiteral("RMDBDataSet1");
    print.list = DM1()->ADOQuery44;
    PrintList(this, print);
}

void Trukumingxi::BitBtn9Click() {
    // Only the date range of the filters applies here; room and field conditions are ignored.
    const bool ok = ui::RunStatements(this, [this] {
        const ui::DateRange range = LineFilter().dates;
        db::Query* summary = DM1()->ADOQuery37;
        summary->close();
        summary->setSql(
            QStringLiteral("select COUNT(*) as 总数量,机型,sum(进价) as 总进价,sum(底价) as "
                           "总底价,sum(售价) as 总售价 from 入库明细") +
            (range.inForce() ? QStringLiteral(" where 入库日期 between :from and :to")
                             : QString()) +
            QStringLiteral(" group by 机型"));
        if (range.inForce()) {
            summary->bind(QStringLiteral("from"), range.first());
            summary->bind(QStringLiteral("to"), range.last());
        }
        summary->open();
    });
    // The summary window opens only when the statements ran without error.
    if (!ok) return;
    forms().huizong->setWindowTitle(QStringLiteral("入库明细按型号汇总查询结果"));
    forms().huizong->ShowModal();
}

void Trukumingxi::N1Click() {
    db::Query* lines = DM1()->ADOQuery44;
    // An empty list has no current slip number to reprint.
    if (lines->isEmpty()) return;
    Trubuda* reprint = forms().rubuda;
    // The reprint form is given the current row's slip number, and its own query button is
    // clicked.
    reprint->Edit1->setText(lines->text(QStringLiteral("入库单号")));
    reprint->BitBtn1->click();
}
