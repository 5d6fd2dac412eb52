/*
 * Lists the member-points ledger 流水记录, with a date range and an optional text filter on one of
 * four text columns. It also lets the administrator delete a redemption row. The table has no key,
 * so a delete matches every column of the current row. DeleteWithReversal removes that row and
 * adds the opposite points to the member through AddMemberPoints. BitBtn1Click keeps a fixed
 * order: the rules, a triple confirmation, the save, a requery and then the message, which depends
 * on whether a row was found.
 */
#include "aftersales/xiangxijilufrm.h"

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

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/deletereversal.h"
#include "common/gridexport.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/salebooking.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filterboxes.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/seam.h"

namespace {

const QString kLedger = QStringLiteral("流水记录");
// The only 增减原因 whose rows may be deleted; it is compared after trimming.
const QString kRedemption = QStringLiteral("兑换积分");

// Built once; each column is both the label and the field searched.
const ui::FieldList& TextFields() {
    static const ui::FieldList fields = [] {
        ui::FieldList list;
        for (const char* column : {"会员卡号", "会员姓名", "增减原因", "备注"})
            list.append({QString::fromUtf8(column), QString::fromUtf8(column)});
        return list;
    }();
    return fields;
}

// The stored row that the list's current row shows: every column equal
// (null to null), for a table without a key.
RowToDelete currentLedgerRow(const db::Query* list) {
    // The condition and the params are filled below.
    RowToDelete row{kLedger, {}, {}};
    QStringList conditions;
    const QStringList& fields = list->fieldNames();
    for (int c = 0; c < fields.size(); ++c) {
        const QString name = QStringLiteral("c%1").arg(c);
        // Parameters are named by position, and "is" lets a null value match a null column. With
        // three columns: [会员卡号] is :c0 and [会员姓名] is :c1 and [电话] is :c2.
        conditions << QStringLiteral("[%1] is :%2").arg(fields[c], name);
        // The value comes from the list's current row, at the same index as the column name.
        row.params.insert(name, list->value(list->currentRow(), c));
    }
    row.condition = conditions.join(QStringLiteral(" and "));
    return row;
}

}  // namespace

Txiangxijilu::Txiangxijilu(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("xiangxijilu"));
    setWindowTitle(QStringLiteral("会员积分增减历史记录"));
    const auto button = [this](const char* name, const char* text) {
        return ui::Named<QPushButton>(this, QString::fromUtf8(name), QString::fromUtf8(text));
    };
    BitBtn2 = button("BitBtn2", "开始查询");
    BitBtn1 = button("BitBtn1", "删除记录");
    BitBtn6 = button("BitBtn6", "导出到EXCEL");
    BitBtn3 = button("BitBtn3", "退出");
    DBGridEh1 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh1"));
    Timerguanbi = ui::MakeTimerguanbi(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildFilters());
    layout->addLayout(ui::ButtonRow({BitBtn2, BitBtn1, BitBtn6, BitBtn3}));
    layout->addWidget(DBGridEh1, 1);
    resize(1000, 600);
    // setUpGrid must run before connectHandlers, because it creates PopupMenu1 and N1, which are
    // connected there.
    setUpGrid();
    connectHandlers();
}

QLayout* Txiangxijilu::buildFilters() {
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    ComboBox1 = ui::Named<QComboBox>(this, QStringLiteral("ComboBox1"));
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    CheckBox1 =
        ui::Named<QCheckBox>(this, QStringLiteral("CheckBox1"), QStringLiteral("查询全部日期"));
    CheckBox2 =
        ui::Named<QCheckBox>(this, QStringLiteral("CheckBox2"), QStringLiteral("查询全部其他条件"));
    // Here the date rows get no check box. CheckBox1 sits in the column of checks beside
    // CheckBox2, yet it still drives the date range in FormShow and BitBtn2Click.
    QLayout* dates = ui::DateRows(DateTimePicker1, DateTimePicker2);
    auto* other = new QHBoxLayout;
    other->addWidget(ComboBox1);
    other->addWidget(new QLabel(QStringLiteral("包含")));
    other->addWidget(Edit1);
    auto* checks = new QVBoxLayout;
    checks->addWidget(CheckBox1);
    checks->addWidget(CheckBox2);
    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::Group(QStringLiteral("日期条件"), dates));
    filters->addWidget(ui::Group(QStringLiteral("其他条件"), other));
    filters->addLayout(checks);
    filters->addStretch();
    return filters;
}

