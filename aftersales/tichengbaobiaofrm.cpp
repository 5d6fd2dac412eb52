/*
 * Sums the 提成 of each salesperson over the phone sale lines, the goods sales and the SIM sales, in
 * three grids, for a date range or over all dates. One refresh fills the three sums queries and
 * also lists the rows behind them into three more DM1 queries. Those rows are shown and edited by
 * the detail window Ttichengmingxi, which opens modally from here. Each grid totals 提成 in its
 * footer and exports to a file from its context menu or on a double-click. Showing the window
 * resets the range to today and refreshes at once.
 */
#include "aftersales/tichengbaobiaofrm.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "aftersales/tichengmingxifrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "common/liststatement.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/seam.h"

namespace {

const QString kExported = QStringLiteral("数据导出成功！");

// Creates a named push button with the given caption.
QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* widget = ui::Named<QPushButton>(parent, QString::fromUtf8(name));
    widget->setText(QString::fromUtf8(text));
    return widget;
}

// Each grid gets its own menu, and this creates that menu's single export item.
QAction* exportItem(QMenu* menu, const char* name) {
    QAction* action = menu->addAction(QStringLiteral("导出到EXCEL"));
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

}  // namespace

Ttichengbaobiao::Ttichengbaobiao(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("tichengbaobiao"));
    setWindowTitle(QStringLiteral("业务员提成报表"));
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    CheckBox1 = ui::Named<QCheckBox>(this, QStringLiteral("CheckBox1"));
    CheckBox1->setText(QStringLiteral("统计全部日期"));
    BitBtn3 = button(this, "BitBtn3", "统计提成");
    BitBtn1 = button(this, "BitBtn1", "查看提成明细");
    BitBtn2 = button(this, "BitBtn2", "退出");
    DBGridEh1 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh1"));
    DBGridEh3 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh3"));
    DBGridEh4 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh4"));
    PopupMenu1 = ui::Named<QMenu>(this, QStringLiteral("PopupMenu1"));
    N1 = exportItem(PopupMenu1, "N1");
    PopupMenu2 = ui::Named<QMenu>(this, QStringLiteral("PopupMenu2"));
    N2 = exportItem(PopupMenu2, "N2");
    PopupMenu3 = ui::Named<QMenu>(this, QStringLiteral("PopupMenu3"));
    N3 = exportItem(PopupMenu3, "N3");
    // The timer is passed on to every export of this window.
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* range = new QGridLayout;
    range->addWidget(new QLabel(QStringLiteral("从")), 0, 0);
    range->addWidget(DateTimePicker1, 0, 1);
    range->addWidget(new QLabel(QStringLiteral("到")), 0, 2);
    range->addWidget(DateTimePicker2, 0, 3);
    range->addWidget(CheckBox1, 0, 4);
    auto* conditions = new QGroupBox(QStringLiteral("查询条件"));
    conditions->setLayout(range);
    auto* head = new QHBoxLayout;
    head->addWidget(conditions);
    head->addStretch();
    head->addLayout(ui::ButtonRow({BitBtn3, BitBtn1, BitBtn2}));
    auto* grids = new QHBoxLayout;
    grids->addWidget(ui::Framed(QStringLiteral("业务员手机销售提成汇总报表"), DBGridEh1));
    grids->addWidget(ui::Framed(QStringLiteral("业务员商品销售提成汇总报表"), DBGridEh3));
    grids->addWidget(ui::Framed(QStringLiteral("业务员号卡销售提成汇总报表"), DBGridEh4));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(grids, 1);
    resize(960, 560);

    setUpGrid(DBGridEh1, DM1()->DataSource42, PopupMenu1, N1,
              QStringLiteral("业务员手机销售提成报表"));
    setUpGrid(DBGridEh3, DM1()->DataSource43, PopupMenu2, N2,
              QStringLiteral("业务员商品销售提成报表"));
    setUpGrid(DBGridEh4, DM1()->DataSource53, PopupMenu3, N3,
              QStringLiteral("业务员号卡销售提成报表"));
    // The refresh runs under RunStatements, so a failing query is reported there instead of
    // escaping the click.
    connect(BitBtn3, &QPushButton::clicked, this,
            [this] { ui::RunStatements(this, [this] { BitBtn3Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &Ttichengbaobiao::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void Ttichengbaobiao::setUpGrid(ui::DataGrid* grid, db::DataSource* source, QMenu* menu,
                                QAction* exportItem, const QString& fileName) {
    grid->setDataSource(source);
    grid->setColumns({{"业务员", {}}, {"提成", {}}});
    grid->setFooterText("业务员", "合计");
    grid->setFooterSum("提成");
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context object, so the connection lasts as long as the menu.
    connect(grid, &QWidget::customContextMenuRequested, menu,
            [grid, menu](const QPoint& at) { menu->popup(grid->mapToGlobal(at)); });
    // The grid and the file name are captured by value, so each grid exports itself under its own
    // name.
    const auto exportGrid = [this, grid, fileName] {
        ExportGridToFile(grid, fileName, Timerguanbi, kExported);
    };
    connect(exportItem, &QAction::triggered, this, exportGrid);
    // A double-click exports the same way as the menu item.
    connect(grid, &QAbstractItemView::doubleClicked, this, exportGrid);
}

// Built anew on each call from the two pickers and the check box; it keeps no state of its own.
ui::DateRange Ttichengbaobiao::dates() const {
    return {DateTimePicker1, DateTimePicker2, CheckBox1};
}

void Ttichengbaobiao::FormShow() {
    // The range starts at today on every showing, and 统计全部日期 is unchecked before the first
    // refresh.
    dates().reset(ui::Today());
    CheckBox1->setChecked(false);
    ui::RunStatements(this, [this] { BitBtn3Click(); });
}

// Every row counts, whatever its kind: the gift rows of the goods sales
// (no salesperson, no commission) make a group of their own.
void Ttichengbaobiao::BitBtn3Click() {
    // The phone lines are dated in 出库日期, while the goods and SIM sales are dated in 日期.
    const QString saleDate = QStringLiteral("出库日期");
    const QString day = QStringLiteral("日期");
    sumCommissions(DM1()->ADOQuery42, QStringLiteral("出库明细"), saleDate);
    sumCommissions(DM1()->ADOQuery43, QStringLiteral("商品销售记录"), day);
    sumCommissions(DM1()->ADOQuery53, QStringLiteral("号卡销售记录"), day);
    // The phone lines carry their key 编号; the lines of one goods or SIM
    // sale share theirs, so those lists carry each line's rowid.
    listSales(DM1()->ADOQuery54, QStringLiteral("出库明细"), QStringLiteral("*"), saleDate);
    listSales(DM1()->ADOQuery55, QStringLiteral("商品销售记录"),
              QStringLiteral("rowid as 记录号, *"), day);
    listSales(DM1()->ADOQuery56, QStringLiteral("号卡销售记录"),
              QStringLiteral("rowid as 记录号, *"), day);
}

void Ttichengbaobiao::sumCommissions(db::Query* sums, const QString& table,
                                     const QString& dateColumn) {
    // The query is closed before its SQL is replaced, because the same DM1 query is reused on
    // every refresh.
    sums->close();
    if (dates().inForce()) {
        // SQL between includes both ends, so rows dated on either chosen day count.
        sums->setSql(QStringLiteral("SELECT 业务员, sum(提成) as 提成 FROM %1 where %2 between "
                                    ":从 and :到 group by 业务员")
                         .arg(table, dateColumn));
        sums->bind(QStringLiteral("从"), dates().first());
        sums->bind(QStringLiteral("到"), dates().last());
    } else {
        // The table and the column go in through arg() because SQL parameters can bind values but
        // not names.
        sums->setSql(
            QStringLiteral("SELECT 业务员, sum(提成) as 提成 FROM %1 group by 业务员").arg(table));
    }
    sums->open();
}

void Ttichengbaobiao::listSales(db::Query* rows, const QString& table, const QString& columns,
                                const QString& dateColumn) {
    ListStatement sales(table, columns);
    if (dates().inForce()) sales.between(dateColumn, dates().first(), dates().last());
    // Each list is ordered by its own date column, whether or not a range applies.
    sales.orderBy(dateColumn);
    sales.runOn(rows);
}

// The detail window shows the lists filled by the last refresh, because it reads the same DM1
// queries.
void Ttichengbaobiao::BitBtn1Click() { forms().tichengmingxi->ShowModal(); }
