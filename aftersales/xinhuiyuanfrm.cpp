/*
 * Manages the member archive: a grid over the member list DM1()->ADOQuery34 (through
 * DataSource34), a quick search that re-runs that list as the text changes, the points-rate
 * setting, and the buttons and menus that open the add, modify and import windows, delete one
 * member, export the grid and send SMS. The constructor builds the search and command panels
 * first, then the grid, then connects handlers, so every widget a handler touches exists before it
 * is connected. FormShow fills the search-field box, reads the stored rate and lists all members
 * by card number. Later searches and the show-all button order by start date, then card. The
 * modify and delete paths share one administrator check, and the delete and the single SMS act on
 * the list's current row.
 */
#include "aftersales/xinhuiyuanfrm.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "aftersales/daoruhyfrm.h"
#include "aftersales/xinzenghuiyuanfrm.h"
#include "aftersales/xiugaihuiyuanfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/purchasesms.h"
#include "common/slipnumbers.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/filterboxes.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/usererror.h"
#include "sms/duanxinfrm.h"
#include "sms/duanxinhuiyuanfrm.h"
#include "sms/duanxinneirongfrm.h"
#include "sms/onerecipientsms.h"
#include "sms/smstexts.h"

namespace {

// The table each ListStatement here lists from; the delete and the group-SMS query spell the same
// table name out in their own SQL.
const QString kMembers = QStringLiteral("会员卡信息");

// The quick search's columns; the first one is compared whole.
const ui::FieldList& SearchFields() {
    // Built on the first call and kept, so FormShow's refill and Edit7Change's column lookup see
    // the same six entries in the same order; index 0 is 会员卡号, the entry ComboBox3Select and
    // Edit7Change treat as the exact-match field.
    static const ui::FieldList fields = [] {
        ui::FieldList list;
        for (const char* column : {"会员卡号", "会员姓名", "地址", "固定电话", "手机", "备注"})
            list.append({QString::fromUtf8(column), QString::fromUtf8(column)});
        return list;
    }();
    return fields;
}

}  // namespace

Txinhuiyuan::Txinhuiyuan(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("xinhuiyuan"));
    setWindowTitle(QStringLiteral("会员档案信息管理"));
    DBGridEh1 = ui::Named<ui::DataGrid>(this, QStringLiteral("DBGridEh1"));
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    // Never shown; it is registered as the operator field at the end of the constructor.
    Edit1->hide();
    Timerguanbi = ui::MakeTimerguanbi(this);
    auto* list = new QVBoxLayout;
    list->addWidget(DBGridEh1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::Group(QStringLiteral("会员列表"), list), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(buildSearch());
    bottom->addLayout(buildCommands());
    layout->addLayout(bottom);
    resize(1000, 640);
    setUpGrid();
    connectHandlers();
    RegisterOperatorField(Edit1);
}

QLayout* Txinhuiyuan::buildSearch() {
    ComboBox3 = ui::Named<QComboBox>(this, QStringLiteral("ComboBox3"));
    Label10 = ui::Named<QLabel>(this, QStringLiteral("Label10"), QStringLiteral("="));
    Edit7 = ui::Named<QLineEdit>(this, QStringLiteral("Edit7"));
    BitBtn8 =
        ui::Named<QPushButton>(this, QStringLiteral("BitBtn8"), QStringLiteral("显示全部会员"));
    auto* search = new QHBoxLayout;
    for (QWidget* control : {static_cast<QWidget*>(ComboBox3), static_cast<QWidget*>(Label10),
                             static_cast<QWidget*>(Edit7), static_cast<QWidget*>(BitBtn8)})
        search->addWidget(control);

    Edit2 = ui::Named<QLineEdit>(this, QStringLiteral("Edit2"));
    // The key filter admits unsigned numbers only; BitBtn7Click still refuses empty, non-numeric
    // and zero text before storing.
    ui::InstallKeyFilter(Edit2, ui::UnsignedNumberKeyFilter);
    BitBtn7 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn7"), QStringLiteral("确定"));
    auto* rate = new QHBoxLayout;
    rate->addWidget(new QLabel(QStringLiteral("消费")));
    rate->addWidget(Edit2);
    // "元积 1 分": the "1" between "积" and "分", each a label of its own so
    // that none runs into the next.
    for (const QString& words : {QStringLiteral("元积"), QStringLiteral("1"), QStringLiteral("分")})
        rate->addWidget(new QLabel(words));
    rate->addWidget(BitBtn7);

    auto* column = new QVBoxLayout;
    column->addWidget(ui::Group(QStringLiteral("快速检索"), search));
    column->addWidget(ui::Group(QStringLiteral("积分比例设置"), rate));
    return column;
}

