/*
 * Trukudan is the phone stock-in window. The user fills a batch (brand, model, prices, quantity
 * and a list of serials). "添加到表格" then copies one slip row per serial into the 20-row grid
 * AdvStringGrid1 and recomputes the three totals. Saving runs the row, number, total, duplicate
 * and stock checks, then writeSlip writes each row through StockIn and the 入库单 header in one
 * transaction, offers to print and clears the slip. The window reuses the shared DM1 queries
 * ADOall and ADO123 by closing them before each new SQL. m_pricedModel records which
 * brand-and-model the price fields were last filled or typed for.
 */
#include "phones/rukudanfrm.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/documentnumbers.h"
#include "common/gridchecks.h"
#include "common/operatorfields.h"
#include "common/printslip.h"
#include "common/settings.h"
#include "common/slipnumbers.h"
#include "common/stockrows.h"
#include "phones/daoruchuanmafrm.h"
#include "phones/daorushjfrm.h"
#include "phones/rubudafrm.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/scanreader.h"
#include "platform/ui/seam.h"

namespace {

// The slip grid's entry rows. Adding a batch is refused when it has more serials than the rows
// still empty.
const int kPhoneRows = 20;
// The save treats a slip as empty when none of its first eleven rows holds a serial.
const int kRowsLookedAtForEmpty = 11;

// NoInsert keeps typed text as the box's edit text without adding it to the list, so the lists
// show only what the database holds.
QComboBox* namedCombo(QWidget* parent, const char* name) {
    auto* box = ui::Named<QComboBox>(parent, name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QGroupBox* captioned(const QString& caption, QWidget* field) {
    auto* box = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(field);
    ui::FitUsualValue(field, caption);
    return box;
}

// The values of `column` in the rows of `sql`, sorted when asked.
QStringList listItems(const QString& sql, const QString& column, bool sorted,
                      const QVariantMap& params = {}) {
    // Uses the shared ADOall query and closes it afterwards, so the caller can run other SQL on
    // it.
    db::Query* query = DM1()->ADOall;
    query->close();
    query->setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) query->bind(it.key(), it.value());
    query->open();
    QStringList items;
    for (query->first(); !query->eof(); query->next()) items << query->text(column);
    query->close();
    // Lists read with "order by id" pass false so they keep database order.
    if (sorted) items.sort();
    return items;
}

// Empties the list, fills it with `items` and shows the first item.
void fillList(QComboBox* box, const QStringList& items) {
    box->clear();
    box->addItems(items);
    // The count check avoids selecting an item in an empty box.
    if (box->count() > 0) box->setCurrentIndex(0);
}

}  // namespace

// The order matters: the grids are created in buildControls and buildBatchPanel before setUpGrids
// sets their columns, handlers connect only once every widget exists, and FormCreate writes titles
// after the columns are set.
Trukudan::Trukudan(QWidget* parent) : ui::Form(parent, ui::WindowKind::Sizeable) {
    setObjectName(QStringLiteral("rukudan"));
    setWindowTitle(QStringLiteral("手机入库"));
    buildControls();
    setUpGrids();
    connectHandlers();
    FormCreate();
    RegisterOperatorField(Edit2);
}

void Trukudan::buildControls() {
    Label8 = ui::Named<QLabel>(this, "Label8");
    ComboBox1 = namedCombo(this, "ComboBox1");
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    Edit2 = ui::Named<QLineEdit>(this, "Edit2");
    Edit2->setMaximumWidth(160);
    Edit3 = ui::Named<QLineEdit>(this, "Edit3");
    Edit7 = ui::Named<QLineEdit>(this, "Edit7");
    Edit1 = ui::Named<QLineEdit>(this, "Edit1");
    // The totals are filled only by RecomputeTotals, so they are read-only.
    for (QLineEdit* total : {Edit3, Edit7, Edit1}) {
        total->setReadOnly(true);
        total->setMaximumWidth(120);
    }
    Edit9 = ui::Named<QLineEdit>(this, "Edit9");
    Edit10 = ui::Named<QLineEdit>(this, "Edit10");
    DateTimePicker2 = ui::Named<QDateEdit>(this, "DateTimePicker2");
    // Edit9 and Edit10 carry the print header and footer, set in BitBtn1Click. DateTimePicker2
    // carries each row's date while writeRow runs.
    for (QWidget* hidden : std::initializer_list<QWidget*>{Edit9, Edit10, DateTimePicker2})
        hidden->hide();
    BitBtn1 = ui::Named<QPushButton>(this, "BitBtn1");
    BitBtn1->setText(QStringLiteral("保存入库单"));
    BitBtn2 = ui::Named<QPushButton>(this, "BitBtn2");
    BitBtn2->setText(QStringLiteral("入库单补打印"));
    SpeedButton1 = ui::Named<QToolButton>(this, "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("从EXCEL批量导入"));
    BitBtn4 = ui::Named<QPushButton>(this, "BitBtn4");
    BitBtn4->setText(QStringLiteral("退出"));

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("入库单号：")));
    head->addWidget(Label8);
    head->addWidget(new QLabel(QStringLiteral("当前库房")));
    head->addWidget(ComboBox1);
    head->addWidget(new QLabel(QStringLiteral("入库日期")));
    head->addWidget(DateTimePicker1);
    head->addWidget(new QLabel(QStringLiteral("制单人")));
    head->addWidget(Edit2);
    head->addStretch();

