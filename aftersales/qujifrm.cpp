/*
 * Lists the repairs whose 取机日期 is still null, from DM1's ADOQuery15, in order of 送修日期. The user
 * can narrow the list by one of three columns or show it whole again. A double-click or the menu
 * item N3 fills the shared Tqujidengji dialog from the current row and shows it modally. Other
 * commands delete the current repair, for an administrator only, or send the customer a pick-up
 * reminder by SMS. The list is reloaded after each of these commands.
 */
#include "aftersales/qujifrm.h"

#include <QAction>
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

#include "aftersales/qujidengjifrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filterboxes.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"
#include "sms/onerecipientsms.h"
#include "sms/smstexts.h"

namespace {

// Appended to both list statements so the full list and a search share the same order.
const QString kInRepairOrder = QStringLiteral(" order by 送修日期");

// The combo box and ui::ColumnOf both use this list, so a searched column can only be one of these
// three.
const ui::FieldList& searchFields() {
    static const ui::FieldList fields = {{QStringLiteral("机型"), QStringLiteral("机型")},
                                         {QStringLiteral("顾客姓名"), QStringLiteral("顾客姓名")},
                                         {QStringLiteral("联系电话"), QStringLiteral("联系电话")}};
    return fields;
}

}  // namespace

Tquji::Tquji(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("quji"));
    setWindowTitle(QStringLiteral("维修后取机登记"));
    buildControls();
    setUpGrid();
    connectHandlers();
    RegisterOperatorField(Edit11);
}

void Tquji::buildControls() {
    ComboBox1 = ui::Named<QComboBox>(this, "ComboBox1");
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4", "查找");
    BitBtn5 = ui::Named<QPushButton>(this, "BitBtn5", "显示全部");
    BitBtn9 = ui::Named<QPushButton>(this, "BitBtn9", "删除记录");
    BitBtn3 = ui::Named<QPushButton>(this, "BitBtn3", "退出");
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "发送催取短信");
    DBGridEh1 = ui::Named<ui::DataGrid>(this, "DBGridEh1");
    PopupMenu1 = ui::Named<QMenu>(this, "PopupMenu1");
    // N3 opens the pick-up, and N1 sends the same reminder as BitBtn1.
    N3 = ui::NamedAction(PopupMenu1, "N3", "手机维修完毕，交付给顾客");
    PopupMenu1->addSeparator();
    N1 = ui::NamedAction(PopupMenu1, "N1", "发短信提醒顾客取走手机");
    // The menu pops up at the clicked point, mapped from grid coordinates to screen coordinates.
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(DBGridEh1->mapToGlobal(at)); });
    Edit11 = ui::Named<QLineEdit>(this, "Edit11");
    Edit11->hide();
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* search = new QHBoxLayout;
    search->addWidget(ComboBox1);
    search->addWidget(new QLabel(QStringLiteral("包含")));
    search->addWidget(Edit1, 1);
    search->addWidget(BitBtn4);
    search->addWidget(BitBtn5);
    auto* searchBox = new QGroupBox(QStringLiteral("快速模糊查找"));
    searchBox->setLayout(search);
    auto* head = new QHBoxLayout;
    head->addWidget(searchBox, 1);
    head->addLayout(ui::ButtonRow({BitBtn1, BitBtn9, BitBtn3}));
    auto* listBox = new QGroupBox(QStringLiteral("请双击需要取走的手机！"));
    (new QVBoxLayout(listBox))->addWidget(DBGridEh1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(listBox, 1);
    resize(1000, 600);
}

void Tquji::setUpGrid() {
    DBGridEh1->setDataSource(DM1()->DataSource15);
    DBGridEh1->setColumns({{"编号", {}},
                           {"送修日期", {}},
                           {"串码", {}},
                           {"机型", {}},
                           {"颜色", {}},
                           {"供应商", {}},
                           {"配件", {}},
                           {"顾客姓名", {}},
                           {"联系电话", {}},
                           {"故障现象", {}},
                           {"维修费", "维修费报价"},
                           {"送修经手人", {}}});
    // The footer labels the 联系电话 column, counts the rows under 故障现象 and sums 维修费.
    DBGridEh1->setFooterText("联系电话", "合计次数/维修费");
    DBGridEh1->setFooterCount("故障现象");
    DBGridEh1->setFooterSum("维修费");
}

void Tquji::connectHandlers() {
    // Only the two list buttons are wrapped in ui::RunningStatements; the other handlers deal with
    // failures themselves.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    // Enter in the search text starts the search through BitBtn4.
    ui::EnterToSearch(Edit1, BitBtn4);
    connect(BitBtn4, &QPushButton::clicked, this, run(&Tquji::BitBtn4Click));
    connect(BitBtn5, &QPushButton::clicked, this, run(&Tquji::BitBtn5Click));
    connect(BitBtn9, &QPushButton::clicked, this, &Tquji::BitBtn9Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tquji::BitBtn1Click);
    connect(N1, &QAction::triggered, this, &Tquji::BitBtn1Click);
    connect(N3, &QAction::triggered, this, &Tquji::N3Click);
    // A double-click on a row does the same as menu item N3.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &Tquji::N3Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
}

void Tquji::FormShow() {
    Edit1->clear();
    // Each showing refills the field choice and reloads the whole list, which drops any earlier
    // search.
    ui::FillFieldBox(ComboBox1, searchFields());
    showWholeList();
}

// ---- The list --------------------------------------------------------------

