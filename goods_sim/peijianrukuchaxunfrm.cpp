/*
 * Lists goods stock-in records through DM1()->ADOQuery13, filtered by category, store room, item
 * and date range, and lets an administrator export them or undo one or every stock-in. FormShow
 * resets the dates, fills the three filter boxes with the distinct values found in the records
 * table and runs the filtered query; BitBtn2 lists every record unfiltered. Each undo runs
 * undoCurrentRecord or undoEveryRecord through RunSave. Each of those takes the quantities out of
 * 商品管理 and deletes the records inside one transaction. The list is requeried afterwards whether or
 * not the save succeeded.
 */
#include "goods_sim/peijianrukuchaxunfrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/purchaseprice.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/pagecache.h"
#include "platform/db/query.h"
#include "platform/db/rowdelete.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filterboxes.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/seam.h"

namespace {

const QString kRecords = QStringLiteral("商品入库记录");
const QString kDate = QStringLiteral("日期");

// Both undo helpers and the N2 checks work on ADOQuery13's current row.
db::Query* records() { return DM1()->ADOQuery13; }

// Takes the quantity of the current record out of its item's stock in its
// store room and deletes the record (by its rowid: records have no key), in
// one save.
void undoCurrentRecord() {
    // commit is reached only after both statements succeed; a throw from either leaves it
    // unreached.
    db::SaveInTransaction save(DM1()->ADOConnection1);
    // An empty result means the row is gone from the table. The throw then stops the undo before
    // any stock is changed.
    const std::optional<qint64> rowId = db::CurrentRowId(records(), kRecords);
    if (!rowId) throw db::DbError(QStringLiteral("这条商品入库记录已不存在，无法删除。"));
    const db::Query* record = records();
    // Only the stock row with the record's code and store room changes. A record of 5 against a
    // stock of 12 leaves 7. If no stock row matches, nothing is updated, yet the record is still
    // deleted.
    db::exec(DM1()->ADOConnection1,
             QStringLiteral("update 商品管理 set 数量 = 数量 - :数量 where 商品编号 = :商品编号 "
                            "and 当前库 = :当前库"),
             {{QStringLiteral("数量"), record->number(QStringLiteral("数量"))},
              {QStringLiteral("商品编号"), record->field(QStringLiteral("商品编号"))},
              {QStringLiteral("当前库"), record->field(QStringLiteral("当前库"))}});
    db::exec(DM1()->ADOConnection1, QStringLiteral("delete from 商品入库记录 where rowid = :rowid"),
             {{QStringLiteral("rowid"), *rowId}});
    save.commit();
}

// Every record, whatever the list shows: each item's stock loses what all
// its records of that store room brought in, and the records go. The records
// of one item lie all over the table: a larger page cache reads each page of
// it once.
void undoEveryRecord() {
    // Made before the transaction, so it outlives the save and is released last, in reverse order
    // of construction.
    db::LargerPageCache cache(*DM1()->ADOConnection1);
    db::SaveInTransaction save(DM1()->ADOConnection1);
    const QString ofTheItem = QStringLiteral(
        "from 商品入库记录 r where r.商品编号 = 商品管理.商品编号 and r.当前库 = 商品管理.当前库");
    // The update is correlated on code and store room. Records of 3 and 4 for one item in one room
    // take its stock from 10 to 3. The exists clause leaves stock rows without records untouched.
    db::exec(DM1()->ADOConnection1,
             QStringLiteral("update 商品管理 set 数量 = 数量 - (select total(r.数量) %1) where "
                            "exists (select 1 %1)")
                 .arg(ofTheItem));
    // Deletes only after the update, because the update reads the records to total them.
    db::exec(DM1()->ADOConnection1, QStringLiteral("delete from 商品入库记录"));
    save.commit();
}

}  // namespace

Tpeijianrukuchaxun::Tpeijianrukuchaxun(QWidget* parent)
    : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("peijianrukuchaxun"));
    setWindowTitle(QStringLiteral("商品入库明细查询"));
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "查询");
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2", "显示全部");
    BitBtn3 = ui::Named<QPushButton>(this, "BitBtn3", "导出到EXCEL");
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "退出");
    CheckBox5 = ui::Named<QCheckBox>(this, "CheckBox5", "表格中显示进价");
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    Timerguanbi = ui::MakeTimerguanbi(this);
    buildMenus();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildFilters());
    layout->addLayout(ui::ButtonRow({BitBtn4, BitBtn2, BitBtn3, RzMenuButton1, BitBtn1}));
    layout->addWidget(ui::Framed(QStringLiteral("商品入库明细"), DBGridEh1), 1);
    layout->addWidget(CheckBox5);
    resize(1000, 640);
    // Binds the grid to DataSource13 with the listed fields in this order. Two of the fields get
    // captions of their own.
    DBGridEh1->setUpList(DM1()->DataSource13, {{"商品编号", "商品编号(条形码)"},
                                               {"商品名称", {}},
                                               {"单位", {}},
                                               {"商品类别", {}},
                                               {"数量", {}},
                                               {"进价", {}},
                                               {"总进价", {}},
                                               {"售价", {}},
                                               {"总售价", {}},
                                               {"当前库", "当前库房"},
                                               {"日期", {}},
                                               {"经手人", {}},
                                               {"备注", {}}});
    // The footer sums quantity and both totals, labelled in the 商品名称 column.
    ui::FooterTotals(DBGridEh1, QStringLiteral("商品名称"), {"数量", "总进价", "总售价"});
    connectHandlers();
    // Runs last because the price switch hides columns of DBGridEh1, which exist only after
    // setUpList.
    FormCreate();
}