    AdvStringGrid1 = new ui::EntryGrid(this, QStringLiteral("AdvStringGrid1"));
    auto* totals = new QHBoxLayout;
    const QList<std::pair<QString, QLineEdit*>> totalFields = {{QStringLiteral("合计进价"), Edit3},
                                                               {QStringLiteral("合计售价"), Edit7},
                                                               {QStringLiteral("合计底价"), Edit1}};
    for (const auto& [label, field] : totalFields) {
        totals->addWidget(new QLabel(label));
        totals->addWidget(field);
        totals->addWidget(new QLabel(QStringLiteral("元")));
    }
    totals->addStretch();
    for (QWidget* button : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, SpeedButton1, BitBtn4})
        totals->addWidget(button);

    // The batch is entered above the slip, so that the slip grid has the
    // whole width of the window for its columns.
    auto* main = new QVBoxLayout(this);
    main->addLayout(head);
    // buildBatchPanel creates AdvStringGrid2, which setUpGrids needs.
    main->addWidget(buildBatchPanel());
    main->addWidget(AdvStringGrid1, 1);
    main->addLayout(totals);
}

QWidget* Trukudan::buildBatchPanel() {
    auto* panel = new QWidget(this);
    ComboBox2 = namedCombo(panel, "ComboBox2");
    ComboBox3 = namedCombo(panel, "ComboBox3");
    ComboBox5 = namedCombo(panel, "ComboBox5");
    ComboBox4 = namedCombo(panel, "ComboBox4");
    ComboBox6 = namedCombo(panel, "ComboBox6");
    ComboBox7 = namedCombo(panel, "ComboBox7");
    Edit4 = ui::Named<QLineEdit>(panel, "Edit4");
    Edit5 = ui::Named<QLineEdit>(panel, "Edit5");
    Edit6 = ui::Named<QLineEdit>(panel, "Edit6");
    Edit8 = ui::Named<QLineEdit>(panel, "Edit8");
    // The four batch prices accept signed numbers, like the slip's price columns.
    for (QLineEdit* price : {Edit4, Edit5, Edit6, Edit8})
        ui::InstallKeyFilter(price, ui::SignedNumberKeyFilter);
    AdvSpinEdit1 = ui::Named<QSpinBox>(panel, "AdvSpinEdit1");
    // 0 is allowed while typing; BitBtn5Click raises it to 1 before adding.
    AdvSpinEdit1->setRange(0, 9999);
    ComboBox8 = namedCombo(panel, "ComboBox8");
    AdvStringGrid2 = new ui::EntryGrid(panel, QStringLiteral("AdvStringGrid2"));
    BitBtn5 = ui::Named<QPushButton>(panel, "BitBtn5");
    BitBtn5->setText(QStringLiteral("添加到表格"));
    BitBtn6 = ui::Named<QPushButton>(panel, "BitBtn6");
    BitBtn6->setText(QStringLiteral("删除一行"));

    auto* grid = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> fields = {
        {QStringLiteral("品牌"), ComboBox2},        {QStringLiteral("型号"), ComboBox3},
        {QStringLiteral("配件"), ComboBox5},        {QStringLiteral("颜色"), ComboBox4},
        {QStringLiteral("供应商"), ComboBox6},      {QStringLiteral("入库原因"), ComboBox7},
        {QStringLiteral("进价(元)"), Edit4},        {QStringLiteral("底价(元)"), Edit5},
        {QStringLiteral("售价(元)"), Edit6},        {QStringLiteral("提成(元)"), Edit8},
        {QStringLiteral("入库数量"), AdvSpinEdit1}, {QStringLiteral("备注"), ComboBox8}};
    // Four to a row: a row of six, with the supplier's and the model's usual
    // widths, is wider than a 1366-pixel screen.
    const int perRow = 4;
    // For example, field 6 (进价) lands at grid row 1, column 2. Twelve fields fill three rows of
    // four.
    for (int i = 0; i < fields.size(); ++i)
        grid->addWidget(captioned(fields[i].first, fields[i].second), i / perRow, i % perRow);
    // The serial list is as wide as its two columns and a scroll bar, and as
    // tall as the fields beside it.
    AdvStringGrid2->setFixedWidth(240);
    // Ignored vertically so the list takes the height of the fields beside it instead of its own
    // hint.
    AdvStringGrid2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);

    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid, 1);
    layout->addWidget(captioned(QStringLiteral("串码"), AdvStringGrid2));
    layout->addLayout(ui::ButtonColumn({BitBtn5, BitBtn6}));
    return panel;
}

