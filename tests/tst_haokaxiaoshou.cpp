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

SmsService& service() {
    static SmsService instance;
    return instance;
}

// Another copy of the program on the same file: when the sale's save begins
// its transaction, this one has just saved a SIM sale of its own.
class OtherCopySavesFirst {
  public:
    OtherCopySavesFirst(const QString& path, db::Connection* program) : m_program(program) {
        m_other = db::openKeyed(path, ShopFixture::kDatabasePassword, false, nullptr,
                                ShopFixture::kKeyCost);
        sqlite3_trace_v2(m_program->handle(), SQLITE_TRACE_STMT, &OtherCopySavesFirst::traced,
                         this);
    }
    ~OtherCopySavesFirst() {
        sqlite3_trace_v2(m_program->handle(), 0, nullptr, nullptr);
        sqlite3_close(m_other);
    }
    OtherCopySavesFirst(const OtherCopySavesFirst&) = delete;
    OtherCopySavesFirst& operator=(const OtherCopySavesFirst&) = delete;

    bool saved = false;

  private:
    static int traced(unsigned, void* context, void*, void* sql) {
        auto* self = static_cast<OtherCopySavesFirst*>(context);
        if (!self->saved && qstrcmp(static_cast<const char*>(sql), "BEGIN") == 0)
            self->saved = sqlite3_exec(self->m_other,
                                       "insert into 号卡销售记录 (编号, 号码, 售价) "
                                       "values ('0000000001', '13900000000', 60)",
                                       nullptr, nullptr, nullptr) == SQLITE_OK;
        return 0;
    }

    db::Connection* m_program;
    sqlite3* m_other = nullptr;
};

const QString kSaved = "号卡销售成功！打印小票吗？确定打印，取消不打印！";
const QString kNotInStock = "对不起！库存中无此号码！";

using Sim = Thaokaxiaoshou;

// A row typed into the grid: number and price (either may be empty).
struct TypedRow {
    int saleRow;
    QString number, price;
};
using TypedRows = QList<TypedRow>;

}  // namespace

Q_DECLARE_METATYPE(TypedRows)

class TestHaokaxiaoshou : public QObject {
    Q_OBJECT

  private slots:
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
    void priceCellJudgesTheWholeText_data();
    void priceCellJudgesTheWholeText();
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

  private:
    void open(const QString& operatorName);
    void enterNumber(int saleRow, const QString& number);
    void pickSim(int saleRow, const QString& filter);
    void swipeCard(const QString& card);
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

    ShopFixture* m_shop = nullptr;
    Thaokaxiaoshou* m_sale = nullptr;
};

void TestHaokaxiaoshou::initTestCase() {
    QVERIFY2(service().start(), "the SMS service did not start");
}

void TestHaokaxiaoshou::cleanupTestCase() { service().stop(); }

void TestHaokaxiaoshou::init() {
    QVERIFY((m_shop = service().startShop()));
    m_shop->exec("insert into 业务员 (业务员) values ('小李'), ('小王')");
    StoreSaleSmsSettings(*m_shop);
    m_shop->exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分, 卡类别) values "
        "('VIP001', '王五', '13900000009', 100, '金卡'), ('VIP002', '赵六', '', 5, '')");
    m_shop->exec(
        "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库, 备注) "
        "values ('13800000001', 'C001', '移动', 20, 50, 5, 3, '总店', '靓号'), "
        "('13800000002', 'C002', '联通', 15, 40, null, null, '分店', ''), "
        "('13800000003', 'C003', '电信', 10, 30, 0, 1, '总店', '')");
    open("张三");
}

void TestHaokaxiaoshou::open(const QString& operatorName) {
    m_shop->loginAs(operatorName, {"号卡销售"});
    m_sale = forms().haokaxiaoshou;
    QVERIFY(m_shop->openDocked(forms().main->N40, m_sale));
}

void TestHaokaxiaoshou::cleanup() {
    if (forms().main) forms().main->Undock(6);
    delete m_shop;
    m_shop = nullptr;
}

void TestHaokaxiaoshou::enterNumber(int saleRow, const QString& number) {
    EnterInCell(m_sale, gridRow(saleRow), Sim::kNumber, number);
}

void TestHaokaxiaoshou::pickSim(int saleRow, const QString& filter) {
    PickTheOnlyRow(m_sale, gridRow(saleRow), Sim::kCardSerial, m_sale->Edit4, filter,
                   DM1()->ADOQuery33);
}

