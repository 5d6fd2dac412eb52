/*
 * The SIM counter sale, built on CounterSale. Setup() configures it, and its overrides supply the
 * card handling. A card gets onto a row in one of two ways: a number typed into the number column
 * with Enter (LookUpKey, then TakeKey), or the picker, which FilterPicker lists and TakePicked or
 * Enter in Edit4 takes. Both paths read DM1's ADOQuery33 and fill the row through CopyCard. On
 * save, CheckSale checks the member card, row completeness, emptiness, stock and uniqueness in
 * that order. WriteLines then deletes each card's stock row and writes its sale row.
 */
#include "goods_sim/haokaxiaoshoufrm.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridchecks.h"
#include "common/liststatement.h"
#include "common/memberpanel.h"
#include "common/operator.h"
#include "common/slipnumbers.h"
#include "platform/db/datasource.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"

namespace {

// Every statement in this file goes through DM1's ADOConnection1.
db::Connection* connection() { return DM1()->ADOConnection1; }

bool inStock(const QString& number) {
    // Counts the stock rows with exactly this number. Any count above zero counts as in stock.
    return db::scalar(connection(),
                      QStringLiteral("select count(*) from 号卡管理 where 号码 = :号码"),
                      {{QStringLiteral("号码"), number}})
               .toInt() > 0;
}

// The column list must follow Thaokaxiaoshou::Column. Position 0 is the unnamed first column, so
// 号码 at 1 is kNumber and 备注 at 11 is kNote. Inserting a column shifts every enum value after it.
CounterSaleSetup Setup() {
    using Column = Thaokaxiaoshou::Column;
    // The factory for signed-number columns. It is used for the same three columns that
    // numberColumns lists.
    const auto number = ui::EntryGrid::SignedNumberColumn;
    // Hidden: it takes no keys, and keeps the operator's name of the look-up.
    ui::EntryGrid::Column salesperson{QStringLiteral("业务员"), 0};
    salesperson.hidden = true;
    CounterSaleSetup setup;
    setup.objectName = QStringLiteral("haokaxiaoshou");
    setup.caption = QStringLiteral("号卡销售");
    setup.tab = 6;
    setup.gridGroup = QStringLiteral("号卡销售");
    setup.columns = {
        {QString(), 35},
        {QStringLiteral("号码(填写号码后回车)"), 150},
        {QStringLiteral("卡号(鼠标单击选择号卡)"), 170},
        number("售价", 70),
        number("佣金", 70),
        salesperson,
        number("提成", 60),
        {QStringLiteral("运营商"), 80},
        {QStringLiteral("当前库房"), 80},
        {QStringLiteral("机主姓名"), 80},
        {QStringLiteral("机主住址"), 150},
        {QStringLiteral("备注"), 120},
    };
    setup.entryRows = 1000;
    setup.keyColumn = Column::kNumber;
    setup.pickerColumn = Column::kCardSerial;
    // The price column is the one named as the total column.
    setup.totalColumn = Column::kPrice;
    // %1 is the placeholder for the number that was read.
    setup.readRefusal = QStringLiteral("对不起！库存中无此号码“%1”！");
    setup.numberColumns = {Column::kPrice, Column::kCommission, Column::kBonus};
    // These object names are the widgets that cardField(), searchButton(), memberSearchField() and
    // pickerFilter() hand back in the constructor.
    setup.cardField = QStringLiteral("Edit11");
    setup.cardHint = QStringLiteral("刷卡或者输入会员卡回车！");
    setup.searchButton = QStringLiteral("BitBtn7");
    setup.memberSearchField = QStringLiteral("Edit12");
    setup.pickerFilter = QStringLiteral("Edit4");
    setup.pickerSource = DM1()->DataSource33;
    setup.pickerColumns = {{QStringLiteral("号码"), {}},
                           {QStringLiteral("卡号"), {}},
                           {QStringLiteral("运营商"), {}},
                           {QStringLiteral("提成标准"), QStringLiteral("提成")}};
    setup.pickerHint = QStringLiteral("请双击选中的号码！");
    setup.pickerGroup = QStringLiteral("快速查找");
    setup.pickerLabel = QStringLiteral("号码(或卡号) 包含");
    setup.nameListSql = QStringLiteral("select distinct 会员姓名 from 号卡销售记录");
    setup.phoneListSql = QStringLiteral("select distinct 联系电话 from 号卡销售记录");
    setup.saleTable = QStringLiteral("号卡销售记录");
    setup.pointsAfterLines = true;
    setup.category = QStringLiteral("号卡销售");
    setup.pointsNote = QStringLiteral("号卡销售增加积分");
    setup.titleWord = QStringLiteral("号卡销售单");
    setup.savedQuestion = QStringLiteral("号卡销售成功！打印小票吗？确定打印，取消不打印！");
    // Both templates are given: the A4 one and the 120 roll one.
    setup.receiptRule = TemplateRule::A4Else120;
    setup.receipts.a4 = QStringLiteral(":/reports/haokaxiaoshou_A4.xml");
    setup.receipts.roll120 = QStringLiteral(":/reports/haokaxiaoshou_120.xml");
    setup.receiptLines = DM1()->ADOQuery29;
    return setup;
}

}  // namespace