void Trukudan::setUpGrids() {
    using Kind = ui::EntryGrid::Kind;
    const auto number = ui::EntryGrid::SignedNumberColumn;
    // Columns 品牌 through 设定提成 must stay next to each other in this order, because fillSlipRows
    // writes the ten batch values from kBrand onward.
    AdvStringGrid1->setColumns({
        {QString(), 40},
        {QStringLiteral("串码"), 145},
        {QStringLiteral("品牌"), 88},
        {QStringLiteral("型号"), 100},
        {QStringLiteral("配件"), 90},
        {QStringLiteral("颜色"), 60},
        {QStringLiteral("供应商"), 90},
        {QStringLiteral("入库原因"), 100},
        number("进价", 50),
        number("售价", 50),
        number("底价", 50),
        number("设定提成", 70),
        {QStringLiteral("入库日期"), 85, Kind::Date},
        {QStringLiteral("备注"), 70},
    });
    // Twenty rows under the banner row; firstEntryRow and lastEntryRow bound every loop over the
    // slip.
    AdvStringGrid1->setEntryRowCount(kPhoneRows);
    AdvStringGrid1->setBanner(QStringLiteral("手机入库单"), QFont(QStringLiteral("黑体"), 20),
                              Qt::blue, 30);
    PopupMenu2 = AdvStringGrid1->popupMenu();
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    N1 = AdvStringGrid1->deleteRowAction();
    N1->setObjectName(QStringLiteral("N1"));

    AdvStringGrid2->setShowColumnTitles(false);
    AdvStringGrid2->setColumns({{QString(), 35}, {QStringLiteral("串码"), 185}});
    // The serial list starts with one row; SerialListEntered and ScanSerial grow it to the
    // quantity.
    AdvStringGrid2->setEntryRowCount(1);
    AdvStringGrid2->setEnterMoves(ui::EntryGrid::EnterMoves::Down);
    PopupMenu1 = AdvStringGrid2->popupMenu();
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The serial list loses the delete-row item and gains the action that opens the serial import
    // window.
    PopupMenu1->removeAction(AdvStringGrid2->deleteRowAction());
    EXCEL1 = PopupMenu1->addAction(QStringLiteral("批量从EXCEL复制串码"));
    EXCEL1->setObjectName(QStringLiteral("EXCEL1"));
}

void Trukudan::connectHandlers() {
    // Enter moves focus along this chain from the store room to the serial list.
    ui::EnterChain({ComboBox1, ComboBox2, ComboBox3, ComboBox5, ComboBox4, ComboBox6, ComboBox7,
                    Edit4, Edit5, Edit6, Edit8, AdvSpinEdit1, ComboBox8, AdvStringGrid2});
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox2->setFocus(); });
    // Choosing a brand refills the models from the 机型 table for that brand.
    connect(ComboBox2, &QComboBox::activated, this,
            [this] { ui::RunStatements(this, [this] { fillModels(); }); });
    for (QLineEdit* price : {Edit4, Edit5, Edit6}) {
        // Focus on these three fields is handled in eventFilter.
        price->installEventFilter(this);
        // Typing a price marks it as belonging to the current model, so LookUpLastPrices leaves it
        // alone for that model.
        connect(price, &QLineEdit::textEdited, this, [this] { m_pricedModel = batchModel(); });
    }
    // Scanner input goes straight to the serial list, wherever the focus is.
    ui::TakeScans(this, [this](const QString& read) { ScanSerial(read); });
    connect(AdvStringGrid2, &ui::EntryGrid::entered, this, &Trukudan::SerialListEntered);
    // Enter on the serial list's last row moves on to the add button.
    connect(AdvStringGrid2, &ui::EntryGrid::enterPastEnd, this, [this] { BitBtn5->setFocus(); });
    // Totals follow every move of the cursor, so an edited price shows in them once its cell is
    // left.
    connect(AdvStringGrid1, &QTableWidget::currentCellChanged, this, [this] { RecomputeTotals(); });
    connect(BitBtn5, &QPushButton::clicked, this, &Trukudan::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &Trukudan::BitBtn6Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Trukudan::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [] { forms().rubuda->ShowModal(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [] { forms().daorushj->ShowModal(); });
    connect(EXCEL1, &QAction::triggered, this, [] { forms().daoruchuanma->ShowModal(); });
    connect(BitBtn4, &QPushButton::clicked, this, [] { desk()->Undock(1); });
}

// Entering "进价" looks up the model's last prices; a price field entered
// with a price in it has it selected, so that what is typed replaces it.
bool Trukudan::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn &&
        (watched == Edit4 || watched == Edit5 || watched == Edit6)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus that returns from window activation or a closed popup does not rerun the lookup or
        // reselect the text.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Only entering 进价 looks up prices, so all three are filled before 底价 and 售价 are
            // reached.
            if (watched == Edit4) ui::RunStatements(this, [this] { LookUpLastPrices(); });
            static_cast<QLineEdit*>(watched)->selectAll();
        }
    }
    // The base filter still sees every event.
    return ui::Form::eventFilter(watched, event);
}