void TestHaokaxiaoshou::swipeCard(const QString& card) { TypeAndEnter(m_sale->Edit11, card); }

void TestHaokaxiaoshou::saleOfTwoCardsWithMember() {
    QCOMPARE(m_sale->windowTitle(), QString("号卡销售"));
    QCOMPARE(m_sale->AdvStringGrid1->rowCount(), 1001);
    QCOMPARE(m_sale->AdvStringGrid1->columnCount(), 12);
    QCOMPARE(m_sale->RadioGroup1->columnCount(), 2);
    QCOMPARE(m_sale->Edit1->text(), QString("0"));
    QCOMPARE(TextsAround(m_sale->Edit12), (QStringList{"卡号、姓名或手机", "|", "包含"}));

    enterNumber(0, "13800000001");
    QCOMPARE(m_sale->AdvStringGrid1->currentColumn(), int(Sim::kPrice));
    const QStringList first = {cell(0, Sim::kCardSerial), cell(0, Sim::kPrice),
                               cell(0, Sim::kCommission), cell(0, Sim::kSalesperson),
                               cell(0, Sim::kBonus),      cell(0, Sim::kCarrier),
                               cell(0, Sim::kStoreRoom),  cell(0, Sim::kNote)};
    QCOMPARE(first, (QStringList{"C001", "50", "5", "张三", "3", "移动", "总店", "靓号"}));
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(1), Sim::kNumber);
    pickSim(1, "C002");
    QCOMPARE(cell(1, Sim::kNumber), QString("13800000002"));
    QCOMPARE(cell(1, Sim::kBonus), QString());
    setCell(1, Sim::kHolder, "李四");
    setCell(1, Sim::kAddress, "深圳");
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(2), Sim::kNumber);
    QCOMPARE(m_sale->Edit1->text(), QString("90"));
    QCOMPARE(m_sale->Edit13->text(), QString("9"));

    swipeCard("VIP001");
    QCOMPARE(m_sale->ComboBox1->currentText(), QString("王五"));
    QCOMPARE(m_sale->ComboBox2->currentText(), QString("13900000009"));
    QCOMPARE(m_sale->Edit14->text(), QString("100"));
    QCOMPARE(m_sale->Edit15->text(), QString("金卡"));
    m_sale->ComboBox5->setEditText(" 小李 ");
    m_sale->RadioGroup1->setItemIndex(2);
    QCOMPARE(m_shop->seam.messages.size(), 0);
    m_shop->seam.answers = {false};

    m_sale->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->seam.last().title, QString("询问"));
    QCOMPARE(
        m_shop->rows("select 日期, 时间, 类别, 金额, 收款账户, 顾客姓名, 经手人 from 收支记录"),
        (QList<QStringList>{{"2024-3-7", "10:30:15", "号卡销售", "90", "微信", "王五", "张三"}}));
    QCOMPARE(
        m_shop->rows("select 编号, 号码, 卡号, 运营商, 进价, 售价, 佣金, 姓名, 住址, 当前库, "
                     "会员卡号, 会员姓名, 联系电话, 收款账户, 日期, 业务员, 提成, 经手人, "
                     "备注 from 号卡销售记录 order by 号码"),
        (QList<QStringList>{
            {"0000000001", "13800000001", "C001", "移动", "20", "50", "5", "", "", "总店", "VIP001",
             "王五", "13900000009", "微信", "2024-3-7", "小李", "3", "张三", "靓号"},
            {"0000000001", "13800000002", "C002", "联通", "15", "40", "0", "李四", "深圳", "分店",
             "VIP001", "王五", "13900000009", "微信", "2024-3-7", "小李", "0", "张三", ""}}));
    QCOMPARE(m_shop->rows("select 号码 from 号卡管理"), (QList<QStringList>{{"13800000003"}}));
    QCOMPARE(m_shop->rows("select 会员卡号, 积分 from 会员卡信息 order by 会员卡号"),
             (QList<QStringList>{{"VIP001", "109"}, {"VIP002", "5"}}));
    QCOMPARE(m_shop->rows("select 备注, 会员卡号, 会员姓名, 电话, 增减积分, 增减原因, 日期, 时间, "
                          "经手人 from 流水记录"),
             (QList<QStringList>{{"号卡销售增加积分", "VIP001", "王五", "13900000009", "9",
                                  "号卡销售", "2024-3-7", "10:30:15", "张三"}}));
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
    enterNumber(0, "13800000003");
    QCOMPARE(m_sale->Edit1->text(), QString("30"));
    setCell(0, Sim::kPrice, "35");  // no other cell is entered before the save
    swipeCard("VIP002");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->rows("select 金额 from 收支记录"), (QList<QStringList>{{"35"}}));
    QCOMPARE(m_shop->rows("select 增减积分 from 流水记录"), (QList<QStringList>{{"3.5"}}));
    QCOMPARE(m_shop->rows("select 积分 from 会员卡信息 where 会员卡号 = 'VIP002'"),
             (QList<QStringList>{{"8.5"}}));
}

