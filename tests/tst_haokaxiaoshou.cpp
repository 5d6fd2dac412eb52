// The SIM counter sale: cards taken by number and by the picker, the member,
// the save with its checks and its one transaction, the purchase SMS
// (against the loopback SOAP service), the receipt and the emptied sale.
#include <sqlcipher/sqlite3.h>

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
#include "goods_sim/haokaxiaoshoufrm.h"
#include "layoutreading.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/radiogroup.h"
#include "shopfixture.h"
#include "sms/smssettings.h"
#include "smsservice.h"

namespace {

// A function-local static, so every test function shares one SmsService. initTestCase starts it
// and cleanupTestCase stops it; deadSmsServiceIsSwallowed stops it and starts it again, and init
// asks it for each fresh shop.
SmsService& service() {
    static SmsService instance;
    return instance;
}

// Another copy of the program on the same file: when the sale's save begins
// its transaction, this one has just saved a SIM sale of its own.
class OtherCopySavesFirst {
  public:
    // The second connection is opened before the trace is installed. From then on, each statement
    // the program's own connection starts to run passes through traced.
    OtherCopySavesFirst(const QString& path, db::Connection* program) : m_program(program) {
        m_other = db::openKeyed(path, ShopFixture::kDatabasePassword, false, nullptr,
                                ShopFixture::kKeyCost);
        sqlite3_trace_v2(m_program->handle(), SQLITE_TRACE_STMT, &OtherCopySavesFirst::traced,
                         this);
    }
    // The trace is removed before the other handle is closed, so the callback can never run
    // against a closed handle or a destroyed object.
    ~OtherCopySavesFirst() {
        sqlite3_trace_v2(m_program->handle(), 0, nullptr, nullptr);
        sqlite3_close(m_other);
    }
    // Copying is deleted because a copy would close the same handle twice, and the trace context
    // would still point at the original.
    OtherCopySavesFirst(const OtherCopySavesFirst&) = delete;
    OtherCopySavesFirst& operator=(const OtherCopySavesFirst&) = delete;

    // Becomes true only once the other connection's insert has succeeded. The test checks it to
    // prove the other copy really saved first.
    bool saved = false;

  private:
    // The SQLITE_TRACE_STMT callback: its fourth argument is the statement's SQL text. Only an
    // exact "BEGIN" matches. Once saved is true, later BEGINs are ignored, so at most one foreign
    // sale row is written. If the insert fails, saved stays false and the next BEGIN tries again.
    static int traced(unsigned, void* context, void*, void* sql) {
        auto* self = static_cast<OtherCopySavesFirst*>(context);
        if (!self->saved && qstrcmp(static_cast<const char*>(sql), "BEGIN") == 0)
            self->saved = sqlite3_exec(self->m_other,
                                       "insert into 号卡销售记录 (编号, 号码, 售价) "
                                       "values ('0000000001', '13900000000', 60)",
                                       nullptr, nullptr, nullptr) == SQLITE_OK;
        // The trace callback's return value is ignored by SQLite; 0 is returned.
        return 0;
    }

    // Not owned: only its handle is used, to set and clear the trace.
    db::Connection* m_program;
    // Owned: opened in the constructor and closed in the destructor.
    sqlite3* m_other = nullptr;
};

// The question shown after each successful save. Its answer decides the receipt: tests answer
// false and expect no print, while receiptTemplateBySize answers true and expects one print.
const QString kSaved = "号卡销售成功！打印小票吗？确定打印，取消不打印！";
// Shown when a number is not in stock, both at save and at Enter in the number cell. The scan and
// picker cases use a longer form that quotes the read text.
const QString kNotInStock = "对不起！库存中无此号码！";

using Sim = Thaokaxiaoshou;

// A row typed into the grid: number and price (either may be empty).
struct TypedRow {
    // Counted from the grid's first entry row; gridRow adds that offset.
    int saleRow;
    QString number, price;
};
using TypedRows = QList<TypedRow>;

}  // namespace

// Needed so QTest::addColumn<TypedRows> and QFETCH can carry the list through QVariant.
Q_DECLARE_METATYPE(TypedRows)

class TestHaokaxiaoshou : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls initTestCase once before all test functions, and init and cleanup around every
    // test function and every data row. If initTestCase fails, the test functions are skipped.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void saleOfTwoCardsWithMember();
    void priceTypedOverIsBookedWithoutLeavingCell();
    void saleWithoutCardBooksNoPoints();
    void numberTypedAfterSaveGoesIntoFirstRow();
    void scansFromOpeningAreOneCardEach();
    void scanIntoPriceIsTheNextCard_data();
    void scanIntoPriceIsTheNextCard();
    void keysWhereverTheCursorWaits_data();
    void keysWhereverTheCursorWaits();
    void numberScannedIntoPickerTakesTheCard_data();
    void numberScannedIntoPickerTakesTheCard();
    void saveRefusals_data();
    void saveRefusals();
    void unknownNumberIsRefusedAtEnter();
    void failedLedgerRowKeepsNothing();
    void saveWritesCashBookThenCardsThenPoints();
    void saleNumberIsTakenInsideTheSave();
    void receiptTemplateBySize_data();
    void receiptTemplateBySize();
    void deadSmsServiceIsSwallowed();
    void dateForAdministratorOnly_data();
    void dateForAdministratorOnly();
    void deleteRowRenumbers();
    void hiddenSalespersonColumnTakesNoKeys();
    void cardSwipedIntoCardField_data();
    void cardSwipedIntoCardField();

  private:
    // Logs in with only the 号卡销售 right, then docks the sale form.
    void open(const QString& operatorName);
    void enterNumber(int saleRow, const QString& number);
    void pickSim(int saleRow, const QString& filter);
    void swipeCard(const QString& card);
    // Turns a sale row into a grid row. For example, if the first entry row were 1, sale row 2
    // would be grid row 3.
    int gridRow(int saleRow) const { return m_sale->AdvStringGrid1->firstEntryRow() + saleRow; }
    QString cell(int saleRow, int column) const {
        return m_sale->AdvStringGrid1->cell(gridRow(saleRow), column);
    }
    void setCell(int saleRow, int column, const QString& text) {
        m_sale->AdvStringGrid1->setCell(gridRow(saleRow), column, text);
    }
    // Every row a sale writes or changes, as one comparable list.
    QList<QStringList> written() const {
        QList<QStringList> all;
        for (const char* sql :
             {"select group_concat(号码) from (select 号码 from 号卡管理 order by 号码)",
              "select count(*) from 号卡销售记录", "select count(*) from 收支记录",
              "select group_concat(积分) from 会员卡信息", "select count(*) from 流水记录"})
            all << m_shop->rows(sql).value(0);
        return all;
    }

    // Created by init for each test and deleted in cleanup.
    ShopFixture* m_shop = nullptr;
    // Taken from the forms() registry; not owned by the test.
    Thaokaxiaoshou* m_sale = nullptr;
};

