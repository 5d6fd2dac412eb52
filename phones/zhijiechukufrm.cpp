/*
 * A fixed dialog that books the direct stock-out of one phone whose details sit in read-only
 * fields. The user types the price, picks the reason, date and payment account, and may give a
 * member card. On save, the input is checked and converted into a Sale; then one transaction
 * writes the slip, takes the serial out of stock, writes the sale line and books takings and
 * points. After a successful save the dialog may send a purchase SMS and print the slip. FormShow
 * must run first, because it seeds the price from the current row of DM1()->ADOQuery26 and loads
 * the reasons; the slip number travels from the save to the print through the hidden Label18.
 */
#include "phones/zhijiechukufrm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/amounts.h"
#include "common/documentnumbers.h"
#include "common/liststatement.h"
#include "common/memberpanel.h"
#include "common/operatorfields.h"
#include "common/printslip.h"
#include "common/purchasesms.h"
#include "common/salebooking.h"
#include "common/settings.h"
#include "common/stockrows.h"
#include "phones/chukufrm.h"
#include "phones/printsaleslip.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/seam.h"

namespace {

// TakeOutOfStock receives this exact text, and BitBtn1Click compares each caught error message
// against it, so both must stay the same constant.
const QString kNotInStock = QStringLiteral("对不起！该手机已不在库存中，没有保存！");

// The column name is pasted into the SQL text, so only fixed column names from this file may be
// passed. The lambda keeps its own copy of the query, so each fill lists the distinct values
// currently stored in the sale lines.
ui::DropDownBox* distinctOfSaleLines(QWidget* parent, const char* name, const char* column) {
    auto* box = ui::Named<ui::DropDownBox>(parent, name);
    const QString sql = QStringLiteral("select distinct %1 from 出库明细").arg(column);
    box->setFill([sql] { return FirstColumnValues(sql); });
    return box;
}

QLineEdit* readOnlyField(QWidget* parent, const char* name) {
    auto* field = ui::Named<QLineEdit>(parent, name);
    field->setReadOnly(true);
    return field;
}

// A number the window holds: a price of the phone may be missing (null); a
// text that is no number stops the save before anything is written.
QVariant numberOrNull(const QString& text, const QString& title) {
    // Blank or whitespace-only text gives an invalid QVariant, which the save writes as a null
    // price rather than 0.
    if (text.trimmed().isEmpty()) return {};
    bool ok = false;
    const double value = db::toNumber(text.trimmed(), &ok);
    // The message quotes the field title and the text as typed, untrimmed. For example, "abc" in
    // the price box names 售价 and "abc".
    if (!ok) throw db::DbError(QStringLiteral("%1“%2”不是有效的数值。").arg(title, text));
    return value;
}

// For values the sale needs as plain numbers: a blank text becomes 0 because an invalid QVariant
// converts to 0.0, while bad text still throws.
double numberOf(const QString& text, const QString& title) {
    return numberOrNull(text, title).toDouble();
}

}  // namespace

// What the save writes, converted before the first statement.
struct Tzhijiechuku::Sale {
    QString account;
    QString card;
    // Kept as QVariant so that a missing purchase or floor price reaches the slip and its line as
    // null instead of 0.
    QVariant purchasePrice;
    QVariant floorPrice;
    double price = 0;
    double points = 0;
    QDate date;
};

// The controls must exist before connectHandlers wires them, and before Edit9 is registered to
// receive the operator's name.
Tzhijiechuku::Tzhijiechuku(QWidget* parent) : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("zhijiechuku"));
    setWindowTitle(QStringLiteral("直接出库"));
    buildControls();
    connectHandlers();
    RegisterOperatorField(Edit9);
}

void Tzhijiechuku::buildControls() {
    Edit9 = ui::Named<QLineEdit>(this, "Edit9");
    Label18 = ui::Named<QLabel>(this, "Label18");
    // Edit9 stays hidden but its text is written as 经手人 into every insert. Label18 holds the slip
    // number from writeSale until printSlip reads it.
    Edit9->hide();
    Label18->hide();
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1");
    BitBtn1->setText(QStringLiteral("保存"));
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2");
    BitBtn2->setText(QStringLiteral("退出"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildPhoneGroup());
    layout->addWidget(buildMemberGroup());
    // GroupBox7 is only assigned inside buildMemberGroup, so this line must stay after that call.
    layout->addWidget(GroupBox7);
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn2}));
}

