/*
 * Sells goods from one chosen store room at the counter, building on CounterSale, which is
 * configured by Setup(). This class adds the store-room combo and fills in CounterSale's hooks: a
 * code lookup and a name picker, both restricted to that room; live amount and commission per
 * line; the save checks; and the writing of each line. TakeKey and FilterPicker both reopen DM1's
 * ADOQuery48. TakePicked reads records by index from whatever that query last opened. Saving reads
 * each item's purchase price at that moment, lowers its stock and inserts one row into 商品销售记录.
 */
#include "goods_sim/peijianxiaoshoufrm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/memberpanel.h"
#include "common/operator.h"
#include "common/salebooking.h"
#include "common/slipnumbers.h"
#include "platform/db/datasource.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"

namespace {

// Every statement in this file runs on DM1's ADOConnection1.
db::Connection* connection() { return DM1()->ADOConnection1; }

// A cell's number for the products of a line; a blank cell is none.
std::optional<double> cellNumber(const ui::EntryGrid* grid, int row, int column) {
    const QString text = grid->cell(row, column);
    if (text.trimmed().isEmpty()) return std::nullopt;
    return SlipNumber(text);
}

// Counts only stock rows of this code in this store room. A code held only by another room gives
// false.
bool goodsInStoreRoom(const QString& code, const QString& storeRoom) {
    return db::scalar(connection(),
                      QStringLiteral("select count(*) from 商品管理 where 商品编号 = :商品编号 "
                                     "and 当前库 = :当前库"),
                      {{QStringLiteral("商品编号"), code}, {QStringLiteral("当前库"), storeRoom}})
               .toInt() > 0;
}

// The columns must stay in the order of Tpeijianxiaoshou::Column. Column 0 is the untitled 35-wide
// one, and kCode = 1 through kBonusRate = 11 follow in enum order.
CounterSaleSetup Setup() {
    using Column = Tpeijianxiaoshou::Column;
    const auto number = ui::EntryGrid::SignedNumberColumn;
    ui::EntryGrid::Column amount{QStringLiteral("金额"), 70};
    amount.readOnly = true;
    // Width 0 and hidden: this column carries the item's per-unit 提成标准 as the factor for the
    // commission.
    ui::EntryGrid::Column bonusRate{QStringLiteral("提成标准"), 0};
    bonusRate.hidden = true;
    CounterSaleSetup setup;
    setup.objectName = QStringLiteral("peijianxiaoshou");
    setup.caption = QStringLiteral("商品销售");
    setup.tab = 5;
    setup.gridGroup = QStringLiteral("商品销售");
    setup.columns = {
        {QString(), 35},
        {QStringLiteral("商品编号(条形码):填写编号或条码回车"), 220},
        {QStringLiteral("商品名称(鼠标单击选择商品)"), 180},
        {QStringLiteral("单位"), 50},
        {QStringLiteral("商品类别"), 80},
        {QStringLiteral("库存数量"), 70},
        number("售价", 70),
        number("销售数量", 70),
        amount,
        number("提成", 60),
        {QStringLiteral("备注"), 120},
        bonusRate,
    };
    setup.entryRows = 200;
    setup.keyColumn = Column::kCode;
    setup.pickerColumn = Column::kName;
    setup.totalColumn = Column::kAmount;
    setup.rowEndColumn = Column::kNote;
    setup.numberColumns = {Column::kPrice, Column::kQuantity, Column::kAmount, Column::kBonus};
    setup.quantityColumns = {Column::kQuantity};
    setup.readRefusal = QStringLiteral("该库房的库存中无此商品编号(条形码)“%1”！");
    // The amount follows quantity × price, and the commission follows quantity × rate. For
    // example, 3 × 12.5 gives 37.5.
    setup.lineProducts = {{Column::kAmount, Column::kQuantity, Column::kPrice},
                          {Column::kBonus, Column::kQuantity, Column::kBonusRate}};
    setup.cardField = QStringLiteral("Edit4");
    setup.searchButton = QStringLiteral("BitBtn3");
    setup.memberSearchField = QStringLiteral("Edit3");
    setup.pickerFilter = QStringLiteral("Edit11");
    setup.pickerSource = DM1()->DataSource48;
    // The stock field 数量 is shown under the caption 库存数量, and 提成标准 under 提成.
    setup.pickerColumns = {{QStringLiteral("商品编号"), QStringLiteral("商品编号(条形码)")},
                           {QStringLiteral("商品名称"), {}},
                           {QStringLiteral("单位"), {}},
                           {QStringLiteral("商品类别"), {}},
                           {QStringLiteral("售价"), {}},
                           {QStringLiteral("提成标准"), QStringLiteral("提成")},
                           {QStringLiteral("数量"), QStringLiteral("库存数量")}};
    setup.pickerHint = QStringLiteral("请双击选中的商品！");
    setup.pickerGroup = QStringLiteral("快速筛选");
    setup.pickerLabel = QStringLiteral("商品名称包含");
    setup.nameListSql = QStringLiteral("select distinct 会员姓名 from 商品销售记录");
    setup.phoneListSql = QStringLiteral("select distinct 联系电话 from 商品销售记录");
    setup.saleTable = QStringLiteral("商品销售记录");
    setup.category = QStringLiteral("商品销售");
    setup.pointsNote = QStringLiteral("商品销售增加积分");
    setup.titleWord = QStringLiteral("商品销售单");
    setup.savedQuestion = QStringLiteral("商品销售成功！打印小票吗？确定打印，取消不打印！");
    setup.receiptRule = TemplateRule::A4Or120Or241;
    setup.receipts.a4 = QStringLiteral(":/reports/peijianxiaoshou_A4.xml");
    setup.receipts.roll120 = QStringLiteral(":/reports/peijianxiaoshou_120.xml");
    setup.receipts.roll241 = QStringLiteral(":/reports/peijianxiaoshou_241.xml");
    setup.receiptLines = DM1()->ADOQuery31;
    return setup;
}

}  // namespace