void TestHaokaxiaoshou::initTestCase() {
    // The loopback SOAP endpoint must be up before any shop is started, because
    // StoreSaleSmsSettings points the shop at it.
    QVERIFY2(service().start(), "the SMS service did not start");
}

void TestHaokaxiaoshou::cleanupTestCase() { service().stop(); }

void TestHaokaxiaoshou::init() {
    // A fresh shop per test function, so rows written by one test never reach the next.
    QVERIFY((m_shop = service().startShop()));
    m_shop->exec("insert into 业务员 (业务员) values ('小李'), ('小王')");
    // The SMS settings make a member sale send a text to the member's phone.
    StoreSaleSmsSettings(*m_shop);
    // VIP001 has a phone and 100 points; VIP002 has no phone and 5 points. The two differ so that
    // point arithmetic and SMS sending can be told apart.
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分, 卡类别) values "
        "('VIP001', '王五', '13900000009', 100, '金卡'), ('VIP002', '赵六', '', 5, '')");
    // 13800000002 has null 佣金 and 提成标准, which a sale books as 0. 13800000003 has 佣金 0, and only
    // 13800000001 carries a 备注.
    m_shop->exec(
        "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库, 备注) "
        "values ('13800000001', 'C001', '移动', 20, 50, 5, 3, '总店', '靓号'), "
        "('13800000002', 'C002', '联通', 15, 40, null, null, '分店', ''), "
        "('13800000003', 'C003', '电信', 10, 30, 0, 1, '总店', '')");
    // Opens as a clerk, not the administrator. That is why the salesperson cell gets the
    // operator's name and the date picker is disabled.
    open("张三");
}

void TestHaokaxiaoshou::open(const QString& operatorName) {
    m_shop->loginAs(operatorName, {"号卡销售"});
    m_sale = forms().haokaxiaoshou;
    // Docked into the main form's N40; the test fails here if docking does not happen.
    QVERIFY(m_shop->openDocked(forms().main->N40, m_sale));
}

void TestHaokaxiaoshou::cleanup() {
    // Guarded because the main form may not exist if init failed early; the form is undocked
    // before the shop is deleted.
    if (forms().main) forms().main->Undock(6);
    delete m_shop;
    m_shop = nullptr;
}

void TestHaokaxiaoshou::enterNumber(int saleRow, const QString& number) {
    // Types the number into its cell and presses Enter, so the look-up fills the rest of the line.
    EnterInCell(m_sale, gridRow(saleRow), Sim::kNumber, number);
}

void TestHaokaxiaoshou::pickSim(int saleRow, const QString& filter) {
    // Opens the SIM picker on the card serial cell and types the filter into Edit4. The filter
    // must leave exactly one row in ADOQuery33, and that row is taken.
    PickTheOnlyRow(m_sale, gridRow(saleRow), Sim::kCardSerial, m_sale->Edit4, filter,
                   DM1()->ADOQuery33);
}

// Types the card into the card field and presses Enter, which looks the member up.
void TestHaokaxiaoshou::swipeCard(const QString& card) { TypeAndEnter(m_sale->Edit11, card); }

