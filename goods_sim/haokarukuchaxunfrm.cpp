/*
 * Builds the SIM stock-in query window over the data module's ADOQuery14 and DataSource14.
 * FormShow resets the dates to today, fills the carrier and store-room boxes from the distinct
 * values in 号卡入库记录 and runs the query. BitBtn4Click builds a ListStatement from whichever of the
 * three conditions are in force and runs it on that query. Undoing one record or every record asks
 * three times and runs through RunSave in a transaction that removes the cards from 号卡管理 along
 * with their records.
 */
#include "goods_sim/haokarukuchaxunfrm.h"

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
#include <QToolButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/purchaseprice.h"
#include "platform/db/query.h"
#include "platform/db/rowdelete.h"
#include "platform/db/transaction.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/seam.h"

namespace {

// The records table and its date column, named once for the list statements, the box fills and the
// deletes.
const QString kRecords = QStringLiteral("号卡入库记录");
const QString kDate = QStringLiteral("日期");

db::Query* records() { return DM1()->ADOQuery14; }

db::Connection* connection() { return DM1()->ADOConnection1; }

// The card of the current record leaves the stock (a card sold since has
// none there) and the record goes, found again by its stored row.
void undoCurrentRecord() {
    // Both statements run inside this transaction and commit() comes only after both, so the stock
    // delete and the record delete are saved together.
    db::SaveInTransaction save(connection());
    // Deletes every stock row with the record's number; a number with no stock row deletes
    // nothing, which is no SQL error.
    db::exec(connection(), QStringLiteral("delete from 号卡管理 where 号码 = :号码"),
             {{QStringLiteral("号码"), records()->field(QStringLiteral("号码"))}});
    // Comes after the stock delete because that statement reads 号码 from the current record, which
    // this call removes.
    db::DeleteCurrentRow(records(), kRecords);
    save.commit();
}

// Every card that has a stock-in record leaves the stock, whatever the list
// shows, and every record goes.
void undoEveryRecord() {
    db::SaveInTransaction save(connection());
    // The subquery runs before the next line empties 号卡入库记录; in the other order it would find no
    // numbers, and every card would stay in stock.
    db::exec(connection(), QStringLiteral("delete from 号卡管理 where 号码 in (select 号码 "
                                          "from 号卡入库记录)"));
    db::exec(connection(), QStringLiteral("delete from 号卡入库记录"));
    save.commit();
}

}  // namespace

Thaokarukuchaxun::Thaokarukuchaxun(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("haokarukuchaxun"));
    setWindowTitle(QStringLiteral("号卡入库明细查询"));
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    CheckBox2 = ui::Named<QCheckBox>(this, "CheckBox2", "查询全部日期");
    ComboBox1 = ui::NamedEditableBox(this, QStringLiteral("ComboBox1"));
    ComboBox2 = ui::NamedEditableBox(this, QStringLiteral("ComboBox2"));
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "查询");
    BitBtn3 = ui::Named<QPushButton>(this, "BitBtn3", "显示全部");
    BitBtn5 = ui::Named<QPushButton>(this, "BitBtn5", "导出到EXCEL");
    RzMenuButton1 = ui::Named<QToolButton>(this, "RzMenuButton1");
    RzMenuButton1->setText(QStringLiteral("删除入库记录"));
    // InstantPopup makes a click open PopupMenu2 at once, so the button itself runs nothing; N2
    // and N3 do the work.
    RzMenuButton1->setPopupMode(QToolButton::InstantPopup);
    PopupMenu2 = ui::Named<QMenu>(this, "PopupMenu2");
    N2 = ui::NamedAction(PopupMenu2, "N2", "删除单条号卡入库记录");
    PopupMenu2->addSeparator();
    N3 = ui::NamedAction(PopupMenu2, "N3", "删除全部号卡入库记录");
    RzMenuButton1->setMenu(PopupMenu2);
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "退出");
    CheckBox5 = ui::Named<QCheckBox>(this, "CheckBox5", "表格中显示进价");
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    DBGridEh1->setToolTip(QStringLiteral("双击表格可导出到EXCEL"));
    PopupMenu1 = ui::Named<QMenu>(this, "PopupMenu1");
    N1 = ui::NamedAction(PopupMenu1, "N1", "删除本条号卡入库记录");
    ui::AttachMenu(DBGridEh1, PopupMenu1);
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    Edit1->hide();
    Timerguanbi = ui::MakeTimerguanbi(this);
    buildLayout();
    resize(1000, 640);
    setUpGrid();
    connectHandlers();
    // RegisterOperatorField fills the hidden Edit1; N2Click compares it with kAdministrator, while
    // N3Click asks IsAdministrator().
    RegisterOperatorField(Edit1);
}

