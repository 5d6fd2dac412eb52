/*
 * Redeems a member's points. The card comes from Edit1, or from a search panel whose grid shows
 * the member rows that SearchMembers puts in DM1's ADOQuery51. Leaving the card field, or
 * double-clicking a grid row, loads the member into the read-only fields; Edit4 then holds the
 * points the member has. Save trims the entries and checks that the redeemed amount is a number
 * between 0 and the held points. It then books the amount as negative points through BookPoints in
 * a SaveInTransaction, which is committed only after the booking returns.
 */
#include "aftersales/duihuanfrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/members.h"
#include "common/operator.h"
#include "common/salebooking.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/fieldexit.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"

namespace {

// A points field read strictly: empty text is no number either.
double pointsOf(const QLineEdit* field, const QString& label) {
    // db::toNumber reports failure through ok, and a failure becomes a thrown db::DbError that
    // names the field and its text; that is why both callers run this inside ui::RunStatements or
    // ui::RunSave and stop when those return false.
    bool ok = false;
    const double value = db::toNumber(field->text(), &ok);
    if (!ok)
        throw db::DbError(
            QStringLiteral("%1“%2”不是有效的数值，无法兑换。").arg(label, field->text()));
    return value;
}

}  // namespace

Tduihuan::Tduihuan(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("duihuan"));
    setWindowTitle(QStringLiteral("会员积分兑换"));
    // The redemption group is built before the layout so that the search panel, built later, can
    // be added to the same grid cell after it.
    QWidget* redemption = buildRedemption();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildMember());
    // The search panel shares the cell of the group "兑换信息" and lies over it.
    auto* lower = new QGridLayout;
    // Cell (0,0) holds the redemption group first and GroupBox6 second; SpeedButton1Click shows
    // and raises GroupBox6 to cover the group, and hiding it uncovers the group again.
    lower->addWidget(redemption, 0, 0);
    buildSearchPanel();
    lower->addWidget(GroupBox6, 0, 0);
    layout->addLayout(lower, 1);
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    SpeedButton2 = ui::Named<QToolButton>(this, QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("退出"));
    layout->addLayout(ui::ButtonRow({BitBtn1, SpeedButton2}));
    // Timerguanbi is the timer passed to ui::AutoCloseTip when a save succeeds.
    Timerguanbi = ui::MakeTimerguanbi(this);
    // Runs last because it connects to widgets that every build step above must already have
    // created.
    connectHandlers();
}

QWidget* Tduihuan::buildMember() {
    // Only Edit1 is left editable; the other member fields are filled from the database, and Edit4
    // is later parsed by pointsOf as the points held.
    const auto field = [this](const char* name, bool readOnly) {
        auto* edit = ui::Named<QLineEdit>(this, QString::fromUtf8(name));
        edit->setReadOnly(readOnly);
        return edit;
    };
    Edit1 = field("Edit1", false);
    Edit2 = field("Edit2", true);
    Edit3 = field("Edit3", true);
    Edit6 = field("Edit6", true);
    Edit4 = field("Edit4", true);
    // A speed button takes no focus: the card field is not left by a click on it.
    SpeedButton1 = ui::Named<QToolButton>(this, QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("模糊查找会员"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("会员卡号")), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("(回车)")), 0, 2);
    grid->addWidget(SpeedButton1, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("会员姓名")), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("手  机")), 1, 2);
    grid->addWidget(Edit3, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("固定电话")), 2, 0);
    grid->addWidget(Edit6, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("现有积分")), 2, 2);
    auto* points = new QHBoxLayout;
    points->addWidget(Edit4);
    points->addWidget(new QLabel(QStringLiteral("分")));
    grid->addLayout(points, 2, 3);
    return ui::Group(QStringLiteral("会员信息"), grid);
}

QWidget* Tduihuan::buildRedemption() {
    Edit5 = ui::Named<QLineEdit>(this, QStringLiteral("Edit5"));
    // The unsigned key filter keeps a minus sign out while typing; redemptionAllowed still checks
    // for a negative value, because pasted text is not filtered.
    ui::InstallKeyFilter(Edit5, ui::UnsignedNumberKeyFilter);
    Memo1 = ui::Named<QPlainTextEdit>(this, QStringLiteral("Memo1"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("兑换积分")), 0, 0);
    auto* points = new QHBoxLayout;
    points->addWidget(Edit5);
    points->addWidget(new QLabel(QStringLiteral("分")));
    grid->addLayout(points, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("兑换说明")), 1, 0);
    grid->addWidget(Memo1, 1, 1);
    return ui::Group(QStringLiteral("兑换信息"), grid);
}