void TestHaokaxiaoshou::saleOfTwoCardsWithMember() {
    QCOMPARE(m_sale->windowTitle(), QString("号卡销售"));
    // The row count goes down by one when a row is deleted (see deleteRowRenumbers).
    QCOMPARE(m_sale->AdvStringGrid1->rowCount(), 1001);
    QCOMPARE(m_sale->AdvStringGrid1->columnCount(), 12);
    QCOMPARE(m_sale->RadioGroup1->columnCount(), 2);
    // The total field shows "0" while no card is on the sale.
    QCOMPARE(m_sale->Edit1->text(), QString("0"));
    QCOMPARE(TextsAround(m_sale->Edit12), (QStringList{"卡号、姓名或手机", "|", "包含"}));

    enterNumber(0, "13800000001");
    // After the look-up, the cursor waits in the price, ready for a typed price or the next scan.
    QCOMPARE(m_sale->AdvStringGrid1->currentColumn(), int(Sim::kPrice));
    const QStringList first = {cell(0, Sim::kCardSerial), cell(0, Sim::kPrice),
                               cell(0, Sim::kCommission), cell(0, Sim::kSalesperson),
                               cell(0, Sim::kBonus),      cell(0, Sim::kCarrier),
                               cell(0, Sim::kStoreRoom),  cell(0, Sim::kNote)};
    // The salesperson cell gets the logged-in operator's name, and 提成 comes from 提成标准 (3).
    QCOMPARE(first, (QStringList{"C001", "50", "5", "张三", "3", "移动", "总店", "靓号"}));
    // The totals are checked only after the cursor has left the second line.
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(1), Sim::kNumber);
    pickSim(1, "C002");
    QCOMPARE(cell(1, Sim::kNumber), QString("13800000002"));
    // 提成标准 was null, so the 提成 cell stays empty.
    QCOMPARE(cell(1, Sim::kBonus), QString());
    setCell(1, Sim::kHolder, "李四");
    setCell(1, Sim::kAddress, "深圳");
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(2), Sim::kNumber);
    // Total 50 + 40 = 90. Edit13 shows the points the sale earns, a tenth of the total: 9.
    QCOMPARE(m_sale->Edit1->text(), QString("90"));
    QCOMPARE(m_sale->Edit13->text(), QString("9"));

    swipeCard("VIP001");
    QCOMPARE(m_sale->ComboBox1->currentText(), QString("王五"));
    QCOMPARE(m_sale->ComboBox2->currentText(), QString("13900000009"));
    QCOMPARE(m_sale->Edit14->text(), QString("100"));
    QCOMPARE(m_sale->Edit15->text(), QString("金卡"));
    // The blanks are typed on purpose: the sale line books the trimmed name as its 业务员.
    m_sale->ComboBox5->setEditText(" 小李 ");
    // Item 2 is booked as the 微信 account; the account returns to item 0 once the sale is emptied.
    m_sale->RadioGroup1->setItemIndex(2);
    QCOMPARE(m_shop->seam.messages.size(), 0);
    // The queued answer declines the print question, so no receipt is printed.
    m_shop->seam.answers = {false};

    m_sale->BitBtn1->click();

    // The save shows exactly one message: the print question, titled 询问.
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->seam.last().title, QString("询问"));
    QCOMPARE(
        m_shop->rows("select 日期, 时间, 类别, 金额, 收款账户, 顾客姓名, 经手人 from 收支记录"),
        (QList<QStringList>{{"2024-3-7", "10:30:15", "号卡销售", "90", "微信", "王五", "张三"}}));
    // Both lines share sale number 0000000001. The second books 佣金 0 and 提成 0 where stock had
    // nulls, and the holder and address typed into its row.
    QCOMPARE(
        m_shop->rows("select 编号, 号码, 卡号, 运营商, 进价, 售价, 佣金, 姓名, 住址, 当前库, "
                     "会员卡号, 会员姓名, 联系电话, 收款账户, 日期, 业务员, 提成, 经手人, "
                     "备注 from 号卡销售记录 order by 号码"),
        (QList<QStringList>{
            {"0000000001", "13800000001", "C001", "移动", "20", "50", "5", "", "", "总店", "VIP001",
             "王五", "13900000009", "微信", "2024-3-7", "小李", "3", "张三", "靓号"},
            {"0000000001", "13800000002", "C002", "联通", "15", "40", "0", "李四", "深圳", "分店",
             "VIP001", "王五", "13900000009", "微信", "2024-3-7", "小李", "0", "张三", ""}}));
    // Sold numbers are removed from stock; only the unsold one is left.
    QCOMPARE(m_shop->rows("select 号码 from 号卡管理"), (QList<QStringList>{{"13800000003"}}));
    // VIP001: 100 + 9 = 109. VIP002 is untouched.
    QCOMPARE(m_shop->rows("select 会员卡号, 积分 from 会员卡信息 order by 会员卡号"),
             (QList<QStringList>{{"VIP001", "109"}, {"VIP002", "5"}}));
    // One ledger row records the 9 points earned.
    QCOMPARE(m_shop->rows("select 备注, 会员卡号, 会员姓名, 电话, 增减积分, 增减原因, 日期, 时间, "
                          "经手人 from 流水记录"),
             (QList<QStringList>{{"号卡销售增加积分", "VIP001", "王五", "13900000009", "9",
                                  "号卡销售", "2024-3-7", "10:30:15", "张三"}}));
    // Exactly one SMS call. Its first four parameters are the account, the password, the member's
    // phone and the text, which quotes the sum and the points: 90, 9 and 109.
    const QList<SmsService::Call> calls = service().callsWhenSent();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].params.mid(0, 4),
             (QStringList{"shop", "pw", "13900000009",
                          "尊敬的王五！卡号VIP001于2024-3-7消费90元。增加积分9分。现有积分109分"
                          "。【华强】"}));

    // Emptied for the next sale; the account back to cash.
    QCOMPARE(cell(0, Sim::kNumber), QString());
    QCOMPARE(cell(1, Sim::kHolder), QString());
    QCOMPARE(m_sale->ComboBox1->currentText(), QString());
    QCOMPARE(m_sale->ComboBox5->currentText(), QString());
    QCOMPARE(m_sale->Edit11->text(), QString());
    QCOMPARE(m_sale->RadioGroup1->itemIndex(), 0);
    QCOMPARE(m_shop->printer.count(), 0);
}

void TestHaokaxiaoshou::priceTypedOverIsBookedWithoutLeavingCell() {
    // 13800000003 sells for 30, so the total starts at 30.
    enterNumber(0, "13800000003");
    QCOMPARE(m_sale->Edit1->text(), QString("30"));
    // The price is changed without leaving the cell, yet the save still books it.
    setCell(0, Sim::kPrice, "35");  // no other cell is entered before the save
    swipeCard("VIP002");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    // Points are a tenth of 35: 3.5, so VIP002 goes from 5 to 8.5.
    QCOMPARE(m_shop->rows("select 金额 from 收支记录"), (QList<QStringList>{{"35"}}));
    QCOMPARE(m_shop->rows("select 增减积分 from 流水记录"), (QList<QStringList>{{"3.5"}}));
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息 where 会员卡号 = 'VIP002'"),
             (QList<QStringList>{{"8.5"}}));
}

