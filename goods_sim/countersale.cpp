/*
 * CounterSale is a sale window whose columns, picker source, tables and texts all come from a
 * CounterSaleSetup. The constructor builds the widgets, sets up the entry grid and then connects
 * the handlers; StartSale resets the window for a new sale. Items reach the grid's rows by Enter
 * in the key column, by a scanner read, or by a picker record double-clicked. BitBtn1Click checks
 * the sale, recomputes the total and points, writes everything in one transaction through
 * writeSale, and only then sends the SMS, offers the receipt and clears the window.
 */
#include "goods_sim/countersale.h"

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

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/amounts.h"
#include "common/documentnumbers.h"
#include "common/liststatement.h"
#include "common/memberpanel.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/purchasesms.h"
#include "common/salebooking.h"
#include "common/settings.h"
#include "common/slipnumbers.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/scanreader.h"
#include "platform/ui/seam.h"

namespace {

// A sale is empty when none of its first twelve rows holds an item.
const int kRowsLookedAtForEmpty = 12;

template <class W>
W* named(QWidget* parent, const QString& name) {
    return ui::Named<W>(parent, name);
}

// A sorted drop-down list of the distinct values of one column.
ui::DropDownBox* sortedList(QWidget* parent, const char* name, const QString& sql) {
    // The lambda keeps its own copy of sql, so the box can run it whenever it fills, long after
    // this function has returned; the values are sorted as strings.
    auto* box = named<ui::DropDownBox>(parent, QString::fromUtf8(name));
    box->setFill([sql] {
        QStringList values = FirstColumnValues(sql);
        values.sort();
        return values;
    });
    return box;
}

QGroupBox* captioned(const QString& caption, std::initializer_list<QWidget*> fields) {
    // The layout adds each field to the box, so the box owns both the layout and the widgets it
    // holds.
    auto* box = new QGroupBox(caption);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 2);
    for (QWidget* field : fields) layout->addWidget(field);
    return box;
}

}  // namespace

CounterSale::CounterSale(QWidget* parent, const CounterSaleSetup& setup)
    : ui::Form(parent, ui::WindowKind::Sizeable), m_setup(setup) {
    setObjectName(setup.objectName);
    setWindowTitle(setup.caption);
    // Must run first: setUpGrid and connectHandlers use the widgets it creates.
    buildControls();
    setUpGrid();
    connectHandlers();
    RegisterOperatorField(Edit2);
}

