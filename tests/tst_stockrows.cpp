// The rows that move a phone into and out of stock: a stock-in writes the
// stock row and its stock-in line with every column, a phone is taken out
// only when it is in stock, and a sold phone comes back.
#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/stockrows.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "shopfixture.h"

namespace {

// The slip number passed to every stock-in here. It is compared back as text from the 入库明细 line,
// so the column has to keep the leading zeros rather than store a number that would read back as
// "7".
const QString kSlipNumber = "0000000007";
// Written only to the stock-in line's 经手人; the 库存资料 row has no such column, as the "-" in
// stockInWritesEveryColumn_data records.
const QString kOperator = "张三";

// Builds a record with every field set, so any column left unwritten shows as a mismatch. Only the
// serial varies, which lets takeOut stock in three phones. 1000.5 checks that the fractional part
// survives, and the leap day must read back as "2024-2-29", with no zero padding.
StockPhone phone(const QString& serial) {
    return {
        .serial = serial,
        .model = "华为P60",
        .kit = "全套",
        .colour = "黑色",
        .supplier = "天音",
        .reason = "采购",
        .purchasePrice = 1000.5,
        .salePrice = 1500.0,
        .floorPrice = 1200.0,
        .commission = 20.0,
        .storeRoom = "总店",
        .date = QDate(2024, 2, 29),
        .note = "新货",
    };
}

// Reads the first column of each 库存资料 row, sorted by 串码, so comparisons with expected lists do not
// depend on the order of insertion or deletion.
QStringList serialsInStock(const ShopFixture& shop) {
    QStringList serials;
    for (const QStringList& row : shop.rows("select 串码 from 库存资料 order by 串码"))
        serials << row.first();
    return serials;
}

// A value of the record as the rows of the fixture show it.
QStringList shown(const StockPhone& p) {
    // Null prices become empty text, matching how the fixture shows a NULL. Set prices go through
    // QString::number, so 1000.5 gives "1000.5" and 1500.0 gives "1500". That lets one QCOMPARE
    // check every field of a record read back.
    return {p.serial,
            p.model,
            p.kit,
            p.colour,
            p.supplier,
            p.reason,
            p.purchasePrice.isNull() ? QString() : QString::number(p.purchasePrice.toDouble()),
            p.salePrice.isNull() ? QString() : QString::number(p.salePrice.toDouble()),
            p.floorPrice.isNull() ? QString() : QString::number(p.floorPrice.toDouble()),
            p.commission.isNull() ? QString() : QString::number(p.commission.toDouble()),
            p.storeRoom,
            p.date.toString("yyyy-M-d"),
            p.note};
}

// Same order as the fields in shown(), so a selected row lines up with the expected list in
// putBackWritesTheColumnsOfAReturn.
const QString kEveryColumn =
    "串码, 机型, 配件, 颜色, 供应商, 入库原因, 进价, 售价, 底价, 提成标准, 当前库, 入库日期, 备注";

}  // namespace

// init and cleanup run around each test function and each data row, so every case starts from a
// fresh fixture and no rows carry over between cases.
class TestStockRows : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void stockInWritesEveryColumn_data();
    void stockInWritesEveryColumn();
    void stockInWritesNullsForMissingPricesAndDate();
    void takeOut_data();
    void takeOut();
    void takeOutReturnsThePhoneAsStored();
    void takeOutBelongsToTheCallersSave();
    void putBackWritesTheColumnsOfAReturn();
    void putBackRefusesAPhoneInStock();

  private:
    // Owned by the test: created in init and deleted in cleanup.
    ShopFixture* m_shop = nullptr;
};

void TestStockRows::init() {
    m_shop = new ShopFixture;
    // QVERIFY in init fails the case before its body runs, so no test touches a fixture that did
    // not start.
    QVERIFY(m_shop->start());
}

void TestStockRows::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