// CounterSale builds the form from Setup(). These members are then taken from its getters, and the
// store-room row is inserted at index 0, above everything else.
Tpeijianxiaoshou::Tpeijianxiaoshou(QWidget* parent) : CounterSale(parent, Setup()) {
    Edit4 = cardField();
    BitBtn3 = searchButton();
    Edit11 = pickerFilter();
    Edit3 = memberSearchField();
    ComboBox3 = ui::Named<QComboBox>(this, QStringLiteral("ComboBox3"));
    ComboBox3->setMinimumWidth(120);
    auto* storeRoomRow = new QHBoxLayout;
    storeRoomRow->addWidget(new QLabel(QStringLiteral("请选择要销售商品的库房")));
    storeRoomRow->addWidget(ComboBox3);
    storeRoomRow->addStretch();
    mainLayout()->insertLayout(0, storeRoomRow);

    Edit14->setReadOnly(true);
    members()->setFocusAfterLoad(ComboBox1);
    members()->setTrimCardOnEnter(true);
    ui::EnterChain({ComboBox1, ComboBox2, BitBtn1});
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Select(); });
    // Each changed cell recomputes the line's products. Amount and commission are no factor of any
    // product, so writing them starts no further product even if it re-enters this handler.
    connect(AdvStringGrid1, &QTableWidget::cellChanged, this,
            &Tpeijianxiaoshou::AdvStringGrid1SetEditText);
}

void Tpeijianxiaoshou::FormShow() {
    // The rooms are filled before StartSale, so a room is chosen before the first item can be
    // entered.
    fillStoreRooms();
    StartSale();
    Edit3->clear();
    waitForFirstItem();
}

void Tpeijianxiaoshou::fillStoreRooms() {
    ComboBox3->clear();
    ui::RunStatements(this, [this] { ComboBox3->addItems(storeRooms()); });
    // With no rooms the index stays -1, and storeRoomChosen then refuses every lookup, pick and
    // save.
    if (ComboBox3->count() > 0) ComboBox3->setCurrentIndex(0);
}

QStringList Tpeijianxiaoshou::storeRooms() {
    return FirstColumnValues(
        QStringLiteral("select distinct 当前库 from 商品管理 order by 当前库"));
}