QLayout* Txinhuiyuan::buildCommands() {
    const auto button = [this](const char* name, const char* text) {
        return ui::Named<QPushButton>(this, QString::fromUtf8(name), QString::fromUtf8(text));
    };
    BitBtn1 = button("BitBtn1", "新增会员");
    BitBtn2 = button("BitBtn2", "修改会员");
    BitBtn3 = button("BitBtn3", "删除会员");
    BitBtn6 = button("BitBtn6", "导出到EXCEL");
    BitBtn5 = button("BitBtn5", "批量导入会员");
    BitBtn4 = button("BitBtn4", "退出");
    RzMenuButton1 = ui::Named<QToolButton>(this, QStringLiteral("RzMenuButton1"));
    RzMenuButton1->setText(QStringLiteral("发送短信"));
    RzMenuButton1->setPopupMode(QToolButton::InstantPopup);
    RzMenu1 = ui::Named<QMenu>(this, QStringLiteral("RzMenu1"));
    N1 = ui::NamedAction(RzMenu1, "N1", "单个会员发送短信");
    N2 = ui::NamedAction(RzMenu1, "N2", "多个会员群发短信");
    RzMenuButton1->setMenu(RzMenu1);
    auto* commands = new QGridLayout;
    const QList<QWidget*> order = {BitBtn1, BitBtn2,       BitBtn3, BitBtn6,
                                   BitBtn5, RzMenuButton1, BitBtn4};
    // Four controls per row, with i / 4 as the row and i % 4 as the column. Row 0 holds add,
    // modify, delete and export; row 1 holds import, the SMS menu button (i = 5 gives row 1,
    // column 1) and exit.
    for (int i = 0; i < order.size(); ++i) commands->addWidget(order[i], i / 4, i % 4);
    auto* column = new QVBoxLayout;
    column->addWidget(ui::Group(QStringLiteral("操作导航"), commands));
    return column;
}

void Txinhuiyuan::setUpGrid() {
    DBGridEh1->setDataSource(DM1()->DataSource34);
    QList<ui::DataGrid::Column> columns;
    for (const char* field : {"会员卡号", "会员姓名", "性别", "身份证号", "生日类型", "生日",
                              "地址", "固定电话", "手机", "积分", "起用日期", "备注"})
        columns.append({QString::fromUtf8(field), {}});
    DBGridEh1->setColumns(columns);
    DBGridEh1->setTitleSort(true);
    DBGridEh1->setFindDialog(true);
    DBGridEh1->setToolTip(QStringLiteral("单击列头可实现排序"));
    // Footers pair a label with a figure: "合计数量" beside the row count under 会员姓名, and "合计积分"
    // beside the sum of 积分.
    DBGridEh1->setFooterText(QStringLiteral("会员卡号"), QStringLiteral("合计数量"));
    DBGridEh1->setFooterCount(QStringLiteral("会员姓名"));
    DBGridEh1->setFooterText(QStringLiteral("手机"), QStringLiteral("合计积分"));
    DBGridEh1->setFooterSum(QStringLiteral("积分"));

    PopupMenu1 = ui::Named<QMenu>(this, QStringLiteral("PopupMenu1"));
    N3 = ui::NamedAction(PopupMenu1, "N3", "单个会员发送短信");
    N4 = ui::NamedAction(PopupMenu1, "N4", "多个会员群发短信");
    PopupMenu1->addSeparator();
    N5 = ui::NamedAction(PopupMenu1, "N5", "修改会员信息");
    N6 = ui::NamedAction(PopupMenu1, "N6", "删除会员");
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The popup opens at the clicked point, mapped from grid to screen coordinates.
    connect(DBGridEh1, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(DBGridEh1->mapToGlobal(at)); });
}