// Each column of the stock row and of the stock-in line; "-" where the
// table has no such column.
void TestStockRows::stockInWritesEveryColumn_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("inStock");
    QTest::addColumn<QString>("inLine");
    QTest::newRow("串码") << "串码"
                          << "A1"
                          << "A1";
    QTest::newRow("机型") << "机型"
                          << "华为P60"
                          << "华为P60";
    QTest::newRow("配件") << "配件"
                          << "全套"
                          << "全套";
    QTest::newRow("颜色") << "颜色"
                          << "黑色"
                          << "黑色";
    QTest::newRow("供应商") << "供应商"
                            << "天音"
                            << "天音";
    QTest::newRow("入库原因") << "入库原因"
                              << "采购"
                              << "采购";
    QTest::newRow("进价") << "进价"
                          << "1000.5"
                          << "1000.5";
    QTest::newRow("售价") << "售价"
                          << "1500"
                          << "1500";
    QTest::newRow("底价") << "底价"
                          << "1200"
                          << "1200";
    // 提成标准 exists only on the stock row, so the stock-in line is not queried for it.
    QTest::newRow("提成标准") << "提成标准"
                              << "20"
                              << "-";
    QTest::newRow("当前库") << "当前库"
                            << "总店"
                            << "总店";
    QTest::newRow("入库日期") << "入库日期"
                              << "2024-2-29"
                              << "2024-2-29";
    QTest::newRow("备注") << "备注"
                          << "新货"
                          << "新货";
    // 入库单号 and 经手人 exist only on the stock-in line, so the stock row is skipped for them.
    QTest::newRow("入库单号") << "入库单号"
                              << "-" << kSlipNumber;
    QTest::newRow("经手人") << "经手人"
                            << "-" << kOperator;
}

// Each data row stocks in A1 once and requires exactly one row in each table. It then selects that
// single column from each table that has it and expects one row holding the expected text. The
// column name is bracketed so it is used as an identifier.
void TestStockRows::stockInWritesEveryColumn() {
    QFETCH(QString, column);
    QFETCH(QString, inStock);
    QFETCH(QString, inLine);
    StockIn(phone("A1"), kSlipNumber, kOperator);
    QCOMPARE(m_shop->count("库存资料"), 1);
    QCOMPARE(m_shop->count("入库明细"), 1);
    const QList<std::pair<QString, QString>> tables = {{"库存资料", inStock}, {"入库明细", inLine}};
    for (const auto& [table, expected] : tables) {
        // "-" marks a table without this column; querying it would fail instead of comparing.
        if (expected == "-") continue;
        QCOMPARE(m_shop->rows(QString("select [%1] from %2").arg(column, table)),
                 (QList<QStringList>{{expected}}));
    }
}

// A default record has only the serial set. typeof must report SQL "null" for the prices and the
// date, not 0 or an empty string. The stock-in line still gets the slip number.
void TestStockRows::stockInWritesNullsForMissingPricesAndDate() {
    StockPhone bare;
    bare.serial = "B1";
    StockIn(bare, kSlipNumber, kOperator);
    QCOMPARE(m_shop->rows("select typeof(进价), typeof(售价), typeof(底价), typeof(提成标准), "
                          "typeof(入库日期) from 库存资料"),
             (QList<QStringList>{{"null", "null", "null", "null", "null"}}));
    QCOMPARE(m_shop->rows("select 串码, typeof(进价), typeof(入库日期), 入库单号 from 入库明细"),
             (QList<QStringList>{{"B1", "null", "null", kSlipNumber}}));
}

// An empty notInStockText asks for the default message, and an empty error means no throw is
// expected. left is the sorted list of serials still in stock afterwards.
void TestStockRows::takeOut_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("notInStockText");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("left");
    const QStringList all = {"A1", "A2", "B1"};
    QTest::newRow("in stock") << "A2"
                              << ""
                              << "" << QStringList{"A1", "B1"};
    // Lower-case "b1" removes B1, so the lookup ignores case. takeOut then expects the returned
    // serial in upper case.
    QTest::newRow("other case") << "b1"
                                << ""
                                << "" << QStringList{"A1", "A2"};
    QTest::newRow("not in stock") << "C9"
                                  << ""
                                  << "串码“C9”不在库存中。" << all;
    // "A" is a prefix of A1 and A2 but matches neither, so only whole serials count.
    QTest::newRow("part of a serial") << "A"
                                      << ""
                                      << "串码“A”不在库存中。" << all;
    // Spaces are not trimmed, and the default message quotes the serial exactly as given.
    QTest::newRow("with spaces") << " A1 "
                                 << ""
                                 << "串码“ A1 ”不在库存中。" << all;
    // A caller's text replaces the default message word for word.
    QTest::newRow("caller's text") << "C9"
                                   << "对不起！串码C9已不在库存中，本单没有保存！"
                                   << "对不起！串码C9已不在库存中，本单没有保存！" << all;
}

