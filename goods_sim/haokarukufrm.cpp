/*
 * Builds the SIM stock-in window: a store-room box, an entry grid of twenty card rows and buttons
 * for the Excel import, the save and exit. FormShow refills the store rooms and clears the grid. A
 * scanner read goes into the 号码 or 卡号 cell under the cursor, or else through ScanNumber into the
 * next free row. BitBtn1Click runs its checks in order (store room, complete rows, non-empty
 * batch, numbers neither repeated nor stored, numeric cells). Only then does it write every
 * numbered row in one transaction through StockInSim and clear the grid for the next batch.
 */
#include "goods_sim/haokarukufrm.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridchecks.h"
#include "common/operatorfields.h"
#include "common/simstock.h"
#include "common/slipnumbers.h"
#include "goods_sim/daorufrm.h"
#include "goods_sim/goodslists.h"
#include "platform/db/transaction.h"
#include "platform/ui/fieldgrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/scanreader.h"
#include "platform/ui/seam.h"

namespace {

// The entry rows the grid offers; one save stocks in at most this many cards.
const int kCardRows = 20;
// The save treats a batch as empty when none of its first twelve rows holds a number.
const int kRowsLookedAtForEmpty = 12;
const int kRowHeight = 23;

// Read as numbers by GridNumber at save time, after CheckGridNumbers has checked them; blanks
// among them are written as 0 first.
const QList<int> kNumberColumns = {Thaokaruku::kPurchase, Thaokaruku::kSale,
                                   Thaokaruku::kCommissionAmount, Thaokaruku::kCommission};

// Puts one field in a box titled with the caption and lets ui::FitUsualValue size the field
// against that caption.
QGroupBox* captioned(const QString& caption, QWidget* field) {
    auto* box = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(field);
    ui::FitUsualValue(field, caption);
    return box;
}

}  // namespace

Thaokaruku::Thaokaruku(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("haokaruku"));
    setWindowTitle(QStringLiteral("号卡入库"));
    buildControls();
    setUpGrid();
    connectHandlers();
    Timerguanbi = ui::MakeTimerguanbi(this);
    RegisterOperatorField(Edit1);
}

void Thaokaruku::buildControls() {
    ComboBox1 = ui::Named<QComboBox>(this, QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Editable with NoInsert: a typed room is never added to the list, but the save reads the
    // text, so a name not in the list is stored as typed.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    AdvStringGrid1 = new ui::EntryGrid(this, QStringLiteral("AdvStringGrid1"));
    BitBtn3 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn3"),
                                     QStringLiteral("从EXCEL表格批量导入号卡"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    Edit1->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captioned(QStringLiteral("当前库房"), ComboBox1));
    layout->addWidget(captioned(QStringLiteral("号卡入库"), AdvStringGrid1), 1);
    layout->addLayout(ui::ButtonRow({BitBtn3, BitBtn1, BitBtn2}));
    resize(820, 640);
}

void Thaokaruku::setUpGrid() {
    // The column order must agree with kNumber, kCardNumber, kPurchase through kNote, which the
    // checks, ScanNumber and the save use as column indexes.
    const auto number = ui::EntryGrid::SignedNumberColumn;
    AdvStringGrid1->setColumns({
        {QStringLiteral("序号"), 40},
        {QStringLiteral("号码"), 110},
        {QStringLiteral("卡号"), 160},
        number("进价", 60),
        number("售价", 60),
        number("佣金", 60),
        number("设定提成", 70),
        {QStringLiteral("运营商"), 80},
        {QStringLiteral("备注"), 100},
    });
    AdvStringGrid1->setEntryRowCount(kCardRows);
    PopupMenu1 = AdvStringGrid1->popupMenu();
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = AdvStringGrid1->deleteRowAction();
    N1->setObjectName(QStringLiteral("N1"));
}

void Thaokaruku::connectHandlers() {
    connect(BitBtn3, &QPushButton::clicked, this, [] { forms().daoru->ShowModal(); });
    connect(BitBtn1, &QPushButton::clicked, this, &Thaokaruku::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    ui::TakeScans(this, [this](const QString& read) { ScanNumber(read); });
    // Only entry-row cells in 号码 or 卡号 take the read as typed; a read with the cursor anywhere
    // else goes to ScanNumber.
    ui::LetScansTypeInCells(AdvStringGrid1, [this](const QModelIndex& cell) {
        return AdvStringGrid1->isEntryRow(cell.row()) &&
               (cell.column() == kNumber || cell.column() == kCardNumber);
    });
}

void Thaokaruku::FormShow() {
    ui::RunStatements(this, [this] {
        ComboBox1->clear();
        ComboBox1->addItems(StoreRoomNames());
        // An empty store-room table leaves the box blank, and the save then refuses with
        // "请选择当前库房！".
        if (ComboBox1->count() > 0) ComboBox1->setCurrentIndex(0);
    });
    // Every show starts an empty batch: cards typed but not saved before the window closed are
    // gone.
    AdvStringGrid1->clearEntries(1);
    AdvStringGrid1->writeTitles();
    // Sets every row to the same height, title row included.
    for (int row = 0; row < AdvStringGrid1->rowCount(); ++row)
        AdvStringGrid1->setRowHeight(row, kRowHeight);
}

// A read made outside the 号码 and 卡号 cells (which keep what is read into
// them) is the number of the next card: it goes into the first row without
// one, and the cursor waits in that card's 卡号 as after Enter.
void Thaokaruku::ScanNumber(const QString& read) {
    ui::EntryGrid* grid = AdvStringGrid1;
    int row = grid->firstEntryRow();
    while (row <= grid->lastEntryRow() && !grid->cell(row, kNumber).trimmed().isEmpty()) ++row;
    // With all twenty numbers filled there is no room: the read is refused and the grid stays as
    // it is.
    if (row > grid->lastEntryRow()) {
        ui::ShowError(this, QStringLiteral("表格中已经没有空行，放不下号码“%1”！请先保存本批号卡。")
                                .arg(read.trimmed()));
        return;
    }
    grid->setCell(row, kNumber, read.trimmed());
    grid->setFocus();
    // The cursor moves to 卡号 in the same row, so the card number can be scanned or typed next.
    grid->setCurrentCell(row, kCardNumber);
}

// ---- Save -----------------------------------------------------------------

void Thaokaruku::BitBtn1Click() {
    // The checks that need only the grid run first; the database is asked only once the grid is
    // complete and holds at least one number.
    if (ComboBox1->currentText().trimmed().isEmpty()) {
        ui::ShowError(this, QStringLiteral("请选择当前库房！"));
        ComboBox1->setFocus();
        return;
    }
    if (!rowsComplete()) return;
    if (batchEmpty()) {
        ui::ShowError(this, QStringLiteral("对不起！空表不能保存！"));
        return;
    }
    if (!numbersNotRepeatedOrStored()) return;
    if (!CheckGridNumbers(this, AdvStringGrid1, kNumber, kNumberColumns)) return;
    // The grid is cleared only after a successful write, so a failed batch stays on screen to be
    // corrected and saved again.
    if (!ui::RunSave(this, [this] { writeBatch(); })) return;
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("号卡入库成功！"));
    AdvStringGrid1->clearEntries(1);
    // Ready for the next batch: the next number typed or scanned goes into
    // the first row, and its Enter must not click "保存" again.
    AdvStringGrid1->setCurrentCell(AdvStringGrid1->firstEntryRow(), kNumber);
    AdvStringGrid1->setFocus();
}

// A card typed without its number would be dropped without a word: a row
// with anything in it needs its number. A number alone is a whole card.
bool Thaokaruku::rowsComplete() {
    // Example: a row with 卡号 filled and 号码 blank stops the save on that row's 号码 cell, while a row
    // with only 号码 passes and is saved with zero prices.
    ui::EntryGrid* grid = AdvStringGrid1;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        if (!grid->cell(row, kNumber).trimmed().isEmpty()) continue;
        // Assumes kCardNumber to kNote are consecutive and cover every column after 号码.
        for (int column = kCardNumber; column <= kNote; ++column) {
            if (grid->cell(row, column).trimmed().isEmpty()) continue;
            RefuseGridCell(this, grid, row, kNumber, QStringLiteral("请将表格填写完整！"));
            return false;
        }
    }
    return true;
}