Thaokaxiaoshou::Thaokaxiaoshou(QWidget* parent) : CounterSale(parent, Setup()) {
    // The base class creates these widgets from the setup names. They are fetched back here so the
    // overrides can reach them.
    Edit11 = cardField();
    BitBtn7 = searchButton();
    Edit4 = pickerFilter();
    Edit12 = memberSearchField();
    // Edit3 is created here rather than by the base. It stays hidden and receives the sale number
    // in SaleNumbered.
    Edit3 = ui::Named<QLineEdit>(this, QStringLiteral("Edit3"));
    Edit3->hide();
    ui::EnterToNext(Edit4, [this] { takeCardOfFilter(); });
}

// The first number goes into the first row, typed or scanned.
void Thaokaxiaoshou::FormShow() {
    // The sale is started before the window waits for its first item.
    StartSale();
    waitForFirstItem();
}

// ---- Cards onto the sale ---------------------------------------------------

// Enter in the number column: the card of that number from stock, or the
// refusal with the cell emptied.
void Thaokaxiaoshou::LookUpKey(int row) {
    ui::RunStatements(this, [this, row] {
        // The cursor goes back to the number cell before it is emptied, so the next entry lands in
        // the same row.
        if (TakeKey(row, AdvStringGrid1->cell(row, kNumber))) return;
        ui::ShowError(this, QStringLiteral("对不起！库存中无此号码！"));
        AdvStringGrid1->setCurrentCell(row, kNumber);
        AdvStringGrid1->setCell(row, kNumber, QString());
    });
}

bool Thaokaxiaoshou::TakeKey(int row, const QString& number) {
    // ADOQuery33 is also the query that FilterPicker fills and TakePicked reads. A lookup here
    // replaces whatever list it held with at most this one card.
    db::Query* card = DM1()->ADOQuery33;
    card->close();
    card->setSql(QStringLiteral("select * from 号卡管理 where 号码 = :号码"));
    card->bind(QStringLiteral("号码"), number);
    card->open();
    if (card->isEmpty()) return false;
    // The cell gets the stored number from record 0, not the text that was typed.
    AdvStringGrid1->setCell(row, kNumber, db::displayText(card->value(0, QStringLiteral("号码"))));
    CopyCard(row, *card, 0);
    // The cursor moves to the price, which is the next cell to fill.
    AdvStringGrid1->setCurrentCell(row, kPrice);
    return true;
}

void Thaokaxiaoshou::CopyCard(int row, const db::Query& card, int record) {
    // Seven stock fields are copied. The stock's 提成标准 becomes the row's 提成, and its 当前库 becomes
    // the store-room cell.
    const QList<std::pair<int, QString>> copied = {
        {kPrice, QStringLiteral("售价")},      {kNote, QStringLiteral("备注")},
        {kCommission, QStringLiteral("佣金")}, {kCarrier, QStringLiteral("运营商")},
        {kCardSerial, QStringLiteral("卡号")}, {kBonus, QStringLiteral("提成标准")},
        {kStoreRoom, QStringLiteral("当前库")}};
    for (const auto& [column, field] : copied)
        AdvStringGrid1->setCell(row, column, db::displayText(card.value(record, field)));
    // The hidden salesperson cell gets Edit2's text. The 业务员 that writeCard saves comes from
    // ComboBox5 instead.
    AdvStringGrid1->setCell(row, kSalesperson, Edit2->text());
}