void Txinhuiyuan::connectHandlers() {
    // Edit7Change and BitBtn8Click run queries directly, so they are wrapped with
    // ui::RunningStatements bound to this form. The other handlers make their own RunStatements or
    // RunSave calls where they touch the database.
    const auto run = [this](auto handler) { return ui::RunningStatements(this, handler); };
    connect(ComboBox3, &QComboBox::activated, this, &Txinhuiyuan::ComboBox3Select);
    connect(Edit7, &QLineEdit::textChanged, this, run(&Txinhuiyuan::Edit7Change));
    connect(BitBtn8, &QPushButton::clicked, this, run(&Txinhuiyuan::BitBtn8Click));
    connect(BitBtn1, &QPushButton::clicked, this, &Txinhuiyuan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Txinhuiyuan::BitBtn2Click);
    // Double-clicking a row and the popup's N5 reach the same administrator-checked modify path as
    // BitBtn2.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &Txinhuiyuan::BitBtn2Click);
    connect(N5, &QAction::triggered, this, &Txinhuiyuan::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Txinhuiyuan::BitBtn3Click);
    connect(N6, &QAction::triggered, this, &Txinhuiyuan::BitBtn3Click);
    connect(BitBtn6, &QPushButton::clicked, this,
            [this] { ExportGridToFile(DBGridEh1, QStringLiteral("会员档案"), Timerguanbi); });
    connect(BitBtn5, &QPushButton::clicked, this, [] { forms().daoruhy->ShowModal(); });
    connect(BitBtn4, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn7, &QPushButton::clicked, this, &Txinhuiyuan::BitBtn7Click);
    connect(N1, &QAction::triggered, this, &Txinhuiyuan::N1Click);
    connect(N2, &QAction::triggered, this, &Txinhuiyuan::N2Click);
    // The popup's SMS entries re-trigger N1 and N2, so each SMS action has one handler for both
    // menus.
    connect(N3, &QAction::triggered, N1, &QAction::trigger);
    connect(N4, &QAction::triggered, N2, &QAction::trigger);
}

void Txinhuiyuan::FormShow() {
    // Refilled on each show, so the box always holds the six SearchFields entries.
    ui::FillFieldBox(ComboBox3, SearchFields());
    Label10->setText(QStringLiteral("="));
    ui::RunStatements(this, [this] {
        Edit7->clear();
        // The value db::scalar takes from select * on 积分比例 is shown as the current rate.
        // BitBtn7Click writes that table with no where clause, so every row of it gets the same
        // rate.
        Edit2->setText(db::displayText(
            db::scalar(DM1()->ADOConnection1, QStringLiteral("select * from 积分比例"))));
        // The first listing is by card number; the search and the show-all button use start date,
        // then card.
        listMembers(QStringLiteral("会员卡号"));
    });
}

void Txinhuiyuan::listMembers(const QString& order) {
    ListStatement members(kMembers);
    members.orderBy(order);
    members.runOn(DM1()->ADOQuery34);
}

void Txinhuiyuan::ComboBox3Select() {
    // Index 0 (会员卡号) is compared whole, so the label reads "="; every other field is matched as
    // contained text.
    Label10->setText(ComboBox3->currentIndex() == 0 ? QStringLiteral("=") : QStringLiteral("包含"));
}

void Txinhuiyuan::Edit7Change() {
    const QString text = Edit7->text().trimmed();
    const QString column = ui::ColumnOf(ComboBox3, SearchFields());
    // If ColumnOf yields no column, the list stays as it is instead of being re-queried.
    if (column.isEmpty()) return;
    ListStatement members(kMembers);
    if (ComboBox3->currentIndex() == 0)
        members.equals(column, text);
    else
        members.containsAny({column}, text);
    members.orderBy(QStringLiteral("起用日期,会员卡号"));
    members.runOn(DM1()->ADOQuery34);
}

void Txinhuiyuan::BitBtn8Click() { listMembers(QStringLiteral("起用日期,会员卡号")); }

void Txinhuiyuan::BitBtn1Click() { forms().xinzenghuiyuan->ShowModal(); }

bool Txinhuiyuan::administratorOnly() {
    if (IsAdministrator()) return true;
    ui::ShowError(this, QStringLiteral("对不起，只有系统管理员有修改或删除的权限！"));
    return false;
}

void Txinhuiyuan::BitBtn2Click() {
    // Only opens the modify window; that window reads the list's current row itself when it is
    // shown.
    if (administratorOnly()) forms().xiugaihuiyuan->ShowModal();
}

