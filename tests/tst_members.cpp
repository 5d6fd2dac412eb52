// The member records: the month-day of a birthday and the birthday written
// in an identity number.
#include <QtTest>

#include "common/memberbirthday.h"
#include "shopfixture.h"

class TestMembers : public QObject {
    Q_OBJECT

  private slots:
    void birthdayText_data();
    void birthdayText();
    void identityNumberBirthday_data();
    void identityNumberBirthday();
};

void TestMembers::birthdayText_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("one digit each") << QDate(1990, 8, 5) << "8-5";
    QTest::newRow("two digits each") << QDate(1985, 12, 31) << "12-31";
    QTest::newRow("first day") << QDate(2000, 1, 1) << "1-1";
    QTest::newRow("leap day") << QDate(1996, 2, 29) << "2-29";
    QTest::newRow("tenth") << QDate(1970, 10, 10) << "10-10";
}

// The helper and the statement of the database give the same text.
void TestMembers::birthdayText() {
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(MemberBirthdayText(date), text);
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec("insert into 会员卡信息 (会员卡号, 生日) values ('V1', :d)", {{"d", date}});
    QCOMPARE(shop.scalar("select " + MemberBirthdaySql("生日") + " from 会员卡信息").toString(),
             text);
}

void TestMembers::identityNumberBirthday_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("holdsOne");
    QTest::addColumn<QDate>("birthday");
    QTest::newRow("18 characters") << "11010119900307777X" << true << QDate(1990, 3, 7);
    QTest::newRow("15 characters") << "110101800101777" << true << QDate(1980, 1, 1);
    QTest::newRow("15 characters of the 1930s") << "110101300615777" << true << QDate(1930, 6, 15);
    QTest::newRow("15 characters of year 00") << "110101000228777" << true << QDate(1900, 2, 28);
    QTest::newRow("no 29 February in 1900") << "110101000229777" << true << QDate();
    QTest::newRow("17 characters") << "11010119900307777" << false << QDate();
    QTest::newRow("empty") << "" << false << QDate();
    QTest::newRow("month 13") << "110101199013077777" << true << QDate();
    QTest::newRow("letters") << "110101ABCD0307777X" << true << QDate();
}

void TestMembers::identityNumberBirthday() {
    QFETCH(QString, number);
    QFETCH(bool, holdsOne);
    QFETCH(QDate, birthday);
    QString error;
    const std::optional<QDate> found = BirthdayOfIdentityNumber(number, &error);
    QCOMPARE(found.has_value(), holdsOne);
    if (!holdsOne) return;
    QCOMPARE(*found, birthday);
    QCOMPARE(error.isEmpty(), birthday.isValid());
}

QTEST_MAIN(TestMembers)
#include "tst_members.moc"
