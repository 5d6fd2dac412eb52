/*
 * Shows repair rows from 返修记录 in two grids split by the value of 标志, with serial, supplier and
 * registration-date filters and an export for each grid. Both searches go through listRepairs,
 * which always sets the flag. It adds each filter only for a filtered search, and only when that
 * filter's "all" box is unchecked. A delete is open only to the administrator. It first captures
 * the current row of its list, then asks for a triple confirmation, deletes by 编号 and flag,
 * requeries both lists and shows a closing tip. A picked-up delete also books the negative fee
 * through DeleteWithReversal.
 */
#include "aftersales/weixiulishifrm.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <type_traits>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/deletereversal.h"
#include "common/gridexport.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/salebooking.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/filterboxes.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/querylayout.h"
#include "platform/ui/seam.h"

namespace {

// Values of 标志 that split the two lists and guard each delete.
const QString kNotPickedUp = QStringLiteral("N");
const QString kPickedUp = QStringLiteral("Y");

QToolButton* menuButton(QWidget* parent, const QString& text, QMenu* menu) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setMenu(menu);
    // InstantPopup opens the menu on any click, so the button has no action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    return button;
}

// Shared by both grids: a count of rows under 故障现象 and the fee total under 维修费.
void setFooter(ui::DataGrid* grid) {
    grid->setFooterText("串码", "合计次数/维修费");
    grid->setFooterCount("故障现象");
    grid->setFooterSum("维修费");
}

// The row a delete acts on, taken from its list when the command starts.
struct ChosenRow {
    QString number;
    // Kept as a QVariant so N4Click can tell a null fee from zero.
    QVariant fee;
    QString account;
    QString customer;
};

// Returns false on an empty list or one past its end, leaving row untouched. The text fields go
// through db::displayText, while the fee keeps its raw value.
bool chosenRow(const db::Query* list, ChosenRow* row) {
    if (list->eof()) return false;
    row->number = db::displayText(list->field(QStringLiteral("编号")));
    row->fee = list->field(QStringLiteral("维修费"));
    row->account = db::displayText(list->field(QStringLiteral("收款账户")));
    row->customer = db::displayText(list->field(QStringLiteral("顾客姓名")));
    return true;
}

// The cash-book row that takes a deleted pick-up's fee back out.
void bookFeeReversal(const ChosenRow& row) {
    // Only the negative fee, the account, the customer and the booking stamp are filled; card,
    // points and slip stay empty. A fee of 80 is booked as -80 under 维修费用删除.
    BookSale({.slipNumber = {},
              .category = QStringLiteral("维修费用删除"),
              .amount = -row.fee.toDouble(),
              .account = row.account,
              .customer = row.customer,
              .card = {},
              .memberName = {},
              .phone = {},
              .points = 0,
              .pointsReason = {},
              .pointsNote = {},
              .date = ui::Today(),
              .time = BookingTime(),
              .operatorName = CurrentOperator()});
}

// Reruns a list after a delete; an error leaves it as it was.
void reopen(db::Query* list) {
    try {
        list->requery();
    } catch (const db::DbError&) {
    }
}

}  // namespace

Tweixiulishi::Tweixiulishi(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("weixiulishi"));
    setWindowTitle(QStringLiteral("手机维修历史记录"));
    // Order matters: buildControls creates every widget that setUpGrids, connectHandlers and
    // RegisterOperatorField use, Edit11 included.
    buildControls();
    setUpGrids();
    connectHandlers();
    RegisterOperatorField(Edit11);
}

void Tweixiulishi::buildControls() {
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "查询");
    BitBtn5 = ui::Named<QPushButton>(this, "BitBtn5", "显示全部");
    BitBtn3 = ui::Named<QPushButton>(this, "BitBtn3", "退出");
    auto* deleteMenu = new QMenu(this);
    N3 = ui::NamedAction(deleteMenu, "N3", "删除未取走的手机的维修记录");
    N4 = ui::NamedAction(deleteMenu, "N4", "删除已经取走的手机的维修记录");
    // N3 and N4 in this menu run the same handlers as N5 and N6 on the grids' own context menus.
    m_deleteButton = menuButton(this, QStringLiteral("删除记录"), deleteMenu);
    auto* exportMenu = new QMenu(this);
    N1 = ui::NamedAction(exportMenu, "N1", "导出送修历史记录");
    N2 = ui::NamedAction(exportMenu, "N2", "导出取机历史记录");
    m_exportButton = menuButton(this, QStringLiteral("导出到EXCEL"), exportMenu);
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    PopupMenu1 = ui::Named<QMenu>(this, "PopupMenu1");
    N5 = ui::NamedAction(PopupMenu1, "N5", "删除未取走的手机的维修记录");
    ui::AttachMenu(DBGridEh1, PopupMenu1);
    DBGridEh2 = ui::Named<ui::DataGrid>(this, "DBGridEh2");
    PopupMenu2 = ui::Named<QMenu>(this, "PopupMenu2");
    N6 = ui::NamedAction(PopupMenu2, "N6", "删除已经取走的手机的维修记录");
    ui::AttachMenu(DBGridEh2, PopupMenu2);
    Edit11 = ui::Named<QLineEdit>(this, "Edit11");
    // Hidden; it is only registered as the operator field.
    Edit11->hide();
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* layout = new QVBoxLayout(this);
    // buildFilters runs here, after the buttons and both menu buttons exist, because it places
    // them in its button column.
    layout->addLayout(buildFilters());
    layout->addWidget(ui::Framed(QStringLiteral("未取走手机列表"), DBGridEh1), 1);
    layout->addWidget(ui::Framed(QStringLiteral("已经取走手机列表"), DBGridEh2), 1);
    resize(1100, 700);
}