void Thaokaxiaoshou::FilterPicker(const QString& text) {
    ui::RunStatements(this, [&text] {
        // Both the number and the card serial are matched against the pattern that ContainsPattern
        // builds from the trimmed text. The like clauses declare backslash as the escape
        // character. The list is ordered by number.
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

void Thaokaxiaoshou::TakePicked(int record, int row) {
    const db::Query* sims = DM1()->ADOQuery33;
    // record indexes the list that FilterPicker last opened in ADOQuery33.
    AdvStringGrid1->setCell(row, kNumber,
                            db::displayText(sims->value(record, QStringLiteral("号码"))));
    CopyCard(row, *sims, record);
    AdvStringGrid1->setCurrentCell(row, kPrice);
    // GroupBox1 is hidden once a card is taken.
    GroupBox1->hide();
}

// A number typed into the picker's filter, then Enter: the card of exactly
// that number, as a double click on it takes it, and the cursor in its price.
void Thaokaxiaoshou::takeCardOfFilter() { TakeIntoPickerRow(Edit4->text().trimmed()); }

// ---- Save ------------------------------------------------------------------

// The card first, then the rows: complete, not empty, in stock, each number once.
bool Thaokaxiaoshou::CheckSale() {
    // The member-card check runs first. rowsComplete runs before SaleEmpty, so a half-filled row
    // is reported as incomplete rather than counted as empty.
    if (!members()->checkCardOfMember() || !rowsComplete()) return false;
    if (SaleEmpty()) {
        ui::ShowError(this, QStringLiteral("对不起！空表不能保存！"));
        return false;
    }
    // && short-circuits, so uniqueness is checked only once every number is in stock.
    return numbersInStock() && numbersUnique();
}

void Thaokaxiaoshou::SaleNumbered() { Edit3->setText(saleNumber()); }

bool Thaokaxiaoshou::rowsComplete() {
    ui::EntryGrid* grid = AdvStringGrid1;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        // A row passes when its number and price are both filled or both blank. For example, a
        // number with a blank price is refused at its number cell.
        const bool number = !grid->cell(row, kNumber).trimmed().isEmpty();
        const bool price = !grid->cell(row, kPrice).trimmed().isEmpty();
        if (number == price) continue;
        RefuseGridCell(this, grid, row, kNumber, QStringLiteral("请将表格填写完整！"));
        return false;
    }
    return true;
}

bool Thaokaxiaoshou::numbersInStock() {
    ui::EntryGrid* grid = AdvStringGrid1;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        const QString number = grid->cell(row, kNumber);
        if (number.trimmed().isEmpty()) continue;
        bool found = false;
        // A failed statement stops the check with false, apart from the not-in-stock refusal.
        if (!ui::RunStatements(this, [&] { found = inStock(number); })) return false;
        if (found) continue;
        RefuseGridCell(this, grid, row, kNumber, QStringLiteral("对不起！库存中无此号码！"));
        return false;
    }
    return true;
}

bool Thaokaxiaoshou::numbersUnique() {
    // The result starts as false, so if RunStatements fails before the lambda sets it, the sale is
    // refused.
    bool unique = false;
    ui::RunStatements(this, [this, &unique] {
        unique = CheckGridDuplicates(
            this, AdvStringGrid1->model(), kNumber, AdvStringGrid1->firstEntryRow(),
            QStringLiteral("号码"),
            QStringLiteral("请把重复的删除，只保留一个，保证号码没有重复，然后重新进行号卡销售。"));
    });
    return unique;
}

void Thaokaxiaoshou::WriteLines() {
    ui::EntryGrid* grid = AdvStringGrid1;
    for (int row = grid->firstEntryRow(); row <= grid->lastEntryRow(); ++row) {
        // Rows with no number or no price are skipped. Those are the rows rowsComplete let through
        // as blank.
        if (grid->cell(row, kNumber).isEmpty() || grid->cell(row, kPrice).isEmpty()) continue;
        // Blank commission and bonus cells become "0" in the grid before the write, so the row
        // written carries 0.
        for (int column : {int(kCommission), int(kBonus)})
            if (grid->cell(row, column).trimmed().isEmpty())
                grid->setCell(row, column, QStringLiteral("0"));
        writeCard(row);
    }
}

// One card: its purchase price read from stock, its stock row deleted and
// its sale row written.
void Thaokaxiaoshou::writeCard(int row) {
    const auto cell = [this, row](int column) { return AdvStringGrid1->cell(row, column); };
    const QString number = cell(kNumber);
    // The purchase price is read before the delete, because once the stock row is gone there is
    // nothing left to read. The sale row keeps the price as it stood at that moment.
    const QVariant purchase =
        db::scalar(connection(), QStringLiteral("select 进价 from 号卡管理 where 号码 = :号码"),
                   {{QStringLiteral("号码"), number}});
    db::exec(connection(), QStringLiteral("delete from 号卡管理 where 号码 = :号码"),
             {{QStringLiteral("号码"), number}});
    // 编号 is the same saleNumber() for every card of the sale. 日期 comes from DateTimePicker1, and
    // 收款账户 from account().
    db::exec(
        connection(),
        QStringLiteral(
            "insert into 号卡销售记录 ([当前库], [会员卡号], [会员姓名], [联系电话], [收款账户], "
            "[编号], [卡号], [运营商], [佣金], [号码], [进价], [售价], [备注], [姓名], [住址], "
            "[日期], [业务员], [提成], [经手人]) values (:当前库, :会员卡号, :会员姓名, "
            ":联系电话, :收款账户, :编号, :卡号, :运营商, :佣金, :号码, :进价, :售价, :备注, "
            ":姓名, :住址, :日期, :业务员, :提成, :经手人)"),
        {{QStringLiteral("当前库"), cell(kStoreRoom).trimmed()},
         {QStringLiteral("会员卡号"), ui::Trimmed(Edit11)},
         {QStringLiteral("会员姓名"), ui::Trimmed(ComboBox1)},
         {QStringLiteral("联系电话"), ui::Trimmed(ComboBox2)},
         {QStringLiteral("收款账户"), account()},
         {QStringLiteral("编号"), saleNumber()},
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
         {QStringLiteral("业务员"), ui::Trimmed(ComboBox5)},
         {QStringLiteral("提成"), GridNumber(AdvStringGrid1, row, kBonus)},
         {QStringLiteral("经手人"), CurrentOperator()}});
}
