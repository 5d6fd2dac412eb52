// The goods counter sale: goods taken by code and by the picker from one
// store room, the member, the save with its checks and its one transaction,
// the purchase SMS (against the loopback SOAP service), the receipt and the
// emptied sale.
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/settings.h"
#include "countersaleinput.h"
#include "goods_sim/peijianxiaoshoufrm.h"
#include "layoutreading.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/radiogroup.h"
#include "shopfixture.h"
#include "sms/smssettings.h"
#include "smsservice.h"

namespace {

// A single SMS service shared by every test in the run, built on first use. initTestCase starts
// it, cleanupTestCase stops it, and each init asks it for a fresh shop, so the shop's SMS settings
// point at this loopback service.
SmsService& service() {
    static SmsService instance;
    return instance;
}

// The question shown after a successful save. Tests answer it through seam.answers; false declines
// the receipt, so most tests expect no printing.
const QString kSaved = "商品销售成功！打印小票吗？确定打印，取消不打印！";
// Shown both when a code is entered and when a save is tried with no store room chosen in
// ComboBox3.
const QString kNoStoreRoom = "请选择要销售商品的库房！";
// Shown when an entered code has no stock row in the chosen store room. Per lookUpRefusals, this
// covers both an unknown code and an item kept only in the other store room.
const QString kNotInStoreRoom = "该库房的库存中无此商品编号(条形码)！";

using Goods = Tpeijianxiaoshou;

// A row typed into the grid: its cells from column 1 (code) to column 8 (amount).
struct TypedRow {
    // Zero-based line of the sale. gridRow adds the grid's first entry row to turn it into a grid
    // row.
    int saleRow;
    // Cell texts in column order from column 1. Index i holds column i + 1, which is why the fill
    // loops read cells[column - 1].
    QStringList cells;
};
using TypedRows = QList<TypedRow>;

// The G001 line as a lookup in 门店 fills it: code, name, unit, category, stock 10, price 20,
// quantity 1 and amount 20 (20 × 1). The fifth cell is the stock column, going by saveRefusals'
// "stock missing" case.
const QStringList kCaseRow = {"G001", "手机壳", "个", "配件", "10", "20", "1", "20"};

// Copies kCaseRow into the given sale row and replaces one cell. column is the one-based grid
// column, so withCell(1, Goods::kQuantity, "") empties cells[kQuantity - 1].
TypedRow withCell(int saleRow, int column, const QString& text) {
    TypedRow row{saleRow, kCaseRow};
    row.cells[column - 1] = text;
    return row;
}

// A line of G001 with its price, quantity and amount typed.
TypedRow lineOf(int saleRow, const QString& price, const QString& quantity, const QString& amount) {
    // The other cells stay as kCaseRow has them. The amount is passed in rather than computed, so
    // a case can hold an amount that differs from price × quantity.
    return {saleRow, {"G001", "手机壳", "个", "配件", "10", price, quantity, amount}};
}

}  // namespace

// Registers the list type with Qt's metatype system, so QTest::addColumn<TypedRows> and QFETCH can
// carry it as a data column.
Q_DECLARE_METATYPE(TypedRows)

class TestPeijianxiaoshou : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void gridShape();
    void saleOfTwoLinesWithMember();
    void saleWithoutCardBooksNoPoints();
    void priceTypedOverIsBookedWithoutLeavingCell();
    void scannerSellsOnAfterSave();
    void scanIntoQuantityIsTheNextLine_data();
    void scanIntoQuantityIsTheNextLine();
    void scannedLinesAreBooked();
    void readWithALateEnterIsTheNextLine_data();
    void readWithALateEnterIsTheNextLine();
    void keysWhereverTheCursorWaits_data();
    void keysWhereverTheCursorWaits();
    void codeReadIntoPickerTakesTheItem_data();
    void codeReadIntoPickerTakesTheItem();
    void cardSwipedIntoCardField_data();
    void cardSwipedIntoCardField();
    void memberSearchAndEnterChain();
    void cardReadIntoTheMemberSearch();
    void productsOfTypedCells_data();
    void productsOfTypedCells();
    void lookUpRefusals_data();
    void lookUpRefusals();
    void saveRefusals_data();
    void saveRefusals();
    void failedLastLineKeepsNothing();
    void numbersLargerThanAShopBooks_data();
    void numbersLargerThanAShopBooks();
    void purchaseTotalOutOfRange();
    void refusedCellTakesTheCorrection();
    void pointsOutOfRangeKeepNothing();
    void receiptBySize_data();
    void receiptBySize();
    void deadSmsServiceIsSwallowed();
    void silentSmsServiceDoesNotHoldTheCounter();
    void administratorDateIsBookedAndKept();
    void chosenNameFillsLatestTelephone();
    void deleteRowLeavesOneRowFewer();

  private:
    void open(const QString& operatorName);
    void chooseStoreRoom(const QString& room);
    void enterCode(int saleRow, const QString& code);
    void pickGoods(int saleRow, const QString& filter);
    void swipeCard(const QString& card);
    // Maps a zero-based sale row to a grid row. The entry rows start below the header row, so sale
    // row 0 is firstEntryRow().
    int gridRow(int saleRow) const { return m_sale->AdvStringGrid1->firstEntryRow() + saleRow; }
    QString cell(int saleRow, int column) const {
        return m_sale->AdvStringGrid1->cell(gridRow(saleRow), column);
    }
    void setCell(int saleRow, int column, const QString& text) {
        m_sale->AdvStringGrid1->setCell(gridRow(saleRow), column, text);
    }
    // Moves the cursor to the note column of sale row 20, away from every line a test types. Tests
    // call it before reading Edit1 or saving, so the cell being edited is left and its value takes
    // part in the totals.
    void leaveCells() { m_sale->AdvStringGrid1->setCurrentCell(gridRow(20), Goods::kNote); }
    // Every row a sale writes or changes, as one comparable list.
    QList<QStringList> written() const {
        // Each query yields one comparable row. The stock quantities joined in code and store room
        // order, the counts of sale and money records, the members' points joined, and the count
        // of points-flow records. Equal lists before and after a refused save mean the save wrote
        // nothing.
        QList<QStringList> all;
        for (const char* sql :
             {"select group_concat(数量) from (select 数量 from 商品管理 order by 商品编号, "
              "当前库)",
              "select count(*) from 商品销售记录", "select count(*) from 收支记录",
              "select group_concat(积分) from 会员卡信息", "select count(*) from 流水记录"})
            all << m_shop->rows(sql).value(0);
        return all;
    }

    // Owned by the test. Created in init through service().startShop() and deleted in cleanup.
    ShopFixture* m_shop = nullptr;
    // Not owned: it points at the form the app's forms() registry holds, and open refreshes it
    // after each login.
    Tpeijianxiaoshou* m_sale = nullptr;
};

void TestPeijianxiaoshou::initTestCase() {
    // startShop in every init depends on this service running. If it fails to start, the whole run
    // stops here.
    QVERIFY2(service().start(), "the SMS service did not start");
}

void TestPeijianxiaoshou::cleanupTestCase() { service().stop(); }

void TestPeijianxiaoshou::init() {
    // A new shop for each test, so records, stock and points written by one test never reach the
    // next.
    QVERIFY((m_shop = service().startShop()));
    // Two salespersons, so ComboBox5 has names to offer.
    m_shop->exec("insert into 业务员 (业务员) values ('小李'), ('小王')");
    // Stores the SMS settings in this shop. Without them a member sale would send no message, and
    // saleOfTwoLinesWithMember finds exactly one call.
    StoreSaleSmsSettings(*m_shop);
    // Two members. The first has a phone and 100 points; the second has no phone and 5 points, so
    // its sales must not produce a message with a phone number.
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分, 卡类别) values "
        "('VIP001', '王五', '13900000009', 100, '金卡'), ('VIP002', '赵六', '', 5, '')");
    // Three goods. G001 has a bonus rate of 2 and stock 10. G002 has no rate, which is booked as
    // commission 0, and stock 1, so selling 2 takes it to -1. G003 exists only in 仓库, so a look-up
    // in 门店 refuses it.
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, "
        "数量, 备注) values "
        "('G001', '门店', '手机壳', '配件', '个', 5, 20, 2, 10, ''), "
        "('G002', '门店', '数据线', '配件', '条', 8, 30, null, 1, ''), "
        "('G003', '仓库', '耳机', '音频', '副', 30, 60, 5, 5, '')");
    // Every test starts as an ordinary operator. administratorDateIsBookedAndKept undocks the form
    // and opens it again as the administrator.
    open("张三");
}

void TestPeijianxiaoshou::open(const QString& operatorName) {
    // Logs in with only the 商品销售 right. The form read on the next line depends on this login, so
    // it is read afresh after each call.
    m_shop->loginAs(operatorName, {"商品销售"});
    m_sale = forms().peijianxiaoshou;
    // Docks the sale form through the main window's menu entry N34. The QVERIFY aborts the test
    // when the form cannot be shown.
    QVERIFY(m_shop->openDocked(forms().main->N34, m_sale));
    // Opening does not leave 门店 chosen by itself. Every test then starts with 门店, where G001 and
    // G002 are held.
    chooseStoreRoom("门店");
}

void TestPeijianxiaoshou::cleanup() {
    // The form is undocked before the shop it works on is deleted. forms().main is checked first
    // because a failed init may leave no main window.
    if (forms().main) forms().main->Undock(5);
    delete m_shop;
    m_shop = nullptr;
}