void Txiangxijilu::setUpGrid() {
    DBGridEh1->setDataSource(DM1()->DataSource38);
    QList<ui::DataGrid::Column> columns;
    for (const char* field :
         {"会员卡号", "会员姓名", "电话", "增减积分", "增减原因", "备注", "日期", "时间", "经手人"})
        columns.append({QString::fromUtf8(field), {}});
    DBGridEh1->setColumns(columns);
    DBGridEh1->setTitleSort(true);
    DBGridEh1->setToolTip(QStringLiteral("单击列头可实现排序"));
    DBGridEh1->setFooterText(QStringLiteral("会员卡号"), QStringLiteral("合计次数"));
    DBGridEh1->setFooterCount(QStringLiteral("会员姓名"));
    DBGridEh1->setFooterText(QStringLiteral("电话"), QStringLiteral("合计积分"));
    DBGridEh1->setFooterSum(QStringLiteral("增减积分"));
    PopupMenu1 = ui::Named<QMenu>(this, QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("删除记录"));
    N1->setObjectName(QStringLiteral("N1"));
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pops up at the clicked point, mapped to screen coordinates.
    connect(DBGridEh1, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(DBGridEh1->mapToGlobal(at)); });
}

void Txiangxijilu::connectHandlers() {
    connect(BitBtn2, &QPushButton::clicked, this,
            [this] { ui::RunStatements(this, [this] { BitBtn2Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &Txiangxijilu::BitBtn1Click);
    // The menu item and the button share one handler.
    connect(N1, &QAction::triggered, this, &Txiangxijilu::BitBtn1Click);
    connect(BitBtn6, &QPushButton::clicked, this, [this] {
        ExportGridToFile(DBGridEh1, QStringLiteral("会员积分增减历史记录"), Timerguanbi);
    });
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
}

void Txiangxijilu::FormShow() {
    // Refilled on each show. Index 1 picks 会员姓名, though the text filter stays off while CheckBox2
    // is checked.
    ui::FillFieldBox(ComboBox1, TextFields());
    ComboBox1->setCurrentIndex(1);
    Edit1->clear();
    ui::DateRange{DateTimePicker1, DateTimePicker2, CheckBox1}.reset(ui::Today());
    CheckBox2->setChecked(true);
    // Runs the search directly inside RunStatements, as the button does.
    ui::RunStatements(this, [this] { BitBtn2Click(); });
}

void Txiangxijilu::BitBtn2Click() {
    ListStatement ledger(kLedger);
    if (!CheckBox2->isChecked())
        ledger.containsAny({ui::ColumnOf(ComboBox1, TextFields())}, Edit1->text());
    const ui::DateRange dates{DateTimePicker1, DateTimePicker2, CheckBox1};
    if (dates.inForce()) ledger.between(QStringLiteral("日期"), dates.first(), dates.last());
    // Sorted by card, then by date.
    ledger.orderBy(QStringLiteral("会员卡号,日期"));
    ledger.runOn(DM1()->ADOQuery38);
}

void Txiangxijilu::BitBtn1Click() {
    // The rules are checked before any confirmation is asked.
    if (!deletionAllowed()) return;
    if (!ui::ConfirmThreeTimes(this,
                               QStringLiteral("确实删除该历史记录？该操作不可恢复！请谨慎操作！"),
                               QStringLiteral("提示")))
        return;
    bool deleted = false;
    // A failing save returns before the requery. deleted stays false when DeleteWithReversal
    // reports that no row was deleted.
    if (!ui::RunSave(this, [&] { deleted = deleteCurrentRow(); })) return;
    // The list is requeried after any completed save, so a row gone since it was listed drops out
    // too.
    ui::RunStatements(this, [] { DM1()->ADOQuery38->requery(); });
    if (deleted)
        ui::AutoCloseTip(this, Timerguanbi,
                         QStringLiteral("删除成功！如果是错误录入，请重新录入！"));
    else
        ui::ShowError(this, QStringLiteral("该记录已经不在积分历史记录中，没有删除任何记录。"));
}

bool Txiangxijilu::deletionAllowed() {
    const db::Query* list = DM1()->ADOQuery38;
    // A row whose reason is not 兑换积分 is refused before the administrator check, so every user sees
    // this message first.
    if (list->text(QStringLiteral("增减原因")).trimmed() != kRedemption) {
        ui::ShowError(this,
                      QStringLiteral("对不起，只有积分兑换产生的积分记录可以删除，手机退换货、"
                                     "商品和号卡销售后进行删除操作后自动产生该积分的负数记录！"));
        return false;
    }
    if (!IsAdministrator()) {
        ui::ShowError(this, QStringLiteral("只有系统管理员有删除积分历史记录的权限！"));
        return false;
    }
    return true;
}

// The row goes first, exactly one of equal rows; then its points go back to
// the member. Either failing keeps both.
bool Txiangxijilu::deleteCurrentRow() {
    const db::Query* list = DM1()->ADOQuery38;
    // Card and points are read before the delete, so the reversal uses the deleted row's values. A
    // row of -500 points adds 500 back to the card.
    const QString card = list->text(QStringLiteral("会员卡号"));
    const double points = list->number(QStringLiteral("增减积分"));
    return DeleteWithReversal(currentLedgerRow(list), [&] { AddMemberPoints(card, -points); });
}