void Tduihuan::buildSearchPanel() {
    GroupBox6 =
        ui::Named<QGroupBox>(this, QStringLiteral("GroupBox6"), QStringLiteral("请双击选中的会员"));
    // The grid is a child of GroupBox6, so it shows and hides with the panel; a double-click reads
    // the current row of ADOQuery51.
    DBGridEh5 = ui::Named<ui::DataGrid>(GroupBox6, QStringLiteral("DBGridEh5"));
    DBGridEh5->setDataSource(DM1()->DataSource51);
    DBGridEh5->setColumns({{QStringLiteral("会员卡号"), {}},
                           {QStringLiteral("会员姓名"), {}},
                           {QStringLiteral("手机"), {}}});
    Edit13 = ui::Named<QLineEdit>(GroupBox6, QStringLiteral("Edit13"));
    BitBtn10 =
        ui::Named<QPushButton>(GroupBox6, QStringLiteral("BitBtn10"), QStringLiteral("关闭"));
    auto* searchText = new QVBoxLayout;
    searchText->addWidget(Edit13);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ui::Group(QStringLiteral("卡号、姓名、电话包含"), searchText), 1);
    bottom->addWidget(BitBtn10);
    auto* panel = new QVBoxLayout(GroupBox6);
    panel->addWidget(DBGridEh5, 1);
    panel->addLayout(bottom);
    // Starts hidden so the redemption group is visible; only SpeedButton1Click shows the panel.
    GroupBox6->hide();
}

void Tduihuan::connectHandlers() {
    // Enter leads from the card to the points, then to the note, and last to the Save button.
    ui::EnterToNext(Edit1, Edit5);
    ui::EnterToNext(Edit5, Memo1);
    ui::EnterToNext(Memo1, [this] { BitBtn1->setFocus(Qt::OtherFocusReason); });
    // Leaving the card field loads its member; SpeedButton1 takes no focus, so a click on it does
    // not start this load.
    ui::OnFieldExit(Edit1, [this] { LoadRedemptionMember(); });
    connect(SpeedButton1, &QToolButton::clicked, this, &Tduihuan::SpeedButton1Click);
    connect(Edit13, &QLineEdit::textChanged, this, &Tduihuan::Edit13Change);
    connect(DBGridEh5, &QAbstractItemView::doubleClicked, this, &Tduihuan::DBGridEh5DblClick);
    // "关闭" only hides the panel; the card and member fields keep what they hold.
    connect(BitBtn10, &QPushButton::clicked, GroupBox6, &QWidget::hide);
    connect(BitBtn1, &QPushButton::clicked, this, &Tduihuan::BitBtn1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &QWidget::close);
}

void Tduihuan::FormShow() {
    // Each showing starts empty, the card included, unlike clearMember, which keeps the card.
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}) field->clear();
    Memo1->clear();
    GroupBox6->hide();
    Edit1->setFocus();
}

void Tduihuan::clearMember() {
    // Leaves Edit1 alone so that the caller decides whether the card text stays, as after a wrong
    // card, or goes, as after a save.
    for (QLineEdit* field : {Edit2, Edit3, Edit4, Edit5, Edit6}) field->clear();
    Memo1->clear();
}

void Tduihuan::LoadRedemptionMember() {
    const QString card = Edit1->text().trimmed();
    // A blank card loads nothing and leaves the fields as they are, so leaving an empty card field
    // does not clear a member already shown.
    if (card.isEmpty()) return;
    db::Query member(DM1()->ADOConnection1, QStringLiteral("redemptionMember"));
    // A failed query makes RunStatements return false, and the fields then keep what they showed
    // before.
    const bool read = ui::RunStatements(this, [&] {
        member.setSql(QStringLiteral("select * from 会员卡信息 where 会员卡号 = :会员卡号"));
        member.bind(QStringLiteral("会员卡号"), card);
        member.open();
    });
    if (!read) return;
    if (member.isEmpty()) {
        ui::ShowError(this, QStringLiteral("卡号不正确！"));
        clearMember();
        Edit1->setFocus();
        return;
    }
    Edit2->setText(member.text(QStringLiteral("会员姓名")));
    Edit3->setText(member.text(QStringLiteral("手机")));
    Edit6->setText(member.text(QStringLiteral("固定电话")));
    // The points column is shown through db::displayText; this text is what redemptionAllowed
    // later parses as the held points.
    Edit4->setText(db::displayText(member.field(QStringLiteral("积分"))));
    Edit5->setFocus();
}