bool Thaokaruku::batchEmpty() const {
    const int first = AdvStringGrid1->firstEntryRow();
    for (int row = first; row < first + kRowsLookedAtForEmpty; ++row)
        if (!AdvStringGrid1->cell(row, kNumber).trimmed().isEmpty()) return false;
    return true;
}

bool Thaokaruku::numbersNotRepeatedOrStored() {
    bool checked = false;
    ui::RunStatements(this, [this, &checked] {
        // && short-circuits: when the grid repeats a number, the stored numbers are not queried.
        checked =
            CheckGridDuplicates(
                this, AdvStringGrid1->model(), kNumber, AdvStringGrid1->firstEntryRow(),
                QStringLiteral("号码"),
                QStringLiteral("请把重复的删除，只保留一个，保证号码没有重复，然后重新入库。")) &&
            CheckKeysNotStored(
                this, QStringLiteral("号卡管理"), QStringLiteral("号码"), QStringLiteral("号码"),
                QStringLiteral(
                    "请把重复的删除，保证表格里的号码跟软件原有的号码没有重复，然后重新入库。"));
    });
    // Stays false when RunStatements does not run the lambda through to its assignment, so a
    // database error during the checks also stops the save.
    return checked;
}

void Thaokaruku::writeBatch() {
    ui::EntryGrid* grid = AdvStringGrid1;
    // Read once, so every card of the batch goes to the same store room.
    const QString storeRoom = ComboBox1->currentText().trimmed();
    // commit() is reached only after every numbered row has been written, so the batch is saved as
    // one transaction.
    db::SaveInTransaction save(DM1()->ADOConnection1);
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        if (grid->cell(row, kNumber).trimmed().isEmpty()) continue;
        // A blank numeric cell becomes 0 in the grid itself before GridNumber reads it, so a card
        // can be saved without prices.
        for (int column : kNumberColumns)
            if (grid->cell(row, column).trimmed().isEmpty())
                grid->setCell(row, column, QStringLiteral("0"));
        const auto text = [&](int column) { return grid->cell(row, column).trimmed(); };
        // Each card is dated today and credited to the operator held in the hidden Edit1.
        StockInSim(
            {
                .number = text(kNumber),
                .cardNumber = text(kCardNumber),
                .carrier = text(kCarrier),
                .purchasePrice = GridNumber(grid, row, kPurchase),
                .salePrice = GridNumber(grid, row, kSale),
                .commissionAmount = GridNumber(grid, row, kCommissionAmount),
                .commission = GridNumber(grid, row, kCommission),
                .storeRoom = storeRoom,
                .note = text(kNote),
            },
            ui::Today(), Edit1->text());
    }
    save.commit();
}