// Goods taken into stock meanwhile bring their store rooms; the chosen room
// and the lines of the sale stay.
void Tpeijianxiaoshou::RefreshLists() {
    // Replaces the room list but keeps the current choice when it is still in the list.
    ui::RunStatements(this, [this] { ui::RefillKeepingChoice(ComboBox3, storeRooms()); });
    CounterSale::RefreshLists();
}

QString Tpeijianxiaoshou::storeRoom() const { return ui::Trimmed(ComboBox3); }

bool Tpeijianxiaoshou::storeRoomChosen() {
    // Both tests are needed: -1 means an empty list, and a distinct blank 当前库 value would give an
    // empty trimmed text.
    if (ComboBox3->currentIndex() >= 0 && !storeRoom().isEmpty()) return true;
    ui::ShowError(this, QStringLiteral("请选择要销售商品的库房！"));
    ComboBox3->setFocus();
    return false;
}

// ---- Goods onto the sale ---------------------------------------------------

// Enter in the code column: the item of that code in the store room, or the
// refusal with the cell emptied.
void Tpeijianxiaoshou::LookUpKey(int row) {
    // The room is checked before any query, so a lookup with no room never reaches the database.
    if (!storeRoomChosen()) return;
    ui::RunStatements(this, [this, row] {
        if (TakeKey(row, AdvStringGrid1->cell(row, kCode).trimmed())) return;
        ui::ShowError(this, QStringLiteral("该库房的库存中无此商品编号(条形码)！"));
        AdvStringGrid1->setCurrentCell(row, kCode);
        AdvStringGrid1->setCell(row, kCode, QString());
    });
}

bool Tpeijianxiaoshou::ReadyToLookUp() { return storeRoomChosen(); }

// Reusing ADOQuery48 replaces the picker's result set. Only record 0 is copied, even if several
// rows match.
bool Tpeijianxiaoshou::TakeKey(int row, const QString& code) {
    db::Query* goods = DM1()->ADOQuery48;
    goods->close();
    goods->setSql(
        QStringLiteral("select * from 商品管理 where 商品编号 = :商品编号 and 当前库 = :当前库"));
    goods->bind(QStringLiteral("商品编号"), code);
    goods->bind(QStringLiteral("当前库"), storeRoom());
    goods->open();
    if (goods->isEmpty()) return false;
    CopyGoods(row, *goods, 0);
    return true;
}

// The price is also copied into the amount, and the rate into the commission. Together with
// quantity 1, this makes a fresh line show amount = price and commission = rate straight away.
void Tpeijianxiaoshou::CopyGoods(int row, const db::Query& goods, int record) {
    const QList<std::pair<int, QString>> copied = {
        {kCode, QStringLiteral("商品编号")},     {kName, QStringLiteral("商品名称")},
        {kUnit, QStringLiteral("单位")},         {kCategory, QStringLiteral("商品类别")},
        {kInStock, QStringLiteral("数量")},      {kPrice, QStringLiteral("售价")},
        {kAmount, QStringLiteral("售价")},       {kBonus, QStringLiteral("提成标准")},
        {kBonusRate, QStringLiteral("提成标准")}};
    for (const auto& [column, field] : copied)
        AdvStringGrid1->setCell(row, column, db::displayText(goods.value(record, field)));
    AdvStringGrid1->setCell(row, kQuantity, QStringLiteral("1"));
    AdvStringGrid1->setCurrentCell(row, kQuantity);
}

void Tpeijianxiaoshou::OpenPicker() {
    if (storeRoomChosen()) ShowPicker();
}

// The name pattern is bound as a parameter, and the escape clause makes a backslash escape the
// LIKE wildcards in it.
void Tpeijianxiaoshou::FilterPicker(const QString& text) {
    ui::RunStatements(this, [this, &text] {
        db::Query* goods = DM1()->ADOQuery48;
        goods->close();
        goods->setSql(
            QStringLiteral("select * from 商品管理 where 商品名称 like :商品名称 escape '\\' "
                           "and 当前库 = :当前库 order by 商品编号"));
        goods->bind(QStringLiteral("商品名称"), ContainsPattern(text));
        goods->bind(QStringLiteral("当前库"), storeRoom());
        goods->open();
    });
}

