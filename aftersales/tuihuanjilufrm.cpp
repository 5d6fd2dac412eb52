/*
 * Lists the rows of 退换记录 whose 类别 equals Edit2. A table of four kinds, picked by the window
 * caption, sets the grid's columns, its footer and the search choices. FormShow applies the kind
 * first, because the footer and the search box depend on which columns are shown. It then resets
 * the filters and clicks the search button, so the list runs on every show. The search adds the
 * text condition only when CheckBox2 is unchecked, and the date range only when that range is in
 * force.
 */
#include "aftersales/tuihuanjilufrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "common/liststatement.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/seam.h"

namespace {

// What the caption decides.
struct HistoryKind {
    QString caption;
    QStringList hiddenColumns;  // besides 编号 and 进价
    QStringList searchColumns;
    bool fitted;  // the columns fill the grid's width
};

// Every column the grid can show, in order. showColumnsOfKind walks this list to unhide all of
// them before hiding the columns of a kind.
const QList<ui::DataGrid::Column> kColumns = {
    {"编号", {}},     {"当前库", "当前库房"}, {"串码", {}},   {"机型", "型号"}, {"进价", {}},
    {"配件", {}},     {"售价", {}},           {"颜色", {}},   {"底价", {}},     {"供应商", {}},
    {"新串码", {}},   {"新机型", {}},         {"新配件", {}}, {"新颜色", {}},   {"新供应商", {}},
    {"新进价", {}},   {"新底价", {}},         {"新售价", {}}, {"会员卡号", {}}, {"顾客名称", {}},
    {"联系电话", {}}, {"经手人", {}},         {"备注", {}},   {"日期", {}},     {"时间", {}}};

// Column groups shared by the kinds below: the new phone of an exchange, the customer, and the old
// phone.
const QStringList kNewPhone = {"新串码",   "新机型", "新配件", "新颜色",
                               "新供应商", "新进价", "新底价", "新售价"};
const QStringList kCustomer = {"会员卡号", "顾客名称", "联系电话"};
const QStringList kOldPhone = {"串码", "机型", "配件", "颜色", "供应商"};

// Built once, on the first call. The last entry doubles as the fallback in kindOf. Purchase
// returns hide the new phone and the customer, and sales returns hide only the new phone. Sales
// exchanges hide nothing beyond 编号 and 进价.
const QList<HistoryKind>& historyKinds() {
    static const QList<HistoryKind> kinds = {
        {"采购退货历史记录", QStringList{"售价"} + kNewPhone + kCustomer,
         kOldPhone + QStringList{"备注"}, true},
        {"采购换货历史记录", QStringList{"售价"} + kCustomer,
         kOldPhone + QStringList{"新串码", "新机型", "新配件", "新颜色", "新供应商", "备注"},
         false},
        {"销售退货历史记录", kNewPhone, kOldPhone + kCustomer + QStringList{"备注"}, true},
        {"销售换货历史记录",
         {},
         kOldPhone + QStringList{"新串码", "新机型", "新配件", "新颜色"} + kCustomer +
             QStringList{"新供应商", "备注"},
         false},
    };
    return kinds;
}

// The kind of a caption; the last one for a caption of none.
const HistoryKind& kindOf(const QString& caption) {
    for (const HistoryKind& kind : historyKinds())
        if (kind.caption == caption) return kind;
    // Example: the constructor's caption 退换记录 matches no entry. Unless the caption is changed, it
    // therefore gets 销售换货历史记录, which hides only 编号 and 进价.
    return historyKinds().last();
}

ui::FieldList searchFields(const QStringList& columns) {
    ui::FieldList fields;
    // Each column stands both as the label in the box and as the field searched.
    for (const QString& column : columns) fields << ui::FieldEntry{column, column};
    return fields;
}

}  // namespace

Ttuihuanjilu::Ttuihuanjilu(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("tuihuanjilu"));
    setWindowTitle(QStringLiteral("退换记录"));
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2", "开始查询");
    BitBtn6 = ui::Named<QPushButton>(this, "BitBtn6", "导出到EXCEL");
    BitBtn3 = ui::Named<QPushButton>(this, "BitBtn3", "退出");
    Edit2 = ui::Named<QLineEdit>(this, "Edit2");
    // Kept hidden; it only carries the 类别 that every search uses as a condition.
    Edit2->hide();
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildFilters());
    layout->addLayout(ui::ButtonRow({BitBtn2, BitBtn6, BitBtn3}));
    layout->addWidget(DBGridEh1, 1);
    resize(1000, 640);
    DBGridEh1->setDataSource(DM1()->DataSource41);
    DBGridEh1->setColumns(kColumns);
    // Only the search runs inside ui::RunStatements; export and close are connected directly.
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { ui::RunStatements(this, [this] { BitBtn2Click(); }); });
    connect(BitBtn6, &QPushButton::clicked, this, &Ttuihuanjilu::BitBtn6Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
}