void TestHaokaxiaoshou::saleWithoutCardBooksNoPoints() {
    enterNumber(0, "13800000001");
    // The blanks are typed on purpose: the cash book and the sale line both record the trimmed
    // name.
    m_sale->ComboBox1->setEditText(" 路人甲 ");
    m_sale->ComboBox2->setEditText("13700000000");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->rows("select 顾客姓名, 金额 from 收支记录"),
             (QList<QStringList>{{"路人甲", "50"}}));
    QCOMPARE(m_shop->rows("select 会员卡号, 会员姓名 from 号卡销售记录"),
             (QList<QStringList>{{"", "路人甲"}}));
    // Without a card, no ledger row is written, no points change and no SMS is sent.
    QCOMPARE(m_shop->count("流水记录"), 0);
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息 order by 会员卡号"),
             (QList<QStringList>{{"100"}, {"5"}}));
    QCOMPARE(service().callsWhenSent().size(), 0);
}

// The save clicked with the mouse: the next number and its Enter go into the
// first row, not to "保存".
void TestHaokaxiaoshou::numberTypedAfterSaveGoesIntoFirstRow() {
    enterNumber(0, "13800000001");
    m_shop->seam.answers = {false};
    // A real mouse click, so the focus is wherever the mouse save leaves it.
    QTest::mouseClick(m_sale->BitBtn1, Qt::LeftButton);
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});

    // The scan's Enter must not reach the save button. That is checked by seeing no second print
    // question and still a single cash-book row.
    Scan("13800000003");
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->count("收支记录"), 1);
    QCOMPARE(cell(0, Sim::kNumber), QString("13800000003"));
    QCOMPARE(cell(0, Sim::kCardSerial), QString("C003"));
    QCOMPARE(m_sale->AdvStringGrid1->currentRow(), gridRow(0));
    QCOMPARE(m_sale->AdvStringGrid1->currentColumn(), int(Sim::kPrice));
}

// The counter opens with the cursor in the first number; each scan is a card
// of its own, even when the cursor still waits in the last card's price, and
// a price typed by hand is the card's price.
void TestHaokaxiaoshou::scansFromOpeningAreOneCardEach() {
    ui::EntryGrid* grid = m_sale->AdvStringGrid1;
    // Polled, because the grid gets the focus only after the form has been shown.
    QTRY_VERIFY(grid->hasFocus());
    QCOMPARE(grid->currentRow(), gridRow(0));
    QCOMPARE(grid->currentColumn(), int(Sim::kNumber));
    Scan("13800000001");
    QCOMPARE(grid->currentColumn(), int(Sim::kPrice));
    Scan("13800000003");
    QCOMPARE(cell(0, Sim::kPrice), QString("50"));
    QCOMPARE(cell(1, Sim::kNumber), QString("13800000003"));
    QCOMPARE(cell(1, Sim::kCardSerial), QString("C003"));
    QCOMPARE(grid->currentRow(), gridRow(1));
    QCOMPARE(grid->currentColumn(), int(Sim::kPrice));
    // A typed price replaces the scanned card's price: total 50 + 35 = 85. Enter then walks on to
    // 佣金 without any message.
    TypeAsAPerson("35");
    PressEnter(1);
    QCOMPARE(grid->currentColumn(), int(Sim::kCommission));
    QCOMPARE(m_sale->Edit1->text(), QString("85"));
    QCOMPARE(m_shop->seam.texts(), QStringList{});
    m_shop->seam.answers = {false};

    m_sale->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->rows("select 号码, 售价 from 号卡销售记录 order by rowid"),
             (QList<QStringList>{{"13800000001", "50"}, {"13800000003", "35"}}));
    QCOMPARE(m_shop->rows("select 金额 from 收支记录"), (QList<QStringList>{{"85"}}));
    QCOMPARE(m_shop->rows("select 号码 from 号卡管理"), (QList<QStringList>{{"13800000002"}}));
}

void TestHaokaxiaoshou::scanIntoPriceIsTheNextCard_data() {
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<bool>("byHand");    // typed at a person's pace, not scanned
    QTest::addColumn<QString>("price");  // of the first card afterwards
    QTest::addColumn<QString>("nextNumber");
    QTest::addColumn<QStringList>("messages");
    // x is the sale row and y the column, compared with the cursor's position relative to the
    // first entry row.
    QTest::addColumn<QPoint>("cursor");  // sale row, column
    QTest::newRow("card in stock") << "13800000002" << false << "50"
                                   << "13800000002" << QStringList{} << QPoint(1, Sim::kPrice);
    // Typed by hand: a price, and Enter moves on to the commission.
    QTest::newRow("seven digits are a price") << "9999999" << true << "9999999"
                                              << "" << QStringList{} << QPoint(0, Sim::kCommission);
}

void TestHaokaxiaoshou::scanIntoPriceIsTheNextCard() {
    QFETCH(QString, scanned);
    QFETCH(bool, byHand);
    QFETCH(QString, price);
    QFETCH(QString, nextNumber);
    QFETCH(QStringList, messages);
    QFETCH(QPoint, cursor);
    enterNumber(0, "13800000001");
    // Cleared so that only messages caused by the scanned or typed keys are compared.
    m_shop->seam.clear();

    // byHand picks the typing pace, which is how the form tells a person from a scanner.
    TypeOrScan(scanned, byHand);

    QCOMPARE(m_shop->seam.texts(), messages);
    QCOMPARE(cell(0, Sim::kNumber), QString("13800000001"));
    QCOMPARE(cell(0, Sim::kPrice), price);
    QCOMPARE(cell(1, Sim::kNumber), nextNumber);
    ui::EntryGrid* grid = m_sale->AdvStringGrid1;
    QCOMPARE(QPoint(grid->currentRow() - gridRow(0), grid->currentColumn()), cursor);
}