void Tduihuan::SpeedButton1Click() {
    // The card is emptied before searching; a double-click on a grid row is what sets it again.
    Edit1->clear();
    GroupBox6->show();
    GroupBox6->raise();
    // Clearing an empty line edit emits no textChanged, so the search is run directly in that
    // case; otherwise clear() changes the text, and textChanged runs the search with empty text.
    if (Edit13->text().isEmpty())
        Edit13Change();
    else
        Edit13->clear();
}

// Runs on every text change, so the grid is refilled at each keystroke.
void Tduihuan::Edit13Change() { SearchMembers(DM1()->ADOQuery51, Edit13->text()); }

void Tduihuan::DBGridEh5DblClick() {
    db::Query* found = DM1()->ADOQuery51;
    // An empty result has no current row, and the double-click then does nothing.
    if (found->eof()) return;
    Edit1->setText(found->text(QStringLiteral("会员卡号")).trimmed());
    GroupBox6->hide();
    // setText does not make the field exit, so the member is loaded here explicitly, after the
    // panel is hidden.
    LoadRedemptionMember();
}

void Tduihuan::BitBtn1Click() {
    // Trimming first makes text of spaces only count as empty in the checks that follow.
    for (QLineEdit* field : {Edit1, Edit2, Edit5}) field->setText(field->text().trimmed());
    Memo1->setPlainText(Memo1->toPlainText().trimmed());
    if (!redemptionAllowed()) return;
    // When validation or the save fails, all entries stay, so the user can correct them and save
    // again.
    if (!ui::RunSave(this, [this] { bookRedemption(); })) return;
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("积分兑换成功！"));
    // After a success the card and member fields are emptied for the next redemption, and focus
    // goes back to the card.
    Edit1->clear();
    clearMember();
    Edit1->setFocus();
}

bool Tduihuan::redemptionAllowed() {
    // Shows the message, focuses the field at fault and returns false, so each check below ends in
    // a single line.
    const auto refuse = [this](const QString& text, QWidget* field) {
        ui::ShowError(this, text);
        field->setFocus();
        return false;
    };
    if (Edit1->text().isEmpty()) return refuse(QStringLiteral("会员卡号不能为空！"), Edit1);
    if (Edit5->text().isEmpty()) return refuse(QStringLiteral("本次兑换积分不能为空！"), Edit5);
    // Both values are parsed inside RunStatements; with no member loaded Edit4 is empty, pointsOf
    // throws, and this returns false.
    double redeemed = 0, held = 0;
    if (!ui::RunStatements(this, [&] {
            redeemed = pointsOf(Edit5, QStringLiteral("兑换积分"));
            held = pointsOf(Edit4, QStringLiteral("现有积分"));
        }))
        return false;
    // The key filter lets no minus sign in, but a pasted one gets past it:
    // a negative redemption would add points.
    if (redeemed < 0) return refuse(QStringLiteral("本次兑换积分不能为负数！"), Edit5);
    // Equal amounts pass: holding 120, redeeming 120 is allowed and redeeming 150 is refused.
    if (redeemed > held)
        return refuse(QStringLiteral("本次兑换积分大于现有积分，不能保存！"), Edit5);
    return true;
}

void Tduihuan::bookRedemption() {
    // commit() is reached only when pointsOf and BookPoints return without throwing.
    db::SaveInTransaction save(DM1()->ADOConnection1);
    // Edit5 is parsed again here and the value negated: redeeming 50 books -50 points with the
    // reason "兑换积分", and with an empty slip number.
    BookPoints({.slipNumber = {},
                .card = Edit1->text(),
                .memberName = Edit2->text(),
                .phone = Edit3->text().trimmed(),
                .points = -pointsOf(Edit5, QStringLiteral("兑换积分")),
                .reason = QStringLiteral("兑换积分"),
                .note = Memo1->toPlainText(),
                .date = ui::Today(),
                .time = ui::TimeText(),
                .operatorName = CurrentOperator()});
    save.commit();
}