QLayout* Tpeijianrukuchaxun::buildFilters() {
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    CheckBox1 = ui::Named<QCheckBox>(this, "CheckBox1", "查询全部日期");
    ComboBox3 = ui::NamedEditableBox(this, QStringLiteral("ComboBox3"));
    ComboBox2 = ui::NamedEditableBox(this, QStringLiteral("ComboBox2"));
    ComboBox1 = ui::NamedEditableBox(this, QStringLiteral("ComboBox1"));

    QLayout* dates = ui::DateRows(DateTimePicker1, DateTimePicker2, CheckBox1);
    const auto single = [](QWidget* box) {
        auto* layout = new QVBoxLayout;
        layout->addWidget(box);
        return layout;
    };
    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::Group(QStringLiteral("日期条件"), dates));
    filters->addWidget(ui::Group(QStringLiteral("商品类别条件"), single(ComboBox3)));
    filters->addWidget(ui::Group(QStringLiteral("库房条件"), single(ComboBox2)));
    filters->addWidget(ui::Group(QStringLiteral("商品名称(或条形码)条件"), single(ComboBox1)));
    filters->addStretch();
    return filters;
}

void Tpeijianrukuchaxun::buildMenus() {
    PopupMenu2 = ui::Named<QMenu>(this, "PopupMenu2");
    N2 = ui::NamedAction(PopupMenu2, "N2", "删除单条商品入库记录");
    PopupMenu2->addSeparator();
    N3 = ui::NamedAction(PopupMenu2, "N3", "删除全部商品入库记录");
    RzMenuButton1 = ui::Named<QToolButton>(this, QStringLiteral("RzMenuButton1"));
    RzMenuButton1->setText(QStringLiteral("删除入库记录"));
    RzMenuButton1->setPopupMode(QToolButton::InstantPopup);
    RzMenuButton1->setMenu(PopupMenu2);
    PopupMenu1 = ui::Named<QMenu>(this, "PopupMenu1");
    N1 = ui::NamedAction(PopupMenu1, "N1", "删除本条商品入库记录");
    ui::AttachMenu(DBGridEh1, PopupMenu1);
}

// The purchase prices follow "显示1004".
void Tpeijianrukuchaxun::FormCreate() {
    // Only the two purchase price columns follow the switch; the sale prices always show.
    const QStringList prices = {QStringLiteral("进价"), QStringLiteral("总进价")};
    ShowPurchasePriceSwitch(CheckBox5, QStringLiteral("显示1004"), true,
                            {{}, {}, HidingFields({DBGridEh1}, prices)});
}

