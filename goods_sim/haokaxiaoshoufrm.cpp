#include "goods_sim/haokaxiaoshoufrm.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>

#include "app/dm1frm.h"
#include "app/forms.h"
#include "common/amounts.h"
#include "common/documentnumbers.h"
#include "common/gridchecks.h"
#include "common/liststatement.h"
#include "common/memberpanel.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/printslip.h"
#include "common/purchasesms.h"
#include "common/salebooking.h"
#include "common/settings.h"
#include "common/slipnumbers.h"
#include "platform/db/datasource.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/seam.h"

namespace {

const int kSaleRows = 1000;
// The save treats a sale as empty when none of its first twelve rows holds a number.
const int kRowsLookedAtForEmpty = 12;

QString trimmed(const QLineEdit* edit) { return edit->text().trimmed(); }
QString trimmed(const QComboBox* box) { return box->currentText().trimmed(); }

template <class W>
W* named(QWidget* parent, const char* name) {
    return ui::Named<W>(parent, QString::fromUtf8(name));
}

// A sorted drop-down list of the distinct values of one column.
ui::DropDownBox* sortedList(QWidget* parent, const char* name, const QString& sql) {
    auto* box = named<ui::DropDownBox>(parent, name);
    box->setFill([sql] {
        QStringList values = FirstColumnValues(sql);
        values.sort();
        return values;
    });
    return box;
}

QGroupBox* captioned(const QString& caption, std::initializer_list<QWidget*> fields) {
    auto* box = new QGroupBox(caption);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 2);
    for (QWidget* field : fields) layout->addWidget(field);
    return box;
}

db::Connection* connection() { return DM1()->ADOConnection1; }

bool inStock(const QString& number) {
    return db::scalar(connection(),
                      QStringLiteral("select count(*) from 号卡管理 where 号码 = :号码"),
                      {{QStringLiteral("号码"), number}})
               .toInt() > 0;
}

}  // namespace

Thaokaxiaoshou::Thaokaxiaoshou(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("haokaxiaoshou"));
    setWindowTitle(QStringLiteral("号卡销售"));
    buildControls();
    setUpGrid();
    connectHandlers();
    RegisterOperatorField(Edit2);
}

