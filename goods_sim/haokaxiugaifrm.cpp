/*
 * The edit dialog for one stock SIM card, keyed by the number in the read-only Edit1. Nothing here
 * fills Edit1, so it must hold the number before the window shows. FormShow loads that card's
 * stock row into the fields and refills the three drop-down lists. BitBtn2Click trims, checks and
 * sets a blank bonus to "0". It then updates, in one transaction, the stock row and every stock-in
 * record of the number, requeries ADOQuery6, shows a tip and closes with accept. Enter moves
 * through the fields in their layout order.
 */
#include "goods_sim/haokaxiugaifrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/slipnumbers.h"
#include "goods_sim/goodslists.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"

namespace {

// The stock table that the operator and note lists are drawn from.
const QString kCards = QStringLiteral("号卡管理");

db::Connection* connection() { return DM1()->ADOConnection1; }

QComboBox* editableBox(QWidget* parent, const char* name) {
    auto* box = ui::Named<QComboBox>(parent, QString::fromUtf8(name));
    box->setEditable(true);
    // NoInsert keeps typed text out of the list. currentText() still returns it, and that is what
    // the save reads.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// The boxes keep their lists sorted.
QStringList sorted(QStringList values) {
    // Only the store-room names go through this sort, which ignores case.
    values.sort(Qt::CaseInsensitive);
    return values;
}

// Stops the save with an error box over `field`, which takes the focus.
bool refuse(QWidget* window, QWidget* field, const QString& text) {
    ui::ShowError(window, text);
    field->setFocus();
    return false;
}

}  // namespace

Thaokaxiugai::Thaokaxiugai(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("haokaxiugai"));
    setWindowTitle(QStringLiteral("号卡库存信息修改"));
    const auto edit = [this](const char* name) {
        return ui::Named<QLineEdit>(this, QString::fromUtf8(name));
    };
    Edit1 = edit("Edit1");
    Edit1->setReadOnly(true);
    Edit2 = edit("Edit2");
    ComboBox1 = editableBox(this, "ComboBox1");
    Edit3 = edit("Edit3");
    Edit4 = edit("Edit4");
    Edit5 = edit("Edit5");
    Edit7 = edit("Edit7");
    // The four money fields accept only signed-number keys.
    for (QLineEdit* number : {Edit3, Edit4, Edit5, Edit7})
        ui::InstallKeyFilter(number, ui::SignedNumberKeyFilter);
    ComboBox2 = editableBox(this, "ComboBox2");
    ComboBox3 = editableBox(this, "ComboBox3");
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2", "保存修改");
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1", "退出");
    Timerguanbi = ui::MakeTimerguanbi(this);
    buildLayout();