QLayout* Tweixiulishi::buildFilters() {
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    CheckBox3 = ui::Named<QCheckBox>(this, "CheckBox3", "查询全部日期");
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    CheckBox2 = ui::Named<QCheckBox>(this, "CheckBox2", "显示全部串码");
    auto* suppliers = ui::Named<ui::DropDownBox>(this, "ComboBox3");
    // The box's fill source is the distinct 供应商 values already stored in 返修记录.
    suppliers->setFill(
        [] { return FirstColumnValues(QStringLiteral("select distinct 供应商 from 返修记录")); });
    ComboBox3 = suppliers;

    QLayout* dates = ui::DateRows(DateTimePicker1, DateTimePicker2, CheckBox3);
    auto* serial = new QVBoxLayout;
    serial->addWidget(Edit1);
    serial->addWidget(CheckBox2);
    auto* supplier = new QVBoxLayout;
    supplier->addWidget(ComboBox3);
    supplier->addWidget(CheckBox1 = ui::Named<QCheckBox>(this, "CheckBox1", "显示全部供应商"));
    auto* filters = new QHBoxLayout;
    filters->addWidget(ui::Group(QStringLiteral("送修日期"), dates));
    filters->addWidget(ui::Group(QStringLiteral("串码条件"), serial));
    filters->addWidget(ui::Group(QStringLiteral("供应商条件"), supplier));
    filters->addLayout(
        ui::ButtonColumn({BitBtn4, BitBtn5, m_deleteButton, m_exportButton, BitBtn3}));
    filters->addStretch();
    return filters;
}

void Tweixiulishi::setUpGrids() {
    DBGridEh1->setDataSource(DM1()->DataSource16);
    DBGridEh1->setColumns({{"送修日期", {}},
                           {"送修经手人", {}},
                           {"串码", {}},
                           {"机型", {}},
                           {"颜色", {}},
                           {"供应商", {}},
                           {"配件", {}},
                           {"故障现象", {}},
                           {"维修费", "维修费报价"},
                           {"顾客姓名", {}},
                           {"联系电话", {}},
                           {"备注", {}}});
    setFooter(DBGridEh1);
    DBGridEh2->setDataSource(DM1()->DataSource17);
    DBGridEh2->setColumns({{"取机日期", {}},
                           {"取机经手人", {}},
                           {"串码", {}},
                           {"机型", {}},
                           {"颜色", {}},
                           {"供应商", {}},
                           {"配件", {}},
                           {"故障现象", {}},
                           {"维修费", {}},
                           {"故障原因", {}},
                           {"顾客姓名", {}},
                           {"联系电话", {}},
                           {"备注", {}}});
    setFooter(DBGridEh2);
}

void Tweixiulishi::connectHandlers() {
    // Wraps each search slot in ui::RunningStatements. The deletes are connected without it and
    // catch their own database errors.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    ui::EnterToSearch(Edit1, BitBtn4);
    connect(BitBtn4, &QPushButton::clicked, this, run(&Tweixiulishi::BitBtn4Click));
    connect(BitBtn5, &QPushButton::clicked, this, run(&Tweixiulishi::BitBtn5Click));
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
    for (QAction* action : {N3, N5})
        connect(action, &QAction::triggered, this, &Tweixiulishi::N3Click);
    for (QAction* action : {N4, N6})
        connect(action, &QAction::triggered, this, &Tweixiulishi::N4Click);
    connect(N1, &QAction::triggered, this, [this] {
        ExportGridToFile(DBGridEh1, QStringLiteral("手机送修历史记录"), Timerguanbi);
    });
    connect(N2, &QAction::triggered, this, [this] {
        ExportGridToFile(DBGridEh2, QStringLiteral("手机取机历史记录"), Timerguanbi);
    });
}

void Tweixiulishi::FormShow() {
    // Clears both the supplier items and the typed text.
    ComboBox3->clear();
    ComboBox3->clearEditText();
    // With every "all" box checked, a later filtered search ignores serial and supplier until one
    // is unchecked.
    for (QCheckBox* all : {CheckBox1, CheckBox2, CheckBox3}) all->setChecked(true);
    Edit1->clear();
    Edit1->setFocus();
    dates().reset(ui::Today());
    // BitBtn5 lists both tables unfiltered, whatever the boxes say.
    BitBtn5->click();
}