void Thaokaxiaoshou::buildControls() {
    AdvStringGrid1 = new ui::EntryGrid(this, QStringLiteral("AdvStringGrid1"));
    Edit11 = named<QLineEdit>(this, "Edit11");
    Edit11->setToolTip(QStringLiteral("刷卡或者输入会员卡回车！"));
    BitBtn7 = named<QPushButton>(this, "BitBtn7");
    BitBtn7->setText(QStringLiteral("模糊查找会员"));
    ComboBox1 =
        sortedList(this, "ComboBox1", QStringLiteral("select distinct 会员姓名 from 号卡销售记录"));
    ComboBox2 =
        sortedList(this, "ComboBox2", QStringLiteral("select distinct 联系电话 from 号卡销售记录"));
    Edit14 = named<QLineEdit>(this, "Edit14");
    Edit1 = named<QLineEdit>(this, "Edit1");
    Edit13 = named<QLineEdit>(this, "Edit13");
    for (QLineEdit* total : {Edit1, Edit13}) {
        total->setReadOnly(true);
        total->setMaximumWidth(110);
    }
    ComboBox5 = sortedList(this, "ComboBox5", QStringLiteral("select distinct 业务员 from 业务员"));
    RadioGroup1 = new ui::RadioGroup(QStringLiteral("收款账户"),
                                     {QStringLiteral("现金"), QStringLiteral("刷卡"),
                                      QStringLiteral("微信"), QStringLiteral("支付宝")},
                                     this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    BitBtn1 = named<QPushButton>(this, "BitBtn1");
    BitBtn1->setText(QStringLiteral("保存"));
    BitBtn2 = named<QPushButton>(this, "BitBtn2");
    BitBtn2->setText(QStringLiteral("退出"));
    Edit15 = named<QLineEdit>(this, "Edit15");
    Edit2 = named<QLineEdit>(this, "Edit2");
    Edit3 = named<QLineEdit>(this, "Edit3");
    Edit9 = named<QLineEdit>(this, "Edit9");
    Edit10 = named<QLineEdit>(this, "Edit10");
    for (QLineEdit* hidden : {Edit15, Edit2, Edit3, Edit9, Edit10}) hidden->hide();

    MemberFields member;
    member.card = Edit11;
    member.category = Edit15;
    member.name = ComboBox1;
    member.phone = ComboBox2;
    member.points = Edit14;
    m_members = new MemberPanel(this, BitBtn7, member);
    GroupBox7 = m_members->searchPanel;
    GroupBox7->setMinimumHeight(150);
    DBGridEh2 = m_members->grid;
    Edit12 = m_members->searchField;
    Button2 = m_members->closeButton;

    auto* sale = new QGroupBox(QStringLiteral("号卡销售"));
    auto* saleLayout = new QVBoxLayout(sale);
    saleLayout->addWidget(AdvStringGrid1);

    auto* customerRow = new QHBoxLayout;
    const QList<std::pair<QString, QWidget*>> labelled = {
        {QStringLiteral("刷卡"), Edit11},
        {QString(), BitBtn7},
        {QStringLiteral("顾客姓名"), ComboBox1},
        {QStringLiteral("电话"), ComboBox2},
        {QStringLiteral("现有积分"), Edit14},
        {QStringLiteral("业务员"), ComboBox5},
        {QStringLiteral("销售日期"), DateTimePicker1}};
    for (const auto& [label, field] : labelled) {
        if (!label.isEmpty()) customerRow->addWidget(new QLabel(label));
        customerRow->addWidget(field);
    }
    customerRow->addStretch();

    auto* totals = new QHBoxLayout;
    totals->addWidget(
        captioned(QStringLiteral("合计金额"), {Edit1, new QLabel(QStringLiteral("元"))}));
    totals->addWidget(
        captioned(QStringLiteral("本次增加积分"), {Edit13, new QLabel(QStringLiteral("分"))}));
    totals->addWidget(RadioGroup1);
    totals->addStretch();
    totals->addWidget(BitBtn1);
    totals->addWidget(BitBtn2);

    auto* main = new QVBoxLayout(this);
    main->addWidget(sale, 1);
    main->addWidget(buildSimPicker());
    main->addWidget(GroupBox7);
    main->addLayout(customerRow);
    main->addLayout(totals);
}

QWidget* Thaokaxiaoshou::buildSimPicker() {
    GroupBox1 = named<QGroupBox>(this, "GroupBox1");
    DBGridEh1 = named<ui::DataGrid>(GroupBox1, "DBGridEh1");
    DBGridEh1->setDataSource(DM1()->DataSource33);
    DBGridEh1->setColumns({{QStringLiteral("号码"), {}},
                           {QStringLiteral("卡号"), {}},
                           {QStringLiteral("运营商"), {}},
                           {QStringLiteral("提成标准"), QStringLiteral("提成")}});
    DBGridEh1->setToolTip(QStringLiteral("请双击选中的号码！"));
    Edit4 = named<QLineEdit>(GroupBox1, "Edit4");
    Button1 = named<QPushButton>(GroupBox1, "Button1");
    Button1->setText(QStringLiteral("关闭"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(captioned(QStringLiteral("快速查找"),
                                {new QLabel(QStringLiteral("号码(或卡号) 包含")), Edit4}),
                      1);
    bottom->addWidget(Button1);
    auto* layout = new QVBoxLayout(GroupBox1);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bottom);
    GroupBox1->setMinimumHeight(150);
    GroupBox1->hide();
    return GroupBox1;
}

void Thaokaxiaoshou::setUpGrid() {
    const auto number = ui::EntryGrid::SignedNumberColumn;
    AdvStringGrid1->setColumns({
        {QString(), 35},
        {QStringLiteral("号码(填写号码后回车)"), 150},
        {QStringLiteral("卡号(鼠标单击选择号卡)"), 170},
        number("售价", 70),
        number("佣金", 70),
        {QStringLiteral("业务员"), 0},
        number("提成", 60),
        {QStringLiteral("运营商"), 80},
        {QStringLiteral("当前库房"), 80},
        {QStringLiteral("机主姓名"), 80},
        {QStringLiteral("机主住址"), 150},
        {QStringLiteral("备注"), 120},
    });
    AdvStringGrid1->setEntryRowCount(kSaleRows);
    PopupMenu1 = AdvStringGrid1->popupMenu();
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = AdvStringGrid1->deleteRowAction();
    N1->setObjectName(QStringLiteral("N1"));
}

void Thaokaxiaoshou::connectHandlers() {
    AdvStringGrid1->setEnterAction(kNumber, [this](int row) { LookupNumber(row); });
    connect(AdvStringGrid1, &QTableWidget::currentCellChanged, this, [this] { RecomputeTotal(); });
    connect(AdvStringGrid1, &QTableWidget::cellClicked, this, [this](int, int column) {
        if (column == kCardSerial) ShowSimPicker();
    });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { PointsForAmount(Edit1, Edit13); });
    connect(Edit4, &QLineEdit::textChanged, this, &Thaokaxiaoshou::FilterSims);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] { TakePickedSim(); });
    connect(Button1, &QPushButton::clicked, GroupBox1, &QWidget::hide);
    connect(BitBtn1, &QPushButton::clicked, this, &Thaokaxiaoshou::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [] { desk()->Undock(6); });
}