void TestHaokaxiaoshou::keysWhereverTheCursorWaits_data() {
    // The columns come from the shared counter-key helpers; each newRow below streams its values
    // in that column order, as Qt Test requires.
    AddCounterKeysColumns();
    // A line: number, price, 佣金, 提成; booked the same; the numbers left in stock.
    const QString first = "13800000001", second = "13800000002";
    const QStringList firstLine = {first, "50", "5", "3"};
    const QStringList all = {"00123", "10086", first, second, "13800000003", "8848"};
    const QMap<QString, QStringList> lineOf = {{second, {second, "40", "", ""}},
                                               {"10086", {"10086", "20", "0", "1"}},
                                               {"8848", {"8848", "88", "0", "0"}},
                                               {"00123", {"00123", "12", "0", "0"}}};
    // Books every field after the number as a number, and an empty field as 0. For example,
    // {second, "40", "", ""} becomes {second, "40", "0", "0"}, and a price "00123" becomes "123".
    const auto bookedOf = [](QStringList line) {
        for (int i = 1; i < line.size(); ++i)
            line[i] = line[i].isEmpty() ? QString("0") : QString::number(line[i].toDouble());
        return line;
    };
    const auto notInStock = [](const QString& read) {
        return QStringList{QString("对不起！库存中无此号码“%1”！").arg(read)};
    };
    const QPoint price(0, Sim::kPrice), nextPrice(1, Sim::kPrice);
    // enters is the count of Enters pressed before the keys (1 reaches 佣金, 2 reaches 提成). field
    // names a widget below the grid to hold the focus instead. typed is text typed first into the
    // waiting cell. refusal is the save's message when it refuses.
    const auto add = [&](const char* name, int enters, const QString& field, const QString& typed,
                         const QString& keys, bool byHand, const QList<QStringList>& lines,
                         const QStringList& messages, const QPoint& cursor, const QString& refusal,
                         const QString& cash) {
        // With a refusal, nothing is booked and the stock keeps all six numbers. Otherwise every
        // line is booked, and its number leaves stock.
        QList<QStringList> booked;
        QStringList stock = all;
        if (refusal.isEmpty())
            for (const QStringList& line : lines) {
                booked << bookedOf(line);
                stock.removeOne(line[0]);
            }
        QTest::newRow(name) << enters << field << typed << keys << byHand << lines << messages
                            << cursor << refusal << booked << cash << stock;
    };
    const QStringList at45 = {first, "45", "5", "3"};

    // A read into the price the cursor waits in: the next card.
    add("number in stock", 0, "", "", second, false, {firstLine, lineOf[second]}, {}, nextPrice, "",
        "90");
    // A short number is still a stock number: 50 + 20 = 70.
    add("short number", 0, "", "", "10086", false, {firstLine, lineOf["10086"]}, {}, nextPrice, "",
        "70");
    // The typed 45 replaces the price before the scan: 45 + 88 = 133.
    add("short number after a typed 45", 0, "", "45", "8848", false, {at45, lineOf["8848"]}, {},
        nextPrice, "", "133");
    // The leading zeros are kept in the number: 50 + 12 = 62.
    add("leading zeros", 0, "", "", "00123", false, {firstLine, lineOf["00123"]}, {}, nextPrice, "",
        "62");
    // A read that names nothing in stock: refused, no cell changes.
    add("card's label", 0, "", "", "C002", false, {firstLine}, notInStock("C002"), price, "", "50");
    add("member card", 0, "", "", "8001", false, {firstLine}, notInStock("8001"), price, "", "50");
    add("typed 45, then a number not in stock", 0, "", "45", "13899999999", false, {at45},
        notInStock("13899999999"), price, "", "45");
    // After Enter the cursor waits in 佣金, then in 提成 (the hidden column passed).
    add("short number into 佣金", 1, "", "", "8848", false, {firstLine, lineOf["8848"]}, {},
        nextPrice, "", "138");
    add("member card into 佣金", 1, "", "", "8001", false, {firstLine}, notInStock("8001"),
        QPoint(0, Sim::kCommission), "", "50");
    add("typed 提成 7, then a number", 2, "", "7", second, false,
        {{first, "50", "5", "7"}, lineOf[second]}, {}, nextPrice, "", "90");
    // Into the fields below the grid: the field keeps what it held.
    add("short number into the telephone", 0, "ComboBox2", "139", "10086", false,
        {firstLine, lineOf["10086"]}, {}, nextPrice, "", "70");
    add("member card into the salesperson", 0, "ComboBox5", "", "8001", false, {firstLine},
        notInStock("8001"), price, "", "50");
    // Typed at a person's pace: a number, and Enter walks on to 佣金.
    const QPoint commission(0, Sim::kCommission);
    // Typed slowly, the same keys are a price, so the total equals that price.
    add("short number typed as the price", 0, "", "", "10086", true, {{first, "10086", "5", "3"}},
        {}, commission, "", "10086");
    add("leading zeros typed as the price", 0, "", "", "00123", true, {{first, "00123", "5", "3"}},
        {}, commission, "", "123");
    add("card number typed as the price", 0, "", "", "8001", true, {{first, "8001", "5", "3"}}, {},
        commission, "", "8001");
    add("price with cents typed", 0, "", "", "45.5", true, {{first, "45.5", "5", "3"}}, {},
        commission, "", "45.5");
    // The key filter drops the letters, so the price stays 50.
    add("letters typed into the price are dropped", 0, "", "", "abc", true, {firstLine}, {},
        commission, "", "50");
    // Eleven integer digits exceed the nine allowed, so the save refuses and nothing is booked.
    add("phone number typed as the price", 0, "", "", "13899999999", true,
        {{first, "13899999999", "5", "3"}}, {}, commission,
        "第1行的售价“13899999999”超过9位整数，请改正。", "");
}