void CounterSale::buildControls() {
    AdvStringGrid1 = new ui::EntryGrid(this, QStringLiteral("AdvStringGrid1"));
    m_cardField = named<QLineEdit>(this, m_setup.cardField);
    m_cardField->setToolTip(m_setup.cardHint);
    m_searchButton = named<QPushButton>(this, m_setup.searchButton);
    m_searchButton->setText(QStringLiteral("模糊查找会员"));
    ComboBox1 = sortedList(this, "ComboBox1", m_setup.nameListSql);
    ComboBox2 = sortedList(this, "ComboBox2", m_setup.phoneListSql);
    Edit14 = named<QLineEdit>(this, QStringLiteral("Edit14"));
    Edit1 = named<QLineEdit>(this, QStringLiteral("Edit1"));
    Edit13 = named<QLineEdit>(this, QStringLiteral("Edit13"));
    // Read-only: Edit1 is written by RecomputeTotal and Edit13 by the points calculation connected
    // to it.
    for (QLineEdit* total : {Edit1, Edit13}) {
        total->setReadOnly(true);
        total->setMaximumWidth(110);
    }
    ComboBox5 = sortedList(this, "ComboBox5", QStringLiteral("select distinct 业务员 from 业务员"));
    // The item order is what account() maps through PaymentAccountName; index 0, the first item,
    // is what StartSale and clearAfterSave select.
    RadioGroup1 = new ui::RadioGroup(QStringLiteral("收款账户"),
                                     {QStringLiteral("现金"), QStringLiteral("刷卡"),
                                      QStringLiteral("微信"), QStringLiteral("支付宝")},
                                     this, 2);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    BitBtn1 = named<QPushButton>(this, QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("保存"));
    BitBtn2 = named<QPushButton>(this, QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("退出"));
    Edit15 = named<QLineEdit>(this, QStringLiteral("Edit15"));
    Edit2 = named<QLineEdit>(this, QStringLiteral("Edit2"));
    Edit9 = named<QLineEdit>(this, QStringLiteral("Edit9"));
    Edit10 = named<QLineEdit>(this, QStringLiteral("Edit10"));
    // Hidden carriers: Edit15 takes the member category from the panel, Edit9 and Edit10 hold the
    // receipt's header and footer, and Edit2 is the registered operator field.
    for (QLineEdit* hidden : {Edit15, Edit2, Edit9, Edit10}) hidden->hide();

    MemberFields member;
    member.card = m_cardField;
    member.category = Edit15;
    member.name = ComboBox1;
    member.phone = ComboBox2;
    member.points = Edit14;
    MemberSearchNames names;
    names.field = m_setup.memberSearchField;
    // The panel fills the card, category, name, phone and points fields given here; its search
    // panel, grid and close button are kept under the window's own names.
    m_members = new MemberPanel(this, m_searchButton, member, names);
    GroupBox7 = m_members->searchPanel;
    DBGridEh2 = m_members->grid;
    Button2 = m_members->closeButton;
    // Runs after MemberPanel exists, because layOut places its search panel next to the picker.
    layOut(buildPicker());
}