// record indexes ADOQuery48 as FilterPicker last opened it. The picker group is hidden after the
// copy.
void Tpeijianxiaoshou::TakePicked(int record, int row) {
    CopyGoods(row, *DM1()->ADOQuery48, record);
    AdvStringGrid1->setFocus();
    GroupBox1->hide();
}

// A price, quantity or commission rate typed: the line's amount and
// commission follow; a cell that is no number changes neither. A product out
// of range leaves its cell empty (the total names the number typed).
void Tpeijianxiaoshou::AdvStringGrid1SetEditText(int row, int column) {
    ui::EntryGrid* grid = AdvStringGrid1;
    // Edits outside the entry rows are ignored.
    if (!grid->isEntryRow(row)) return;
    for (const CounterSaleSetup::LineProduct& product : setup().lineProducts) {
        if (column != product.left && column != product.right) continue;
        const std::optional<double> a = cellNumber(grid, row, product.left);
        const std::optional<double> b = cellNumber(grid, row, product.right);
        if (!a || !b) continue;
        // For example, quantity 3 and price 12.5 give amount 37.5, and rate 2 gives commission 6.
        // A product that overflows to infinity leaves the cell empty.
        const double value = *a * *b;
        grid->setCell(row, product.result,
                      std::isfinite(value) ? db::numberText(value) : QString());
    }
}

// A name chosen from the list: the telephone of that customer's latest sale.
void Tpeijianxiaoshou::ComboBox1Select() {
    ui::RunStatements(this, [this] {
        // The latest sale by 日期 wins. With no sale the QVariant is empty, so the phone box is
        // cleared.
        const QVariant phone = db::scalar(
            connection(),
            QStringLiteral("select 联系电话 from 商品销售记录 where 会员姓名 = :会员姓名 "
                           "order by 日期 desc limit 1"),
            {{QStringLiteral("会员姓名"), ComboBox1->currentText()}});
        ComboBox2->setEditText(phone.toString());
    });
}

// ---- Save ------------------------------------------------------------------

// The store room, then each row complete and held by the store room, then
// not empty, then the card.
bool Tpeijianxiaoshou::CheckSale() {
    // A query failure during the stock check also ends the check with false.
    if (!storeRoomChosen() || !rowsCompleteAndInStock()) return false;
    if (SaleEmpty()) {
        ui::ShowError(this, QStringLiteral("对不起！空表不能保存！"));
        return false;
    }
    return members()->checkCardOfMember();
}

// Each row is all or nothing over the seven required columns. For example, 3 filled out of 7 is
// refused at the code cell, while 0 out of 7 is a skipped row. Category, commission and note are
// not required.
bool Tpeijianxiaoshou::rowsCompleteAndInStock() {
    ui::EntryGrid* grid = AdvStringGrid1;
    const QList<int> required = {kCode, kName, kUnit, kInStock, kPrice, kQuantity, kAmount};
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        int filled = 0;
        for (int column : required)
            if (!grid->cell(row, column).trimmed().isEmpty()) ++filled;
        if (filled != 0 && filled != required.size()) {
            RefuseGridCell(this, grid, row, kCode, QStringLiteral("请将表格填写完整！"));
            return false;
        }
        const QString code = grid->cell(row, kCode).trimmed();
        if (code.isEmpty()) continue;
        bool found = false;
        // A failed statement stops the whole check, not just this row.
        if (!ui::RunStatements(this, [&] { found = goodsInStoreRoom(code, storeRoom()); }))
            return false;
        if (found) continue;
        RefuseGridCell(this, grid, row, kCode,
                       QStringLiteral("对不起，该库房下的该商品没有库存记录，请认真核对！"));
        return false;
    }
    return true;
}

void Tpeijianxiaoshou::WriteLines() {
    ui::EntryGrid* grid = AdvStringGrid1;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        // Rows without a code or a name are skipped, so a partly cleared row is not written.
        if (grid->cell(row, kCode).trimmed().isEmpty() || grid->cell(row, kName).isEmpty())
            continue;
        // A blank commission becomes 0 before writeLine reads it as a number.
        if (grid->cell(row, kBonus).trimmed().isEmpty())
            grid->setCell(row, kBonus, QStringLiteral("0"));
        writeLine(row);
    }
}