void Txinhuiyuan::BitBtn3Click() {
    if (!administratorOnly()) return;
    // Checked before the three confirmations, so the user is not asked about a member that is not
    // there.
    if (DM1()->ADOQuery34->eof()) {
        ui::ShowError(this, QStringLiteral("会员列表中没有选中的会员，无法删除。"));
        return;
    }
    if (!ui::ConfirmThreeTimes(this, QStringLiteral("确实删除该会员？该操作不可恢复！请谨慎操作！"),
                               QStringLiteral("提示")))
        return;
    // deleteCurrentMember checks eof again and throws db::DbError. A list that becomes empty
    // between the first check and this run is therefore reported through RunStatements, and the
    // success tip is skipped.
    if (!ui::RunStatements(this, [this] { deleteCurrentMember(); })) return;
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("会员删除成功！"));
}

// The member's ledger and sales rows stay.
void Txinhuiyuan::deleteCurrentMember() {
    db::Query* list = DM1()->ADOQuery34;
    if (list->eof()) throw db::DbError(QStringLiteral("会员列表中没有选中的会员，无法删除。"));
    // Every 会员卡信息 row with the current row's card number is deleted; other tables are not touched.
    db::exec(DM1()->ADOConnection1,
             QStringLiteral("delete from 会员卡信息 where 会员卡号 = :会员卡号"),
             {{QStringLiteral("会员卡号"), list->field(QStringLiteral("会员卡号"))}});
    // Requeried so the grid drops the deleted member and the footer count and points sum follow.
    list->requery();
}

void Txinhuiyuan::BitBtn7Click() {
    Edit2->setText(Edit2->text().trimmed());
    const auto refuse = [this](const QString& text) {
        ui::ShowError(this, text, QStringLiteral("系统提示"));
        Edit2->setFocus();
    };
    if (Edit2->text().isEmpty()) return refuse(QStringLiteral("积分比例不能为空!"));
    const NumberField rate{Edit2, QStringLiteral("积分比例")};
    if (!CheckFieldNumbers(this, {rate})) return;
    if (FieldNumber(rate) == 0) return refuse(QStringLiteral("积分比例不能等于0!"));
    const bool stored = ui::RunStatements(this, [&] {
        db::exec(DM1()->ADOConnection1, QStringLiteral("update 积分比例 set 积分比例 = :积分比例"),
                 {{QStringLiteral("积分比例"), FieldNumber(rate)}});
    });
    if (stored) ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("积分比例设置成功！"));
}

void Txinhuiyuan::N1Click() {
    db::Query* list = DM1()->ADOQuery34;
    // The name and phone come from the list's current row. The name is captured by value, so the
    // text builder keeps it even if the row moves later.
    const QString name = list->text(QStringLiteral("会员姓名")).trimmed();
    SendOneRecipientSms(this, {QStringLiteral("确实对该会员发送短信吗？"),
                               list->text(QStringLiteral("手机")).trimmed(),
                               {},
                               [name](const SmsSettings& settings, const QString& text) {
                                   return MemberSmsText(settings, name, text);
                               }});
}

void Txinhuiyuan::N2Click() {
    if (!ui::Ask(this, QStringLiteral("确实要群发短信吗？"), QStringLiteral("询问"))) return;
    SmsSettings settings;
    // The send settings are prepared before the content dialog opens; if preparing them fails, no
    // dialog is shown.
    if (!ui::RunStatements(this, [&] { settings = PrepareSendPoint(QString()); })) return;
    Tduanxinneirong* dialog = forms().duanxinneirong;
    // Cleared so the previous message does not reappear as the default text.
    dialog->Memo1->clear();
    dialog->ShowModal();
    const QString text = dialog->Memo1->toPlainText().trimmed();
    // Nothing is sent when the typed text is empty or the dialog's SendConfirmed flag is not set.
    if (text.isEmpty() || !dialog->SendConfirmed) return;
    try {
        // The group text is placed in the SMS form's Edit4, and ADOQuery57 is reopened with every
        // member ordered by card, before the recipient picker opens modally.
        forms().duanxin->Edit4->setText(GroupSmsText(settings, text));
        db::Query* members = DM1()->ADOQuery57;
        members->close();
        members->setSql(QStringLiteral("select * from 会员卡信息 order by 会员卡号"));
        members->open();
        forms().duanxinhuiyuan->ShowModal();
    } catch (const platform::UserError&) {
        // The picker tells of its own failures; nothing more is said here.
    }
}
