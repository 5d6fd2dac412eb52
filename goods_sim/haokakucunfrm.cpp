/*
 * Builds the SIM stock list window over the data module's query ADOQuery6: carrier and store-room
 * boxes, a grid with a context menu, and export, delete and exit buttons. FormShow fills the boxes
 * and lists the whole stock. Deleting one card is for the administrator only and asks three times;
 * deleting all cards asks three times. Both deletes remove rows from 号卡管理 and requery ADOQuery6. A
 * double click or N1 opens the record window on the current card's number.
 */
#include "goods_sim/haokakucunfrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/purchaseprice.h"
#include "common/simstock.h"
#include "goods_sim/haokaxiugaifrm.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"

namespace {

// The window points at the data module's query instead of owning one, so whatever else shows
// DM1()->ADOQuery6 sees each requery made here.
db::Query* cards() { return DM1()->ADOQuery6; }

}  // namespace

Thaokakucun::Thaokakucun(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("haokakucun"));
    setWindowTitle(QStringLiteral("号卡库存查询"));
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    DBGridEh1->setToolTip(QStringLiteral("双击需要修改的号卡信息"));
    PopupMenu1 = ui::Named<QMenu>(this, "PopupMenu1");
    N1 = ui::NamedAction(PopupMenu1, "N1", "修改库存号卡信息/更换仓库");
    N2 = ui::NamedAction(PopupMenu1, "N2", "删除本条库存信息");
    ui::AttachMenu(DBGridEh1, PopupMenu1);
    ComboBox1 = ui::NamedEditableBox(this, QStringLiteral("ComboBox1"));
    ComboBox2 = ui::NamedEditableBox(this, QStringLiteral("ComboBox2"));
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "查询");
    BitBtn3 = ui::Named<QPushButton>(this, "BitBtn3", "显示全部");
    BitBtn5 = ui::Named<QPushButton>(this, "BitBtn5", "导出到EXCEL");
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2", "删除库存记录");
    BitBtn6 = ui::Named<QPushButton>(this, "BitBtn6", "删除全部");
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "退出");
    CheckBox5 = ui::Named<QCheckBox>(this, "CheckBox5", "表格中显示进价");
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    Edit1->hide();
    // Timerguanbi drives the auto-closing tips shown after a delete and by the export.
    Timerguanbi = ui::MakeTimerguanbi(this);
    buildLayout();
    resize(900, 600);
    setUpGrid();
    connectHandlers();
    // RegisterOperatorField fills the hidden Edit1; this window checks rights with
    // IsAdministrator() rather than reading that field.
    RegisterOperatorField(Edit1);
}

void Thaokakucun::buildLayout() {
    auto* query = new QHBoxLayout;
    query->addWidget(new QLabel(QStringLiteral("运营商")));
    query->addWidget(ComboBox1);
    query->addWidget(new QLabel(QStringLiteral("当前库房")));
    query->addWidget(ComboBox2);
    query->addWidget(BitBtn4);
    auto* head = new QHBoxLayout;
    head->addWidget(ui::Group(QStringLiteral("按运营商查询"), query));
    head->addStretch();
    head->addLayout(ui::ButtonRow({BitBtn3, BitBtn5, BitBtn2, BitBtn6, BitBtn1}));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(ui::Framed(QStringLiteral("请鼠标双击要修改的号卡信息"), DBGridEh1), 1);
    layout->addLayout(ui::LeftRow(CheckBox5));
}

void Thaokakucun::setUpGrid() {
    SetUpSimStockGrid(DBGridEh1);
    ShowPurchasePriceSwitch(CheckBox5, QStringLiteral("显示1002"), true,
                            {{}, {}, HidingFields({DBGridEh1})});
}