void Thaokaxiaoshou::writeTitles() {
    AdvStringGrid1->writeTitles();
    for (int row = 0; row < AdvStringGrid1->rowCount(); ++row)
        AdvStringGrid1->setRowHeight(row, 20);
    AdvStringGrid1->setColumnWidth(kSalesperson, 0);
}

void Thaokaxiaoshou::FormShow() {
    RadioGroup1->setItemIndex(0);
    GroupBox7->hide();
    for (QLineEdit* field : {Edit13, Edit11, Edit14}) field->clear();
    for (QComboBox* box : {ComboBox1, ComboBox2}) box->clearEditText();
    AdvStringGrid1->clearEntries(1);
    writeTitles();
    Edit1->clear();
    ui::RunStatements(this, [this] { PointsForAmount(Edit1, Edit13); });
    ComboBox5->clearEditText();
    GroupBox1->hide();
    DateTimePicker1->setDate(ui::Today());
    DateTimePicker1->setEnabled(CurrentOperator() == kAdministrator);
}

// ---- Cards onto the sale ---------------------------------------------------

// Enter in the number column: the card of that number from stock, or the
// refusal with the cell emptied.
void Thaokaxiaoshou::LookupNumber(int row) {
    ui::RunStatements(this, [this, row] {
        db::Query* card = DM1()->ADOQuery33;
        card->close();
        card->setSql(QStringLiteral("select * from 号卡管理 where 号码 = :号码"));
        card->bind(QStringLiteral("号码"), AdvStringGrid1->cell(row, kNumber));
        card->open();
        if (card->isEmpty()) {
            ui::ShowError(this, QStringLiteral("对不起！库存中无此号码！"));
            AdvStringGrid1->setCurrentCell(row, kNumber);
            AdvStringGrid1->setCell(row, kNumber, QString());
            return;
        }
        CopyCard(row, *card, 0);
        AdvStringGrid1->setCurrentCell(row, kPrice);
    });
}

void Thaokaxiaoshou::CopyCard(int row, const db::Query& card, int record) {
    const QList<std::pair<int, QString>> copied = {
        {kPrice, QStringLiteral("售价")},      {kNote, QStringLiteral("备注")},
        {kCommission, QStringLiteral("佣金")}, {kCarrier, QStringLiteral("运营商")},
        {kCardSerial, QStringLiteral("卡号")}, {kBonus, QStringLiteral("提成标准")},
        {kStoreRoom, QStringLiteral("当前库")}};
    for (const auto& [column, field] : copied)
        AdvStringGrid1->setCell(row, column, db::displayText(card.value(record, field)));
    AdvStringGrid1->setCell(row, kSalesperson, Edit2->text());
}