// One line: the item's purchase price read from stock, its quantity lowered
// and its sale line written.
void Tpeijianxiaoshou::writeLine(int row) {
    const auto cell = [this, row](int column) { return AdvStringGrid1->cell(row, column); };
    const auto number = [this, row](int column) { return GridNumber(AdvStringGrid1, row, column); };
    const QString code = cell(kCode).trimmed();
    const QVariantMap item = {{QStringLiteral("商品编号"), code},
                              {QStringLiteral("当前库"), storeRoom()}};
    // A missing stock row gives an empty value, which becomes a purchase price of 0.
    const double purchase =
        db::scalar(connection(),
                   QStringLiteral("select 进价 from 商品管理 where 商品编号 = :商品编号 and "
                                  "当前库 = :当前库"),
                   item)
            .toDouble();
    const double quantity = number(kQuantity);
    // The quantity as typed times the stock's purchase price, for example 3 × 8 = 24. The labels
    // name the factors and the product.
    const double purchaseTotal =
        FiniteProduct(GridTypedNumber(AdvStringGrid1, row, kQuantity),
                      {QStringLiteral("库存进价"), QString::number(purchase), purchase},
                      QStringLiteral("总进价"));
    QVariantMap lowered = item;
    lowered.insert(QStringLiteral("数量"), quantity);
    // Subtracts the quantity with no floor, whatever the current 数量 is.
    db::exec(connection(),
             QStringLiteral("update 商品管理 set 数量 = 数量 - :数量 where 商品编号 = :商品编号 "
                            "and 当前库 = :当前库"),
             lowered);
    // Each line written here is a 正常销售. 总售价 is the amount cell as it stands, not recomputed.
    db::exec(
        connection(),
        QStringLiteral(
            "insert into 商品销售记录 ([商品类别], [当前库], [类别], [收款账户], [商品编号], "
            "[时间], [编号], [会员卡号], [会员姓名], [联系电话], [总进价], [总售价], [商品名称], "
            "[单位], [进价], [售价], [数量], [日期], [经手人], [备注], [业务员], [提成]) values "
            "(:商品类别, :当前库, :类别, :收款账户, :商品编号, :时间, :编号, :会员卡号, "
            ":会员姓名, :联系电话, :总进价, :总售价, :商品名称, :单位, :进价, :售价, :数量, "
            ":日期, :经手人, :备注, :业务员, :提成)"),
        {{QStringLiteral("商品类别"), cell(kCategory).trimmed()},
         {QStringLiteral("当前库"), storeRoom()},
         {QStringLiteral("类别"), QStringLiteral("正常销售")},
         {QStringLiteral("收款账户"), account()},
         {QStringLiteral("商品编号"), code},
         {QStringLiteral("时间"), BookingTime()},
         {QStringLiteral("编号"), saleNumber()},
         {QStringLiteral("会员卡号"), ui::Trimmed(Edit4)},
         {QStringLiteral("会员姓名"), ui::Trimmed(ComboBox1)},
         {QStringLiteral("联系电话"), ui::Trimmed(ComboBox2)},
         {QStringLiteral("总进价"), purchaseTotal},
         {QStringLiteral("总售价"), number(kAmount)},
         {QStringLiteral("商品名称"), cell(kName)},
         {QStringLiteral("单位"), cell(kUnit)},
         {QStringLiteral("进价"), purchase},
         {QStringLiteral("售价"), number(kPrice)},
         {QStringLiteral("数量"), quantity},
         {QStringLiteral("日期"), DateTimePicker1->date()},
         {QStringLiteral("经手人"), CurrentOperator()},
         {QStringLiteral("备注"), cell(kNote)},
         {QStringLiteral("业务员"), ui::Trimmed(ComboBox5)},
         {QStringLiteral("提成"), number(kBonus)}});
}

// Only the store room is reset, to the first in the list.
void Tpeijianxiaoshou::ResetSale() {
    if (ComboBox3->count() > 0) ComboBox3->setCurrentIndex(0);
}
