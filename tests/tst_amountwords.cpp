// Amounts in Chinese capital numerals, as the printed sale slips show them.
#include <QtTest>

#include "common/amountwords.h"
#include "platform/usererror.h"

// Each data row goes through AmountInCapitals, which needs no QApplication, so the tests run under
// QTEST_APPLESS_MAIN.
class TestAmountWords : public QObject {
    Q_OBJECT

  private slots:
    void capitals_data();
    void capitals();
    void refusedAmounts_data();
    void refusedAmounts();
};

void TestAmountWords::capitals_data() {
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("yuan, jiao and fen") << 1234.56 << "壹仟贰佰叁拾肆元伍角陆分";
    QTest::newRow("zero inside whole yuan") << 1001.0 << "壹仟零壹元整";
    // When the jiao digit is zero but fen follow, a 零 takes its place.
    QTest::newRow("fen without jiao") << 2500.03 << "贰仟伍佰元零叁分";
    QTest::newRow("ten yuan and fen") << 10.05 << "壹拾元零伍分";
    QTest::newRow("round hundred thousand") << 100000.0 << "壹拾万元整";
    QTest::newRow("jiao only") << 0.5 << "伍角";
    // Zero gives an empty string rather than any words.
    QTest::newRow("zero") << 0.0 << "";
    QTest::newRow("nines with jiao") << 3999.9 << "叁仟玖佰玖拾玖元玖角";
    QTest::newRow("wan with jiao") << 20000.5 << "贰万元伍角";
    // Zero groups between 亿 and 万 collapse into a single 零.
    QTest::newRow("yi and wan") << 100010000.0 << "壹亿零壹万元整";
    // 0.125 is exactly half a fen, and ties go to the even fen: 12.5 fen becomes 12 (壹角贰分), while
    // 37.5 fen in the next row becomes 38 (叁角捌分).
    QTest::newRow("half a fen to even, down") << 0.125 << "壹角贰分";
    QTest::newRow("half a fen to even, up") << 0.375 << "叁角捌分";
    // This is the largest amount accepted, one fen below 1e13, which the refused rows reject.
    QTest::newRow("largest") << 9999999999999.99
                             << "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分";
}

void TestAmountWords::capitals() {
    QFETCH(double, amount);
    QFETCH(QString, words);
    QCOMPARE(AmountInCapitals(amount), words);
}

void TestAmountWords::refusedAmounts_data() {
    QTest::addColumn<double>("amount");
    QTest::newRow("negative") << -1.0;
    QTest::newRow("ten trillion") << 1e13;
    QTest::newRow("not finite") << std::numeric_limits<double>::infinity();
}

// A negative total has no capitals: the print that asks for them is abandoned.
void TestAmountWords::refusedAmounts() {
    QFETCH(double, amount);
    // Every refused amount must throw platform::UserError rather than return text.
    QVERIFY_THROWS_EXCEPTION(platform::UserError, AmountInCapitals(amount));
}

QTEST_APPLESS_MAIN(TestAmountWords)
#include "tst_amountwords.moc"