void Thaokaxiaoshou::ShowSimPicker() {
    GroupBox1->show();
    Edit4->clear();
    FilterSims(QString());
    Edit4->setFocus();
}

void Thaokaxiaoshou::FilterSims(const QString& text) {
    ui::RunStatements(this, [&text] {
        const QString pattern = ContainsPattern(text.trimmed());
        db::Query* sims = DM1()->ADOQuery33;
        sims->close();
        sims->setSql(
            QStringLiteral("select * from 号卡管理 where 号码 like :号码 escape '\\' or 卡号 "
                           "like :卡号 escape '\\' order by 号码"));
        sims->bind(QStringLiteral("号码"), pattern);
        sims->bind(QStringLiteral("卡号"), pattern);
        sims->open();
    });
}

void Thaokaxiaoshou::TakePickedSim() {
    const int record = DBGridEh1->currentSourceRow();
    const int row = AdvStringGrid1->currentRow();
    if (record < 0 || !AdvStringGrid1->isEntryRow(row)) return;
    const db::Query* sims = DM1()->ADOQuery33;
    AdvStringGrid1->setCell(row, kNumber,
                            db::displayText(sims->value(record, QStringLiteral("号码"))));
    CopyCard(row, *sims, record);
    AdvStringGrid1->setCurrentCell(row, kPrice);
    GroupBox1->hide();
}

// "合计金额": the sum of the prices; false when a price is no number.
bool Thaokaxiaoshou::RecomputeTotal() {
    return ui::RunStatements(this, [this] {
        double total = 0;
        for (int row = AdvStringGrid1->firstEntryRow(); row <= AdvStringGrid1->lastEntryRow();
             ++row)
            if (!AdvStringGrid1->cell(row, kPrice).trimmed().isEmpty())
                total += GridNumber(AdvStringGrid1, row, kPrice);
        Edit1->setText(db::numberText(total));
    });
}

// ---- Save ------------------------------------------------------------------

void Thaokaxiaoshou::BitBtn1Click() {
    Edit9->setText(ReadSetting(setting::kShopName, setting::kShopNameDefault) +
                   QStringLiteral("号卡销售单"));
    Edit10->setText(ReadSetting(setting::kAddressPhone, setting::kAddressPhoneDefault));
    Edit11->setText(trimmed(Edit11));
    SmsSettings sms;
    if (!ui::RunStatements(this, [&] { sms = PrepareSendPoint(trimmed(ComboBox2)); })) return;
    // A price typed over and saved at once has not been summed yet.
    if (!RecomputeTotal()) return;
    if (!m_members->checkCardOfMember()) return;
    if (!rowsComplete()) return;
    if (saleEmpty()) {
        ui::ShowError(this, QStringLiteral("对不起！空表不能保存！"));
        return;
    }
    if (!numbersInStock() || !numbersUnique()) return;
    if (!CheckGridNumbers(this, AdvStringGrid1, kNumber, {kPrice, kCommission, kBonus})) return;
    if (trimmed(Edit13).isEmpty()) Edit13->setText(QStringLiteral("0"));
    if (!CheckFieldNumbers(this, {{Edit13, QStringLiteral("本次增加积分")}})) return;
    const double points = FieldNumber({Edit13, QStringLiteral("本次增加积分")});
    if (!ui::RunStatements(
            this, [this] { Edit3->setText(NextDocumentNumber(QStringLiteral("号卡销售记录"))); }))
        return;
    if (!ui::RunSave(this, [&] { writeSale(points); })) return;

    sendPurchaseSms(sms);
    if (ui::Ask(this, QStringLiteral("号卡销售成功！打印小票吗？确定打印，取消不打印！"),
                QStringLiteral("询问")))
        printReceipt();
    clearAfterSave();
}