void TestHaokaxiaoshou::saleWithoutCardBooksNoPoints() {
    enterNumber(0, "13800000001");
    m_sale->ComboBox1->setEditText(" 路人甲 ");
    m_sale->ComboBox2->setEditText("13700000000");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});
    QCOMPARE(m_shop->rows("select 顾客姓名, 金额 from 收支记录"),
             (QList<QStringList>{{"路人甲", "50"}}));
    QCOMPARE(m_shop->rows("select 会员卡号, 会员姓名 from 号卡销售记录"),
             (QList<QStringList>{{"", "路人甲"}}));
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
    QTest::mouseClick(m_sale->BitBtn1, Qt::LeftButton);
    QCOMPARE(m_shop->seam.texts(), QStringList{kSaved});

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
    Scan("35");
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
    QTest::addColumn<QString>("price");  // of the first card afterwards
    QTest::addColumn<QString>("nextNumber");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QPoint>("cursor");  // sale row, column
    QTest::newRow("card in stock") << "13800000002"
                                   << "50"
                                   << "13800000002" << QStringList{} << QPoint(1, Sim::kPrice);
    // Typed by hand: the Part's flow, Enter moves on to the commission.
    QTest::newRow("seven digits are a price") << "9999999"
                                              << "9999999"
                                              << "" << QStringList{} << QPoint(0, Sim::kCommission);
}

void TestHaokaxiaoshou::scanIntoPriceIsTheNextCard() {
    QFETCH(QString, scanned);
    QFETCH(QString, price);
    QFETCH(QString, nextNumber);
    QFETCH(QStringList, messages);
    QFETCH(QPoint, cursor);
    enterNumber(0, "13800000001");
    m_shop->seam.clear();

    Scan(scanned);

    QCOMPARE(m_shop->seam.texts(), messages);
    QCOMPARE(cell(0, Sim::kNumber), QString("13800000001"));
    QCOMPARE(cell(0, Sim::kPrice), price);
    QCOMPARE(cell(1, Sim::kNumber), nextNumber);
    ui::EntryGrid* grid = m_sale->AdvStringGrid1;
    QCOMPARE(QPoint(grid->currentRow() - gridRow(0), grid->currentColumn()), cursor);
}

void TestHaokaxiaoshou::priceCellJudgesTheWholeText_data() {
    AddScanCellColumns();  // stock: the numbers left
    const QString first = "13800000001", second = "13800000002";
    const auto refused = [](const QString& text) {
        return QStringList{QString("“%1”既不是售价，也不是库存中的号码！请改正。").arg(text)};
    };
    const QStringList untouched = {first, second, "13800000003"};
    QTest::newRow("scanned number")
        << "" << second << QList<QStringList>{{first, "50"}, {second, "40"}} << QStringList{}
        << QPoint(1, Sim::kPrice) << "" << QList<QStringList>{{first, "50"}, {second, "40"}} << "90"
        << QStringList{"13800000003"};
    QTest::newRow("typed, then a scanned number")
        << "45" << second << QList<QStringList>{{first, "45"}, {second, "40"}} << QStringList{}
        << QPoint(1, Sim::kPrice) << "" << QList<QStringList>{{first, "45"}, {second, "40"}} << "85"
        << QStringList{"13800000003"};
    QTest::newRow("number not in stock")
        << ""
        << "13899999999" << QList<QStringList>{{first, "13899999999"}} << refused("13899999999")
        << QPoint(0, Sim::kPrice) << "第1行的售价“13899999999”不是有效的数值，请改正。"
        << QList<QStringList>{} << "" << untouched;
    QTest::newRow("typed, then a number not in stock")
        << "45"
        << "13899999999" << QList<QStringList>{{first, "4513899999999"}} << refused("4513899999999")
        << QPoint(0, Sim::kPrice) << "第1行的售价“4513899999999”不是有效的数值，请改正。"
        << QList<QStringList>{} << "" << untouched;
    QTest::newRow("card's letters")
        << ""
        << "C002" << QList<QStringList>{{first, "C002"}} << refused("C002")
        << QPoint(0, Sim::kPrice) << "第1行的售价“C002”不是有效的数值，请改正。"
        << QList<QStringList>{} << "" << untouched;
    // Typed by hand: the Part's flow, Enter moves on to the commission.
    QTest::newRow("price typed by hand")
        << ""
        << "45" << QList<QStringList>{{first, "45"}} << QStringList{} << QPoint(0, Sim::kCommission)
        << "" << QList<QStringList>{{first, "45"}} << "45" << QStringList{second, "13800000003"};
    QTest::newRow("price with cents typed by hand")
        << ""
        << "45.5" << QList<QStringList>{{first, "45.5"}} << QStringList{}
        << QPoint(0, Sim::kCommission) << "" << QList<QStringList>{{first, "45.5"}} << "45.5"
        << QStringList{second, "13800000003"};
}