void TestPeijianxiaoshou::chooseStoreRoom(const QString& room) {
    // For an empty name findText returns -1, and setCurrentIndex(-1) leaves the combo with no
    // store room. That is how the "no store room" cases are built.
    m_sale->ComboBox3->setCurrentIndex(m_sale->ComboBox3->findText(room));
}

void TestPeijianxiaoshou::enterCode(int saleRow, const QString& code) {
    // Types the code into the code cell and presses Enter, which runs the look-up the same way a
    // cashier's Enter does.
    EnterInCell(m_sale, gridRow(saleRow), Goods::kCode, code);
}

void TestPeijianxiaoshou::pickGoods(int saleRow, const QString& filter) {
    // Opens the picker on the name cell of that row, types the filter into Edit11 and takes the
    // single row that ADOQuery48 then lists.
    PickTheOnlyRow(m_sale, gridRow(saleRow), Goods::kName, m_sale->Edit11, filter,
                   DM1()->ADOQuery48);
}

// Types into the card field Edit4 and presses Enter, which runs the member look-up.
void TestPeijianxiaoshou::swipeCard(const QString& card) { TypeAndEnter(m_sale->Edit4, card); }

void TestPeijianxiaoshou::gridShape() {
    ui::EntryGrid* grid = m_sale->AdvStringGrid1;
    QCOMPARE(m_sale->windowTitle(), QString("商品销售"));
    // 201 rows: row 0 holds the headings and rows 1 to 200 are numbered entry rows, as the check
    // on cell (200, 0) shows.
    QCOMPARE(grid->rowCount(), 201);
    QCOMPARE(grid->columnCount(), 12);
    QCOMPARE(m_sale->RadioGroup1->columnCount(), 2);
    QCOMPARE(grid->cell(0, Goods::kCode), QString("商品编号(条形码):填写编号或条码回车"));
    QCOMPARE(grid->cell(0, Goods::kBonusRate), QString("提成标准"));
    // The bonus rate column has width 0. The rate is kept on each line and used for the
    // commission, but the cashier never sees it.
    QCOMPARE(grid->columnWidth(Goods::kBonusRate), 0);
    QCOMPARE(grid->cell(200, 0), QString("200"));
    // Two store rooms. The one at index 0 is the one a save goes back to, which the later tests
    // show is 仓库.
    QCOMPARE(m_sale->ComboBox3->count(), 2);
    QCOMPARE(m_sale->Edit1->text(), QString("0"));

    // The amount is computed, never typed.
    enterCode(0, "G001");
    grid->setCurrentCell(gridRow(0), Goods::kAmount);
    // A key typed into the amount cell is ignored. The amount stays 20, because it is only ever
    // price × quantity.
    QTest::keyClicks(grid, "9");
    QCOMPARE(cell(0, Goods::kAmount), QString("20"));
    // Enter moves right up to the note, and from the note to the next row.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentColumn(), int(Goods::kBonus));
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentColumn(), int(Goods::kNote));
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentRow(), gridRow(1));
    QCOMPARE(grid->currentColumn(), int(Goods::kCode));
}

void TestPeijianxiaoshou::saleOfTwoLinesWithMember() {
    enterCode(0, "G001");
    // A successful look-up puts the cursor in the quantity, ready for a count to be typed.
    QCOMPARE(m_sale->AdvStringGrid1->currentColumn(), int(Goods::kQuantity));
    QStringList first;
    // Reads columns kCode to kBonusRate. The expected list shows the commission 2 (rate 2 ×
    // quantity 1), an empty note and the hidden rate 2.
    for (int column = Goods::kCode; column <= Goods::kBonusRate; ++column) first << cell(0, column);
    QCOMPARE(first,
             (QStringList{"G001", "手机壳", "个", "配件", "10", "20", "1", "20", "2", "", "2"}));
    // Setting the quantity recomputes the line: amount 20 × 3 = 60 and commission 2 × 3 = 6.
    setCell(0, Goods::kQuantity, "3");
    QCOMPARE(cell(0, Goods::kAmount), QString("60"));
    QCOMPARE(cell(0, Goods::kBonus), QString("6"));
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(1), Goods::kCode);
    pickGoods(1, "数据");
    QCOMPARE(cell(1, Goods::kCode), QString("G002"));
    QCOMPARE(m_sale->AdvStringGrid1->currentColumn(), int(Goods::kQuantity));
    // Selling 2 of G002 when 1 is held is not refused. Stock goes to -1 below.
    setCell(1, Goods::kQuantity, "2");  // one more than the store room holds
    setCell(1, Goods::kNote, "送货");
    leaveCells();
    // Total 60 + 2 × 30 = 120. Edit13 shows the points this sale earns, 12, which is a tenth of
    // the total with this shop's settings.
    QCOMPARE(m_sale->Edit1->text(), QString("120"));
    QCOMPARE(m_sale->Edit13->text(), QString("12"));
    // The purchase price is the one of the moment of the save.
    m_shop->exec("update 商品管理 set 进价 = 6 where 商品编号 = 'G001'");

    // Spaces around the card are trimmed before the look-up. The card field, name, phone, points
    // (Edit14) and card class (Edit15) then show the member, and focus goes on to the name.
    swipeCard(" VIP001 ");
    QCOMPARE(m_sale->Edit4->text(), QString("VIP001"));
    QCOMPARE(m_sale->ComboBox1->currentText(), QString("王五"));
    QCOMPARE(m_sale->ComboBox2->currentText(), QString("13900000009"));
    QCOMPARE(m_sale->Edit14->text(), QString("100"));
    QCOMPARE(m_sale->Edit15->text(), QString("金卡"));
    QTRY_VERIFY(m_sale->ComboBox1->hasFocus());
    // The salesperson is trimmed as well and booked as 小李 in the 业务员 column.
    m_sale->ComboBox5->setEditText(" 小李 ");
    // Chooses the third payment item. The money record and sale records then carry that account,
    // and after the save the radio group is back at index 0.
    m_sale->RadioGroup1->setItemIndex(2);
    // No message has been shown before the save, so seam.texts() below holds only what the save
    // itself shows.
    QCOMPARE(m_shop->seam.messages.size(), 0);
    // Declines the print question, so nothing is printed and the form is emptied straight away.
    m_shop->seam.answers = {false};

    m_sale->BitBtn1->click();

    // The save shows only the print question, with the title 询问.
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->seam.last().title, QString("询问"));
    QCOMPARE(
        m_shop->rows("select 日期, 时间, 类别, 金额, 收款账户, 顾客姓名, 经手人 from 收支记录"),
        (QList<QStringList>{{"2024-3-7", "10:30:15", "商品销售", "120", "微信", "王五", "张三"}}));
    // Points 100 + 12 = 112. The other member keeps 5.
    QCOMPARE(m_shop->rows("select 会员卡号, 积分 from 会员卡信息 order by 会员卡号"),
             (QList<QStringList>{{"VIP001", "112"}, {"VIP002", "5"}}));
    // One points-flow record for the member, holding the +12 and the same operator, date and time
    // as the money record.
    QCOMPARE(m_shop->rows("select 备注, 会员卡号, 会员姓名, 电话, 增减积分, 增减原因, 日期, 时间, "
                          "经手人 from 流水记录"),
             (QList<QStringList>{{"商品销售增加积分", "VIP001", "王五", "13900000009", "12",
                                  "商品销售", "2024-3-7", "10:30:15", "张三"}}));
    // Stock is taken from the chosen store room only: G001 10 − 3 = 7 and G002 1 − 2 = -1. G003 in
    // 仓库 stays at 5.
    QCOMPARE(
        m_shop->rows("select 商品编号, 当前库, 数量 from 商品管理 order by 商品编号"),
        (QList<QStringList>{{"G001", "门店", "7"}, {"G002", "门店", "-1"}, {"G003", "仓库", "5"}}));
    // Both lines share the number 0000000001. The G001 purchase price is the 6 set after the
    // look-up, so its total purchase price is 6 × 3 = 18. G002 has no rate, so its commission is
    // 0, and its total purchase price is 8 × 2 = 16.
    QCOMPARE(
        m_shop->rows("select 编号, 单号, 类别, 商品编号, 商品名称, 商品类别, 单位, 进价, 售价, "
                     "数量, 总进价, 总售价, 当前库, 收款账户, 会员卡号, 会员姓名, 联系电话, 日期, "
                     "时间, 经手人, 业务员, 提成, 备注 from 商品销售记录 order by 商品编号"),
        (QList<QStringList>{
            {"0000000001",  "",         "正常销售", "G001", "手机壳", "配件", "个",     "6",
             "20",          "3",        "18",       "60",   "门店",   "微信", "VIP001", "王五",
             "13900000009", "2024-3-7", "10:30:15", "张三", "小李",   "6",    ""},
            {"0000000001",  "",         "正常销售", "G002", "数据线", "配件", "条",     "8",
             "30",          "2",        "16",       "60",   "门店",   "微信", "VIP001", "王五",
             "13900000009", "2024-3-7", "10:30:15", "张三", "小李",   "0",    "送货"}}));
    // Waits for the sends of the save to reach the service. One sale to one member gives one call,
    // whose first four parameters are the account, the password, the member's phone and the text
    // with amount 120, +12 and the new total 112.
    const QList<SmsService::Call> calls = service().callsWhenSent();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].params.mid(0, 4),
             (QStringList{"shop", "pw", "13900000009",
                          "尊敬的王五！卡号VIP001于2024-3-7消费120元。增加积分12分。现有积分112分"
                          "。【华强】"}));

    // Emptied for the next sale: the first store room, cash, the date kept.
    QCOMPARE(cell(0, Goods::kCode), QString());
    QCOMPARE(cell(1, Goods::kNote), QString());
    QCOMPARE(cell(0, Goods::kBonusRate), QString());
    // After the save the store room goes back to the first entry of the combo, not the one the
    // sale used.
    QCOMPARE(m_sale->ComboBox3->currentText(), QString("仓库"));
    QCOMPARE(m_sale->RadioGroup1->itemIndex(), 0);
    QCOMPARE(m_sale->Edit1->text(), QString("0"));
    QCOMPARE(m_sale->Edit4->text(), QString());
    QCOMPARE(m_sale->ComboBox1->currentText(), QString());
    QCOMPARE(m_sale->ComboBox5->currentText(), QString());
    // The sale date is left as it was, while the cells and the member, customer and salesperson
    // fields are emptied.
    QCOMPARE(m_sale->DateTimePicker1->date(), QDate(2024, 3, 7));
    QCOMPARE(m_shop->printer.count(), 0);
}