// Wherever the cursor waits, a scanner's read is the next card and changes
// no cell; the same keys typed by a person are a number in the cell (the key
// filter drops letters), and Enter walks on.
void TestHaokaxiaoshou::keysWhereverTheCursorWaits() {
    // Adds short numbers, a number with leading zeros and, in the next statement, a member card
    // 8001, so that a read can be a short SIM number, a zero-led one, or a member card that is not
    // in stock.
    m_shop->exec(
        "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库) values "
        "('10086', 'C010', '移动', 10, 20, 0, 1, '总店'), "
        "('8848', 'C088', '联通', 50, 88, 0, 0, '总店'), "
        "('00123', 'C123', '电信', 5, 12, 0, 0, '总店')");
    m_shop->exec("insert into 会员卡信息 (会员卡号, 会员姓名, 积分) values ('8001', '孙八', 0)");
    // Passes the first number, the column the cursor waits in, the columns a line is compared on,
    // the save's message, and the queries that read back the booked lines and the stock.
    RunCounterKeys(*m_shop, m_sale,
                   {"13800000001",
                    Sim::kPrice,
                    {Sim::kNumber, Sim::kPrice, Sim::kCommission, Sim::kBonus},
                    kSaved,
                    "select 号码, 售价, 佣金, 提成 from 号卡销售记录 order by rowid",
                    "select 号码 from 号卡管理 order by 号码"});
}

void TestHaokaxiaoshou::numberScannedIntoPickerTakesTheCard_data() {
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QString>("taken");  // the number on the line; none: the picker stays
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("number in stock") << "13800000002"
                                     << "13800000002" << QStringList{};
    QTest::newRow("number with blanks") << " 13800000002 "
                                        << "13800000002" << QStringList{};
    // A prefix of all three stock numbers: only an exact number is taken, so it is refused.
    QTest::newRow("part of three numbers")
        << "1380000000"
        << "" << QStringList{"对不起！库存中无此号码“1380000000”！"};
    // After the next test's insert, two cards carry the serial C002, yet a serial is refused: only
    // a number matches.
    QTest::newRow("card serial, not a number")
        << "C002"
        << "" << QStringList{"对不起！库存中无此号码“C002”！"};
    QTest::newRow("number not in stock")
        << "13899999999"
        << "" << QStringList{"对不起！库存中无此号码“13899999999”！"};
    QTest::newRow("short number") << "10086"
                                  << "10086" << QStringList{};
    QTest::newRow("member card") << "8001"
                                 << "" << QStringList{"对不起！库存中无此号码“8001”！"};
}

// The SIM picker open on the second line: a number scanned into its filter
// and Enter take the card of exactly that number, as a double click on it
// would, and the cursor waits in its price for the next scan.
void TestHaokaxiaoshou::numberScannedIntoPickerTakesTheCard() {
    QFETCH(QString, scanned);
    QFETCH(QString, taken);
    QFETCH(QStringList, messages);
    // 10086 shares card serial C002 and price 40 with 13800000002, so either taking can be checked
    // against C002 and 40.
    m_shop->exec(
        "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库) values "
        "('10086', 'C002', '移动', 10, 40, 0, 1, '总店')");
    enterNumber(0, "13800000001");
    ui::EntryGrid* grid = m_sale->AdvStringGrid1;
    OpenPickerAt(m_sale, gridRow(1), Sim::kCardSerial);
    QTRY_VERIFY(m_sale->Edit4->hasFocus());
    m_shop->seam.clear();

    Scan(scanned);

    QCOMPARE(m_shop->seam.texts(), messages);
    // The picker closes only when a card is taken.
    QCOMPARE(m_sale->GroupBox1->isVisible(), taken.isEmpty());
    QCOMPARE(cell(1, Sim::kNumber), taken);
    if (taken.isEmpty()) {
        QVERIFY(m_sale->Edit4->hasFocus());
        // After a refusal the filter keeps the focus with all its text selected, so the next scan
        // replaces it.
        QCOMPARE(m_sale->Edit4->selectedText(), m_sale->Edit4->text());
        return;
    }
    QCOMPARE(cell(1, Sim::kCardSerial), QString("C002"));
    QCOMPARE(cell(1, Sim::kPrice), QString("40"));
    QCOMPARE(QPoint(grid->currentRow() - gridRow(0), grid->currentColumn()),
             QPoint(1, Sim::kPrice));
    QTRY_VERIFY(grid->hasFocus());
    // The price typed after a take replaces 40: 50 + 35 = 85.
    TypeAsAPerson("35");
    PressEnter(1);
    QCOMPARE(m_sale->Edit1->text(), QString("85"));
}

void TestHaokaxiaoshou::saveRefusals_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<TypedRows>("rows");
    QTest::addColumn<QString>("message");
    // The sale row and column the cursor goes to, the focus with it; none: not moved.
    QTest::addColumn<QPoint>("cursor");
    // Means the cursor stays where the test parks it, at sale row 5 in 备注.
    const QPoint notMoved(-1, -1);

    // The card is checked before the rows.
    QTest::newRow("unknown card") << "VIP999" << TypedRows{{0, "13800000001", ""}}
                                  << "此会员不存在！请重新刷卡或输入卡号后回车！" << notMoved;
    QTest::newRow("number without price")
        << "" << TypedRows{{0, "13800000001", "50"}, {1, "13800000002", ""}} << "请将表格填写完整！"
        << QPoint(1, Sim::kNumber);
    QTest::newRow("price without number")
        << "" << TypedRows{{0, "13800000001", "50"}, {2, "", "40"}} << "请将表格填写完整！"
        << QPoint(2, Sim::kNumber);
    // A line below the first twelve rows counts as empty, so the table is refused as empty.
    QTest::newRow("first twelve rows empty")
        << "" << TypedRows{{12, "13800000001", "50"}} << "对不起！空表不能保存！" << notMoved;
    QTest::newRow("number not in stock")
        << "" << TypedRows{{0, "13800000001", "50"}, {1, "13899999999", "40"}} << kNotInStock
        << QPoint(1, Sim::kNumber);
    // The duplicate's rows are not pointed at: the cursor stays where it was.
    QTest::newRow("number twice")
        << "" << TypedRows{{0, "13800000001", "50"}, {3, "13800000001", "40"}}
        << "请您认真核对，表格中号码重复的是：13800000001。"
           "请把重复的删除，只保留一个，保证号码没有重复，然后重新进行号卡销售。"
        << notMoved;
    // The letter o makes "5o" not a valid number.
    QTest::newRow("price no number")
        << "" << TypedRows{{0, "13800000001", "5o"}} << "第1行的售价“5o”不是有效的数值，请改正。"
        << QPoint(0, Sim::kPrice);
    QTest::newRow("price of ten digits")
        << "" << TypedRows{{0, "13800000001", "1000000000"}}
        << "第1行的售价“1000000000”超过9位整数，请改正。" << QPoint(0, Sim::kPrice);
}