void Tquji::BitBtn5Click() {
    db::Query* repairs = DM1()->ADOQuery15;
    // The query is closed before its statement is replaced, then opened again.
    repairs->close();
    repairs->setSql(QStringLiteral("select * from 返修记录 where 取机日期 is null") +
                    kInRepairOrder);
    repairs->open();
}

// Reloaded after the window's own commands, not on every repaint: a repaint would drop a search.
void Tquji::showWholeList() {
    // The result of RunStatements is not used; a failed reload leaves the grid as the query left
    // it.
    ui::RunStatements(this, [this] { BitBtn5Click(); });
}

// The column comes from the fixed list, the text enters as a parameter.
void Tquji::BitBtn4Click() {
    const QString column = ui::ColumnOf(ComboBox1, searchFields());
    // With no field chosen the list stays as it is.
    if (column.isEmpty()) return;
    db::Query* repairs = DM1()->ADOQuery15;
    repairs->close();
    // The text is bound as a parameter and matched with like against ContainsPattern, with
    // backslash as the escape character.
    repairs->setSql(QStringLiteral("select * from 返修记录 where 取机日期 is null and %1 like "
                                   ":text escape '\\'")
                        .arg(column) +
                    kInRepairOrder);
    repairs->bind(QStringLiteral("text"), ContainsPattern(Edit1->text()));
    repairs->open();
}

bool Tquji::chosenRepair(ChosenRepair* repair) const {
    const db::Query* repairs = DM1()->ADOQuery15;
    // With an empty list nothing is read, and `repair` is not touched.
    if (repairs->eof()) return false;
    repair->number = db::displayText(repairs->field(QStringLiteral("编号")));
    repair->phone = db::displayText(repairs->field(QStringLiteral("联系电话")));
    repair->customer = db::displayText(repairs->field(QStringLiteral("顾客姓名")));
    return true;
}

// ---- The pick-up -----------------------------------------------------------

// Nothing to pick up while the list is empty.
void Tquji::N3Click() {
    if (DM1()->ADOQuery15->eof()) return;
    // The dialog is filled while ADOQuery15 still points at the chosen row, and the list is
    // reloaded afterwards because that row may now be picked up.
    fillPickUpDialog();
    forms().qujidengji->ShowModal();
    showWholeList();
}

void Tquji::fillPickUpDialog() const {
    const db::Query* repairs = DM1()->ADOQuery15;
    const auto text = [repairs](const char* field) {
        return db::displayText(repairs->field(QString::fromUtf8(field)));
    };
    // forms() gives the same dialog every time, so every field is set here, and the fault reason
    // is cleared, so nothing from an earlier pick-up remains.
    Tqujidengji* dialog = forms().qujidengji;
    dialog->Edit10->setText(text("编号"));
    dialog->Edit7->setText(text("送修日期"));
    dialog->Edit1->setText(text("串码"));
    dialog->Edit2->setText(text("机型"));
    dialog->Edit3->setText(text("颜色"));
    dialog->Edit12->setText(text("供应商"));
    dialog->Edit13->setText(text("配件"));
    dialog->Edit4->setText(text("顾客姓名"));
    dialog->Edit6->setText(text("联系电话"));
    dialog->Edit9->setText(text("故障现象"));
    // The quoted fee is offered as the fee, which the dialog lets the user correct.
    dialog->Edit14->setText(text("维修费"));
    dialog->Edit8->setText(text("备注"));
    dialog->Edit11->clear();
    // The pick-up date starts at today; FormShow lets only an administrator change it.
    dialog->DateTimePicker1->setDate(ui::Today());
}

// ---- Commands on the chosen repair ------------------------------------------

void Tquji::BitBtn9Click() {
    ChosenRepair repair;
    // The current row is read before the checks and the three questions.
    const bool chosen = chosenRepair(&repair);
    if (!IsAdministrator()) {
        ui::ShowError(this, QStringLiteral("对不起，只有系统管理员有删除的权限！"));
        return;
    }
    // The delete runs only after all three confirmations.
    if (!ui::ConfirmThreeTimes(this, QStringLiteral("确实删除手机送修历史记录？该操作不可恢复！"),
                               QStringLiteral("提示")))
        return;
    int deleted = 0;
    if (chosen) {
        try {
            // The delete also requires "取机日期 is null", so a repair picked up meanwhile stays;
            // `deleted` stays 0 when no row was chosen or the statement fails.
            deleted = db::exec(DM1()->ADOConnection1,
                               QStringLiteral("delete from 返修记录 where 编号 = :编号 and "
                                              "取机日期 is null"),
                               {{QStringLiteral("编号"), repair.number}});
        } catch (const db::DbError&) {
            // ends without a word, as the shop knows it
        }
    }
    showWholeList();
    // The success tip appears only when exactly one row was deleted.
    if (deleted == 1) ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("手机送修历史删除成功！"));
}

void Tquji::BitBtn1Click() {
    ChosenRepair repair;
    // The return value is not checked; on an empty list the SMS request is built from whatever
    // `repair` holds.
    chosenRepair(&repair);
    // The request carries the confirmation question, the telephone, a greeting built from the
    // trimmed customer name, and a function that turns the settings and the greeting into the
    // message through PickUpSmsText.
    SendOneRecipientSms(this, {QStringLiteral("确实对该顾客发送短信提醒来取走手机吗？"),
                               repair.phone, PickUpSmsGreeting(repair.customer.trimmed()),
                               [](const SmsSettings& settings, const QString& text) {
                                   return PickUpSmsText(settings, text);
                               }});
    // The list is reloaded after the SMS command as well.
    showWholeList();
}