// After a look-up the cursor waits in the price, where the next number may
// be scanned, alone or behind a price typed without Enter. The cell takes
// every key; its whole text is a price typed by hand, a card in stock for
// the next line, or refused and kept for correction, and the save never
// books a number as a price.
void TestHaokaxiaoshou::priceCellJudgesTheWholeText() {
    QFETCH(QString, typed);
    QFETCH(QString, scanned);
    QFETCH(QList<QStringList>, lines);
    QFETCH(QStringList, messages);
    QFETCH(QPoint, cursor);
    QFETCH(QString, refusal);
    QFETCH(QList<QStringList>, booked);
    QFETCH(QString, cash);
    QFETCH(QStringList, stock);
    const ScanCellSeen seen = ScanIntoWaitingCell(*m_shop, m_sale, Sim::kNumber, Sim::kPrice,
                                                  "13800000001", typed, scanned);
    QCOMPARE(seen.messages, messages);
    QCOMPARE(seen.lines, lines);
    QCOMPARE(seen.cursor, cursor);
    QCOMPARE(seen.saveMessages, QStringList{refusal.isEmpty() ? kSaved : refusal});
    QCOMPARE(m_shop->rows("select 号码, 售价 from 号卡销售记录 order by rowid"), booked);
    QCOMPARE(m_shop->rows("select 金额 from 收支记录"),
             cash.isEmpty() ? QList<QStringList>{} : QList<QStringList>{{cash}});
    QStringList left;
    for (const QStringList& row : m_shop->rows("select 号码 from 号卡管理 order by 号码"))
        left << row.value(0);
    QCOMPARE(left, stock);
}

void TestHaokaxiaoshou::numberScannedIntoPickerTakesTheCard_data() {
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QString>("taken");  // the number on the line; none: the picker stays
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("number in stock") << "13800000002"
                                     << "13800000002" << QStringList{};
    QTest::newRow("number with blanks") << " 13800000002 "
                                        << "13800000002" << QStringList{};
    QTest::newRow("part of three numbers")
        << "1380000000"
        << "" << QStringList{"对不起！库存中无此号码“1380000000”！"};
    QTest::newRow("card serial, not a number")
        << "C002"
        << "" << QStringList{"对不起！库存中无此号码“C002”！"};
    QTest::newRow("number not in stock")
        << "13899999999"
        << "" << QStringList{"对不起！库存中无此号码“13899999999”！"};
}