void Trukudan::FormCreate() {
    Edit4->clear();
    Edit3->clear();
    Edit1->clear();
    // Writes the column titles into the slip grid's title row.
    AdvStringGrid1->writeTitles();
    AdvStringGrid2->renumber();
}

void Trukudan::FormShow() {
    ComboBox2->setFocus();
    ui::RunStatements(this, [this] {
        // Shows the next 入库单 number; writeSlip takes a fresh number again when saving.
        Label8->setText(NextDocumentNumber(QStringLiteral("入库单")));
        DateTimePicker1->setDate(ui::Today());
        for (QLineEdit* field : {Edit4, Edit5, Edit6, Edit7, Edit8}) field->clear();
        fillLists();
    });
    // A quantity of 1 means one serial for the first batch.
    AdvSpinEdit1->setValue(1);
    AdvStringGrid1->writeTitles();
}

void Trukudan::FormClose() {}

void Trukudan::fillLists() {
    // Each list is replaced and shows its first item.
    readLists([](QComboBox* box, const QStringList& items) { fillList(box, items); });
}

// A supplier, brand, model, colour or store room added in another window
// joins the lists; the batch keeps what was typed and chosen in it.
void Trukudan::RefreshLists() {
    // RefillKeepingChoice refills a box while keeping its current text.
    ui::RunStatements(this, [this] { readLists(ui::RefillKeepingChoice); });
}

// Each list of the batch with what it reads; the models are those of the
// brand the brand box shows once it is filled.
void Trukudan::readLists(const std::function<void(QComboBox*, const QStringList&)>& fill) {
    // ComboBox2 is filled before modelItems reads its current text, so the models shown belong to
    // the brand now displayed.
    fill(ComboBox1, listItems(QStringLiteral("Select * from 库房名称 order by id"),
                              QStringLiteral("库房名称"), false));
    fill(ComboBox2,
         listItems(QStringLiteral("select distinct 机型 from 机型"), QStringLiteral("机型"), true));
    fill(ComboBox3, modelItems());
    fill(ComboBox4, listItems(QStringLiteral("Select * from 颜色"), QStringLiteral("颜色"), true));
    fill(ComboBox5,
         listItems(QStringLiteral("Select * from 配件类型"), QStringLiteral("配件类型"), true));
    fill(ComboBox6,
         listItems(QStringLiteral("Select * from 商家"), QStringLiteral("供应商家"), true));
    fill(ComboBox7, listItems(QStringLiteral("Select * from 入库原因 order by id"),
                              QStringLiteral("入库原因"), false));
    fill(ComboBox8, listItems(QStringLiteral("Select distinct 备注 from 库存资料 "),
                              QStringLiteral("备注"), true));
}

QStringList Trukudan::modelItems() {
    // Models of the brand as typed or chosen in ComboBox2, sorted.
    return listItems(QStringLiteral("select 型号 from 机型 where 机型 = :机型"),
                     QStringLiteral("型号"), true,
                     {{QStringLiteral("机型"), ComboBox2->currentText()}});
}

// The model list is replaced, so the first model of the new brand is shown.
void Trukudan::fillModels() { fillList(ComboBox3, modelItems()); }

QString Trukudan::batchModel() const {
    // For example, brand " A " and model "B1 " give "AB1". This is the same joined form that is
    // stored as 机型, so the lookup in 入库明细 matches stocked models.
    return (ComboBox2->currentText().trimmed() + ComboBox3->currentText().trimmed()).trimmed();
}

// The prices of the model's latest stock-in go into the price fields that
// are empty, or into all three when the model is not the one they were
// filled for: prices typed for this model stay.
void Trukudan::LookUpLastPrices() {
    // The boxes are trimmed in place, so the batch copied to the slip matches the model used for
    // the lookup.
    ComboBox2->setEditText(ui::Trimmed(ComboBox2));
    ComboBox3->setEditText(ui::Trimmed(ComboBox3));
    const QString model = batchModel();
    // For example, with prices typed for "AB1", entering 进价 again keeps those prices and fills
    // only the empty fields. Switching to "AB2" overwrites all three.
    const bool modelChanged = model != m_pricedModel;
    m_pricedModel = model;
    db::Query* query = DM1()->ADOall;
    query->close();
    query->setSql(
        QStringLiteral("select 进价, 底价, 售价 from 入库明细 where 机型 = :机型 "
                       "order by 入库日期 desc limit 1"));
    query->bind(QStringLiteral("机型"), model);
    query->open();
    // A model never stocked before leaves the fields as they are, though m_pricedModel now names
    // it.
    if (query->recordCount() > 0) {
        const QList<std::pair<QLineEdit*, QString>> prices = {{Edit4, QStringLiteral("进价")},
                                                              {Edit5, QStringLiteral("底价")},
                                                              {Edit6, QStringLiteral("售价")}};
        for (const auto& [field, column] : prices)
            if (modelChanged || field->text().trimmed().isEmpty())
                field->setText(db::displayText(query->field(column)));
    }
    query->close();
}