bool Thaokaxiaoshou::rowsComplete() {
    ui::EntryGrid* grid = AdvStringGrid1;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        const bool number = !grid->cell(row, kNumber).trimmed().isEmpty();
        const bool price = !grid->cell(row, kPrice).trimmed().isEmpty();
        if (number == price) continue;
        ui::ShowError(this, QStringLiteral("请将表格填写完整！"));
        grid->setCurrentCell(row, kNumber);
        return false;
    }
    return true;
}

bool Thaokaxiaoshou::saleEmpty() const {
    const int first = AdvStringGrid1->firstEntryRow();
    for (int row = first; row < first + kRowsLookedAtForEmpty; ++row)
        if (!AdvStringGrid1->cell(row, kNumber).trimmed().isEmpty()) return false;
    return true;
}

bool Thaokaxiaoshou::numbersInStock() {
    ui::EntryGrid* grid = AdvStringGrid1;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        const QString number = grid->cell(row, kNumber);
        if (number.trimmed().isEmpty()) continue;
        bool found = false;
        if (!ui::RunStatements(this, [&] { found = inStock(number); })) return false;
        if (found) continue;
        ui::ShowError(this, QStringLiteral("对不起！库存中无此号码！"));
        grid->setCurrentCell(row, kNumber);
        return false;
    }
    return true;
}

bool Thaokaxiaoshou::numbersUnique() {
    bool unique = false;
    ui::RunStatements(this, [this, &unique] {
        unique = CheckGridDuplicates(
            this, AdvStringGrid1->model(), kNumber, AdvStringGrid1->firstEntryRow(),
            QStringLiteral("号码"),
            QStringLiteral("请把重复的删除，只保留一个，保证号码没有重复，然后重新进行号卡销售。"));
    });
    return unique;
}

void Thaokaxiaoshou::writeSale(double points) {
    db::SaveInTransaction save(connection());
    ui::EntryGrid* grid = AdvStringGrid1;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        if (grid->cell(row, kNumber).isEmpty() || grid->cell(row, kPrice).isEmpty()) continue;
        for (int column : {int(kCommission), int(kBonus)})
            if (grid->cell(row, column).trimmed().isEmpty())
                grid->setCell(row, column, QStringLiteral("0"));
        writeCard(row);
    }
    BookSale({.slipNumber = {},
              .category = QStringLiteral("号卡销售"),
              .amount = FieldNumber({Edit1, QStringLiteral("合计金额")}),
              .account = PaymentAccountName(RadioGroup1->itemIndex()),
              .customer = trimmed(ComboBox1),
              .card = trimmed(Edit11),
              .memberName = trimmed(ComboBox1),
              .phone = trimmed(ComboBox2),
              .points = points,
              .pointsReason = QStringLiteral("号卡销售"),
              .pointsNote = QStringLiteral("号卡销售增加积分"),
              .date = DateTimePicker1->date(),
              .time = BookingTime(),
              .operatorName = CurrentOperator()});
    save.commit();
}