// The SIM picker open on the second line: a number scanned into its filter
// and Enter take the card of exactly that number, as a double click on it
// would, and the cursor waits in its price for the next scan.
void TestHaokaxiaoshou::numberScannedIntoPickerTakesTheCard() {
    QFETCH(QString, scanned);
    QFETCH(QString, taken);
    QFETCH(QStringList, messages);
    enterNumber(0, "13800000001");
    ui::EntryGrid* grid = m_sale->AdvStringGrid1;
    const QModelIndex index = grid->model()->index(gridRow(1), Sim::kCardSerial);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QTRY_VERIFY(m_sale->GroupBox1->isVisible());
    QTRY_VERIFY(m_sale->Edit4->hasFocus());
    m_shop->seam.clear();

    Scan(scanned);

    QCOMPARE(m_shop->seam.texts(), messages);
    QCOMPARE(m_sale->GroupBox1->isVisible(), taken.isEmpty());
    QCOMPARE(cell(1, Sim::kNumber), taken);
    if (taken.isEmpty()) {
        QVERIFY(m_sale->Edit4->hasFocus());
        QCOMPARE(m_sale->Edit4->selectedText(), m_sale->Edit4->text());
        return;
    }
    QCOMPARE(cell(1, Sim::kCardSerial), QString("C002"));
    QCOMPARE(cell(1, Sim::kPrice), QString("40"));
    QCOMPARE(QPoint(grid->currentRow() - gridRow(0), grid->currentColumn()),
             QPoint(1, Sim::kPrice));
    QTRY_VERIFY(grid->hasFocus());
    Scan("35");
    QCOMPARE(m_sale->Edit1->text(), QString("85"));
}

void TestHaokaxiaoshou::saveRefusals_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<TypedRows>("rows");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("cursorRow");  // the sale row the cursor goes to; -1: not moved

    // The card is checked before the rows.
    QTest::newRow("unknown card") << "VIP999" << TypedRows{{0, "13800000001", ""}}
                                  << "此会员不存在！请重新刷卡或输入卡号后回车！" << -1;
    QTest::newRow("number without price")
        << "" << TypedRows{{0, "13800000001", "50"}, {1, "13800000002", ""}} << "请将表格填写完整！"
        << 1;
    QTest::newRow("price without number")
        << "" << TypedRows{{0, "13800000001", "50"}, {2, "", "40"}} << "请将表格填写完整！" << 2;
    QTest::newRow("first twelve rows empty")
        << "" << TypedRows{{12, "13800000001", "50"}} << "对不起！空表不能保存！" << -1;
    QTest::newRow("number not in stock")
        << "" << TypedRows{{0, "13800000001", "50"}, {1, "13899999999", "40"}} << kNotInStock << 1;
    QTest::newRow("number twice")
        << "" << TypedRows{{0, "13800000001", "50"}, {3, "13800000001", "40"}}
        << "请您认真核对，表格中号码重复的是：13800000001。"
           "请把重复的删除，只保留一个，保证号码没有重复，然后重新进行号卡销售。"
        << -1;
    QTest::newRow("price no number") << "" << TypedRows{{0, "13800000001", "5o"}}
                                     << "第1行的售价“5o”不是有效的数值，请改正。" << -1;
}

void TestHaokaxiaoshou::saveRefusals() {
    QFETCH(QString, card);
    QFETCH(TypedRows, rows);
    QFETCH(QString, message);
    QFETCH(int, cursorRow);
    for (const TypedRow& row : rows) {
        setCell(row.saleRow, Sim::kNumber, row.number);
        setCell(row.saleRow, Sim::kPrice, row.price);
    }
    m_sale->Edit11->setText(card);
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(5), Sim::kNote);
    const QList<QStringList> before = written();
    m_shop->seam.clear();

    m_sale->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QVERIFY(!m_shop->seam.shown(kSaved));
    QCOMPARE(written(), before);
    QCOMPARE(service().callsWhenSent().size(), 0);
    QCOMPARE(m_sale->AdvStringGrid1->currentRow(), cursorRow < 0 ? gridRow(5) : gridRow(cursorRow));
    QCOMPARE(cell(rows.first().saleRow, Sim::kNumber), rows.first().number);
}

void TestHaokaxiaoshou::unknownNumberIsRefusedAtEnter() {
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
    m_shop->exec(
        "create trigger 拒绝流水 before insert on 流水记录 "
        "begin select raise(abort, '流水写入失败'); end");
    const QList<QStringList> before = written();
    m_shop->seam.clear();

    m_sale->BitBtn1->click();

    QCOMPARE(m_shop->seam.messages.size(), 1);
    QVERIFY(!m_shop->seam.shown(kSaved));
    QCOMPARE(written(), before);
    QCOMPARE(service().callsWhenSent().size(), 0);
    QCOMPARE(cell(1, Sim::kNumber), QString("13800000002"));
    QCOMPARE(m_sale->ComboBox1->currentText(), QString("王五"));

    m_shop->exec("drop trigger 拒绝流水");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
    QCOMPARE(m_shop->count("号卡销售记录"), 2);
    QCOMPARE(m_shop->count("号卡管理"), 1);
}