QWidget* Tzhijiechuku::buildPhoneGroup() {
    auto* phone = new QWidget(this);
    Edit1 = readOnlyField(phone, "Edit1");
    Edit2 = readOnlyField(phone, "Edit2");
    Edit3 = readOnlyField(phone, "Edit3");
    Edit4 = readOnlyField(phone, "Edit4");
    Edit5 = readOnlyField(phone, "Edit5");
    Edit6 = readOnlyField(phone, "Edit6");
    // Edit8 holds the purchase price that the save reads as 进价; it is hidden so the price never
    // shows.
    Edit8 = readOnlyField(phone, "Edit8");
    Edit8->hide();
    Edit13 = readOnlyField(phone, "Edit13");
    Edit7 = ui::Named<QLineEdit>(phone, "Edit7");
    // Edit7, the sale price, is the only editable phone field, and its key filter admits only
    // unsigned-number input.
    ui::InstallKeyFilter(Edit7, ui::UnsignedNumberKeyFilter);
    ComboBox1 = ui::Named<QComboBox>(phone, "ComboBox1");
    ComboBox1->setEditable(true);
    // The reason can be typed, but typed text is never added to the list; the save takes whatever
    // currentText holds.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    DateTimePicker1 = ui::NamedDatePicker(phone, QStringLiteral("DateTimePicker1"));
    RadioGroup1 = new ui::RadioGroup(QStringLiteral("收款账户"),
                                     {QStringLiteral("现金"), QStringLiteral("刷卡"),
                                      QStringLiteral("微信"), QStringLiteral("支付宝")},
                                     phone, 2);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));

    auto* grid = new QGridLayout(phone);
    grid->setContentsMargins(0, 0, 0, 0);
    ui::AddLabelledField(grid, 0, 0, QStringLiteral("串码"), Edit1);
    ui::AddLabelledField(grid, 0, 2, QStringLiteral("机型"), Edit2);
    ui::AddLabelledField(grid, 1, 0, QStringLiteral("颜色"), Edit3);
    ui::AddLabelledField(grid, 1, 2, QStringLiteral("配件"), Edit4);
    ui::AddLabelledField(grid, 2, 0, QStringLiteral("供应商"), Edit5);
    ui::AddLabelledField(grid, 2, 2, QStringLiteral("底价"), Edit6);
    ui::AddLabelledField(grid, 3, 0, QStringLiteral("当前库"), Edit13);
    ui::AddLabelledField(grid, 3, 2, QStringLiteral("售价"), Edit7);
    ui::AddLabelledField(grid, 4, 0, QStringLiteral("出库原因"), ComboBox1);
    ui::AddLabelledField(grid, 4, 2, QStringLiteral("出库日期"), DateTimePicker1);
    // The chosen index is mapped to the account name by PaymentAccountName when saving, and
    // FormShow resets it to 0.
    grid->addWidget(RadioGroup1, 5, 0, 1, 4);
    return phone;
}