void Trukudan::SerialListEntered() {
    // The list gets exactly as many rows as the quantity. A quantity of 0 leaves no row and no
    // current cell.
    AdvStringGrid2->setEntryRowCount(AdvSpinEdit1->value());
    AdvStringGrid2->renumber();
    if (AdvStringGrid2->entryRowCount() > 0) AdvStringGrid2->setCurrentCell(0, 1);
}

// The serial goes into the first empty one of the "入库数量" rows of the
// list, and the cursor on as Enter moves it; a serial past the last row is
// refused by name, so that no phone is left out unsaid.
void Trukudan::ScanSerial(const QString& read) {
    const QString serial = read.trimmed();
    ui::EntryGrid* list = AdvStringGrid2;
    const int quantity = AdvSpinEdit1->value();
    // The list grows to the quantity but is never shrunk here, so extra rows keep their serials.
    if (list->rowCount() < quantity) {
        list->setEntryRowCount(quantity);
        list->renumber();
    }
    int row = 0;
    while (row < quantity && !list->cell(row, 1).trimmed().isEmpty()) ++row;
    if (row >= quantity) {
        ui::ShowError(this, QStringLiteral("入库数量为%1，串码已经填满，放不下串码“%2”！"
                                           "请先增加入库数量，再扫描该串码。")
                                .arg(quantity)
                                .arg(serial));
        return;
    }
    list->setCell(row, 1, serial);
    if (row + 1 >= quantity) {
        BitBtn5->setFocus();
        return;
    }
    list->setFocus();
    list->setCurrentCell(row + 1, 1);
}

namespace {

// The sum of a price column over the slip, or why there is none: a cell that
// is not a number, or the amount that leaves the sum without a finite value.
struct ColumnSum {
    // The running sum; when error is set it covers only the rows before the failing cell.
    double sum = 0;
    QString error;
    // False only when the sum overflowed. A non-number cell sets error but leaves this true, which
    // is how TotalsAreFinite tells the two cases apart.
    bool finite = true;
};

ColumnSum SumColumn(const ui::EntryGrid* grid, int column, const QString& title) {
    ColumnSum result;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        const QString text = grid->cell(row, column).trimmed();
        if (text.isEmpty()) continue;
        bool ok = false;
        result.sum += db::toNumber(text, &ok);
        if (!ok) {
            result.error = QStringLiteral("“%1”不是有效的数值。").arg(text);
            return result;
        }
        // For example, two cells of 1e308 sum to infinity. The row in the message counts from 1 at
        // the first entry row.
        if (!std::isfinite(result.sum)) {
            result.finite = false;
            // %2 appears twice in the text, and both places get the title.
            result.error = QStringLiteral("第%1行的%2“%3”使合计%2超出了可以计算的范围，请改正。")
                               .arg(row - grid->firstEntryRow() + 1)
                               .arg(title, text);
            return result;
        }
    }
    return result;
}

struct TotalField {
    int column;
    QString title;
};

// The order matches the fields in RecomputeTotals: 进价 to Edit3, 售价 to Edit7 and 底价 to Edit1.
const QList<TotalField> kTotalColumns = {{Trukudan::kPurchase, QStringLiteral("进价")},
                                         {Trukudan::kSale, QStringLiteral("售价")},
                                         {Trukudan::kFloor, QStringLiteral("底价")}};

// The save stores the totals as last computed: it refuses a slip whose
// amounts add up to no finite total.
bool TotalsAreFinite(QWidget* window, const ui::EntryGrid* grid) {
    // Non-number cells were already refused by CheckGridNumbers, so only an overflow stops the
    // save here.
    for (const TotalField& total : kTotalColumns) {
        const ColumnSum sum = SumColumn(grid, total.column, total.title);
        if (!sum.finite) {
            ui::ShowError(window, sum.error);
            return false;
        }
    }
    return true;
}

}  // namespace

// Sums the price columns into the three totals; false when a cell is not a
// number or a total would not be finite.
bool Trukudan::RecomputeTotals() {
    const QList<QLineEdit*> fields = {Edit3, Edit7, Edit1};
    for (int i = 0; i < kTotalColumns.size(); ++i) {
        const ColumnSum sum =
            SumColumn(AdvStringGrid1, kTotalColumns[i].column, kTotalColumns[i].title);
        // The first error stops the loop, so totals after it keep their previous text.
        if (!sum.error.isEmpty()) {
            ui::ShowStatementError(this, sum.error);
            return false;
        }
        fields[i]->setText(db::numberText(sum.sum));
    }
    return true;
}

// ---- Add to slip ----------------------------------------------------------