    // The chain ends on "退出" without clicking it.
    ui::EnterChain({Edit1, Edit2, ComboBox1, Edit3, Edit4, Edit5, Edit7, ComboBox2, ComboBox3});
    ui::EnterToNext(ComboBox3, [this] { BitBtn1->setFocus(); });
    connect(BitBtn2, &QPushButton::clicked, this, &Thaokaxiugai::BitBtn2Click);
    // Exit rejects and a successful save accepts, so the caller can tell the two apart.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

void Thaokaxiugai::buildLayout() {
    auto* layout = new QGridLayout(this);
    // Each row holds a title, its field and whether a "元" label follows. For example, 进价 at row 3
    // gets "元" in column 2.
    const QList<std::tuple<QString, QWidget*, bool>> rows = {
        {QStringLiteral("号码"), Edit1, false},
        {QStringLiteral("卡号"), Edit2, false},
        {QStringLiteral("运营商"), ComboBox1, false},
        {QStringLiteral("进价"), Edit3, true},
        {QStringLiteral("售价"), Edit4, true},
        {QStringLiteral("佣金"), Edit5, true},
        {QStringLiteral("设定提成"), Edit7, true},
        {QStringLiteral("当前库房"), ComboBox2, false},
        {QStringLiteral("备注"), ComboBox3, false}};
    for (int row = 0; row < rows.size(); ++row) {
        const auto& [title, field, price] = rows[row];
        layout->addWidget(new QLabel(title, this), row, 0);
        layout->addWidget(field, row, 1);
        if (price) layout->addWidget(new QLabel(QStringLiteral("元"), this), row, 2);
    }
    // The buttons sit below the last field row and span all three columns.
    layout->addLayout(ui::ButtonRow({BitBtn2, BitBtn1}), int(rows.size()), 0, 1, 3);
}

void Thaokaxiugai::FormShow() {
    // Edit1 is trimmed before fillFromCard binds it, so the lookup matches the stored number.
    Edit1->setText(Edit1->text().trimmed());
    // The focus starts on Edit2, since Edit1 can't be edited.
    Edit2->setFocus();
    ui::RunStatements(this, [this] {
        fillFromCard();
        refillLists();
    });
}

void Thaokaxiugai::fillFromCard() {
    db::Query card(connection(), QStringLiteral("card"));
    card.setSql(QStringLiteral("select * from 号卡管理 where 号码 = :号码"));
    card.bind(QStringLiteral("号码"), Edit1->text());
    card.open();
    const auto text = [&card](const char* field) {
        return db::displayText(card.field(QString::fromUtf8(field)));
    };
    Edit2->setText(text("卡号"));
    ComboBox1->setEditText(text("运营商"));
    Edit3->setText(text("进价"));
    Edit4->setText(text("售价"));
    Edit5->setText(text("佣金"));
    // Edit7 shows the stock's 提成标准, under the title 设定提成.
    Edit7->setText(text("提成标准"));
    ComboBox2->setEditText(text("当前库"));
    ComboBox3->setEditText(text("备注"));
}

void Thaokaxiugai::refillLists() {
    ui::ReplaceItems(ComboBox1, DistinctValues(kCards, QStringLiteral("运营商")));
    ui::ReplaceItems(ComboBox2, sorted(StoreRoomNames()));
    ui::ReplaceItems(ComboBox3, DistinctValues(kCards, QStringLiteral("备注")));
}

void Thaokaxiugai::BitBtn2Click() {
    // Only the number and the card serial are trimmed before the checks. The other fields are
    // checked as typed.
    Edit1->setText(Edit1->text().trimmed());
    Edit2->setText(Edit2->text().trimmed());
    if (!checksPass()) return;
    // A blank bonus becomes "0" before FieldNumber reads it for 提成标准.
    if (Edit7->text().trimmed().isEmpty()) Edit7->setText(QStringLiteral("0"));
    // If the save fails, the window stays open with its entries, and nothing is requeried.
    if (!ui::RunSave(this, [this] { writeCard(); })) return;
    ui::RunStatements(this, [] { DM1()->ADOQuery6->requery(); });
    ui::AutoCloseTip(this, Timerguanbi,
                     QStringLiteral("修改号卡库存信息成功！该号码的入库记录也相应修改！"));
    accept();
}

// The operator and the prices count as given even when they hold blanks.
bool Thaokaxiugai::checksPass() {
    if (Edit2->text().isEmpty()) return refuse(this, Edit2, QStringLiteral("卡号不能为空！"));
    // The checks run in field order. The first one that fails focuses its field and stops the
    // save.
    if (ComboBox1->currentText().isEmpty())
        return refuse(this, ComboBox1, QStringLiteral("请选择运营商！"));
    if (Edit3->text().isEmpty()) return refuse(this, Edit3, QStringLiteral("进价不能为空！"));
    if (Edit4->text().isEmpty()) return refuse(this, Edit4, QStringLiteral("售价不能为空！"));
    if (Edit5->text().isEmpty()) return refuse(this, Edit5, QStringLiteral("佣金不能为空！"));
    if (ComboBox2->currentText().trimmed().isEmpty())
        return refuse(this, ComboBox2, QStringLiteral("请选择库房！"));
    return true;
}

// The stock row and every stock-in record of the number, in one save; the
// records have no `提成标准`.
void Thaokaxiugai::writeCard() {
    const QVariantMap values = {
        {QStringLiteral("号码"), Edit1->text()},
        {QStringLiteral("卡号"), Edit2->text()},
        {QStringLiteral("运营商"), ComboBox1->currentText()},
        {QStringLiteral("进价"), FieldNumber({Edit3, QStringLiteral("进价")})},
        {QStringLiteral("售价"), FieldNumber({Edit4, QStringLiteral("售价")})},
        {QStringLiteral("佣金"), FieldNumber({Edit5, QStringLiteral("佣金")})},
        {QStringLiteral("备注"), ComboBox3->currentText().trimmed()},
        {QStringLiteral("当前库"), ComboBox2->currentText()},
    };
    // Both updates share this column list, so the stock row and its stock-in records receive the
    // same seven values.
    const QString columns = QStringLiteral(
        "卡号 = :卡号, 运营商 = :运营商, 进价 = :进价, 售价 = :售价, 佣金 = :佣金, "
        "备注 = :备注, 当前库 = :当前库");
    // Only the stock update gets 提成标准. The records update binds values, which has no 提成标准.
    QVariantMap stock = values;
    stock.insert(QStringLiteral("提成标准"), FieldNumber({Edit7, QStringLiteral("设定提成")}));
    // commit() is reached only after both updates have run.
    db::SaveInTransaction save(connection());
    db::exec(connection(),
             QStringLiteral("update 号卡管理 set %1, 提成标准 = :提成标准 where 号码 = :号码")
                 .arg(columns),
             stock);
    db::exec(connection(),
             QStringLiteral("update 号卡入库记录 set %1 where 号码 = :号码").arg(columns), values);
    save.commit();
}