void TestPeijianxiaoshou::saleWithoutCardBooksNoPoints() {
    enterCode(0, "G001");
    // A customer without a card: the typed name is trimmed, and name and phone are booked on the
    // sale record with an empty card number.
    m_sale->ComboBox1->setEditText(" 路人甲 ");
    m_sale->ComboBox2->setEditText("13700000000");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->rows("select 顾客姓名, 金额 from 收支记录"),
             (QList<QStringList>{{"路人甲", "20"}}));
    QCOMPARE(m_shop->rows("select 会员卡号, 会员姓名, 联系电话 from 商品销售记录"),
             (QList<QStringList>{{"", "路人甲", "13700000000"}}));
    // No card, so no points-flow record, no change to any member's points and no SMS call.
    QCOMPARE(m_shop->count("流水记录"), 0);
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息 order by 会员卡号"),
             (QList<QStringList>{{"100"}, {"5"}}));
    QCOMPARE(service().callsWhenSent().size(), 0);
}

void TestPeijianxiaoshou::priceTypedOverIsBookedWithoutLeavingCell() {
    enterCode(0, "G001");
    leaveCells();
    QCOMPARE(m_sale->Edit1->text(), QString("20"));
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(0), Goods::kPrice);
    // The price is written while the cursor is still in that cell. The save must still use 25 and
    // not the 20 of the look-up.
    setCell(0, Goods::kPrice, "25");  // no other cell is entered before the save
    swipeCard("VIP002");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->rows("select 金额 from 收支记录"), (QList<QStringList>{{"25"}}));
    QCOMPARE(m_shop->rows("select 售价, 总售价 from 商品销售记录"),
             (QList<QStringList>{{"25", "25"}}));
    // VIP002 earns 2.5 points on 25, a tenth of the amount, going from 5 to 7.5. Fractions of a
    // point are kept.
    QCOMPARE(m_shop->rows("select 增减积分 from 流水记录"), (QList<QStringList>{{"2.5"}}));
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息 where 会员卡号 = 'VIP002'"),
             (QList<QStringList>{{"7.5"}}));
}

// The save clicked with the mouse: the next scan goes into the first row, and
// Enter walks the row to the next one, ready for another scan.
void TestPeijianxiaoshou::scannerSellsOnAfterSave() {
    ui::EntryGrid* grid = m_sale->AdvStringGrid1;
    // Scan sends keys to the focused widget, so the grid must hold focus before the first read.
    QTRY_VERIFY(grid->hasFocus());
    Scan("G001");
    m_shop->seam.answers = {false};
    // A real mouse click, unlike click(), sends focus events. After it the cursor and focus must
    // still be back in the first code cell.
    QTest::mouseClick(m_sale->BitBtn1, Qt::LeftButton);
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->count("商品销售记录"), 1);
    QCOMPARE(grid->currentRow(), gridRow(0));
    QCOMPARE(grid->currentColumn(), int(Goods::kCode));

    // The sale goes on from the first store room, which holds G003.
    QCOMPARE(m_sale->ComboBox3->currentText(), QString("仓库"));
    // Scanning straight after the save adds a line. It does not save again: the messages and the
    // money record count stay as they were.
    Scan("G003");
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->count("收支记录"), 1);
    QCOMPARE(cell(0, Goods::kCode), QString("G003"));
    QCOMPARE(cell(0, Goods::kName), QString("耳机"));
    QCOMPARE(cell(0, Goods::kQuantity), QString("1"));
    QCOMPARE(grid->currentColumn(), int(Goods::kQuantity));
    // Four Enters walk from the quantity through the amount, commission and note to the next row's
    // code cell.
    PressEnter(4);  // quantity, amount, commission, note
    QCOMPARE(grid->currentRow(), gridRow(1));
    QCOMPARE(grid->currentColumn(), int(Goods::kCode));
    Scan("G003");
    QCOMPARE(cell(1, Goods::kName), QString("耳机"));
    // Two lines of G003 at 60 each: 120.
    QCOMPARE(m_sale->Edit1->text(), QString("120"));
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
}

void TestPeijianxiaoshou::scanIntoQuantityIsTheNextLine_data() {
    // When not empty, this is typed as a person into the first line's quantity. Enter then moves
    // to the amount, and the cursor is put back in that quantity before the read.
    QTest::addColumn<QString>("typedFirst");  // typed into the quantity and Enter, then back
    QTest::addColumn<bool>("gridFull");       // every row below the first holds an item
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<bool>("byHand");       // typed at a person's pace, not scanned
    QTest::addColumn<QString>("quantity");  // of the first line afterwards
    QTest::addColumn<QString>("nextCode");
    QTest::addColumn<QString>("nextName");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QPoint>("cursor");  // sale row, column
    QTest::addColumn<QString>("total");
    // The cursor expected after a read that became a new line: the quantity of sale row 1.
    const QPoint nextQuantity(1, Goods::kQuantity);
    // Two items: 35 + 59 = 94, and the new line holds the scanned code with quantity 1.
    QTest::newRow("another item") << "" << false << "6923456789012" << false << "1"
                                  << "6923456789012"
                                  << "耳机" << QStringList{} << nextQuantity << "94";
    // The same code again gives a second line, not a quantity of 2 on the first: 35 + 35 = 70.
    QTest::newRow("the same item again") << "" << false << "6901234567892" << false << "1"
                                         << "6901234567892"
                                         << "充电器" << QStringList{} << nextQuantity << "70";
    // The typed 3 stays on the first line: 3 × 35 + 59 = 164.
    QTest::newRow("after a typed quantity") << "3" << false << "6923456789012" << false << "3"
                                            << "6923456789012"
                                            << "耳机" << QStringList{} << nextQuantity << "164";
    // Every row below the first already holds X, so the read has no free row. The message names
    // the code, the cursor stays in the first quantity, and the total is the 35 of that line.
    QTest::newRow("no free row left")
        << "" << true << "6923456789012" << false << "1"
        << "X"
        << "" << QStringList{"表格中已经没有空行，放不下“6923456789012”！请先保存本单。"}
        << QPoint(0, Goods::kQuantity) << "35";
    // Typed by hand: a quantity, and Enter moves on to the amount.
    QTest::newRow("five digits are a quantity")
        << "" << false << "99999" << true << "99999"
        << ""
        << "" << QStringList{} << QPoint(0, Goods::kAmount) << "3499965";
}

// A scanner reads the next item before the cursor has left the quantity of
// the last one: its code and Enter land in that quantity.
void TestPeijianxiaoshou::scanIntoQuantityIsTheNextLine() {
    QFETCH(QString, typedFirst);
    QFETCH(bool, gridFull);
    QFETCH(QString, scanned);
    QFETCH(bool, byHand);
    QFETCH(QString, quantity);
    QFETCH(QString, nextCode);
    QFETCH(QString, nextName);
    QFETCH(QStringList, messages);
    QFETCH(QPoint, cursor);
    QFETCH(QString, total);
    // Both goods are in 门店 at prices 35 and 59 with rates 1 and 2, so a line's commission equals
    // its quantity for the first and twice it for the second.
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, "
        "数量) values ('6901234567892', '门店', '充电器', '配件', '个', 10, 35, 1, 10), "
        "('6923456789012', '门店', '耳机', '音频', '副', 20, 59, 2, 10)");
    ui::EntryGrid* grid = m_sale->AdvStringGrid1;
    // Fills the code column of every entry row after the first with X, so no row is empty for a
    // new line.
    if (gridFull)
        for (int row = gridRow(1); row <= grid->lastEntryRow(); ++row)
            grid->setCell(row, Goods::kCode, "X");
    QTRY_VERIFY(grid->hasFocus());
    // The first line, which puts the cursor in its quantity.
    Scan("6901234567892");
    QCOMPARE(grid->currentColumn(), int(Goods::kQuantity));
    if (!typedFirst.isEmpty()) {
        TypeAsAPerson(typedFirst);
        PressEnter(1);
        QCOMPARE(grid->currentColumn(), int(Goods::kAmount));
        grid->setCurrentCell(gridRow(0), Goods::kQuantity);
    }

    // Scans the keys, or types them with a person's gaps between them, according to byHand.
    TypeOrScan(scanned, byHand);

    QCOMPARE(m_shop->seam.texts(), messages);
    QCOMPARE(cell(0, Goods::kCode), QString("6901234567892"));
    QCOMPARE(cell(0, Goods::kQuantity), quantity);
    // The first line's amount follows its final quantity: quantity × 35.
    QCOMPARE(cell(0, Goods::kAmount), QString::number(quantity.toInt() * 35));
    // The rate of 6901234567892 is 1, so the commission equals the quantity.
    QCOMPARE(cell(0, Goods::kBonus), quantity);
    QCOMPARE(cell(1, Goods::kCode), nextCode);
    QCOMPARE(cell(1, Goods::kName), nextName);
    // Only a line that was added has a quantity. When no name was found, the next row holds no
    // quantity either.
    QCOMPARE(cell(1, Goods::kQuantity), nextName.isEmpty() ? QString() : QString("1"));
    // The cursor as a sale row and column, relative to the first entry row.
    QCOMPARE(QPoint(grid->currentRow() - gridRow(0), grid->currentColumn()), cursor);
    leaveCells();
    QCOMPARE(m_sale->Edit1->text(), total);
}