// Builds a fresh range over the same three widgets on each call. Nothing is cached, so listRepairs
// always reads the current picker values.
ui::DateRange Tweixiulishi::dates() const { return {DateTimePicker1, DateTimePicker2, CheckBox3}; }

// ---- The lists -------------------------------------------------------------

void Tweixiulishi::listRepairs(db::Query* list, const QString& flag, bool filtered) {
    ListStatement repairs(QStringLiteral("返修记录"));
    repairs.equals(QStringLiteral("标志"), flag);
    // The serial must match exactly; it is not a contains test.
    if (filtered && !CheckBox2->isChecked()) repairs.equals(QStringLiteral("串码"), Edit1->text());
    if (filtered && !CheckBox1->isChecked())
        repairs.equals(QStringLiteral("供应商"), ComboBox3->currentText());
    // Both lists, the picked-up one included, are limited and ordered by 送修日期, not by 取机日期.
    if (filtered && dates().inForce())
        repairs.between(QStringLiteral("送修日期"), dates().first(), dates().last());
    repairs.orderBy(QStringLiteral("送修日期"));
    repairs.runOn(list);
}

void Tweixiulishi::BitBtn4Click() {
    // The trimmed text is written back, so " 123 " becomes "123" both in the box and in the
    // condition for both lists.
    Edit1->setText(Edit1->text().trimmed());
    listRepairs(DM1()->ADOQuery16, kNotPickedUp, true);
    listRepairs(DM1()->ADOQuery17, kPickedUp, true);
}

void Tweixiulishi::BitBtn5Click() {
    listRepairs(DM1()->ADOQuery16, kNotPickedUp, false);
    listRepairs(DM1()->ADOQuery17, kPickedUp, false);
}

// ---- The deletes -----------------------------------------------------------

bool Tweixiulishi::administratorConfirms(const QString& question) {
    // A non-administrator gets the error without any confirmation dialog.
    if (!IsAdministrator()) {
        ui::ShowError(this, QStringLiteral("对不起，只有系统管理员有删除的权限！"));
        return false;
    }
    return ui::ConfirmThreeTimes(this, question, QStringLiteral("提示"));
}

// A repair never picked up has no cash-book row to take back.
void Tweixiulishi::N3Click() {
    ChosenRow row;
    // Captured before the dialogs, so the row deleted is the one current when the command started.
    // An empty list still shows the dialogs, then ends below.
    const bool chosen = chosenRow(DM1()->ADOQuery16, &row);
    if (!administratorConfirms(QStringLiteral("确实删除未取走的手机的维修记录？该操作不可恢复！")))
        return;
    if (!chosen) return;
    try {
        const int deleted = db::exec(
            DM1()->ADOConnection1,
            QStringLiteral("delete from 返修记录 where 编号 = :编号 and "
                           "标志 = :标志"),
            {{QStringLiteral("编号"), row.number}, {QStringLiteral("标志"), kNotPickedUp}});
        // Matching 标志 as well means a row whose flag is no longer "N" deletes nothing. Any count
        // other than one returns with no refresh and no message.
        if (deleted != 1) return;
    } catch (const db::DbError&) {
        return;  // ends without a word, as the shop knows it
    }
    // Both lists are requeried, each through reopen, so a failing requery does not stop the other.
    reopen(DM1()->ADOQuery16);
    reopen(DM1()->ADOQuery17);
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("删除未取走的手机的维修记录成功！"));
}

// The fee charged goes back out of the cash book in the same save as the
// delete.
void Tweixiulishi::N4Click() {
    ChosenRow row;
    const bool chosen = chosenRow(DM1()->ADOQuery17, &row);
    if (!administratorConfirms(
            QStringLiteral("确实删除已经取走的手机的维修历史记录？该操作不可恢复！")))
        return;
    // A null fee ends the command silently, with nothing deleted or booked.
    if (!chosen || row.fee.isNull()) return;
    try {
        const RowToDelete repair{
            QStringLiteral("返修记录"),
            QStringLiteral("编号 = :编号 and 标志 = :标志"),
            {{QStringLiteral("编号"), row.number}, {QStringLiteral("标志"), kPickedUp}}};
        // DeleteWithReversal gets the row by 编号 and flag "Y", and the booking as a callback. A
        // false result returns without a refresh.
        if (!DeleteWithReversal(repair, [&row] { bookFeeReversal(row); })) return;
    } catch (const db::DbError&) {
        return;  // ends without a word, as the shop knows it
    }
    // The picked-up list is requeried first here, the reverse of N3Click.
    reopen(DM1()->ADOQuery17);
    reopen(DM1()->ADOQuery16);
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("删除已经取走的手机的维修历史记录成功！"));
}
