/*
 * Runs the daily income and expense dialog. The radio group picks income or expense, which
 * relabels the amount, person and note fields and empties them. BitBtn1Click trims the fields and
 * requires an amount and a person; saveEntry then writes the 日常支出记录 entry and a 日常收支 cash-book
 * booking in one transaction. After a save the dialog stays open for the next entry, shows a tip
 * through Timerguanbi, and resets the fields and the date.
 */
#include "aftersales/chichufrm.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "common/salebooking.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/seam.h"

namespace {

// The index of 收入 in RadioGroup1. Any other index counts as an expense.
const int kIncome = 0;

// Incomes and expenses both store their person in 提款人, so payers and payees share this one list of
// distinct names.
QStringList payers() {
    db::Query query(DM1()->ADOConnection1, QStringLiteral("payers"));
    query.setSql(QStringLiteral("select distinct 提款人 from 日常支出记录"));
    query.open();
    QStringList names;
    // An empty table gives an empty list.
    for (int row = 0; row < query.recordCount(); ++row) names << query.value(row, 0).toString();
    return names;
}

// The amount as typed: a text that is no number fails the save.
double amountOf(const QString& text) {
    bool ok = false;
    // A text that db::toNumber cannot read throws. Because this runs inside RunSave before the
    // transaction opens, nothing is written.
    const double amount = db::toNumber(text, &ok);
    if (!ok) throw db::DbError(QStringLiteral("金额“%1”不是有效的数值。").arg(text));
    return amount;
}

}  // namespace

Tchichu::Tchichu(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("chichu"));
    setWindowTitle(QStringLiteral("日常收支管理"));
    RadioGroup1 = new ui::RadioGroup(QStringLiteral("请选择"),
                                     {QStringLiteral("收入"), QStringLiteral("支出")}, this, 2);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    // Only unsigned keys are accepted, because the sign comes from the radio group, not from the
    // typed amount.
    ui::InstallKeyFilter(Edit1, ui::UnsignedNumberKeyFilter);
    ComboBox1 = ui::Named<ui::DropDownBox>(this, QStringLiteral("ComboBox1"));
    // The box is handed the function itself rather than a list of names.
    ComboBox1->setFill(payers);
    Memo1 = ui::Named<QPlainTextEdit>(this, QStringLiteral("Memo1"));
    Label2 = ui::Named<QLabel>(this, QStringLiteral("Label2"));
    Label3 = ui::Named<QLabel>(this, QStringLiteral("Label3"));
    Label4 = ui::Named<QLabel>(this, QStringLiteral("Label4"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("保存"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("退出"));
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("日期")), 0, 0);
    fields->addWidget(DateTimePicker1, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Edit1, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(ComboBox1, 2, 1);
    fields->addWidget(Label4, 3, 0, Qt::AlignTop);
    fields->addWidget(Memo1, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addLayout(fields);
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn2}));
    resize(380, 320);

    // The chain ends on the save button, so Enter after the note reaches 保存.
    ui::EnterChain({DateTimePicker1, Edit1, ComboBox1, Memo1, BitBtn1});
    connect(RadioGroup1, &ui::RadioGroup::itemClicked, this, &Tchichu::RadioGroup1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tchichu::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void Tchichu::FormShow() {
    emptyFields();
    // Each showing starts as income, with empty fields and today's date.
    RadioGroup1->setItemIndex(kIncome);
    showLabelsOfKind();
    DateTimePicker1->setDate(ui::Today());
    Edit1->setFocus();
}

// Switching kind empties the fields, so an amount typed for one kind is not saved as the other.
void Tchichu::RadioGroup1Click() {
    showLabelsOfKind();
    emptyFields();
}

bool Tchichu::isExpense() const { return RadioGroup1->itemIndex() != kIncome; }

void Tchichu::showLabelsOfKind() {
    const bool expense = isExpense();
    Label2->setText(expense ? QStringLiteral("支出金额") : QStringLiteral("收入金额"));
    Label3->setText(expense ? QStringLiteral("提款人") : QStringLiteral("交款人"));
    Label4->setText(expense ? QStringLiteral("支出说明") : QStringLiteral("收入说明"));
}

void Tchichu::emptyFields() {
    Edit1->clear();
    ComboBox1->setEditText(QString());
    Memo1->clear();
}

void Tchichu::BitBtn1Click() {
    // Trimming in place means a blank-only amount or person counts as empty in fieldsGiven, and
    // the save stores the trimmed texts.
    Edit1->setText(Edit1->text().trimmed());
    ComboBox1->setEditText(ComboBox1->currentText().trimmed());
    Memo1->setPlainText(Memo1->toPlainText().trimmed());
    if (!fieldsGiven()) return;
    // If the save fails, the fields are kept so the entry can be corrected.
    if (!ui::RunSave(this, [this] { saveEntry(); })) return;
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("日常收入/支出保存成功！"));
    // The kind chosen is kept for the next entry; only the fields and the date reset.
    emptyFields();
    DateTimePicker1->setDate(ui::Today());
    Edit1->setFocus();
}

bool Tchichu::fieldsGiven() {
    if (Edit1->text().isEmpty()) {
        ui::ShowError(this, QStringLiteral("请填写金额！"));
        return false;
    }
    // The note is optional; only the amount and the person are required.
    if (ComboBox1->currentText().isEmpty()) {
        ui::ShowError(this, QStringLiteral("请填写提款人/交款人！"));
        return false;
    }
    return true;
}

// The entry and its cash-book row carry the chosen date and the time of
// saving; an expense is stored negative in both.
void Tchichu::saveEntry() {
    const double typed = amountOf(Edit1->text());
    // For example, 50 typed as 支出 gives -50, both in 支出金额 and in the booking.
    const double amount = isExpense() ? -typed : typed;
    const QDate date = DateTimePicker1->date();
    // One time string serves both rows, so the entry and its booking carry the same date and time.
    const QString time = BookingTime();
    db::SaveInTransaction save(DM1()->ADOConnection1);
    // Despite its name, 支出金额 also holds incomes, stored positive.
    db::exec(DM1()->ADOConnection1,
             QStringLiteral("insert into 日常支出记录 ([支出金额], [提款人], [经手人], [支出说明], "
                            "[日期], [时间]) values (:支出金额, :提款人, :经手人, :支出说明, "
                            ":日期, :时间)"),
             {{QStringLiteral("支出金额"), amount},
              {QStringLiteral("提款人"), ComboBox1->currentText()},
              {QStringLiteral("经手人"), CurrentOperator()},
              {QStringLiteral("支出说明"), Memo1->toPlainText()},
              {QStringLiteral("日期"), date},
              {QStringLiteral("时间"), time}});
    SaleBooking cash;
    cash.category = QStringLiteral("日常收支");
    cash.amount = amount;
    // Every entry, income or expense, is booked to the 现金 account.
    cash.account = QStringLiteral("现金");
    cash.date = date;
    cash.time = time;
    cash.operatorName = CurrentOperator();
    // The booking shares the transaction with the entry, so commit is reached only after both
    // writes succeed.
    BookSale(cash);
    save.commit();
}