void TestPeijianxiaoshou::readWithALateEnterIsTheNextLine_data() {
    QTest::addColumn<int>("enterAfterMs");
    QTest::newRow("Enter 80 ms after the code") << 80;
    QTest::newRow("Enter 300 ms after the code") << 300;
}

// A scanner that pauses before its Enter, or a busy computer: "8848" read
// back to back while the cursor waits in a quantity is still the next item,
// never 8 848 pieces.
void TestPeijianxiaoshou::readWithALateEnterIsTheNextLine() {
    QFETCH(int, enterAfterMs);
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 数量) "
        "values ('8848', '门店', '贴膜', '配件', '张', 3, 15, 91)");
    ui::EntryGrid* grid = m_sale->AdvStringGrid1;
    QTRY_VERIFY(grid->hasFocus());
    Scan("G001");
    QCOMPARE(grid->currentColumn(), int(Goods::kQuantity));
    // Waits the gap a person leaves between keys, so the read that follows starts as a new burst.
    QTest::qWait(kPersonKeyGapMs);
    Type("8848");
    // The Enter comes enterAfterMs after the last digit. Both delays must still count as the end
    // of the same read.
    Type("\r", enterAfterMs);

    QCOMPARE(m_shop->seam.texts(), QStringList{});
    // The first line keeps quantity 1, and 8848 becomes the second line with the cursor in its
    // quantity.
    QCOMPARE(cell(0, Goods::kQuantity), QString("1"));
    QCOMPARE(cell(1, Goods::kCode), QString("8848"));
    QCOMPARE(QPoint(grid->currentRow() - gridRow(0), grid->currentColumn()),
             QPoint(1, Goods::kQuantity));
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QCOMPARE(m_shop->rows("select 商品编号, 数量, 总售价 from 商品销售记录 order by rowid"),
             (QList<QStringList>{{"G001", "1", "20"}, {"8848", "1", "15"}}));
    // Each item's stock in 门店 drops by one: 8848 91 → 90 and G001 10 → 9.
    QCOMPARE(m_shop->rows("select 商品编号, 数量 from 商品管理 where 当前库 = '门店' and "
                          "商品编号 in ('G001', '8848') order by 商品编号"),
             (QList<QStringList>{{"8848", "90"}, {"G001", "9"}}));
}

// Scanned one after another, with a quantity typed for the last item: each
// scan is a line of its own, and the save books what the lines show.
void TestPeijianxiaoshou::scannedLinesAreBooked() {
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, "
        "数量) values ('6901234567892', '门店', '充电器', '配件', '个', 10, 35, 1, 10), "
        "('6923456789012', '门店', '耳机', '音频', '副', 20, 59, 2, 10)");
    QTRY_VERIFY(m_sale->AdvStringGrid1->hasFocus());
    // Three scans give three lines, the first code appearing twice.
    for (const char* code : {"6901234567892", "6923456789012", "6901234567892"}) Scan(code);
    // The scanned 2 ends up as the quantity of the third line, going by the expected rows and the
    // total 35 + 59 + 2 × 35 = 164.
    Scan("2");
    QCOMPARE(m_shop->seam.texts(), QStringList{});
    QCOMPARE(m_sale->Edit1->text(), QString("164"));
    m_shop->seam.answers = {false};

    m_sale->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->rows("select 商品编号, 售价, 数量, 总售价, 提成 from 商品销售记录 "
                          "order by rowid"),
             (QList<QStringList>{{"6901234567892", "35", "1", "35", "1"},
                                 {"6923456789012", "59", "1", "59", "2"},
                                 {"6901234567892", "35", "2", "70", "2"}}));
    // One money record for the whole sale, 164.
    QCOMPARE(m_shop->rows("select 金额 from 收支记录"), (QList<QStringList>{{"164"}}));
    // Stock in 门店: 6901234567892 is 10 − 1 − 2 = 7 and 6923456789012 is 10 − 1 = 9.
    QCOMPARE(m_shop->rows("select 商品编号, 数量 from 商品管理 where 商品编号 like '69%' "
                          "order by 商品编号"),
             (QList<QStringList>{{"6901234567892", "7"}, {"6923456789012", "9"}}));
}

void TestPeijianxiaoshou::keysWhereverTheCursorWaits_data() {
    // Adds the data columns that RunCounterKeys fetches. The add lambda below fills its rows in
    // the same order.
    AddCounterKeysColumns();
    // A line: code, price, quantity, amount, commission; booked: code, price,
    // quantity, commission; the stock of the seven items in code order.
    const QString ean = "6901234567892";
    // The line after scanning the EAN: code, price 35, quantity 1, amount 35, commission 1.
    const QStringList first = {ean, "35", "1", "35", "1"};
    const auto lineOf = [](const QString& code, const QString& price, const QString& bonus) {
        return QStringList{code, price, "1", price, bonus};
    };
    // The booked form of a line drops the amount. The quantity goes through toLongLong, so a typed
    // 00123 is booked as 123.
    const auto bookedOf = [](const QStringList& line) {
        return QStringList{line[0], line[1], QString::number(line[2].toLongLong()), line[4]};
    };
    // Stock of the seven items in code order after the sale. Each starts at 20 except G001 at 10,
    // and sold subtracts per code.
    const auto stockAfter = [ean](const QMap<QString, int>& sold) {
        QStringList stock;
        for (const char* code :
             {"00123", "10086", "6901234567892", "8848", "G001", "G2002", "SJX-2002"}) {
            // Every code compared here starts at 20 except G001, whose stock of 10 comes from
            // init.
            const int before = QString(code) == "G001" ? 10 : 20;
            stock << QString::number(before - sold.value(code));
        }
        return stock;
    };
    // The refusal for a read that matches nothing in the chosen store room quotes the read code.
    const auto notInStock = [](const QString& read) {
        return QStringList{QString("该库房的库存中无此商品编号(条形码)“%1”！").arg(read)};
    };
    const QPoint quantity(0, Goods::kQuantity), nextQuantity(1, Goods::kQuantity);
    // Builds one data row. A case with a refusal books nothing and leaves every stock unchanged;
    // otherwise the booked lines come from lines through bookedOf.
    const auto add = [&](const char* name, int enters, const QString& field, const QString& typed,
                         const QString& keys, bool byHand, const QList<QStringList>& lines,
                         const QStringList& messages, const QPoint& cursor, const QString& refusal,
                         const QString& cash, const QMap<QString, int>& sold) {
        QList<QStringList> booked;
        if (refusal.isEmpty())
            for (const QStringList& line : lines) booked << bookedOf(line);
        QTest::newRow(name) << enters << field << typed << keys << byHand << lines << messages
                            << cursor << refusal << booked << cash
                            << stockAfter(refusal.isEmpty() ? sold : QMap<QString, int>{});
    };
    // The first line after a typed 3: amount 3 × 35 = 105 and commission 3.
    const QStringList three = {ean, "35", "3", "105", "3"};

    // A read into the quantity the cursor waits in: the next line.
    add("short code", 0, "", "", "10086", false, {first, lineOf("10086", "15", "0")}, {},
        nextQuantity, "", "50", {{ean, 1}, {"10086", 1}});
    // 3 × 35 + 59 = 164, and 8848's rate of 2 gives commission 2.
    add("short code after a typed 3", 0, "", "3", "8848", false, {three, lineOf("8848", "59", "2")},
        {}, nextQuantity, "", "164", {{ean, 3}, {"8848", 1}});
    // The zeros are part of the code: 00123 is found as written and priced 8, giving 35 + 8 = 43.
    add("leading zeros", 0, "", "", "00123", false, {first, lineOf("00123", "8", "0")}, {},
        nextQuantity, "", "43", {{ean, 1}, {"00123", 1}});
    add("shop label", 0, "", "", "G2002", false, {first, lineOf("G2002", "25", "0")}, {},
        nextQuantity, "", "60", {{ean, 1}, {"G2002", 1}});
    add("shop label with a dash", 0, "", "", "SJX-2002", false,
        {first, lineOf("SJX-2002", "12", "0")}, {}, nextQuantity, "", "47",
        {{ean, 1}, {"SJX-2002", 1}});
    // The same code read again gives a second identical line: 35 + 35 = 70, with 2 sold.
    add("the same item again", 0, "", "", ean, false, {first, first}, {}, nextQuantity, "", "70",
        {{ean, 2}});
    // A read that names nothing in stock: refused, no cell changes.
    add("member card", 0, "", "", "8001", false, {first}, notInStock("8001"), quantity, "", "35",
        {{ean, 1}});
    add("bar code not in stock", 0, "", "", "6900000000000", false, {first},
        notInStock("6900000000000"), quantity, "", "35", {{ean, 1}});
    add("typed 3, then a code not in stock", 0, "", "3", "AB12345", false, {three},
        notInStock("AB12345"), quantity, "", "105", {{ean, 3}});
    // After Enter the cursor waits in the amount, then the commission.
    add("short code into the amount", 1, "", "", "10086", false,
        {first, lineOf("10086", "15", "0")}, {}, nextQuantity, "", "50", {{ean, 1}, {"10086", 1}});
    add("member card into the amount", 1, "", "", "8001", false, {first}, notInStock("8001"),
        QPoint(0, Goods::kAmount), "", "35", {{ean, 1}});
    // Two Enters put the cursor in the commission.
    add("label into the commission", 2, "", "", "G2002", false, {first, lineOf("G2002", "25", "0")},
        {}, nextQuantity, "", "60", {{ean, 1}, {"G2002", 1}});
    // A typed commission of 5 is kept on the first line. 00123 then adds its own line: 35 + 8 =
    // 43.
    add("typed commission 5, then leading zeros", 2, "", "5", "00123", false,
        {{ean, "35", "1", "35", "5"}, lineOf("00123", "8", "0")}, {}, nextQuantity, "", "43",
        {{ean, 1}, {"00123", 1}});
    add("member card into the commission", 2, "", "", "8001", false, {first}, notInStock("8001"),
        QPoint(0, Goods::kBonus), "", "35", {{ean, 1}});
    // Into the fields below the grid: the field keeps what it held.
    add("short code into the customer's name", 0, "ComboBox1", "张", "8848", false,
        {first, lineOf("8848", "59", "2")}, {}, nextQuantity, "", "94", {{ean, 1}, {"8848", 1}});
    add("label into the salesperson", 0, "ComboBox5", "", "G2002", false,
        {first, lineOf("G2002", "25", "0")}, {}, nextQuantity, "", "60", {{ean, 1}, {"G2002", 1}});
    // A refused read into the phone field: the line, cursor and the 139 in the field all stay as
    // they were.
    add("member card into the telephone", 0, "ComboBox2", "139", "8001", false, {first},
        notInStock("8001"), quantity, "", "35", {{ean, 1}});
    // Typed at a person's pace: a number, and Enter walks on to the amount.
    add("short number typed as the quantity", 0, "", "", "10086", true,
        {{ean, "35", "10086", "353010", "10086"}}, {}, QPoint(0, Goods::kAmount), "", "353010",
        {{ean, 10086}});
    // By hand the text 00123 stays in the cell, yet the amount uses 123: 123 × 35 = 4305.
    add("leading zeros typed as the quantity", 0, "", "", "00123", true,
        {{ean, "35", "00123", "4305", "123"}}, {}, QPoint(0, Goods::kAmount), "", "4305",
        {{ean, 123}});
    add("card number typed as the quantity", 0, "", "", "8001", true,
        {{ean, "35", "8001", "280035", "8001"}}, {}, QPoint(0, Goods::kAmount), "", "280035",
        {{ean, 8001}});
    // A negative quantity is taken: -2 × 35 = -70, with stock going up by 2.
    add("negative quantity typed", 0, "", "", "-2", true, {{ean, "35", "-2", "-70", "-2"}}, {},
        QPoint(0, Goods::kAmount), "", "-70", {{ean, -2}});
    // The letters are dropped by the key filter, so the quantity stays 1.
    add("letters typed into the quantity are dropped", 0, "", "", "abc", true, {first}, {},
        QPoint(0, Goods::kAmount), "", "35", {{ean, 1}});
    // Typed by hand, the EAN is accepted in the cell (amount 241543209876220). The save refuses it
    // for having more than six integer digits, so nothing is booked.
    add("bar code typed as the quantity", 0, "", "", ean, true,
        {{ean, "35", ean, "241543209876220", ean}}, {}, QPoint(0, Goods::kAmount),
        "第1行的销售数量“6901234567892”超过6位整数，请改正。", "", {});
}