void Trukudan::BitBtn5Click() {
    // Blank batch prices become "0", so every row added has all four prices, which rowsComplete
    // requires at save.
    for (QLineEdit* price : {Edit4, Edit5, Edit6, Edit8}) {
        price->setText(price->text().trimmed());
        if (price->text().isEmpty()) price->setText(QStringLiteral("0"));
    }
    if (AdvSpinEdit1->value() < 1) AdvSpinEdit1->setValue(1);
    ui::RunStatements(this, [this] {
        int failedRow = -1;
        const QStringList serials = serialsOfList(&failedRow);
        // The list is kept, and the cursor goes to the serial that was refused.
        if (failedRow >= 0) {
            AdvStringGrid2->setCurrentCell(failedRow, 1);
            return;
        }
        const int quantity = AdvSpinEdit1->value();
        // For example, a quantity of 3 with two serials entered is refused.
        if (serials.size() != quantity) {
            ui::ShowError(
                this,
                QStringLiteral("本次添加的串码数量不正确，串码数量应该为：%1！").arg(quantity));
            AdvStringGrid2->setCurrentCell(0, 1);
            return;
        }
        // Serials that find no empty row would be lost: refuse the add and keep the list.
        const int free = freeRowCount();
        if (serials.size() > free) {
            ui::ShowError(this, QStringLiteral("表格中只剩%1个空行，放不下本次添加的%2个串码！"
                                               "请先保存入库单，或减少本次添加的串码。")
                                    .arg(free)
                                    .arg(serials.size()));
            return;
        }
        // A new brand-and-model is stored first; the serials are then copied with the trimmed box
        // texts.
        addModelIfNew(ui::Trimmed(ComboBox2), ui::Trimmed(ComboBox3));
        fillSlipRows(serials);
        // 进价 and 底价 are cleared for the next batch, while 售价 and 提成 stay.
        AdvStringGrid2->clearColumn(1);
        Edit4->clear();
        Edit5->clear();
        AdvSpinEdit1->setValue(1);
        RecomputeTotals();
        ComboBox2->setFocus();
    });
}

// The non-empty serials of the list, in order; stops at the first one that
// is already on the slip or in stock and gives its row.
QStringList Trukudan::serialsOfList(int* failedRow) {
    QStringList serials;
    for (int row = 0; row < AdvStringGrid2->rowCount(); ++row) {
        const QString serial = AdvStringGrid2->cell(row, 1).trimmed();
        if (serial.isEmpty()) continue;
        for (int slipRow = AdvStringGrid1->firstEntryRow();
             slipRow <= AdvStringGrid1->lastEntryRow(); ++slipRow) {
            // Compared ignoring case, so "A1" on the slip refuses "a1" in the list.
            if (AdvStringGrid1->cell(slipRow, kSerial)
                    .trimmed()
                    .compare(serial, Qt::CaseInsensitive) == 0) {
                ui::ShowError(this, QStringLiteral("表格中已经有了该串码：%1！").arg(serial));
                *failedRow = row;
                return {};
            }
        }
        // Each serial costs one stock lookup, run only after it passed the slip check.
        if (PhoneInStock(serial)) {
            ui::ShowError(this, QStringLiteral("库存中已经有了该串码：%1！").arg(serial));
            *failedRow = row;
            return {};
        }
        serials << serial;
    }
    return serials;
}

void Trukudan::addModelIfNew(const QString& brand, const QString& model) {
    db::Query* query = DM1()->ADO123;
    query->close();
    query->setSql(QStringLiteral("select * from 机型 where 机型 = :机型 and 型号 = :型号"));
    query->bind(QStringLiteral("机型"), brand);
    query->bind(QStringLiteral("型号"), model);
    query->open();
    // The query is closed before the early return or the insert, so it can take new SQL either
    // way.
    const bool known = query->recordCount() > 0;
    query->close();
    if (known) return;
    query->setSql(QStringLiteral("insert into 机型 ([机型], [型号]) values (:机型, :型号)"));
    query->bind(QStringLiteral("机型"), brand);
    query->bind(QStringLiteral("型号"), model);
    query->execSql();
    // The lists are refilled; the batch keeps the brand and model it was entered with.
    fillList(ComboBox2, listItems(QStringLiteral("select distinct 机型 from 机型"),
                                  QStringLiteral("机型"), true));
    ComboBox2->setEditText(brand);
    fillModels();
    ComboBox3->setEditText(model);
}

int Trukudan::freeRowCount() const {
    int free = 0;
    // Counts empty serial cells anywhere in the entry rows, not only at the end.
    for (int row = AdvStringGrid1->firstEntryRow(); row <= AdvStringGrid1->lastEntryRow(); ++row)
        if (AdvStringGrid1->cell(row, kSerial).trimmed().isEmpty()) ++free;
    return free;
}