void CounterSale::layOut(QWidget* picker) {
    auto* sale = new QGroupBox(m_setup.gridGroup);
    auto* saleLayout = new QVBoxLayout(sale);
    saleLayout->addWidget(AdvStringGrid1);
    // Four lines stay in view whatever panels are open.
    AdvStringGrid1->setMinimumHeight(AdvStringGrid1->heightForRows(4));

    auto* customerRow = new QHBoxLayout;
    const QList<std::pair<QString, QWidget*>> labelled = {
        {QStringLiteral("刷卡"), m_cardField},        {QString(), m_searchButton},
        {QStringLiteral("顾客姓名"), ComboBox1},      {QStringLiteral("电话"), ComboBox2},
        {QStringLiteral("现有积分"), Edit14},         {QStringLiteral("业务员"), ComboBox5},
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

    // The picker and the member search open side by side under the sale,
    // so that its lines and the buttons stay in view with both open.
    auto* panels = new QHBoxLayout;
    panels->addWidget(picker, 3);
    panels->addWidget(GroupBox7, 2);

    m_mainLayout = new QVBoxLayout(this);
    // Stretch factor 1 gives the sale grid all spare height; the rows below keep their natural
    // size.
    m_mainLayout->addWidget(sale, 1);
    m_mainLayout->addLayout(panels);
    m_mainLayout->addLayout(customerRow);
    m_mainLayout->addLayout(totals);
}

QWidget* CounterSale::buildPicker() {
    GroupBox1 = named<QGroupBox>(this, QStringLiteral("GroupBox1"));
    DBGridEh1 = named<ui::DataGrid>(GroupBox1, QStringLiteral("DBGridEh1"));
    DBGridEh1->setDataSource(m_setup.pickerSource);
    DBGridEh1->setColumns(m_setup.pickerColumns);
    DBGridEh1->setToolTip(m_setup.pickerHint);
    m_pickerFilter = named<QLineEdit>(GroupBox1, m_setup.pickerFilter);
    Button1 = named<QPushButton>(GroupBox1, QStringLiteral("Button1"));
    Button1->setText(QStringLiteral("关闭"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(
        captioned(m_setup.pickerGroup, {new QLabel(m_setup.pickerLabel), m_pickerFilter}), 1);
    bottom->addWidget(Button1);
    auto* layout = new QVBoxLayout(GroupBox1);
    layout->addWidget(DBGridEh1, 1);
    layout->addLayout(bottom);
    GroupBox1->setMinimumHeight(150);
    // Hidden until ShowPicker or a click in the picker column opens it.
    GroupBox1->hide();
    return GroupBox1;
}

void CounterSale::setUpGrid() {
    AdvStringGrid1->setColumns(m_setup.columns);
    AdvStringGrid1->setEntryRowCount(m_setup.entryRows);
    AdvStringGrid1->setRowEndColumn(m_setup.rowEndColumn);
    // A deleted line leaves the counter sales one entry row fewer until the program ends.
    AdvStringGrid1->setRowDeletion(ui::EntryGrid::RowDeletion::OneRowFewer);
    PopupMenu1 = AdvStringGrid1->popupMenu();
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = AdvStringGrid1->deleteRowAction();
    N1->setObjectName(QStringLiteral("N1"));
}

void CounterSale::connectHandlers() {
    // Enter in the key column looks up whatever key was typed in that row.
    AdvStringGrid1->setEnterAction(m_setup.keyColumn, [this](int row) { LookUpKey(row); });
    // A scanner's read is the next item wherever the cursor waits; the
    // picker takes it for its row; the card field takes a swiped card.
    ui::TakeScans(this, [this](const QString& read) { takeRead(read); });
    // A read while the picker has focus goes to the current row; it is trimmed here because
    // TakeIntoPickerRow refuses an empty key.
    ui::TakeScans(GroupBox1, [this](const QString& read) { TakeIntoPickerRow(read.trimmed()); });
    ui::LetScansType(m_cardField);
    AdvStringGrid1->setClickAction(m_setup.pickerColumn, [this](int) { OpenPicker(); });
    // Leaving an edited cell recomputes 合计金额, and the points then follow the new total text.
    connect(AdvStringGrid1, &QTableWidget::currentCellChanged, this, [this] { RecomputeTotal(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { PointsForAmount(Edit1, Edit13); });
    connect(m_pickerFilter, &QLineEdit::textChanged, this,
            [this](const QString& text) { FilterPicker(text); });
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] { takePickedRecord(); });
    // Closing hides only the picker; the current row and its cells stay as they are.
    connect(Button1, &QPushButton::clicked, GroupBox1, &QWidget::hide);
    ui::CloseOnEscape(GroupBox1, AdvStringGrid1);
    connect(BitBtn1, &QPushButton::clicked, this, &CounterSale::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { desk()->Undock(m_setup.tab); });
}

QLineEdit* CounterSale::memberSearchField() const { return m_members->searchField; }

QString CounterSale::account() const { return PaymentAccountName(RadioGroup1->itemIndex()); }

void CounterSale::StartSale() {
    RadioGroup1->setItemIndex(0);
    GroupBox7->hide();
    for (QLineEdit* field : {Edit13, m_cardField, Edit14}) field->clear();
    for (QComboBox* box : {ComboBox1, ComboBox2}) box->clearEditText();
    AdvStringGrid1->clearEntries(1);
    AdvStringGrid1->writeTitles();
    // Row heights and hidden widths are set again on each new sale; a hidden column keeps its
    // values but shows at width 0.
    for (int row = 0; row < AdvStringGrid1->rowCount(); ++row)
        AdvStringGrid1->setRowHeight(row, 20);
    for (int column = 0; column < m_setup.columns.size(); ++column)
        if (m_setup.columns[column].hidden) AdvStringGrid1->setColumnWidth(column, 0);
    Edit1->clear();
    ui::RunStatements(this, [this] { PointsForAmount(Edit1, Edit13); });
    ComboBox5->clearEditText();
    GroupBox1->hide();
    DateTimePicker1->setDate(ui::Today());
    // Only the administrator may change the sale date; everyone else sells on today.
    DateTimePicker1->setEnabled(CurrentOperator() == kAdministrator);
}

void CounterSale::RefreshLists() { refilterOpenPicker(); }

void CounterSale::ShowPicker() {
    GroupBox1->show();
    m_pickerFilter->clear();
    // An empty filter is run explicitly, because clearing an already empty field emits no
    // textChanged.
    FilterPicker(QString());
    m_pickerFilter->setFocus();
}

// ---- A scanner's read -------------------------------------------------------

// Wherever the cursor waits (a quantity, a price, a commission, a customer
// field), a read is the next item: it goes onto the next free line and the
// cursor waits in its quantity or price. A read that names nothing in stock
// is refused naming it, and no cell changes.
void CounterSale::takeRead(const QString& read) {
    const QString key = read.trimmed();
    // Returns silently when ReadyToLookUp refuses, before any row is chosen.
    if (!ReadyToLookUp()) return;
    ui::EntryGrid* grid = AdvStringGrid1;
    const int current = grid->currentRow();
    // The search starts at the current row if it is an entry row, else at the first one, and never
    // goes upward: with the cursor on row 5 and rows 5 to the last all filled, an empty row 2 is
    // not found and the read is refused.
    const int row = nextFreeRow(grid->isEntryRow(current) ? current : grid->firstEntryRow());
    if (row < 0) {
        ui::ShowError(this,
                      QStringLiteral("表格中已经没有空行，放不下“%1”！请先保存本单。").arg(key));
        return;
    }
    bool taken = false;
    // taken is set only if the statements run; looked is false when they fail, and then no refusal
    // message is shown.
    const bool looked = ui::RunStatements(this, [&] { taken = TakeKey(row, key); });
    // Runs before both early returns, so the picker is re-filtered whatever the look-up did.
    refilterOpenPicker();
    if (!looked) return;
    if (!taken) {
        ui::ShowError(this, m_setup.readRefusal.arg(key));
        return;
    }
    grid->setFocus();
}

bool CounterSale::TakeIntoPickerRow(const QString& key) {
    const int row = AdvStringGrid1->currentRow();
    // Needs a non-empty key, the current row to be an entry row, and ReadyToLookUp to agree, in
    // that order.
    if (key.isEmpty() || !AdvStringGrid1->isEntryRow(row) || !ReadyToLookUp()) return false;
    bool taken = false;
    const bool looked = ui::RunStatements(this, [&] { taken = TakeKey(row, key); });
    if (looked && taken) {
        GroupBox1->hide();
        AdvStringGrid1->setFocus();
        return true;
    }
    // On failure the picker stays open with its query re-filtered and its filter text selected, so
    // the next scan replaces it.
    refilterOpenPicker();
    if (looked) ui::ShowError(this, m_setup.readRefusal.arg(key));
    m_pickerFilter->setFocus();
    m_pickerFilter->selectAll();
    return false;
}

// A look-up shares its query with the picker: an open picker shows its
// filter's records again.
void CounterSale::refilterOpenPicker() {
    if (GroupBox1->isVisible()) FilterPicker(m_pickerFilter->text());
}

// The first row from `from` on whose key cell is empty; -1 when none is.
int CounterSale::nextFreeRow(int from) const {
    // A key cell holding only spaces counts as free.
    for (int row = from; row <= AdvStringGrid1->lastEntryRow(); ++row)
        if (AdvStringGrid1->cell(row, m_setup.keyColumn).trimmed().isEmpty()) return row;
    return -1;
}

void CounterSale::takePickedRecord() {
    const int record = DBGridEh1->currentSourceRow();
    const int row = AdvStringGrid1->currentRow();
    // A negative record means no picker record is current; rows outside the entry rows are ignored
    // too.
    if (record < 0 || !AdvStringGrid1->isEntryRow(row)) return;
    TakePicked(record, row);
}

// "合计金额": the sum of the filled cells of the total column; false when
// one is no number, or a line's product or the sum is out of range.
bool CounterSale::RecomputeTotal() {
    // Edit1 is set only after the loop, so it changes only once every row has been checked.
    return ui::RunStatements(this, [this] {
        double total = 0;
        for (int row = AdvStringGrid1->firstEntryRow(); row <= AdvStringGrid1->lastEntryRow();
             ++row) {
            // Each product of two columns configured in the setup is checked against its result
            // column before the row's total cell is added.
            for (const CounterSaleSetup::LineProduct& product : m_setup.lineProducts)
                CheckGridProduct(AdvStringGrid1, row, product.left, product.right,
                                 AdvStringGrid1->columnTitle(product.result));
            // Blank total cells are skipped, so empty lines add nothing: cells of 30 and 12.5
            // among blanks give 42.5.
            if (!AdvStringGrid1->cell(row, m_setup.totalColumn).trimmed().isEmpty())
                total = FiniteSum(total, GridTypedNumber(AdvStringGrid1, row, m_setup.totalColumn),
                                  QStringLiteral("合计金额"));
        }
        Edit1->setText(db::numberText(total));
    });
}

bool CounterSale::SaleEmpty() const {
    const int first = AdvStringGrid1->firstEntryRow();
    // Only the first twelve entry rows count: with entry rows 1 to 30, rows 1 to 12 are looked at,
    // and an item only in row 13 leaves the sale empty.
    const int last = qMin(first + kRowsLookedAtForEmpty - 1, AdvStringGrid1->lastEntryRow());
    for (int row = first; row <= last; ++row)
        if (!AdvStringGrid1->cell(row, m_setup.keyColumn).trimmed().isEmpty()) return false;
    return true;
}

// ---- Save ------------------------------------------------------------------

void CounterSale::BitBtn1Click() {
    // The receipt's header and footer are set before any check, from the settings or their
    // defaults.
    Edit9->setText(ReadSetting(setting::kShopName, setting::kShopNameDefault) + m_setup.titleWord);
    Edit10->setText(ReadSetting(setting::kAddressPhone, setting::kAddressPhoneDefault));
    // Trimmed in place, so the card that is saved, texted and printed is the same text.
    m_cardField->setText(ui::Trimmed(m_cardField));
    SmsSettings sms;
    // The SMS settings are prepared before the sale is checked; if that fails, nothing is checked
    // or saved.
    if (!ui::RunStatements(this, [&] { sms = PrepareSendPoint(ui::Trimmed(ComboBox2)); })) return;
    if (!CheckSale() || !CheckGridNumbers(this, AdvStringGrid1, m_setup.keyColumn,
                                          m_setup.numberColumns, m_setup.quantityColumns))
        return;
    // A price typed over and saved at once has not been summed yet.
    if (!RecomputeTotal() || !PointsOfSaleTotal(Edit1, Edit13)) return;
    // Empty points become 0, so the number check passes and zero points are booked.
    if (ui::Trimmed(Edit13).isEmpty()) Edit13->setText(QStringLiteral("0"));
    const NumberField pointsField{Edit13, QStringLiteral("本次增加积分")};
    if (!CheckFieldNumbers(this, {pointsField})) return;
    // Kept in m_points because writeSale builds the booking from it inside the transaction.
    m_points = FieldNumber(pointsField);
    // On a failed save the function returns before the SMS, the receipt and the clearing, so the
    // window keeps the sale for another try.
    if (!ui::RunSave(this, [this] { writeSale(); })) return;

    sendPurchaseSms(sms);
    if (ui::Ask(this, m_setup.savedQuestion, QStringLiteral("询问"))) printReceipt();
    clearAfterSave();
}

void CounterSale::writeSale() {
    // Everything written below is committed together at save.commit() at the end.
    db::SaveInTransaction save(DM1()->ADOConnection1);
    // Numbered inside the transaction: no other save can take the same number meanwhile.
    m_saleNumber = NextDocumentNumber(m_setup.saleTable);
    SaleNumbered();
    // The slip number is left empty; the customer and the member name are both taken from the name
    // box.
    const SaleBooking booking = {.slipNumber = {},
                                 .category = m_setup.category,
                                 .amount = FieldNumber({Edit1, QStringLiteral("合计金额")}),
                                 .account = account(),
                                 .customer = ui::Trimmed(ComboBox1),
                                 .card = ui::Trimmed(m_cardField),
                                 .memberName = ui::Trimmed(ComboBox1),
                                 .phone = ui::Trimmed(ComboBox2),
                                 .points = m_points,
                                 .pointsReason = m_setup.category,
                                 .pointsNote = m_setup.pointsNote,
                                 .date = DateTimePicker1->date(),
                                 .time = BookingTime(),
                                 .operatorName = CurrentOperator()};
    BookCash(booking);
    // pointsAfterLines only moves the points booking before or after the lines; it is booked
    // exactly once either way.
    if (!m_setup.pointsAfterLines) BookSalePoints(booking);
    WriteLines();
    if (m_setup.pointsAfterLines) BookSalePoints(booking);
    save.commit();
}

void CounterSale::sendPurchaseSms(const SmsSettings& settings) {
    // The name box is trimmed in place, so its text in the SMS has no surrounding spaces.
    ComboBox1->setEditText(ui::Trimmed(ComboBox1));
    SendPurchaseSms(settings, {.memberName = ComboBox1->currentText(),
                               .card = ui::Trimmed(m_cardField),
                               .total = Edit1->text(),
                               .points = Edit13->text()});
}

void CounterSale::printReceipt() {
    SlipPrint slip;
    slip.rule = m_setup.receiptRule;
    slip.templates = m_setup.receipts;
    slip.headerField = Edit9;
    slip.footerField = Edit10;
    slip.titleWord = m_setup.titleWord;
    // Opens the member's card row and the sale's lines by m_saleNumber, so a receipt printed right
    // after the save shows the lines just written.
    slip.openDataSets = [this] {
        db::Query* member = DM1()->ADO123;
        // ADO123 is a shared query of the data module, so it is closed before its SQL and binding
        // are replaced.
        member->close();
        member->setSql(QStringLiteral("select * from 会员卡信息 where 会员卡号 = :会员卡号"));
        member->bind(QStringLiteral("会员卡号"), ui::Trimmed(m_cardField));
        member->open();
        db::Query* lines = m_setup.receiptLines;
        lines->close();
        lines->setSql(QStringLiteral("select * from %1 where 编号 = :编号").arg(m_setup.saleTable));
        lines->bind(QStringLiteral("编号"), m_saleNumber);
        lines->open();
    };
    slip.dataSets = {{QStringLiteral("RMDBDataSet1"), m_setup.receiptLines},
                     {QStringLiteral("RMDBDataSet4"), DM1()->ADO123}};
    slip.windowFields = {m_cardField, Edit13};
    slip.windowTexts = {{QStringLiteral("ComboBox1"), ComboBox1->currentText()},
                        {QStringLiteral("ComboBox2"), ComboBox2->currentText()}};
    slip.errors = PrintErrors::Swallowed;
    PrintSlip(this, slip);
}

void CounterSale::clearAfterSave() {
    GroupBox7->hide();
    for (QLineEdit* field : {Edit1, Edit13, m_cardField, Edit14}) field->clear();
    // clear() also drops the boxes' list items, which StartSale leaves in place.
    for (QComboBox* box : {ComboBox1, ComboBox2, ComboBox5}) {
        box->clear();
        box->clearEditText();
    }
    RadioGroup1->setItemIndex(0);
    AdvStringGrid1->clearEntries(1);
    ResetSale();
    waitForFirstItem();  // its Enter must not click "保存" again
}

void CounterSale::waitForFirstItem() {
    // Puts the cursor in the first entry row's key column, ready for the next sale's first item.
    AdvStringGrid1->setCurrentCell(AdvStringGrid1->firstEntryRow(), m_setup.keyColumn);
    AdvStringGrid1->setFocus();
}