void Thaokarukuchaxun::buildLayout() {
    QLayout* dates = ui::DateRows(DateTimePicker1, DateTimePicker2, CheckBox2);
    auto* boxes = new QGridLayout;
    boxes->addWidget(new QLabel(QStringLiteral("运营商")), 0, 0);
    boxes->addWidget(ComboBox1, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("库房")), 1, 0);
    boxes->addWidget(ComboBox2, 1, 1);
    auto* head = new QHBoxLayout;
    head->addWidget(ui::Group(QStringLiteral("日期条件"), dates));
    head->addWidget(ui::Group(QStringLiteral("运营商条件"), boxes));
    head->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(ui::ButtonRow({BitBtn4, BitBtn3, BitBtn5, RzMenuButton1, BitBtn1}));
    layout->addWidget(ui::Framed(QStringLiteral("号卡入库明细"), DBGridEh1), 1);
    layout->addLayout(ui::LeftRow(CheckBox5));
}

void Thaokarukuchaxun::setUpGrid() {
    // Each entry names a field of DataSource14 and, where its second part is set, the title shown,
    // so 当前库 is headed 当前库房.
    DBGridEh1->setUpList(DM1()->DataSource14, {{"号码", {}},
                                               {"卡号", {}},
                                               {"进价", {}},
                                               {"售价", {}},
                                               {"佣金", {}},
                                               {"日期", {}},
                                               {"运营商", {}},
                                               {"当前库", "当前库房"},
                                               {"备注", {}}});
    // 进价, 售价 and 佣金 get footer totals; the caption 合计数量 in 运营商's footer sits beside the row count
    // in 当前库's footer, the next column.
    ui::FooterTotals(DBGridEh1, QStringLiteral("号码"), {"进价", "售价", "佣金"});
    DBGridEh1->setFooterText(QStringLiteral("运营商"), QStringLiteral("合计数量"));
    DBGridEh1->setFooterCount(QStringLiteral("当前库"));
    ShowPurchasePriceSwitch(CheckBox5, QStringLiteral("显示1005"), true,
                            {{}, {}, HidingFields({DBGridEh1})});
}