// Wherever the cursor waits, a scanner's read is the next item and changes
// no cell; the same keys typed by a person are a number in the cell (the key
// filter drops letters), and Enter walks on.
void TestPeijianxiaoshou::keysWhereverTheCursorWaits() {
    // Six items in 门店 at stock 20 and a member 8001. The codes cover an EAN, short numbers,
    // leading zeros and labels with letters and a dash.
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 提成标准, "
        "数量) values ('6901234567892', '门店', '充电器', '配件', '个', 10, 35, 1, 20), "
        "('10086', '门店', '数据线', '配件', '条', 5, 15, 0, 20), "
        "('8848', '门店', '耳机', '音频', '副', 20, 59, 2, 20), "
        "('00123', '门店', '贴纸', '配件', '张', 1, 8, 0, 20), "
        "('G2002', '门店', '钢化膜', '配件', '张', 3, 25, 0, 20), "
        "('SJX-2002', '门店', '手机袋', '配件', '个', 2, 12, 0, 20)");
    // A real card number, so the 8001 cases show that a card read at the counter is still no item.
    m_shop->exec("insert into 会员卡信息 (会员卡号, 会员姓名, 积分) values ('8001', '孙八', 0)");
    // The shared keys run gets the first scanned code, the column the cursor waits in, the columns
    // compared per line, the save message and the two queries whose results are checked against
    // booked and stock. G002 is left out of the stock query because none of these cases sell it.
    RunCounterKeys(*m_shop, m_sale,
                   {"6901234567892",
                    Goods::kQuantity,
                    {Goods::kCode, Goods::kPrice, Goods::kQuantity, Goods::kAmount, Goods::kBonus},
                    kSaved,
                    "select 商品编号, 售价, 数量, 提成 from 商品销售记录 order by rowid",
                    "select 数量 from 商品管理 where 当前库 = '门店' and 商品编号 <> 'G002' "
                    "order by 商品编号"});
}

void TestPeijianxiaoshou::codeReadIntoPickerTakesTheItem_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("byHand");
    QTest::addColumn<QString>("taken");  // the code on the picker's line; none: the picker stays
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("listed");  // the goods the open picker lists afterwards
    // Builds the refusal a read into the picker gets when the code has no stock in 门店.
    const auto refused = [](const QString& read) {
        return QStringList{QString("该库房的库存中无此商品编号(条形码)“%1”！").arg(read)};
    };
    QTest::newRow("short code") << "10086" << false << "10086" << QStringList{} << 0;
    QTest::newRow("leading zeros") << "00123" << false << "00123" << QStringList{} << 0;
    QTest::newRow("shop label") << "G002" << false << "G002" << QStringList{} << 0;
    // A refused read leaves the picker open over the four goods held in 门店: G001, G002, 10086 and
    // 00123.
    QTest::newRow("member card") << "8001" << false << "" << refused("8001") << 4;
    // G003 is only in 仓库, so the picker refuses it.
    QTest::newRow("item of another store room") << "G003" << false << "" << refused("G003") << 4;
    // A person types a part of a name: the list is filtered, Enter takes nothing.
    QTest::newRow("name typed by hand") << "数据" << true << "" << QStringList{} << 1;
}

// The picker open on the second line: a code read into its filter takes that
// item onto the line at once, as a double click on it would.
void TestPeijianxiaoshou::codeReadIntoPickerTakesTheItem() {
    QFETCH(QString, keys);
    QFETCH(bool, byHand);
    QFETCH(QString, taken);
    QFETCH(QStringList, messages);
    QFETCH(int, listed);
    m_shop->exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 单位, 进价, 售价, 数量) values "
        "('10086', '门店', '充电头', '个', 5, 15, 20), ('00123', '门店', '贴纸', '张', 1, 8, 20)");
    // The first line is filled, so the picker works on the second line.
    enterCode(0, "G001");
    OpenPickerAt(m_sale, gridRow(1), Goods::kName);
    QTRY_VERIFY(m_sale->Edit11->hasFocus());
    // Messages shown while setting up are dropped, so only those of the read are compared.
    m_shop->seam.clear();

    TypeOrScan(keys, byHand);

    QCOMPARE(m_shop->seam.texts(), messages);
    // GroupBox1 is the picker. It closes exactly when an item was taken.
    QCOMPARE(m_sale->GroupBox1->isVisible(), taken.isEmpty());
    QCOMPARE(cell(0, Goods::kCode), QString("G001"));
    QCOMPARE(cell(1, Goods::kCode), taken);
    if (taken.isEmpty()) {
        QVERIFY(m_sale->Edit11->hasFocus());
        // A refused read leaves the filter empty, while a person's text stays in it.
        QCOMPARE(m_sale->Edit11->text(), byHand ? keys : QString());
        QCOMPARE(DM1()->ADOQuery48->recordCount(), listed);
        return;
    }
    // The taken item's line gets quantity 1, with the cursor and focus in that quantity, as after
    // a look-up by code.
    QCOMPARE(cell(1, Goods::kQuantity), QString("1"));
    QCOMPARE(m_sale->AdvStringGrid1->currentRow(), gridRow(1));
    QCOMPARE(m_sale->AdvStringGrid1->currentColumn(), int(Goods::kQuantity));
    QTRY_VERIFY(m_sale->AdvStringGrid1->hasFocus());
}

// The cases come from the shared card-swipe helper.
void TestPeijianxiaoshou::cardSwipedIntoCardField_data() { AddCardSwipeCases(); }

// The card field takes a swiped card as typed, and its Enter looks the
// member up; the name is next. No line is added.
void TestPeijianxiaoshou::cardSwipedIntoCardField() {
    enterCode(0, "G001");
    // Runs the shared swipe cases with Edit4 as the card field and ComboBox1 as the field expected
    // to get the focus next.
    RunCardSwipe(*m_shop, m_sale, m_sale->Edit4, m_sale->ComboBox1);
}