void Trukudan::fillSlipRows(const QStringList& serials) {
    // These follow the grid's columns from 品牌: 进价 (Edit4), 售价 (Edit6), 底价 (Edit5), then 提成
    // (Edit8).
    const QStringList batch = {ui::Trimmed(ComboBox2), ui::Trimmed(ComboBox3),
                               ui::Trimmed(ComboBox5), ui::Trimmed(ComboBox4),
                               ui::Trimmed(ComboBox6), ui::Trimmed(ComboBox7),
                               ui::Trimmed(Edit4),     ui::Trimmed(Edit6),
                               ui::Trimmed(Edit5),     ui::Trimmed(Edit8)};
    // Every row of the batch gets the slip's date as text; writeRow parses it back.
    const QString date = db::dateText(DateTimePicker1->date());
    const QString note = ui::Trimmed(ComboBox8);
    int row = AdvStringGrid1->firstEntryRow();
    for (const QString& serial : serials) {
        while (!AdvStringGrid1->cell(row, kSerial).trimmed().isEmpty()) ++row;
        AdvStringGrid1->setCell(row, kSerial, serial);
        for (int i = 0; i < batch.size(); ++i) AdvStringGrid1->setCell(row, kBrand + i, batch[i]);
        AdvStringGrid1->setCell(row, kDate, date);
        AdvStringGrid1->setCell(row, kNote, note);
    }
}

// ---- Delete a row ---------------------------------------------------------

void Trukudan::BitBtn6Click() { AdvStringGrid1->deleteCurrentRow(); }

// ---- Save -----------------------------------------------------------------

void Trukudan::BitBtn1Click() {
    // Header and footer are set before any check, because printing after the save reads them from
    // Edit9 and Edit10.
    Edit9->setText(ReadSetting(setting::kShopName, setting::kShopNameDefault) +
                   QStringLiteral("入库单"));
    Edit10->setText(ReadSetting(setting::kAddressPhone, setting::kAddressPhoneDefault));
    // Checks run in order: complete rows, a non-empty slip, numeric prices, finite totals, then
    // repeated and stored serials. The first failure stops the save.
    if (!rowsComplete()) return;
    if (slipEmpty()) {
        ui::ShowError(this, QStringLiteral("对不起！空表不能保存！"));
        return;
    }
    if (!CheckGridNumbers(this, AdvStringGrid1, kSerial, {kPurchase, kSale, kFloor, kCommission}) ||
        !TotalsAreFinite(this, AdvStringGrid1))
        return;
    bool checked = false;
    ui::RunStatements(this, [this, &checked] {
        checked =
            CheckGridDuplicates(
                this, AdvStringGrid1->model(), kSerial, AdvStringGrid1->firstEntryRow(),
                QStringLiteral("串码"),
                QStringLiteral("请把重复的删除，只保留一个，保证串码没有重复，然后重新入库。")) &&
            CheckKeysNotStored(
                this, QStringLiteral("库存资料"), QStringLiteral("串码"), QStringLiteral("串码"),
                QStringLiteral(
                    "请把重复的删除，保证表格里的串码跟软件原有的串码没有重复，然后重新入库。"));
    });
    if (!checked) return;
    // A failed save stops here, so nothing is printed or cleared.
    if (!ui::RunSave(this, [this] { writeSlip(); })) return;
    // writeSlip set a new number inside the transaction, so this is the number that was saved.
    const QString slipNumber = Label8->text();
    if (ui::Ask(this,
                QStringLiteral("手机入库保存成功！打印入库单吗？点“确定”打印，点“取消”不打印。"),
                QStringLiteral("询问")))
        printAfterSave(slipNumber);
    // The slip is cleared whether or not it was printed.
    clearAfterSave();
}

// Serial, 进价, 售价, 底价 and 设定提成 of a row are all filled or all empty.
bool Trukudan::rowsComplete() {
    for (int row = AdvStringGrid1->firstEntryRow(); row <= AdvStringGrid1->lastEntryRow(); ++row) {
        // For example, a row with a serial and 进价 only has 2 of 5 filled and is refused. A wholly
        // empty row passes.
        const QList<int> required = {kSerial, kPurchase, kSale, kFloor, kCommission};
        int filled = 0;
        for (int column : required)
            if (!AdvStringGrid1->cell(row, column).trimmed().isEmpty()) ++filled;
        if (filled != 0 && filled != required.size()) {
            RefuseGridRow(this, AdvStringGrid1, row, required,
                          QStringLiteral("请将表格填写完整！"));
            return false;
        }
    }
    return true;
}

bool Trukudan::slipEmpty() const {
    const int first = AdvStringGrid1->firstEntryRow();
    // For example, a single serial placed in the twelfth entry row still counts as an empty slip.
    for (int row = first; row < first + kRowsLookedAtForEmpty; ++row)
        if (!AdvStringGrid1->cell(row, kSerial).trimmed().isEmpty()) return false;
    return true;
}