QWidget* Tzhijiechuku::buildMemberGroup() {
    auto* group = new QGroupBox(QStringLiteral("会员刷卡"), this);
    Edit11 = ui::Named<QLineEdit>(group, "Edit11");
    Edit11->setToolTip(QStringLiteral("刷卡或者输入会员卡回车！"));
    BitBtn7 = ui::Named<QPushButton>(group, "BitBtn7");
    BitBtn7->setToolTip(QStringLiteral("模糊查找会员"));
    BitBtn7->setText(QStringLiteral("…"));
    // The name, phone and note boxes suggest values already used on earlier sale lines.
    ComboBox2 = distinctOfSaleLines(group, "ComboBox2", "顾客名称");
    ComboBox3 = distinctOfSaleLines(group, "ComboBox3", "联系电话");
    Edit14 = readOnlyField(group, "Edit14");
    Edit10 = ui::Named<QLineEdit>(group, "Edit10");
    ComboBox5 = distinctOfSaleLines(group, "ComboBox5", "备注");

    auto* card = new QHBoxLayout;
    card->addWidget(Edit11, 1);
    card->addWidget(BitBtn7);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("会员刷卡")), 0, 0);
    grid->addLayout(card, 0, 1);
    ui::AddLabelledField(grid, 0, 2, QStringLiteral("顾客姓名"), ComboBox2);
    ui::AddLabelledField(grid, 1, 0, QStringLiteral("电话"), ComboBox3);
    ui::AddLabelledField(grid, 1, 2, QStringLiteral("现有积分"), Edit14);
    ui::AddLabelledField(grid, 2, 0, QStringLiteral("增加积分"), Edit10);
    ui::AddLabelledField(grid, 2, 2, QStringLiteral("备注"), ComboBox5);

    // The panel is given the card, name, phone and points fields. Its search panel, grid, search
    // field and close button are then copied into the form's own members so the rest of the form
    // can reach them by name.
    MemberFields member;
    member.card = Edit11;
    member.name = ComboBox2;
    member.phone = ComboBox3;
    member.points = Edit14;
    MemberSearchNames names;
    names.close = QStringLiteral("Button1");
    m_members = new MemberPanel(this, BitBtn7, member, names);
    m_members->setTrimCardOnEnter(true);
    m_members->setSearchLabel(QStringLiteral("卡号、姓名、联系电话包含"), QString());
    m_members->setSearchFieldFocusedOnOpen(true);
    GroupBox7 = m_members->searchPanel;
    DBGridEh2 = m_members->grid;
    Edit12 = m_members->searchField;
    Button1 = m_members->closeButton;
    return group;
}