void TestPeijianxiaoshou::memberSearchAndEnterChain() {
    swipeCard("VIP404");
    // An unknown card is refused and focus returns to the card field.
    QCOMPARE(m_shop->seam.texts(), QStringList{"此卡号不存在！"});
    QTRY_VERIFY(m_sale->Edit4->hasFocus());

    // BitBtn3 opens the member search, GroupBox7, with an empty search field.
    m_sale->BitBtn3->click();
    QVERIFY(m_sale->GroupBox7->isVisible());
    QCOMPARE(m_sale->Edit3->text(), QString());
    QCOMPARE(TextsAround(m_sale->Edit3), (QStringList{"卡号、姓名或手机", "|", "包含"}));
    // The filter matches card, name or phone containing the text, and here it finds one member.
    m_sale->Edit3->setText("赵");
    QCOMPARE(DM1()->ADOQuery35->recordCount(), 1);
    const QModelIndex first = m_sale->DBGridEh2->model()->index(0, 0);
    m_sale->DBGridEh2->setCurrentIndex(first);
    // A double click takes the member into the card, name and points fields and closes the search.
    // The points field is read only.
    emit m_sale->DBGridEh2->doubleClicked(first);
    QVERIFY(!m_sale->GroupBox7->isVisible());
    QCOMPARE(m_sale->Edit4->text(), QString("VIP002"));
    QCOMPARE(m_sale->ComboBox1->currentText(), QString("赵六"));
    QCOMPARE(m_sale->Edit14->text(), QString("5"));
    QVERIFY(m_sale->Edit14->isReadOnly());
    QTRY_VERIFY(m_sale->ComboBox1->hasFocus());

    // Enter goes on to the telephone and then clicks "保存" (an empty sale here).
    QTest::keyClick(m_sale->ComboBox1, Qt::Key_Return);
    QTRY_VERIFY(m_sale->ComboBox2->hasFocus());
    QTest::keyClick(m_sale->ComboBox2, Qt::Key_Return);
    // The sale has no lines, so the save is refused and no money record is written.
    QCOMPARE(m_shop->seam.texts(), (QStringList{"此卡号不存在！", "对不起！空表不能保存！"}));
    QCOMPARE(m_shop->count("收支记录"), 0);
}

// A card read into the member search lists its member; it is no item code.
void TestPeijianxiaoshou::cardReadIntoTheMemberSearch() {
    m_sale->BitBtn3->click();
    m_sale->Edit3->setFocus();
    // A scanned card in the search field is taken as search text, not as an item code: no message,
    // and the grid stays empty.
    ScanInto(m_sale, "VIP001");
    QCOMPARE(m_shop->seam.texts(), QStringList{});
    QCOMPARE(m_sale->Edit3->text(), QString("VIP001"));
    QCOMPARE(DM1()->ADOQuery35->recordCount(), 1);
    QCOMPARE(DM1()->ADOQuery35->value(0, "会员卡号").toString(), QString("VIP001"));
    QCOMPARE(cell(0, Goods::kCode), QString());
}

// Each case writes one cell of the looked-up G001 line (price 20, quantity 1, rate 2) and checks
// the recomputed amount and commission.
void TestPeijianxiaoshou::productsOfTypedCells_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("bonus");
    // The line as looked up: price 20, quantity 1, rate 2.
    QTest::newRow("quantity") << int(Goods::kQuantity) << "1.5"
                              << "30"
                              << "3";
    // The price changes only the amount. The commission is rate × quantity and stays 2.
    QTest::newRow("price") << int(Goods::kPrice) << "19.9"
                           << "19.9"
                           << "2";
    // Rate 4 × quantity 1 gives commission 4, and the amount stays 20.
    QTest::newRow("rate") << int(Goods::kBonusRate) << "4"
                          << "20"
                          << "4";
    // A lone minus is not a number. The line keeps amount 20 and commission 2, and no message is
    // shown while typing.
    QTest::newRow("lone minus") << int(Goods::kPrice) << "-"
                                << "20"
                                << "2";
    // An emptied quantity leaves the line at amount 20 and commission 2.
    QTest::newRow("emptied quantity") << int(Goods::kQuantity) << ""
                                      << "20"
                                      << "2";
}

void TestPeijianxiaoshou::productsOfTypedCells() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, amount);
    QFETCH(QString, bonus);
    enterCode(0, "G001");
    setCell(0, column, text);
    QCOMPARE(cell(0, Goods::kAmount), amount);
    QCOMPARE(cell(0, Goods::kBonus), bonus);
    // Typed cells are recomputed silently. Refusals come only at the save.
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestPeijianxiaoshou::lookUpRefusals_data() {
    QTest::addColumn<QString>("storeRoom");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("cellAfter");
    QTest::newRow("item of another store room") << "门店"
                                                << "G003" << kNotInStoreRoom << "";
    QTest::newRow("unknown code") << "门店"
                                  << "X999" << kNotInStoreRoom << "";
    // With no store room the code stays in its cell for a retry. Otherwise the refused code is
    // cleared.
    QTest::newRow("no store room") << ""
                                   << "G001" << kNoStoreRoom << "G001";
}

void TestPeijianxiaoshou::lookUpRefusals() {
    QFETCH(QString, storeRoom);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, cellAfter);
    chooseStoreRoom(storeRoom);
    enterCode(0, code);
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(cell(0, Goods::kCode), cellAfter);
    QCOMPARE(cell(0, Goods::kName), QString());
    // After any refusal the cursor stays in the code column.
    QCOMPARE(m_sale->AdvStringGrid1->currentColumn(), int(Goods::kCode));

    // The picker asks for the store room as well.
    m_shop->seam.clear();
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(1), Goods::kCode);
    // A click on the name column opens the picker only when a store room is chosen. Without one it
    // shows the same store room message.
    emit m_sale->AdvStringGrid1->cellClicked(gridRow(1), Goods::kName);
    QCOMPARE(m_sale->GroupBox1->isVisible(), !storeRoom.isEmpty());
    QCOMPARE(m_shop->seam.texts(), storeRoom.isEmpty() ? QStringList{kNoStoreRoom} : QStringList());
}

void TestPeijianxiaoshou::saveRefusals_data() {
    QTest::addColumn<QString>("storeRoom");
    QTest::addColumn<QString>("card");
    QTest::addColumn<TypedRows>("rows");
    QTest::addColumn<QString>("message");
    // The sale row and column the cursor goes to, the focus with it; none: not moved.
    QTest::addColumn<QPoint>("cursor");
    // Marks a case where the cursor must stay where the test put it, the note of sale row 5.
    const QPoint notMoved(-1, -1);

    QTest::newRow("no store room") << ""
                                   << "" << TypedRows{{0, kCaseRow}} << kNoStoreRoom << notMoved;
    // A line with no quantity makes the table incomplete. The cursor goes to that line's code
    // cell.
    QTest::newRow("quantity missing")
        << "门店"
        << "" << TypedRows{{0, kCaseRow}, withCell(1, Goods::kQuantity, "")} << "请将表格填写完整！"
        << QPoint(1, Goods::kCode);
    // A blank stock cell also counts as incomplete.
    QTest::newRow("stock missing") << "门店"
                                   << "" << TypedRows{withCell(0, Goods::kInStock, " ")}
                                   << "请将表格填写完整！" << QPoint(0, Goods::kCode);
    // The lines were filled as for 门店, but the save runs with 仓库 chosen, where G001 has no stock
    // row.
    QTest::newRow("store room changed after the look-up")
        << "仓库"
        << "" << TypedRows{{0, kCaseRow}} << "对不起，该库房下的该商品没有库存记录，请认真核对！"
        << QPoint(0, Goods::kCode);
    // A line only in sale row 12, the thirteenth row, is refused as an empty table.
    QTest::newRow("goods only in row 13")
        << "门店"
        << "" << TypedRows{{12, kCaseRow}} << "对不起！空表不能保存！" << notMoved;
    // A card typed but not confirmed with Enter is checked at the save. The unknown card is
    // refused and cleared.
    QTest::newRow("unknown card typed without Enter")
        << "门店"
        << "VIP999" << TypedRows{{0, kCaseRow}} << "此会员不存在！请重新刷卡或输入卡号后回车！"
        << notMoved;
    QTest::newRow("lone minus as price")
        << "门店"
        << "" << TypedRows{withCell(0, Goods::kPrice, "-")}
        << "第1行的售价“-”不是有效的数值，请改正。" << QPoint(0, Goods::kPrice);
}

void TestPeijianxiaoshou::saveRefusals() {
    QFETCH(QString, storeRoom);
    QFETCH(QString, card);
    QFETCH(TypedRows, rows);
    QFETCH(QString, message);
    QFETCH(QPoint, cursor);
    // Cells are written directly without Enter, so no look-up runs. The lines hold exactly what
    // each case gives.
    for (const TypedRow& row : rows)
        for (int column = Goods::kCode; column <= Goods::kAmount; ++column)
            setCell(row.saleRow, column, row.cells[column - 1]);
    chooseStoreRoom(storeRoom);
    // Written without Enter, so only the save's own check sees the card.
    m_sale->Edit4->setText(card);
    // Puts the cursor somewhere neutral and the focus on the button, so a refusal that names a
    // cell visibly moves both.
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(5), Goods::kNote);
    m_sale->BitBtn1->setFocus();
    // Snapshot of every table a save writes, compared after the refusal to prove nothing was
    // booked.
    const QList<QStringList> before = written();
    m_shop->seam.clear();

    m_sale->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(written(), before);
    QCOMPARE(service().callsWhenSent().size(), 0);
    // A case with no cell expects the cursor still at sale row 5, column kNote.
    const QPoint at = cursor.x() < 0 ? QPoint(5, Goods::kNote) : cursor;
    QCOMPARE(m_sale->AdvStringGrid1->currentRow(), gridRow(at.x()));
    QCOMPARE(m_sale->AdvStringGrid1->currentColumn(), at.y());
    // Focus is checked only when a cell was named. Otherwise it may stay on the button.
    if (cursor.x() >= 0) QTRY_VERIFY(m_sale->AdvStringGrid1->hasFocus());
    // A refusal leaves the typed lines in place.
    QCOMPARE(cell(rows.first().saleRow, Goods::kCode), rows.first().cells.first());
    QCOMPARE(m_sale->Edit4->text(), QString());  // an unknown card is cleared, none stays none
}