// One card: its purchase price read from stock, its stock row deleted and
// its sale row written.
void Thaokaxiaoshou::writeCard(int row) {
    const auto cell = [this, row](int column) { return AdvStringGrid1->cell(row, column); };
    const QString number = cell(kNumber);
    const QVariant purchase =
        db::scalar(connection(), QStringLiteral("select 进价 from 号卡管理 where 号码 = :号码"),
                   {{QStringLiteral("号码"), number}});
    db::exec(connection(), QStringLiteral("delete from 号卡管理 where 号码 = :号码"),
             {{QStringLiteral("号码"), number}});
    db::exec(
        connection(),
        QStringLiteral(
            "insert into 号卡销售记录 ([当前库], [会员卡号], [会员姓名], [联系电话], [收款账户], "
            "[编号], [卡号], [运营商], [佣金], [号码], [进价], [售价], [备注], [姓名], [住址], "
            "[日期], [业务员], [提成], [经手人]) values (:当前库, :会员卡号, :会员姓名, "
            ":联系电话, :收款账户, :编号, :卡号, :运营商, :佣金, :号码, :进价, :售价, :备注, "
            ":姓名, :住址, :日期, :业务员, :提成, :经手人)"),
        {{QStringLiteral("当前库"), cell(kStoreRoom).trimmed()},
         {QStringLiteral("会员卡号"), trimmed(Edit11)},
         {QStringLiteral("会员姓名"), trimmed(ComboBox1)},
         {QStringLiteral("联系电话"), trimmed(ComboBox2)},
         {QStringLiteral("收款账户"), PaymentAccountName(RadioGroup1->itemIndex())},
         {QStringLiteral("编号"), Edit3->text()},
         {QStringLiteral("卡号"), cell(kCardSerial)},
         {QStringLiteral("运营商"), cell(kCarrier)},
         {QStringLiteral("佣金"), GridNumber(AdvStringGrid1, row, kCommission)},
         {QStringLiteral("号码"), number},
         {QStringLiteral("进价"), purchase},
         {QStringLiteral("售价"), GridNumber(AdvStringGrid1, row, kPrice)},
         {QStringLiteral("备注"), cell(kNote)},
         {QStringLiteral("姓名"), cell(kHolder)},
         {QStringLiteral("住址"), cell(kAddress)},
         {QStringLiteral("日期"), DateTimePicker1->date()},
         {QStringLiteral("业务员"), trimmed(ComboBox5)},
         {QStringLiteral("提成"), GridNumber(AdvStringGrid1, row, kBonus)},
         {QStringLiteral("经手人"), CurrentOperator()}});
}

void Thaokaxiaoshou::sendPurchaseSms(const SmsSettings& settings) {
    ComboBox1->setEditText(trimmed(ComboBox1));
    SendPurchaseSms(settings, {.memberName = ComboBox1->currentText(),
                               .card = trimmed(Edit11),
                               .total = Edit1->text(),
                               .points = Edit13->text()});
}

void Thaokaxiaoshou::printReceipt() {
    SlipPrint slip;
    slip.rule = TemplateRule::A4Else120;
    slip.templates.a4 = QStringLiteral(":/reports/haokaxiaoshou_A4.xml");
    slip.templates.roll120 = QStringLiteral(":/reports/haokaxiaoshou_120.xml");
    slip.headerField = Edit9;
    slip.footerField = Edit10;
    slip.titleWord = QStringLiteral("号卡销售单");
    slip.openDataSets = [this] {
        db::Query* member = DM1()->ADO123;
        member->close();
        member->setSql(QStringLiteral("select * from 会员卡信息 where 会员卡号 = :会员卡号"));
        member->bind(QStringLiteral("会员卡号"), trimmed(Edit11));
        member->open();
        db::Query* lines = DM1()->ADOQuery29;
        lines->close();
        lines->setSql(QStringLiteral("select * from 号卡销售记录 where 编号 = :编号"));
        lines->bind(QStringLiteral("编号"), Edit3->text());
        lines->open();
    };
    slip.dataSets = {{QStringLiteral("RMDBDataSet1"), DM1()->ADOQuery29},
                     {QStringLiteral("RMDBDataSet4"), DM1()->ADO123}};
    slip.windowFields = {Edit11, Edit13};
    slip.windowTexts = {{QStringLiteral("ComboBox1"), ComboBox1->currentText()},
                        {QStringLiteral("ComboBox2"), ComboBox2->currentText()}};
    slip.errors = PrintErrors::Swallowed;
    PrintSlip(this, slip);
}

void Thaokaxiaoshou::clearAfterSave() {
    GroupBox7->hide();
    for (QLineEdit* field : {Edit1, Edit13, Edit11, Edit14}) field->clear();
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox5}) {
        box->clear();
        box->clearEditText();
    }
    RadioGroup1->setItemIndex(0);
    AdvStringGrid1->clearEntries(1);
}