void Tpeijianrukuchaxun::connectHandlers() {
    // Wraps the two listing handlers in RunningStatements, as FormShow does for its queries.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    connect(BitBtn4, &QPushButton::clicked, this, run(&Tpeijianrukuchaxun::BitBtn4Click));
    connect(BitBtn2, &QPushButton::clicked, this, run(&Tpeijianrukuchaxun::BitBtn2Click));
    // The export is not wrapped, and it makes its own administrator check.
    connect(BitBtn3, &QPushButton::clicked, this, &Tpeijianrukuchaxun::BitBtn3Click);
    connect(N2, &QAction::triggered, this, &Tpeijianrukuchaxun::N2Click);
    // The grid menu's N1 triggers N2, so both run N2Click and its checks.
    connect(N1, &QAction::triggered, N2, &QAction::trigger);
    connect(N3, &QAction::triggered, this, &Tpeijianrukuchaxun::N3Click);
    // Exit closes the window.
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void Tpeijianrukuchaxun::FormShow() {
    ui::RunStatements(this, [this] {
        // Each show resets the date range around today.
        ui::DateRange{DateTimePicker1, DateTimePicker2, CheckBox1}.reset(ui::Today());
        ui::FillAllBox(ComboBox1, QStringLiteral("全部商品名称"),
                       DistinctValues(kRecords, QStringLiteral("商品名称")));
        ui::FillAllBox(ComboBox2, QStringLiteral("全部库房"),
                       DistinctValues(kRecords, QStringLiteral("当前库")));
        ui::FillAllBox(ComboBox3, QStringLiteral("全部类别"),
                       DistinctValues(kRecords, QStringLiteral("商品类别")));
        // Lists the records with the freshly filled boxes.
        BitBtn4Click();
    });
    CheckBox5->setEnabled(IsAdministrator());
}

// A box filters when its first entry ("全部…") is not the one selected.
void Tpeijianrukuchaxun::BitBtn4Click() {
    ListStatement list(kRecords);
    if (ui::InForceBySelection(ComboBox3))
        list.equals(QStringLiteral("商品类别"), ui::TrimBack(ComboBox3));
    if (ui::InForceBySelection(ComboBox2))
        list.equals(QStringLiteral("当前库"), ui::TrimBack(ComboBox2));
    const ui::DateRange dates = {DateTimePicker1, DateTimePicker2, CheckBox1};
    // The date condition is added only when the range is in force; first and last bound 日期.
    if (dates.inForce()) list.between(kDate, dates.first(), dates.last());
    if (ui::InForceBySelection(ComboBox1))
        list.equalsAny({QStringLiteral("商品编号"), QStringLiteral("商品名称")},
                       ui::TrimBack(ComboBox1));
    list.orderBy(kDate);
    list.runOn(records());
}

// Builds the same statement with no conditions, still ordered by date.
void Tpeijianrukuchaxun::BitBtn2Click() {
    ListStatement list(kRecords);
    list.orderBy(kDate);
    list.runOn(records());
}

void Tpeijianrukuchaxun::BitBtn3Click() {
    if (!IsAdministrator()) {
        ui::ShowError(this, QStringLiteral("只有系统管理员有导出数据的权限！请用系统管理员身份登陆"
                                           "后进行操作！"));
        return;
    }
    ExportGridToFile(DBGridEh1, QStringLiteral("商品入库历史记录"), Timerguanbi);
}

// The administrator alone undoes.
bool Tpeijianrukuchaxun::mayUndo() {
    if (IsAdministrator()) return true;
    ui::ShowError(this, QStringLiteral("只有系统管理员有删除权限！请用系统管理员身份登陆后进行"
                                       "删除操作！"));
    return false;
}

// The undo of one record needs a record the list shows.
bool Tpeijianrukuchaxun::hasCurrentRecord() {
    // An inactive query or one at eof has no record to undo.
    if (records()->active() && !records()->eof()) return true;
    ui::ShowError(this, QStringLiteral("没有选中的记录，无法删除。"));
    return false;
}

void Tpeijianrukuchaxun::N2Click() {
    if (!mayUndo() || !hasCurrentRecord()) return;
    const QString question = QStringLiteral("确实要删除该条商品入库历史记录？该操作不可恢复！");
    if (!ui::ConfirmThreeTimes(
            this,
            {QStringLiteral("确实删除该条商品入库历史记录？该操作不可恢复！"),
             QStringLiteral("再次核对：") + question, QStringLiteral("第三次核对：") + question},
            {QStringLiteral("提示"), QStringLiteral("再次核对"), QStringLiteral("第三次核对")}))
        return;
    // RunSave reports whether the save succeeded. The requery runs either way, so the list shows
    // the table as it now stands even after a failed save.
    const bool saved = ui::RunSave(this, undoCurrentRecord);
    ui::RunStatements(this, [] { records()->requery(); });
    if (saved)
        ui::AutoCloseTip(this, Timerguanbi,
                         QStringLiteral("商品入库记录删除成功！该商品库存数量相应改动成功！"));
}

void Tpeijianrukuchaxun::N3Click() {
    if (!mayUndo()) return;
    const QString question = QStringLiteral("确实要删除全部商品入库历史记录？该操作不可恢复！");
    const QString again = QStringLiteral("为了防止错误操作，%1进行核对：");
    if (!ui::ConfirmThreeTimes(
            this,
            {QStringLiteral("确实删除全部商品入库历史记录？该操作不可恢复！"),
             again.arg(QStringLiteral("第二次")) + question,
             again.arg(QStringLiteral("第三次")) + question},
            {QStringLiteral("提示"), QStringLiteral("再次核对"), QStringLiteral("第三次核对")}))
        return;
    // The undo of every record ignores the filters, so records hidden from the list are undone
    // too.
    const bool saved = ui::RunSave(this, undoEveryRecord);
    ui::RunStatements(this, [] { records()->requery(); });
    if (saved)
        ui::AutoCloseTip(this, Timerguanbi,
                         QStringLiteral("商品入库记录删除成功！商品库存数量相应改动成功！"));
}