void Thaokakucun::connectHandlers() {
    // Wraps a handler so that its statements run under RunningStatements; only the query and
    // show-all buttons use it, and the delete handlers call RunStatements themselves.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    connect(BitBtn4, &QPushButton::clicked, this, run(&Thaokakucun::BitBtn4Click));
    connect(BitBtn3, &QPushButton::clicked, this, run(&Thaokakucun::BitBtn3Click));
    connect(BitBtn5, &QPushButton::clicked, this,
            [this] { ExportGridToFile(DBGridEh1, QStringLiteral("号卡库存查询"), Timerguanbi); });
    // The button and the menu's N2 share one handler, so both go through the administrator check
    // and the three confirmations.
    connect(BitBtn2, &QPushButton::clicked, this, &Thaokakucun::BitBtn2Click);
    connect(N2, &QAction::triggered, this, &Thaokakucun::BitBtn2Click);
    connect(BitBtn6, &QPushButton::clicked, this, &Thaokakucun::BitBtn6Click);
    connect(N1, &QAction::triggered, this, &Thaokakucun::N1Click);
    // A double click anywhere in the grid opens the current record, the same as N1.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &Thaokakucun::N1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
}

void Thaokakucun::FormShow() {
    // Each show refills the carrier and store-room boxes and lists the whole stock, so a filter
    // set before the window closed is not kept.
    ui::RunStatements(this, [this] {
        FillSimStockBoxes(ComboBox1, ComboBox2);
        BitBtn3Click();
    });
}

void Thaokakucun::BitBtn4Click() { FilterSimStock(ComboBox1, ComboBox2); }

void Thaokakucun::BitBtn3Click() { ShowAllSimStock(); }

// The card's stock-in records stay: they are its history.
void Thaokakucun::BitBtn2Click() {
    if (!IsAdministrator()) {
        ui::ShowError(this, QStringLiteral("对不起，只有系统管理员有删除的权限！"));
        return;
    }
    // An empty list has no current card whose 号码 the delete could take.
    if (cards()->isEmpty()) {
        ui::ShowError(this, QStringLiteral("没有选中的记录，无法删除。"));
        return;
    }
    const QString again =
        QStringLiteral("为了防止错误操作，%1进行核对：确实要删除该号卡的库存？该操作不可恢复！");
    // Three messages and three captions, one pair for each confirmation; when the call returns
    // false the delete ends with nothing written.
    if (!ui::ConfirmThreeTimes(
            this,
            {QStringLiteral("确实删除号卡库存记录？该操作不可恢复！"),
             again.arg(QStringLiteral("第二次")), again.arg(QStringLiteral("第三次"))},
            {QStringLiteral("提示"), QStringLiteral("再次核对"), QStringLiteral("再次核对")}))
        return;
    // Rows are matched on the current record's 号码, so every stock row with that number goes; the
    // requery then drops it from the list.
    const bool deleted = ui::RunStatements(this, [] {
        db::exec(cards()->connection(), QStringLiteral("delete from 号卡管理 where 号码 = :号码"),
                 {{QStringLiteral("号码"), cards()->field(QStringLiteral("号码"))}});
        cards()->requery();
    });
    // deleted holds RunStatements' result, and the tip shows only when it is true.
    if (deleted) ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("号卡库存删除成功！"));
}

// Every card in stock goes, whatever the list shows; the stock-in records
// stay.
void Thaokakucun::BitBtn6Click() {
    const QString ask = QStringLiteral("询问");
    // Three confirmations, each captioned 询问; when the call returns false nothing is deleted.
    if (!ui::ConfirmThreeTimes(
            this,
            {QStringLiteral("确实删除全部号卡库存？该操作不可恢复！"),
             QStringLiteral("再次核对,确实删除全部号卡库存？该操作不可恢复！"),
             QStringLiteral("第三次核对,确实删除全部号卡库存？该操作不可恢复！")},
            {ask, ask, ask}))
        return;
    const bool deleted = ui::RunStatements(this, [] {
        db::exec(cards()->connection(), QStringLiteral("delete from 号卡管理"));
        cards()->requery();
    });
    if (deleted) ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("全部号卡库存删除成功！"));
}

// The number goes to the record window as stored.
void Thaokakucun::N1Click() {
    // With no record there is no number to pass, so the record window does not open.
    if (cards()->isEmpty()) return;
    Thaokaxiugai* record = forms().haokaxiugai;
    // The record window takes the number from its Edit1, so it is set before ShowModal.
    record->Edit1->setText(cards()->text(QStringLiteral("号码")));
    record->ShowModal();
}