void TestPeijianxiaoshou::failedLastLineKeepsNothing() {
    enterCode(0, "G001");
    enterCode(1, "G002");
    swipeCard("VIP001");
    // The trigger aborts the insert of the G002 sale record. G001's record is inserted first in
    // the same save, so the test shows whether the save rolls back as one transaction.
    m_shop->exec(
        "create trigger 拒绝销售行 before insert on 商品销售记录 when new.商品编号 = 'G002' "
        "begin select raise(abort, '销售行写入失败'); end");
    const QList<QStringList> before = written();
    m_shop->seam.clear();

    m_sale->BitBtn1->click();

    // One message, the failure. The print question never shows.
    QCOMPARE(m_shop->seam.messages.size(), 1);
    QVERIFY2(m_shop->seam.last().text.startsWith("保存失败"), qPrintable(m_shop->seam.last().text));
    QVERIFY(!m_shop->seam.shown(kSaved));
    // Stock, records, points and flow are all as before, so the G001 line and the member's points
    // were rolled back too.
    QCOMPARE(written(), before);
    QCOMPARE(service().callsWhenSent().size(), 0);
    QCOMPARE(cell(0, Goods::kCode), QString("G001"));
    QCOMPARE(cell(1, Goods::kCode), QString("G002"));
    // The form keeps the lines and the member, so the same sale can be saved again.
    QCOMPARE(m_sale->Edit4->text(), QString("VIP001"));
    QCOMPARE(m_sale->ComboBox1->currentText(), QString("王五"));

    // With the trigger gone, the same form saves both lines under one money record.
    m_shop->exec("drop trigger 拒绝销售行");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts().last(), kSaved);
    QCOMPARE(m_shop->count("商品销售记录"), 2);
    QCOMPARE(m_shop->count("收支记录"), 1);
}

void TestPeijianxiaoshou::numbersLargerThanAShopBooks_data() {
    QTest::addColumn<TypedRows>("rows");
    QTest::addColumn<QString>("message");  // none: booked
    QTest::addColumn<QPoint>("cursor");    // the sale row and column named
    const QPoint none(-1, -1);
    // Money has at most nine integer digits, quantities six.
    QTest::newRow("largest price")
        << TypedRows{lineOf(0, "999999999.99", "1", "999999999.99")} << "" << none;
    QTest::newRow("price of ten digits")
        << TypedRows{lineOf(0, "1000000000", "1", "1000000000")}
        << "第1行的售价“1000000000”超过9位整数，请改正。" << QPoint(0, Goods::kPrice);
    QTest::newRow("negative price of ten digits")
        << TypedRows{lineOf(0, "-1000000000", "1", "-1000000000")}
        << "第1行的售价“-1000000000”超过9位整数，请改正。" << QPoint(0, Goods::kPrice);
    // Leading zeros do not count as digits. The value is 20, which is within range.
    QTest::newRow("price with leading zeros")
        << TypedRows{lineOf(0, "0000000000020", "1", "20")} << "" << none;
    QTest::newRow("largest quantity")
        << TypedRows{lineOf(0, "1", "999999", "999999")} << "" << none;
    QTest::newRow("quantity of seven digits")
        << TypedRows{lineOf(0, "1", "1000000", "1000000")}
        << "第1行的销售数量“1000000”超过6位整数，请改正。" << QPoint(0, Goods::kQuantity);
    QTest::newRow("negative quantity of seven digits")
        << TypedRows{lineOf(0, "1", "-1000000", "-1000000")}
        << "第1行的销售数量“-1000000”超过6位整数，请改正。" << QPoint(0, Goods::kQuantity);
    // 1e308 parses as a number but has far more than six integer digits.
    QTest::newRow("quantity far out of range")
        << TypedRows{lineOf(0, "5", "1e308", "20")} << "第1行的销售数量“1e308”超过6位整数，请改正。"
        << QPoint(0, Goods::kQuantity);
    QTest::newRow("price far out of range")
        << TypedRows{lineOf(0, "-1e308", "2", "20")} << "第1行的售价“-1e308”超过9位整数，请改正。"
        << QPoint(0, Goods::kPrice);
    // The first line is fine. The second line's amount 999999999 × 2 = 1999999998 has ten digits,
    // and the message counts rows from 1.
    QTest::newRow("amount of ten digits, on the second line")
        << TypedRows{lineOf(0, "20", "1", "20"), lineOf(1, "999999999", "2", "1999999998")}
        << "第2行的金额“1999999998”超过9位整数，请改正。" << QPoint(1, Goods::kAmount);
    TypedRow commission = lineOf(0, "20", "1", "20");
    // A ninth cell is written into the commission column, which follows the amount.
    commission.cells << "6901234567892";
    QTest::newRow("bar code as the commission")
        << TypedRows{commission} << "第1行的提成“6901234567892”超过9位整数，请改正。"
        << QPoint(0, Goods::kBonus);
}

// A value larger than a phone shop books is refused at the save, naming its
// row and column, and the cursor waits in that cell.
void TestPeijianxiaoshou::numbersLargerThanAShopBooks() {
    QFETCH(TypedRows, rows);
    QFETCH(QString, message);
    QFETCH(QPoint, cursor);
    for (const TypedRow& row : rows)
        for (int column = Goods::kCode; column < Goods::kCode + row.cells.size(); ++column)
            setCell(row.saleRow, column, row.cells[column - 1]);
    // Leaves the typed cells so their values are in place before the save.
    leaveCells();
    const QList<QStringList> before = written();
    m_shop->seam.clear();
    m_shop->seam.answers = {false};

    m_sale->BitBtn1->click();

    if (message.isEmpty()) {
        QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
        // A case that is booked writes one sale record per typed line.
        QCOMPARE(m_shop->count("商品销售记录"), rows.size());
        return;
    }
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(written(), before);
    // The cursor is named as a sale row and column, relative to the first entry row.
    QCOMPARE(QPoint(m_sale->AdvStringGrid1->currentRow() - gridRow(0),
                    m_sale->AdvStringGrid1->currentColumn()),
             cursor);
}

// The stock's purchase price times the quantity sold is out of range.
void TestPeijianxiaoshou::purchaseTotalOutOfRange() {
    // 1e308 × 2 exceeds the largest double, so the total purchase price cannot be computed.
    m_shop->exec("update 商品管理 set 进价 = 1e308 where 商品编号 = 'G001'");
    for (int column = Goods::kCode; column <= Goods::kAmount; ++column)
        setCell(0, column, lineOf(0, "0", "2", "0").cells[column - 1]);
    swipeCard("VIP001");
    leaveCells();
    const QList<QStringList> before = written();
    m_shop->seam.clear();

    m_sale->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(),
             QStringList{"库存进价“1e+308”使总进价超出了可以计算的范围，请改正。"});
    QCOMPARE(written(), before);
    QCOMPARE(service().callsWhenSent().size(), 0);
    QCOMPARE(cell(0, Goods::kCode), QString("G001"));
}

// A save refused for a cell leaves the focus in the grid and the cursor in
// that cell: the correction typed next goes there, and the save books it.
void TestPeijianxiaoshou::refusedCellTakesTheCorrection() {
    // Four G001 lines filled directly, each at 20.
    for (int saleRow = 0; saleRow < 4; ++saleRow)
        for (int column = Goods::kCode; column <= Goods::kAmount; ++column)
            setCell(saleRow, column, kCaseRow[column - 1]);
    setCell(3, Goods::kQuantity, "3x");  // pasted
    QTest::mouseClick(m_sale->BitBtn1, Qt::LeftButton);
    QCOMPARE(m_shop->seam.texts(), QStringList{"第4行的销售数量“3x”不是有效的数值，请改正。"});
    QTRY_VERIFY(m_sale->AdvStringGrid1->hasFocus());
    QCOMPARE(m_sale->AdvStringGrid1->currentRow(), gridRow(3));
    QCOMPARE(m_sale->AdvStringGrid1->currentColumn(), int(Goods::kQuantity));
    m_shop->seam.clear();
    m_shop->seam.answers = {false};

    // Typed into the cell the refusal left the cursor in, replacing 3x.
    TypeAsAPerson("2");
    QTest::mouseClick(m_sale->BitBtn1, Qt::LeftButton);

    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->rows("select 数量, 总售价 from 商品销售记录 order by rowid"),
             (QList<QStringList>{{"1", "20"}, {"1", "20"}, {"1", "20"}, {"2", "40"}}));
    QCOMPARE(m_shop->rows("select 金额 from 收支记录"), (QList<QStringList>{{"100"}}));
}

