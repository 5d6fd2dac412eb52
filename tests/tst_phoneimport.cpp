// The rules of the phone import: serials repeated in the sheet (compared
// trimmed), serials already in stock, prices checked on every row before
// anything is written, and what a stock-in of imported phones writes.
#include <QtTest>

#include "app/forms.h"
#include "phones/phoneimport.h"
#include "platform/db/dberror.h"
#include "shopfixture.h"

namespace {

const QStringList kTitles = {"串码", "品牌", "型号", "配件", "颜色", "供应商", "入库原因",
                             "进价", "售价", "底价", "设定提成", "当前库房", "备注"};

QStringList phone(const QString& serial, const QString& purchase = "3999") {
    return {serial, "华为", "Mate60", "双电双充", "黑", "供应商", "进货", purchase, "4599", "4299",
            "50", "门店", ""};
}

}  // namespace

class TestPhoneImport : public QObject {
    Q_OBJECT

private slots:
    void repeatedSerials_data();
    void repeatedSerials();
    void storedSerialsAreFound();
    void badPriceIsFoundBeforeAnyWrite();
    void threePhonesWriteOneHeaderAndTheirRows();
};

void TestPhoneImport::repeatedSerials_data() {
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<QStringList>("repeated");
    QTest::newRow("none") << QStringList{"A", "B", ""} << QStringList{};
    QTest::newRow("same text twice, listed once") << QStringList{"123", "B", "123", "123"}
                                                  << QStringList{"123"};
    QTest::newRow("trailing blank") << QStringList{"A", "A "} << QStringList{"A"};
    QTest::newRow("case") << QStringList{"ab1", " AB1"} << QStringList{"AB1"};
    QTest::newRow("blank cells ignored") << QStringList{"", " ", ""} << QStringList{};
}

void TestPhoneImport::repeatedSerials() {
    QFETCH(QStringList, serials);
    QFETCH(QStringList, repeated);
    PhoneSheet sheet{kTitles, {}};
    for (const QString& serial : serials) sheet.rows << phone(serial);
    QCOMPARE(RepeatedSerials(sheet), repeated);
}

void TestPhoneImport::storedSerialsAreFound() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec("insert into 库存资料 (串码) values ('S1'), ('S2')");
    PhoneSheet sheet{kTitles, {phone(" S2 "), phone("N1"), phone("s1"), phone("")}};
    QCOMPARE(StoredSerials(sheet), (QStringList{"S2", "s1"}));
}

void TestPhoneImport::badPriceIsFoundBeforeAnyWrite() {
    PhoneSheet sheet{kTitles, {phone("C1"), phone("C2", "三千"), phone("C3", "")}};
    QCOMPARE(FirstBadNumber(sheet),
             QString("表格第3行串码“C2”的“进价”不是有效的数值：三千。没有导入任何手机，"
                     "请改正后重新导入。"));
    sheet.rows[1][7] = " 3000 ";
    QCOMPARE(FirstBadNumber(sheet), QString());
}

void TestPhoneImport::threePhonesWriteOneHeaderAndTheirRows() {
    ShopFixture shop;
    QVERIFY(shop.start());
    PhoneSheet sheet{kTitles, {phone("  A1  "), phone(""), phone("A2", ""), phone("A3")}};
    WritePhoneStockIn(sheet, "0000000005", "张三", QDate(2024, 3, 7));
    QCOMPARE(shop.rows("select 编号, 合计进价, 合计底价, 进货日期, 经手人 from 入库单"),
             (QList<QStringList>{{"0000000005", "", "", "2024-3-7", "张三"}}));
    QCOMPARE(shop.rows("select 串码, 机型, 进价, 提成标准, 当前库, 入库日期 from 库存资料 order by 串码"),
             (QList<QStringList>{{"A1", "华为Mate60", "3999", "50", "门店", "2024-3-7"},
                                 {"A2", "华为Mate60", "0", "50", "门店", "2024-3-7"},
                                 {"A3", "华为Mate60", "3999", "50", "门店", "2024-3-7"}}));
    QCOMPARE(shop.rows("select 串码, 入库单号, 经手人 from 入库明细 order by 编号"),
             (QList<QStringList>{{"A1", "0000000005", "张三"},
                                 {"A2", "0000000005", "张三"},
                                 {"A3", "0000000005", "张三"}}));

    // A failure in a later row keeps nothing of the stock-in.
    PhoneSheet clash{kTitles, {phone("B1"), phone("A3")}};
    QVERIFY_THROWS_EXCEPTION(db::DbError, WritePhoneStockIn(clash, "0000000006", "张三", QDate(2024, 3, 7)));
    QCOMPARE(shop.count("入库单"), 1);
    QCOMPARE(shop.count("库存资料"), 3);
    QCOMPARE(shop.count("入库明细"), 3);
}

QTEST_MAIN(TestPhoneImport)
#include "tst_phoneimport.moc"