void Thaokarukuchaxun::connectHandlers() {
    // Wraps the query handlers so that their statements run under RunningStatements; the export
    // and the deletes are connected directly.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    connect(BitBtn4, &QPushButton::clicked, this, run(&Thaokarukuchaxun::BitBtn4Click));
    connect(BitBtn3, &QPushButton::clicked, this, run(&Thaokarukuchaxun::BitBtn3Click));
    connect(BitBtn5, &QPushButton::clicked, this, &Thaokarukuchaxun::BitBtn5Click);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &Thaokarukuchaxun::BitBtn5Click);
    connect(N2, &QAction::triggered, this, &Thaokarukuchaxun::N2Click);
    // N1 fires N2, so the grid's context menu runs the same checked single delete as the menu
    // button.
    connect(N1, &QAction::triggered, N2, &QAction::trigger);
    connect(N3, &QAction::triggered, this, &Thaokarukuchaxun::N3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

ui::DateRange Thaokarukuchaxun::Dates() const {
    return {DateTimePicker1, DateTimePicker2, CheckBox2};
}

void Thaokarukuchaxun::FormShow() {
    ui::RunStatements(this, [this] {
        // Runs on every show, so a date range chosen earlier is replaced by today when the window
        // opens again.
        Dates().reset(ui::Today());
        // The boxes are filled from the stock-in records, not from the stock, so they list the
        // carriers and rooms of every card ever stocked in.
        ui::FillAllBox(ComboBox1, QStringLiteral("全部运营商"),
                       DistinctValues(kRecords, QStringLiteral("运营商")));
        ui::FillAllBox(ComboBox2, QStringLiteral("全部库房"),
                       DistinctValues(kRecords, QStringLiteral("当前库")));
        // The first list shown already applies the fresh dates and the boxes' "all" items.
        BitBtn4Click();
    });
}

// A box is "all" while its trimmed text is its first item, picked or typed.
void Thaokarukuchaxun::BitBtn4Click() {
    const QString carrier = ui::TrimBack(ComboBox1);
    const QString storeRoom = ui::TrimBack(ComboBox2);
    ListStatement list(kRecords);
    // Each condition is added on its own, in the order store room, dates, carrier; with none in
    // force the statement lists every record, as BitBtn3Click does.
    if (ui::InForceByText(ComboBox2)) list.equals(QStringLiteral("当前库"), storeRoom);
    const ui::DateRange dates = Dates();
    if (dates.inForce()) list.between(kDate, dates.first(), dates.last());
    if (ui::InForceByText(ComboBox1)) list.equals(QStringLiteral("运营商"), carrier);
    list.orderBy(kDate);
    list.runOn(records());
}

void Thaokarukuchaxun::BitBtn3Click() {
    // No condition at all: the boxes and dates keep what they show, but the list ignores them
    // until 查询 is pressed again.
    ListStatement list(kRecords);
    list.orderBy(kDate);
    list.runOn(records());
}

void Thaokarukuchaxun::BitBtn5Click() {
    ExportGridToFile(DBGridEh1, QStringLiteral("号卡入库明细"), Timerguanbi);
}

void Thaokarukuchaxun::N2Click() {
    // Rights come from the hidden operator field compared with kAdministrator.
    if (Edit1->text() != kAdministrator) {
        ui::ShowError(this, QStringLiteral("对不起，只有系统管理员有删除的权限！"));
        return;
    }
    // With no record, undoCurrentRecord would have no 号码 to read and no row to delete.
    if (records()->isEmpty()) {
        ui::ShowError(this, QStringLiteral("没有选中的记录，无法删除。"));
        return;
    }
    // One message and one caption serve all three confirmations.
    if (!ui::ConfirmThreeTimes(this, QStringLiteral("确实删除号卡入库历史记录？该操作不可恢复！"),
                               QStringLiteral("提示")))
        return;
    if (!ui::RunSave(this, undoCurrentRecord)) {
        // The list shows again what the rollback kept.
        ui::RunStatements(this, [] { records()->requery(); });
        return;
    }
    ui::AutoCloseTip(this, Timerguanbi,
                     QStringLiteral("号卡入库记录删除成功！该号码的库存同时也相应删除完毕！"));
}

void Thaokarukuchaxun::N3Click() {
    if (!IsAdministrator()) {
        ui::ShowError(this, QStringLiteral("只有系统管理员有删除权限！请用系统管理员身份登陆后进行"
                                           "删除操作！"));
        return;
    }
    const QString again = QStringLiteral("确实要删除全部号卡入库历史记录？该操作不可恢复！");
    if (!ui::ConfirmThreeTimes(
            this,
            {QStringLiteral("确实删除全部号卡入库历史记录？该操作不可恢复！"),
             QStringLiteral("再次核对：") + again, QStringLiteral("第三次核对：") + again},
            {QStringLiteral("提示"), QStringLiteral("再次核对"), QStringLiteral("第三次核对")}))
        return;
    // Requeried only after success: undoEveryRecord touches the query through no row of its own,
    // only plain statements, so after a failure the list still matches the tables.
    if (!ui::RunSave(this, undoEveryRecord)) return;
    ui::RunStatements(this, [] { records()->requery(); });
    ui::AutoCloseTip(this, Timerguanbi,
                     QStringLiteral("号卡入库记录删除成功！号卡库存相应改动成功！"));
}