// Two sales to one member at a point for the smallest part of a yuan: the
// second would take the member's points past the largest number.
void TestPeijianxiaoshou::pointsOutOfRangeKeepNothing() {
    // With points of 1e-300 per yuan, a price of 100000000 earns about 1e308 points per sale. The
    // first sale fits within the largest double, about 1.8e308; the second pushes the total past
    // it.
    m_shop->exec("update 积分比例 set 积分比例 = 1e-300");
    const auto sellToMember = [this] {
        // A save goes back to the first store room, so each sale chooses 门店 again.
        chooseStoreRoom("门店");
        enterCode(0, "G001");
        setCell(0, Goods::kPrice, "100000000");
        swipeCard("VIP001");
        leaveCells();
        m_shop->seam.clear();
        m_shop->seam.answers = {false};
        m_sale->BitBtn1->click();
    };
    sellToMember();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    const QList<QStringList> before = written();
    // Calls already made for the first sale. The failed second save must add none.
    const int smsCalls = service().callsWhenSent().size();

    sellToMember();

    QCOMPARE(m_shop->seam.texts(), QStringList{"保存失败：“积分”超出了可以计算的范围。"});
    QCOMPARE(written(), before);
    // Points minus points is 0 only for a finite value. An infinite total would not give 0, so
    // this shows the stored points are still a number.
    QCOMPARE(m_shop->rows("select 积分 - 积分 from 会员卡信息 where 会员卡号 = 'VIP001'"),
             (QList<QStringList>{{"0"}}));
    QCOMPARE(service().callsWhenSent().size(), smsCalls);
    // The card stays after the failure, like the grid in failedLastLineKeepsNothing.
    QCOMPARE(m_sale->Edit4->text(), QString("VIP001"));
}

void TestPeijianxiaoshou::receiptBySize_data() {
    QTest::addColumn<QString>("size");
    // The page width in millimetres the receipt gets for each size setting.
    QTest::addColumn<int>("pageWidth");  // 0: nothing prints
    QTest::addColumn<bool>("pointsShown");
    // A4 prints 210 wide, with the points lines.
    QTest::newRow("A4") << "A4" << 210 << true;
    QTest::newRow("120") << "120" << 120 << true;
    // The 241 size prints without the points lines.
    QTest::newRow("241") << "241" << 241 << false;
    QTest::newRow("A5 prints nothing") << "A5" << 0 << false;
}

void TestPeijianxiaoshou::receiptBySize() {
    QFETCH(QString, size);
    QFETCH(int, pageWidth);
    QFETCH(bool, pointsShown);
    WriteSetting("店铺名称", "华强店");
    WriteSetting("地址电话", "深圳华强北");
    // No preview, so the receipt goes straight to the fixture's printer.
    WriteSetting("预览", "否");
    WriteSetting("规格", size);
    enterCode(0, "G001");
    setCell(0, Goods::kQuantity, "2");
    enterCode(1, "G002");
    swipeCard("VIP001");
    // Accepts the print question.
    m_shop->seam.answers = {true};

    m_sale->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->count("商品销售记录"), 2);
    // The form is emptied after printing as well.
    QCOMPARE(cell(0, Goods::kCode), QString());
    if (pageWidth == 0) {
        QCOMPARE(m_shop->printer.count(), 0);
        return;
    }
    QCOMPARE(m_shop->printer.printed.size(), 1);
    const report::PreparedReport receipt = m_shop->printer.last();
    QCOMPARE(qRound(receipt.pages.first().size.width()), pageWidth);
    const QStringList texts = receipt.texts();
    // The receipt carries the shop name and address, the sale number, the member and both goods.
    // G001's line is 2 × 20 = 40, and the total is 40 + 30 = 70.
    for (const char* text : {"华强店商品销售单", "深圳华强北", "0000000001", "VIP001", "王五",
                             "13900000009", "手机壳", "数据线", "40", "70", "合计金额："})
        QVERIFY2(texts.contains(text), qPrintable(text));
    QCOMPARE(texts.contains("本次积分："), pointsShown);
    QCOMPARE(texts.contains("卡内积分："), pointsShown);
    // Points after the sale: 100 + 7, a tenth of 70.
    if (pointsShown) QVERIFY(texts.contains("107"));
}

void TestPeijianxiaoshou::deadSmsServiceIsSwallowed() {
    // With the service down the send fails, and the save must still finish and show only its
    // question.
    service().stop();
    enterCode(0, "G001");
    swipeCard("VIP001");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QVERIFY2(service().start(), "the SMS service did not restart");
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->count("商品销售记录"), 1);
    // The points are still booked: 100 + 2 on a sale of 20.
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息 where 会员卡号 = 'VIP001'"),
             (QList<QStringList>{{"102"}}));
}

// The service takes the purchase messages and never answers: each save
// returns while the service still holds its message, the next sale is typed
// and saved meanwhile, and the timeouts pass without a word.
void TestPeijianxiaoshou::silentSmsServiceDoesNotHoldTheCounter() {
    SmsService silent;
    // A second service that keeps each message without answering. configure points this shop's
    // settings at it.
    QVERIFY2(silent.start(SmsService::Mode::Silent), "the silent service did not start");
    silent.configure(*m_shop, "5");
    const auto sellToMember = [this] {
        chooseStoreRoom("门店");  // a save goes back to the first store room
        enterCode(0, "G001");
        swipeCard("VIP001");
        m_shop->seam.answers = {false};
        m_sale->BitBtn1->click();
    };

    sellToMember();
    // Waits until the service holds the first message. The second sale is then saved while that
    // message is unanswered.
    QTRY_COMPARE(silent.heldCalls(), 1);
    sellToMember();
    QTRY_COMPARE(silent.heldCalls(), 2);

    QCOMPARE(m_shop->seam.texts(), (QStringList{kSaved, kSaved}));
    QCOMPARE(m_shop->count("商品销售记录"), 2);
    const QList<SmsService::Call> calls = silent.calls();
    QCOMPARE(calls.size(), 2);
    // The second message shows points 104: 100 plus 2 from each 20 sale.
    QCOMPARE(calls[1].params.mid(0, 4),
             (QStringList{"shop", "pw", "13900000009",
                          "尊敬的王五！卡号VIP001于2024-3-7消费20元。增加积分2分。现有积分104分。"
                          "【华强】"}));
    // Waits up to 30 seconds until both held calls are dropped. No send is then left underway, and
    // no message was added to the counter.
    QTRY_COMPARE_WITH_TIMEOUT(silent.droppedCalls(), 2, 30000);
    QCOMPARE(SmsSendsUnderway(), 0);
    QCOMPARE(m_shop->seam.texts(), (QStringList{kSaved, kSaved}));
    silent.stop();
}

void TestPeijianxiaoshou::administratorDateIsBookedAndKept() {
    // The ordinary operator cannot change the sale date.
    QVERIFY(!m_sale->DateTimePicker1->isEnabled());
    forms().main->Undock(5);
    // Reopened as the administrator, the date picker is enabled.
    open("系统管理员");
    QVERIFY(m_sale->DateTimePicker1->isEnabled());
    QCOMPARE(m_sale->DateTimePicker1->date(), QDate(2024, 3, 7));
    m_sale->DateTimePicker1->setDate(QDate(2024, 3, 1));
    enterCode(0, "G001");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    // The chosen date is booked on the money record and the sale records alike.
    QCOMPARE(m_shop->rows("select 日期 from 收支记录"), (QList<QStringList>{{"2024-3-1"}}));
    QCOMPARE(m_shop->rows("select 日期 from 商品销售记录"), (QList<QStringList>{{"2024-3-1"}}));
    // The date stays after the save, ready for the next sale.
    QCOMPARE(m_sale->DateTimePicker1->date(), QDate(2024, 3, 1));
}

void TestPeijianxiaoshou::chosenNameFillsLatestTelephone() {
    // Three earlier sale records with two names. One name appears twice with different phones on
    // different dates.
    m_shop->exec(
        "insert into 商品销售记录 (编号, 会员姓名, 联系电话, 日期) values "
        "('0000000001', '李四', '13500000001', '2024-01-05'), "
        "('0000000002', '李四', '13500000002', '2024-02-05'), "
        "('0000000003', '钱七', '13600000000', '2024-03-01')");
    QComboBox* names = m_sale->ComboBox1;
    // Opening the popup fills the name list from the sale records, one entry per name.
    names->showPopup();
    names->hidePopup();
    QCOMPARE(names->count(), 2);
    names->setCurrentIndex(names->findText("李四"));
    emit names->activated(names->currentIndex());
    // Choosing the name fills the phone of its later record.
    QCOMPARE(m_sale->ComboBox2->currentText(), QString("13500000002"));
    names->setEditText("无名氏");
    // A name not in the list clears the phone.
    emit names->activated(-1);
    QCOMPARE(m_sale->ComboBox2->currentText(), QString());
}

void TestPeijianxiaoshou::deleteRowLeavesOneRowFewer() {
    enterCode(0, "G001");
    enterCode(1, "G002");
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(0), Goods::kCode);
    m_shop->seam.answers = {true};
    // N1 deletes the current row after a yes to the question.
    m_sale->N1->trigger();
    QCOMPARE(m_shop->seam.last().text, QString("确实删除该行？"));
    QCOMPARE(m_shop->seam.last().title, QString("删除"));
    QCOMPARE(cell(0, Goods::kCode), QString("G002"));
    // The rows below move up and are numbered again, so the former second line is now row 1.
    QCOMPARE(cell(0, 0), QString("1"));
    // The grid has one row fewer: 200 instead of 201.
    QCOMPARE(m_sale->AdvStringGrid1->rowCount(), 200);
    // The grid keeps one row fewer when the window is shown again.
    forms().main->Undock(5);
    // Shows the form again through the same menu entry that open docks it with.
    forms().main->N34->trigger();
    QTRY_VERIFY(m_sale->isVisible());
    // The smaller row count stays, while the cells are empty again.
    QCOMPARE(m_sale->AdvStringGrid1->rowCount(), 200);
    QCOMPARE(cell(0, Goods::kCode), QString());
}

QTEST_MAIN(TestPeijianxiaoshou)
#include "tst_peijianxiaoshou.moc"