void Tzhijiechuku::connectHandlers() {
    const auto focusSave = [this] { BitBtn1->setFocus(); };
    // Enter walks price, reason and date, then name, phone and note, and the last field of each
    // chain moves focus to the save button.
    ui::EnterChain({Edit7, ComboBox1, DateTimePicker1});
    ui::EnterToNext(DateTimePicker1, focusSave);
    ui::EnterChain({ComboBox2, ComboBox3, ComboBox5});
    ui::EnterToNext(ComboBox5, focusSave);
    // Every change of the price recomputes the suggested points into Edit10.
    connect(Edit7, &QLineEdit::textChanged, this, [this] { PointsForAmount(Edit7, Edit10); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tzhijiechuku::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tzhijiechuku::FormShow() {
    // Each opening resets account, text boxes and date, so nothing from the previous phone carries
    // over.
    RadioGroup1->setItemIndex(0);
    for (QComboBox* box : {static_cast<QComboBox*>(ComboBox2), static_cast<QComboBox*>(ComboBox3),
                           ComboBox1, static_cast<QComboBox*>(ComboBox5)})
        box->clearEditText();
    for (QLineEdit* field : {Edit11, Edit14, Edit10}) field->clear();
    DateTimePicker1->setDate(ui::Today());
    ui::RunStatements(this, [this] {
        ui::ReplaceItems(
            ComboBox1,
            FirstColumnValues(QStringLiteral("select 出库原因 from 出库原因 order by id")));
        // Reasons are reloaded from 出库原因 in id order on every show, and the first is selected only
        // when the table has any.
        if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
    });
    Edit7->setFocus();
    // Setting "0" first makes the price below a real change of text, so textChanged refills
    // Edit10, just cleared, even when the price matches what the box held before.
    Edit7->setText(QStringLiteral("0"));
    Edit7->setText(db::displayText(DM1()->ADOQuery26->field(QStringLiteral("售价"))));
    GroupBox7->hide();
}

// ---- Save ------------------------------------------------------------------

void Tzhijiechuku::BitBtn1Click() {
    // The shop title and address go into the sale form's Edit9 and Edit10, which printSlip later
    // uses as the slip's header and footer.
    Tchuku* chuku = forms().chuku;
    chuku->Edit9->setText(ReadSetting(setting::kShopName, setting::kShopNameDefault) +
                          QStringLiteral("销售单"));
    chuku->Edit10->setText(ReadSetting(setting::kAddressPhone, setting::kAddressPhoneDefault));
    SmsSettings sms;
    // SMS settings are prepared before any check or write, so a failure here stops the save with
    // nothing written.
    if (!ui::RunStatements(this, [&] { sms = PrepareSendPoint(ComboBox3->currentText()); })) return;
    // The card is trimmed in place so that the member check, the save and the SMS all see the same
    // value.
    Edit11->setText(ui::Trimmed(Edit11));
    if (!cardOfMember()) return;
    if (!priceGiven()) return;
    // Points typed by hand stay; an empty box books the points of the price.
    if (ui::Trimmed(Edit10).isEmpty() && !PointsOfSaleTotal(Edit7, Edit10)) return;

    // This turns false only when the failing statement carried kNotInStock; the error is rethrown
    // so RunSave still sees the failure.
    bool inStock = true;
    const bool saved = ui::RunSave(this, [&] {
        // Conversion runs inside the save, so bad number text throws DbError before the first
        // statement, like a failed write.
        Sale sale;
        sale.account = PaymentAccountName(RadioGroup1->itemIndex());
        sale.card = ui::Trimmed(Edit11);
        sale.purchasePrice = numberOrNull(Edit8->text(), QStringLiteral("进价"));
        sale.floorPrice = numberOrNull(Edit6->text(), QStringLiteral("底价"));
        sale.price = numberOf(Edit7->text(), QStringLiteral("售价"));
        sale.points = numberOf(Edit10->text(), QStringLiteral("增加积分"));
        sale.date = DateTimePicker1->date();
        try {
            writeSale(sale);
        } catch (const db::DbError& error) {
            inStock = error.message() != kNotInStock;
            throw;
        }
    });
    // An out-of-stock failure refreshes ADOQuery26 and closes the dialog, because that phone can
    // no longer be sold. Any other failure leaves the dialog open for correction.
    if (!saved) {
        if (!inStock) {
            ui::RunStatements(this, [] { DM1()->ADOQuery26->requery(); });
            reject();
        }
        return;
    }

    sendPurchaseSms(sms);
    // Declining the print, or printing successfully, goes on to refresh and close. A failed print
    // returns with the sale already saved and the dialog still open.
    if (ui::Ask(this, QStringLiteral("保存成功!打印出库单吗?"), QStringLiteral("询问")) &&
        !printSlip())
        return;
    ui::RunStatements(this, [] { DM1()->ADOQuery26->requery(); });
    accept();
}

bool Tzhijiechuku::cardOfMember() {
    const QString card = Edit11->text();
    // No card means no member, which is allowed.
    if (card.isEmpty()) return true;
    bool known = false;
    // If the count query fails, known stays false, so the card is rejected, cleared and refocused
    // like an unknown one.
    ui::RunStatements(this, [&] {
        known =
            db::scalar(DM1()->ADOConnection1,
                       QStringLiteral("select count(*) from 会员卡信息 where 会员卡号 = :会员卡号"),
                       {{QStringLiteral("会员卡号"), card}})
                .toInt() > 0;
    });
    if (known) return true;
    ui::ShowError(this, QStringLiteral("此会员不存在！请重新刷卡或输入卡号后回车！"));
    Edit11->clear();
    Edit11->setFocus();
    return false;
}

bool Tzhijiechuku::priceGiven() {
    // Only a blank price is refused here; a non-numeric price is caught later by numberOf inside
    // the save.
    if (!ui::Trimmed(Edit7).isEmpty()) return true;
    ui::ShowError(this, QStringLiteral("请填写售价！"));
    Edit7->setFocus();
    return false;
}

// The slip and its line carry the chosen stock-out date; the cash book and
// the member's ledger carry today.
void Tzhijiechuku::writeSale(const Sale& sale) {
    // Commit is the last step, so any statement that throws skips it.
    db::SaveInTransaction save(DM1()->ADOConnection1);
    // The number is drawn inside the transaction and parked in Label18, where printSlip reads it
    // after the save.
    Label18->setText(NextDocumentNumber(QStringLiteral("出库单")));
    const QString slipNumber = Label18->text();
    // With one phone per slip, the slip totals are that phone's prices, and null purchase or floor
    // prices stay null.
    db::exec(
        DM1()->ADOConnection1,
        QStringLiteral("insert into 出库单 ([编号], [合计进价], [合计售价], [合计底价], [日期], "
                       "[经手人]) values (:编号, :合计进价, :合计售价, :合计底价, :日期, :经手人)"),
        {{QStringLiteral("编号"), slipNumber},
         {QStringLiteral("合计进价"), sale.purchasePrice},
         {QStringLiteral("合计售价"), sale.price},
         {QStringLiteral("合计底价"), sale.floorPrice},
         {QStringLiteral("日期"), sale.date},
         {QStringLiteral("经手人"), Edit9->text()}});
    // The stock removal throws kNotInStock when the serial is no longer in stock; BitBtn1Click
    // matches that message to tell this case from other failures.
    TakeOutOfStock(Edit1->text(), kNotInStock);
    // A direct stock-out carries no commission or salesperson.
    WriteSaleLine({.slipNumber = slipNumber,
                   .date = sale.date,
                   .serial = Edit1->text(),
                   .model = Edit2->text(),
                   .kit = Edit4->text(),
                   .colour = Edit3->text(),
                   .supplier = Edit5->text(),
                   .purchasePrice = sale.purchasePrice,
                   .floorPrice = sale.floorPrice,
                   .salePrice = sale.price,
                   .reason = ComboBox1->currentText(),
                   .storeRoom = Edit13->text(),
                   .commission = QVariant(),
                   .salesperson = QString(),
                   .note = ComboBox5->currentText(),
                   .account = sale.account,
                   .card = sale.card,
                   .customer = ComboBox2->currentText(),
                   .phone = ComboBox3->currentText(),
                   .operatorName = Edit9->text()});
    // The member's name and phone go to the booking while customer stays empty, and the date here
    // is today, not the chosen stock-out date.
    BookSale({.slipNumber = slipNumber,
              .category = QStringLiteral("手机销售"),
              .amount = sale.price,
              .account = sale.account,
              .customer = QString(),
              .card = sale.card,
              .memberName = ComboBox2->currentText(),
              .phone = ComboBox3->currentText(),
              .points = sale.points,
              .pointsReason = QStringLiteral("购物消费"),
              .pointsNote = QStringLiteral("购物消费增加积分"),
              .date = ui::Today(),
              .time = BookingTime(),
              .operatorName = Edit9->text()});
    save.commit();
}

void Tzhijiechuku::sendPurchaseSms(const SmsSettings& settings) {
    // Only sales to a member card send a message; the name box is trimmed first so the text
    // carries the trimmed name.
    if (ui::Trimmed(Edit11).isEmpty()) return;
    ComboBox2->setEditText(ui::Trimmed(ComboBox2));
    SendPurchaseSms(settings, {.memberName = ComboBox2->currentText(),
                               .card = ui::Trimmed(Edit11),
                               .total = Edit7->text(),
                               .points = Edit10->text()});
}

// The sale window's slip without gifts: "A4" its A4 template, any other
// paper the 120 mm roll. An error is shown and stops what follows the print.
bool Tzhijiechuku::printSlip() {
    Tchuku* chuku = forms().chuku;
    // This is the number written by the last writeSale, so printSlip is only meaningful after a
    // successful save.
    const QString slipNumber = Label18->text();
    const QString card = ui::Trimmed(Edit11);
    SlipPrint slip;
    slip.rule = TemplateRule::A4Else120;
    slip.templates.a4 = QStringLiteral(":/reports/chuku_A4.xml");
    slip.templates.roll120 = QStringLiteral(":/reports/chuku_120.xml");
    slip.headerField = chuku->Edit9;
    slip.footerField = chuku->Edit10;
    slip.titleWord = QStringLiteral("销售单");
    // The lambda captures copies of the number and card. It reopens the ledger rows of this slip
    // in ADO123 and the member row in ADO456, then opens the sale lines.
    slip.openDataSets = [slipNumber, card] {
        db::Query* ledger = DM1()->ADO123;
        ledger->close();
        ledger->setSql(QStringLiteral("select * from 流水记录 where 出库单号 = :出库单号"));
        ledger->bind(QStringLiteral("出库单号"), slipNumber);
        ledger->open();
        db::Query* member = DM1()->ADO456;
        member->close();
        member->setSql(QStringLiteral("select * from 会员卡信息 where 会员卡号 = :会员卡号"));
        member->bind(QStringLiteral("会员卡号"), card);
        member->open();
        OpenSaleLines(slipNumber);
    };
    // Each report data set name maps to a query of DM1; ADO123 and ADO456 are the two opened by
    // the lambda above.
    slip.dataSets = {{QStringLiteral("RMDBDataSet1"), DM1()->ADOQuery28},
                     {QStringLiteral("RMDBDataSet3"), DM1()->ADO123},
                     {QStringLiteral("RMDBDataSet4"), DM1()->ADO456}};
    slip.errors = PrintErrors::Shown;
    return PrintSlip(this, slip);
}