void TestHaokaxiaoshou::saveRefusals() {
    QFETCH(QString, card);
    QFETCH(TypedRows, rows);
    QFETCH(QString, message);
    QFETCH(QPoint, cursor);
    // The cells are set directly, without Enter, so no look-up runs and only the save's checks
    // judge them.
    for (const TypedRow& row : rows) {
        setCell(row.saleRow, Sim::kNumber, row.number);
        setCell(row.saleRow, Sim::kPrice, row.price);
    }
    // The card is set without Enter, so only the save looks the member up.
    m_sale->Edit11->setText(card);
    // The cursor is parked away from every case's target and the focus put on the save, so any
    // move the refusal makes can be seen.
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(5), Sim::kNote);
    m_sale->BitBtn1->setFocus();
    const QList<QStringList> before = written();
    m_shop->seam.clear();

    m_sale->BitBtn1->click();

    // Exactly one message per refusal, and no print question.
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QVERIFY(!m_shop->seam.shown(kSaved));
    // Nothing in stock, the sales, the cash book, the points or the ledger changed.
    QCOMPARE(written(), before);
    QCOMPARE(service().callsWhenSent().size(), 0);
    const QPoint at = cursor.x() < 0 ? QPoint(5, Sim::kNote) : cursor;
    QCOMPARE(m_sale->AdvStringGrid1->currentRow(), gridRow(at.x()));
    QCOMPARE(m_sale->AdvStringGrid1->currentColumn(), at.y());
    // A refusal that moves the cursor also gives the grid the focus.
    if (cursor.x() >= 0) QTRY_VERIFY(m_sale->AdvStringGrid1->hasFocus());
    // A refusal leaves the sale as typed; nothing is emptied.
    QCOMPARE(cell(rows.first().saleRow, Sim::kNumber), rows.first().number);
}

void TestHaokaxiaoshou::unknownNumberIsRefusedAtEnter() {
    // Enter on a number not in stock shows the 提示 message, empties the cell and keeps the cursor
    // in the number column.
    enterNumber(0, "13899999999");
    QCOMPARE(m_shop->seam.texts(), QStringList{kNotInStock});
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(cell(0, Sim::kNumber), QString());
    QCOMPARE(cell(0, Sim::kPrice), QString());
    QCOMPARE(m_sale->AdvStringGrid1->currentColumn(), int(Sim::kNumber));
}

void TestHaokaxiaoshou::failedLedgerRowKeepsNothing() {
    enterNumber(0, "13800000001");
    enterNumber(1, "13800000002");
    swipeCard("VIP001");
    // Aborting the ledger insert, the save's last write, shows that the cash-book row and the sale
    // lines written before it are undone with it.
    m_shop->exec(
        "create trigger 拒绝流水 before insert on 流水记录 "
        "begin select raise(abort, '流水写入失败'); end");
    const QList<QStringList> before = written();
    m_shop->seam.clear();

    m_sale->BitBtn1->click();

    // Exactly one message appears; its text is the database error and is not compared.
    QCOMPARE(m_shop->seam.messages.size(), 1);
    QVERIFY(!m_shop->seam.shown(kSaved));
    QCOMPARE(written(), before);
    QCOMPARE(service().callsWhenSent().size(), 0);
    // The sale and the member stay on the form, so the same sale can be saved again.
    QCOMPARE(cell(1, Sim::kNumber), QString("13800000002"));
    QCOMPARE(m_sale->ComboBox1->currentText(), QString("王五"));

    // With the trigger gone, the same sale saves: 2 lines are booked and 1 number is left in
    // stock.
    m_shop->exec("drop trigger 拒绝流水");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QCOMPARE(m_shop->count("号卡销售记录"), 2);
    QCOMPARE(m_shop->count("号卡管理"), 1);
}

// Each card's sale line finds the cash-book row written and the member's
// points and ledger row not yet: a trigger refuses it otherwise.
void TestHaokaxiaoshou::saveWritesCashBookThenCardsThenPoints() {
    // The trigger aborts a sale line if there is no cash-book row yet, if a ledger row already
    // exists, or if VIP001's points are no longer 100.
    m_shop->exec(
        "create trigger 顺序 before insert on 号卡销售记录 when (select count(*) from 收支记录) "
        "= 0 or (select count(*) from 流水记录) > 0 or (select 积分 from 会员卡信息 where "
        "会员卡号 = 'VIP001') <> 100 begin select raise(abort, '写入顺序不对'); end");
    enterNumber(0, "13800000001");
    enterNumber(1, "13800000002");
    swipeCard("VIP001");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->count("号卡销售记录"), 2);
    QCOMPARE(m_shop->count("流水记录"), 1);
    // The points rise to 109 only after both lines have been written.
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息 where 会员卡号 = 'VIP001'"),
             (QList<QStringList>{{"109"}}));
}

void TestHaokaxiaoshou::saleNumberIsTakenInsideTheSave() {
    enterNumber(0, "13800000001");
    m_shop->seam.answers = {false};
    {
        OtherCopySavesFirst other(m_shop->databasePath(), m_shop->connection());
        m_sale->BitBtn1->click();
        QVERIFY(other.saved);
    }
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    // The other copy took 0000000001 as the save began. The sale reads the next number after BEGIN
    // and gets 0000000002, which the sale-number field shows too.
    QCOMPARE(m_shop->rows("select 编号, 号码 from 号卡销售记录 order by 编号"),
             (QList<QStringList>{{"0000000001", "13900000000"}, {"0000000002", "13800000001"}}));
    QCOMPARE(m_sale->Edit3->text(), QString("0000000002"));
}