// Stocks in A1, A2 and B1, takes one out and captures any DbError message. It then checks the
// message, the returned serial, what is left in stock, and that all three stock-in lines remain,
// since taking out touches only 库存资料.
void TestStockRows::takeOut() {
    QFETCH(QString, serial);
    QFETCH(QString, notInStockText);
    QFETCH(QString, error);
    QFETCH(QStringList, left);
    for (const char* stored : {"A1", "A2", "B1"}) StockIn(phone(stored), kSlipNumber, kOperator);
    QString thrown;
    StockPhone taken;
    try {
        taken = TakeOutOfStock(serial, notInStockText);
    } catch (const db::DbError& e) {
        thrown = e.message();
    }
    QCOMPARE(thrown, error);
    // The returned record is only meaningful when nothing was thrown. For "b1" the expected serial
    // is "B1", the one stored.
    if (error.isEmpty()) QCOMPARE(taken.serial, serial.toUpper());
    QCOMPARE(serialsInStock(*m_shop), left);
    QCOMPARE(m_shop->count("入库明细"), 3);
}

// 备注 and 底价 are nulled in the table after stock-in, and the expected record is cleared to match.
// Agreement therefore shows the record is read back from the row, NULLs included, and the row is
// then gone.
void TestStockRows::takeOutReturnsThePhoneAsStored() {
    StockPhone stored = phone("A1");
    StockIn(stored, kSlipNumber, kOperator);
    m_shop->exec("update 库存资料 set 备注 = null, 底价 = null");
    stored.note.clear();
    stored.floorPrice.clear();
    // With no text given, the default not-in-stock message applies.
    const StockPhone taken = TakeOutOfStock("A1");
    QCOMPARE(shown(taken), shown(stored));
    QVERIFY(taken.floorPrice.isNull());
    QCOMPARE(m_shop->count("库存资料"), 0);
}

// The phone goes with the caller's save: a save that is not committed keeps it in stock.
void TestStockRows::takeOutBelongsToTheCallersSave() {
    StockIn(phone("A1"), kSlipNumber, kOperator);
    {
        // The save is never committed. Leaving the block must undo the deletion, which the check
        // after the block confirms.
        db::SaveInTransaction save(DM1()->ADOConnection1);
        TakeOutOfStock("A1");
        // While the save is open, the deletion is already seen through the fixture.
        QCOMPARE(m_shop->count("库存资料"), 0);
    }
    QCOMPARE(serialsInStock(*m_shop), QStringList{"A1"});
}

// A sales return writes what the sale line knows of the phone; the stock row's
// 备注 and 提成标准 stay empty whatever the record holds.
void TestStockRows::putBackWritesTheColumnsOfAReturn() {
    // Reason and date are changed from phone(), so the row shows they are taken from the record.
    // The record still carries 提成标准 20 and a 备注, which must not be written.
    StockPhone returned = phone("A1");
    returned.reason = "销售退货";
    returned.date = QDate(2024, 3, 7);
    PutBackIntoStock(returned);
    QCOMPARE(m_shop->rows("select " + kEveryColumn + " from 库存资料"),
             (QList<QStringList>{{"A1", "华为P60", "全套", "黑色", "天音", "销售退货", "1000.5",
                                  "1500", "1200", "", "总店", "2024-3-7", ""}}));
    // rows() shows NULL as empty text, so typeof is needed to tell NULL from an empty string.
    QCOMPARE(m_shop->rows("select typeof(提成标准), typeof(备注) from 库存资料"),
             (QList<QStringList>{{"null", "null"}}));
    // A return writes no stock-in line.
    QCOMPARE(m_shop->count("入库明细"), 0);
}

void TestStockRows::putBackRefusesAPhoneInStock() {
    StockIn(phone("A1"), kSlipNumber, kOperator);
    // Lower-case "a1" still collides with the stored "A1". The throw must leave the original row
    // and its 采购 reason untouched.
    QVERIFY_THROWS_EXCEPTION(db::DbError, PutBackIntoStock(phone("a1")));
    QCOMPARE(m_shop->rows("select 串码, 入库原因 from 库存资料"),
             (QList<QStringList>{{"A1", "采购"}}));
}

// QTEST_MAIN supplies main. The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestStockRows)
#include "tst_stockrows.moc"