QLayout* Ttuihuanjilu::buildFilters() {
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    CheckBox1 = ui::Named<QCheckBox>(this, "CheckBox1", "查询全部日期");
    ComboBox1 = ui::Named<QComboBox>(this, "ComboBox1");
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    CheckBox2 = ui::Named<QCheckBox>(this, "CheckBox2", "查询全部其他条件");

    QLayout* dates = ui::DateRows(DateTimePicker1, DateTimePicker2, CheckBox1);
    QLayout* other = ui::FieldRows(ComboBox1, Edit1, CheckBox2, QStringLiteral("包含"));
    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::Group(QStringLiteral("日期条件"), dates));
    filters->addWidget(ui::Group(QStringLiteral("其他条件"), other));
    filters->addStretch();
    return filters;
}

void Ttuihuanjilu::FormShow() {
    // Must come first, because it fills ComboBox1. Index 1 below then picks the kind's second
    // search column, for example 机型 for 采购退货历史记录.
    showColumnsOfKind();
    ComboBox1->setCurrentIndex(1);
    Edit1->clear();
    ui::DateRange{DateTimePicker1, DateTimePicker2, CheckBox1}.reset(ui::Today());
    CheckBox2->setChecked(true);
    // The click goes through the RunStatements wrapper connected in the constructor. Because
    // CheckBox2 is checked, this first list ignores Edit1.
    BitBtn2->click();
}

void Ttuihuanjilu::showColumnsOfKind() {
    const HistoryKind& kind = kindOf(windowTitle());
    // Every column is unhidden before any is hidden, so a change of caption never leaves columns
    // hidden by the previous kind.
    for (const ui::DataGrid::Column& column : kColumns)
        DBGridEh1->setFieldHidden(column.field, false);
    for (const QString& field : QStringList{"编号", "进价"} + kind.hiddenColumns)
        DBGridEh1->setFieldHidden(field, true);
    DBGridEh1->setFillsWidth(kind.fitted);
    m_searchColumns = searchFields(kind.searchColumns);
    ui::FillFieldBox(ComboBox1, m_searchColumns);
    // Runs last, because it reads which columns are shown.
    setUpFooter();
}

// Texts and sums stand only under the columns shown.
void Ttuihuanjilu::setUpFooter() {
    DBGridEh1->clearFooter();
    // Texts are placed only under shown columns, so a hidden column never carries a label.
    const auto text = [this](const QString& field, const QString& text) {
        if (DBGridEh1->isFieldShown(field)) DBGridEh1->setFooterText(field, text);
    };
    text(QStringLiteral("当前库"), QStringLiteral("合计数量"));
    text(QStringLiteral("配件"), QStringLiteral("合计售价"));
    text(QStringLiteral("颜色"), QStringLiteral("合计底价"));
    text(QStringLiteral("新供应商"), QStringLiteral("合计"));
    if (DBGridEh1->isFieldShown(QStringLiteral("串码")))
        DBGridEh1->setFooterCount(QStringLiteral("串码"));
    // Example: for 销售退货历史记录 the new-phone columns and 进价 are hidden. Only 售价 and 底价 get sums, and
    // the 合计 label under 新供应商 is dropped.
    for (const char* sum : {"进价", "售价", "底价", "新进价", "新底价", "新售价"})
        if (DBGridEh1->isFieldShown(QString::fromUtf8(sum)))
            DBGridEh1->setFooterSum(QString::fromUtf8(sum));
}

void Ttuihuanjilu::BitBtn2Click() {
    ListStatement rows(QStringLiteral("退换记录"));
    // Always applied, so the list holds rows of one kind only.
    rows.equals(QStringLiteral("类别"), Edit2->text());
    const QString column = ui::ColumnOf(ComboBox1, m_searchColumns);
    // The text condition needs CheckBox2 unchecked and a column name from ColumnOf. When that name
    // is empty, the text in Edit1 is ignored.
    if (!CheckBox2->isChecked() && !column.isEmpty()) rows.containsAny({column}, Edit1->text());
    const ui::DateRange dates = {DateTimePicker1, DateTimePicker2, CheckBox1};
    // Without a range in force, rows of every date are listed.
    if (dates.inForce()) rows.between(QStringLiteral("日期"), dates.first(), dates.last());
    rows.runOn(DM1()->ADOQuery41);
}

void Ttuihuanjilu::BitBtn6Click() { ExportGridToFile(DBGridEh1, windowTitle(), Timerguanbi); }