namespace {

// A price cell as a number: blank is 0, anything else must be wholly a number.
double cellNumber(const QString& text) {
    if (text.trimmed().isEmpty()) return 0;
    bool ok = false;
    const double value = db::toNumber(text.trimmed(), &ok);
    if (!ok) throw db::DbError(QStringLiteral("“%1”不是有效的数值。").arg(text.trimmed()));
    return value;
}

QVariant totalValue(const QLineEdit* total) {
    // A blank total binds an empty QVariant instead of 0.
    if (total->text().trimmed().isEmpty()) return QVariant();
    return cellNumber(total->text());
}

}  // namespace

void Trukudan::writeSlip() {
    db::SaveInTransaction save(DM1()->ADOConnection1);
    // The number is taken inside the transaction, and the rows and header below all use it.
    Label8->setText(NextDocumentNumber(QStringLiteral("入库单")));
    const QString slipNumber = Label8->text();
    for (int row = AdvStringGrid1->firstEntryRow(); row <= AdvStringGrid1->lastEntryRow(); ++row)
        if (!AdvStringGrid1->cell(row, kSerial).trimmed().isEmpty()) writeRow(row, slipNumber);
    db::Query* query = DM1()->ADOall;
    query->close();
    query->setSql(
        QStringLiteral("insert into 入库单 ([编号], [合计进价], [合计底价], [进货日期], "
                       "[经手人]) values (:编号, :合计进价, :合计底价, :进货日期, :经手人)"));
    query->bind(QStringLiteral("编号"), slipNumber);
    query->bind(QStringLiteral("合计进价"), totalValue(Edit3));
    query->bind(QStringLiteral("合计底价"), totalValue(Edit1));
    query->bind(QStringLiteral("进货日期"), DateTimePicker1->date());
    query->bind(QStringLiteral("经手人"), Edit2->text());
    query->execSql();
    // Reached only when every row and the header were written.
    save.commit();
}

void Trukudan::writeRow(int row, const QString& slipNumber) {
    ui::EntryGrid* grid = AdvStringGrid1;
    // Blank prices are written back into the grid as "0" before they are read.
    for (int column : {int(kPurchase), int(kSale), int(kFloor), int(kCommission)})
        if (grid->cell(row, column).trimmed().isEmpty())
            grid->setCell(row, column, QStringLiteral("0"));
    if (grid->cell(row, kDate).trimmed().isEmpty())
        grid->setCell(row, kDate, db::dateText(ui::Today()));
    const QDate date = db::toDate(grid->cell(row, kDate).trimmed());
    // A date that does not parse falls back to today.
    DateTimePicker2->setDate(date.isValid() ? date : ui::Today());

    // Both tables get the trimmed serial, so that a stock-in line always
    // finds its phone in stock.
    const auto text = [&](int column) { return grid->cell(row, column).trimmed(); };
    StockIn(
        {
            .serial = text(kSerial),
            .model = text(kBrand) + text(kModel),
            .kit = text(kKit),
            .colour = text(kColour),
            .supplier = text(kSupplier),
            .reason = text(kReason),
            .purchasePrice = GridNumber(grid, row, kPurchase),
            .salePrice = GridNumber(grid, row, kSale),
            .floorPrice = GridNumber(grid, row, kFloor),
            .commission = GridNumber(grid, row, kCommission),
            .storeRoom = ui::Trimmed(ComboBox1),
            .date = DateTimePicker2->date(),
            .note = text(kNote),
        },
        slipNumber, Edit2->text());
}

void Trukudan::printAfterSave(const QString& slipNumber) { PrintStockInSlip(this, slipNumber); }

// Printing never fails a save or a reprint: every error is swallowed.
bool Trukudan::PrintStockInSlip(QWidget* window, const QString& slipNumber) {
    SlipPrint slip;
    slip.templates.one = QStringLiteral(":/reports/rukudan_A4.xml");
    slip.headerField = Edit9;
    slip.footerField = Edit10;
    slip.titleWord = QStringLiteral("入库单");
    // The lambda holds its own copy of the number and opens the detail lines when the print asks
    // for data.
    slip.openDataSets = [slipNumber] { OpenSlipData(slipNumber); };
    slip.dataSets = {{QStringLiteral("RMDBDataSet1"), DM1()->ADOQuery27}};
    slip.errors = PrintErrors::Swallowed;
    return PrintSlip(window, slip);
}

void Trukudan::clearAfterSave() {
    ComboBox2->setFocus();
    for (QLineEdit* total : {Edit3, Edit7, Edit1}) total->clear();
    AdvStringGrid1->clearEntries(1);
    // A fresh number is shown for the next slip.
    ui::RunStatements(this,
                      [this] { Label8->setText(NextDocumentNumber(QStringLiteral("入库单"))); });
}

void OpenSlipData(const QString& slipNumber) {
    db::Query* query = DM1()->ADOQuery27;
    query->close();
    // Fills ADOQuery27 with the slip's lines, which PrintStockInSlip binds as RMDBDataSet1.
    query->setSql(QStringLiteral("select * from 入库明细 where 入库单号 = :入库单号"));
    query->bind(QStringLiteral("入库单号"), slipNumber);
    query->open();
}