// Each card's sale line finds the cash-book row written and the member's
// points and ledger row not yet: a trigger refuses it otherwise.
void TestHaokaxiaoshou::saveWritesCashBookThenCardsThenPoints() {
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
    QCOMPARE(m_shop->rows("select 编号, 号码 from 号卡销售记录 order by 编号"),
             (QList<QStringList>{{"0000000001", "13900000000"}, {"0000000002", "13800000001"}}));
    QCOMPARE(m_sale->Edit3->text(), QString("0000000002"));
}

void TestHaokaxiaoshou::receiptTemplateBySize_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("pageWidth");
    QTest::newRow("A4") << "A4" << 210;
    QTest::newRow("120") << "120" << 120;
    QTest::newRow("241 prints the 120 mm receipt") << "241" << 120;
}

void TestHaokaxiaoshou::receiptTemplateBySize() {
    QFETCH(QString, size);
    QFETCH(int, pageWidth);
    WriteSetting("店铺名称", "华强店");
    WriteSetting("地址电话", "深圳华强北");
    WriteSetting("预览", "否");
    WriteSetting("规格", size);
    enterNumber(0, "13800000001");
    swipeCard("VIP001");
    m_shop->seam.answers = {true};

    m_sale->BitBtn1->click();

    QCOMPARE(m_shop->printer.printed.size(), 1);
    const report::PreparedReport receipt = m_shop->printer.last();
    QCOMPARE(qRound(receipt.pages.first().size.width()), pageWidth);
    const QStringList texts = receipt.texts();
    for (const char* text : {"华强店号卡销售单", "深圳华强北", "0000000001", "VIP001", "王五",
                             "13900000009", "C001", "13800000001", "移动", "105"})
        QVERIFY2(texts.contains(text), qPrintable(text));
    QCOMPARE(cell(0, Sim::kNumber), QString());
}

void TestHaokaxiaoshou::deadSmsServiceIsSwallowed() {
    service().stop();
    enterNumber(0, "13800000001");
    swipeCard("VIP001");
    m_shop->seam.answers = {false};
    m_sale->BitBtn1->click();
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
    forms().main->Undock(6);
    open(operatorName);
    QCOMPARE(m_sale->DateTimePicker1->isEnabled(), enabled);
    QCOMPARE(m_sale->DateTimePicker1->date(), QDate(2024, 3, 7));
}

void TestHaokaxiaoshou::deleteRowRenumbers() {
    enterNumber(0, "13800000001");
    enterNumber(1, "13800000002");
    m_sale->AdvStringGrid1->setCurrentCell(gridRow(0), Sim::kNumber);
    m_shop->seam.answers = {true};
    QVERIFY(m_sale->AdvStringGrid1->deleteCurrentRow());
    QCOMPARE(m_shop->seam.last().text, QString("确实删除该行？"));
    QCOMPARE(cell(0, Sim::kNumber), QString("13800000002"));
    QCOMPARE(cell(0, 0), QString("1"));
    QCOMPARE(m_sale->AdvStringGrid1->rowCount(), 1000);
}

// The hidden salesperson column keeps the operator's name of the look-up:
// Enter passes from 佣金 on to 提成, and keys typed there go to 提成.
void TestHaokaxiaoshou::hiddenSalespersonColumnTakesNoKeys() {
    enterNumber(0, "13800000001");
    QCOMPARE(cell(0, Sim::kSalesperson), QString("张三"));
    ui::EntryGrid* grid = m_sale->AdvStringGrid1;
    QCOMPARE(grid->columnWidth(Sim::kSalesperson), 0);
    QTRY_VERIFY(grid->hasFocus());
    PressEnter(2);
    QCOMPARE(grid->currentColumn(), int(Sim::kBonus));
    Type("8");
    PressEnter(1);
    QCOMPARE(cell(0, Sim::kBonus), QString("8"));
    QCOMPARE(cell(0, Sim::kSalesperson), QString("张三"));
    QCOMPARE(grid->currentColumn(), int(Sim::kCarrier));
}

QTEST_MAIN(TestHaokaxiaoshou)
#include "tst_haokaxiaoshou.moc"