void TestHaokaxiaoshou::receiptTemplateBySize_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("pageWidth");
    QTest::newRow("A4") << "A4" << 210;
    QTest::newRow("120") << "120" << 120;
    // A size that is neither A4 nor 120 prints the 120 mm receipt.
    QTest::newRow("241 prints the 120 mm receipt") << "241" << 120;
}

void TestHaokaxiaoshou::receiptTemplateBySize() {
    QFETCH(QString, size);
    QFETCH(int, pageWidth);
    WriteSetting("店铺名称", "华强店");
    WriteSetting("地址电话", "深圳华强北");
    // Preview is off, so the receipt goes straight to the printer.
    WriteSetting("预览", "否");
    WriteSetting("规格", size);
    enterNumber(0, "13800000001");
    swipeCard("VIP001");
    // The queued answer accepts the print question, which prints the receipt.
    m_shop->seam.answers = {true};

    m_sale->BitBtn1->click();

    QCOMPARE(m_shop->printer.printed.size(), 1);
    const report::PreparedReport receipt = m_shop->printer.last();
    // The page width is in millimetres, and A4 is 210 wide.
    QCOMPARE(qRound(receipt.pages.first().size.width()), pageWidth);
    const QStringList texts = receipt.texts();
    // 105 is VIP001's points after the sale: 100 plus a tenth of 50.
    for (const char* text : {"华强店号卡销售单", "深圳华强北", "0000000001", "VIP001", "王五",
                             "13900000009", "C001", "13800000001", "移动", "105"})
        QVERIFY2(texts.contains(text), qPrintable(text));
    // The sale is emptied after printing as well.
    QCOMPARE(cell(0, Sim::kNumber), QString());
}

void TestHaokaxiaoshou::deadSmsServiceIsSwallowed() {
    // The service is stopped so that the sale's SMS call fails.
    service().stop();
    enterNumber(0, "13800000001");
    swipeCard("VIP001");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    // Restarted before the checks, so a failed comparison cannot leave the remaining tests without
    // the service.
    QVERIFY2(service().start(), "the SMS service did not restart");
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->count("号卡销售记录"), 1);
}

void TestHaokaxiaoshou::dateForAdministratorOnly_data() {
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("administrator") << "系统管理员" << true;
    QTest::newRow("clerk") << "张三" << false;
}

void TestHaokaxiaoshou::dateForAdministratorOnly() {
    QFETCH(QString, operatorName);
    QFETCH(bool, enabled);
    // init has already opened the form as the clerk, so it is undocked and opened again as the
    // given operator.
    forms().main->Undock(6);
    open(operatorName);
    QCOMPARE(m_sale->DateTimePicker1->isEnabled(), enabled);
    // The date is the shop's current date whether or not the picker is enabled.
    QCOMPARE(m_sale->DateTimePicker1->date(), QDate(2024, 3, 7));
}

void TestHaokaxiaoshou::deleteRowRenumbers() {
    enterNumber(0, "13800000001");
    enterNumber(1, "13800000002");
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(0), Sim::kNumber);
    // The answer confirms the delete question.
    m_shop->seam.answers = {true};
    QVERIFY(m_sale->AdvStringGrid1->deleteCurrentRow());
    QCOMPARE(m_shop->seam.last().text, QString("确实删除该行？"));
    QCOMPARE(cell(0, Sim::kNumber), QString("13800000002"));
    // The rows below move up, and column 0 is numbered again from 1.
    QCOMPARE(cell(0, 0), QString("1"));
    QCOMPARE(m_sale->AdvStringGrid1->rowCount(), 1000);
}

// The hidden salesperson column keeps the operator's name of the look-up:
// Enter passes from 佣金 on to 提成, and keys typed there go to 提成.
void TestHaokaxiaoshou::hiddenSalespersonColumnTakesNoKeys() {
    enterNumber(0, "13800000001");
    QCOMPARE(cell(0, Sim::kSalesperson), QString("张三"));
    ui::EntryGrid* grid = m_sale->AdvStringGrid1;
    // A zero width is what hides the column.
    QCOMPARE(grid->columnWidth(Sim::kSalesperson), 0);
    QTRY_VERIFY(grid->hasFocus());
    // From the price, the first Enter reaches 佣金 and the second skips the hidden column to 提成.
    PressEnter(2);
    QCOMPARE(grid->currentColumn(), int(Sim::kBonus));
    TypeAsAPerson("8");
    PressEnter(1);
    QCOMPARE(cell(0, Sim::kBonus), QString("8"));
    QCOMPARE(cell(0, Sim::kSalesperson), QString("张三"));
    QCOMPARE(grid->currentColumn(), int(Sim::kCarrier));
}

// The swipe cases are shared with the other counter forms.
void TestHaokaxiaoshou::cardSwipedIntoCardField_data() { AddCardSwipeCases(); }

// The card field takes a swiped card as typed; its Enter looks the member
// up and the focus stays there. No card is added.
void TestHaokaxiaoshou::cardSwipedIntoCardField() {
    // A card line is entered first so the sale is not empty when the card is swiped.
    enterNumber(0, "13800000001");
    // The card field is passed twice: once as the field typed into and once as the field expected
    // to keep the focus.
    RunCardSwipe(*m_shop, m_sale, m_sale->Edit11, m_sale->Edit11);
}

// QTEST_MAIN supplies main(). The moc include is needed because this Q_OBJECT class is declared in
// the .cpp file.
QTEST_MAIN(TestHaokaxiaoshou)
#include "tst_haokaxiaoshou.moc"
