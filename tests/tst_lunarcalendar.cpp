// The lunar calendar: known dates, the day of the year, a walk over every
// day of 1901 to 2050, and every day against python3-lunardate.
#include <QProcess>
#include <QtTest>

#include "aftersales/lunarcalendar.h"

namespace {

// The interpreter both probes for the lunardate module and runs the table tool. Because the path
// is fixed, a python3 installed anywhere else counts as absent, and the comparison is skipped.
const char* const kPython = "/usr/bin/python3";
// TEST_SOURCE_DIR comes from the build, so the tool is found beside the tests' sources whatever
// the working directory is.
const QString kTableTool = QStringLiteral(TEST_SOURCE_DIR "/../tools/lunartable.py");

// These are the inclusive ends of the range that is walked and compared, and both lie inside the
// table; the knownDates rows one day outside it expect code 0.
const QDate kFirstDay(1901, 1, 1);
const QDate kLastDay(2050, 12, 31);

bool lunardateAvailable() {
    QProcess python;
    python.start(kPython, {"-c", "import lunardate"});
    // True only when the import ends within 30 s, with a normal exit and code 0. An interpreter
    // that cannot start makes waitForFinished return false.
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

// The month that follows `month` (negative: a leap month) in the lunar year.
bool followsMonth(int month, int next) {
    // Example: followsMonth(2, -2) holds, since leap month 2 comes after plain month 2.
    // followsMonth(-11, 12) and followsMonth(12, 1) hold because a leap month is followed by the
    // month after its number, and 12 wraps to 1.
    const int plain = std::abs(month);
    const int following = plain == 12 ? 1 : plain + 1;
    if (month > 0 && next == -month) return true;  // the leap month after its plain month
    return next == following;
}

// Whether `code` can be the day after `before`: the next day of the month,
// or day 1 of the following month after day 29 or 30.
bool followsDay(int before, int code) {
    // Integer division truncates toward zero, so the month keeps the sign: -201 gives month -2,
    // while abs % 100 gives day 1.
    const int month = before / 100;
    const int day = std::abs(before) % 100;
    // Within one month, sign included, only the next day number may follow, so a plain month and
    // its leap month never match here.
    if (code / 100 == month) return std::abs(code) % 100 == day + 1;
    // Example: before 229, code -201. Months 2 and -2 differ, day 29 may end a month, the new day
    // is 1, and followsMonth(2, -2) holds.
    return (day == 29 || day == 30) && std::abs(code) % 100 == 1 && followsMonth(month, code / 100);
}

}  // namespace

class TestLunarCalendar : public QObject {
    Q_OBJECT

  private slots:
    void knownDates_data();
    void knownDates();
    void solarDayOfYear_data();
    void solarDayOfYear();
    void everyDayFollowsTheDayBefore();
    void everyDayAgreesWithLunardate();
};

void TestLunarCalendar::knownDates_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    // Codes are month * 100 + day, negative in a leap month: 1111 is month 11 day 11, and -201 is
    // day 1 of leap month 2.
    QTest::newRow("first day of the table") << QDate(1901, 1, 1) << 1111 << "冬月"
                                            << "十一";
    QTest::newRow("lunar new year 1901") << QDate(1901, 2, 19) << 101 << "一月"
                                         << "初一";
    QTest::newRow("first day of leap month 2") << QDate(2023, 3, 22) << -201 << "闰二"
                                               << "初一";
    QTest::newRow("leap month 11 carried into 2034") << QDate(2034, 1, 1) << -1111 << "闰冬"
                                                     << "十一";
    QTest::newRow("month 12 after the leap month") << QDate(2034, 1, 20) << 1201 << "蜡月"
                                                   << "初一";
    QTest::newRow("a 30th day") << QDate(2024, 4, 8) << 230 << "二月"
                                << "三十";
    QTest::newRow("last day of the table") << QDate(2050, 12, 31) << 1118 << "冬月"
                                           << "十八";
    QTest::newRow("before the table") << QDate(1900, 12, 31) << 0 << ""
                                      << "";
    QTest::newRow("after the table") << QDate(2051, 1, 1) << 0 << ""
                                     << "";
}

void TestLunarCalendar::knownDates() {
    QFETCH(QDate, date);
    QFETCH(int, code);
    QFETCH(QString, month);
    QFETCH(QString, day);
    QCOMPARE(LunarDateCode(date), code);
    QCOMPARE(LunarMonthText(date), month);
    QCOMPARE(LunarDayText(date), day);
    // The full text is always the month text followed by the day text, so it is empty outside the
    // table.
    QCOMPARE(LunarDateText(date), month + day);
}

void TestLunarCalendar::solarDayOfYear_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("day");
    QTest::newRow("1 January") << QDate(2023, 1, 1) << 1;
    // 1 March is day 31 + 28 + 1 = 60 in a common year and day 61 with a 29 February; 1900 is
    // divisible by 100 but not by 400, so it has no 29 February.
    QTest::newRow("1 March, common year") << QDate(2023, 3, 1) << 60;
    QTest::newRow("1 March, leap year") << QDate(2024, 3, 1) << 61;
    QTest::newRow("1 March 1900, no leap year") << QDate(1900, 3, 1) << 60;
    QTest::newRow("1 March 2000, leap year") << QDate(2000, 3, 1) << 61;
    QTest::newRow("31 December, common year") << QDate(2023, 12, 31) << 365;
    QTest::newRow("31 December, leap year") << QDate(2024, 12, 31) << 366;
}

void TestLunarCalendar::solarDayOfYear() {
    QFETCH(QDate, date);
    QFETCH(int, day);
    QCOMPARE(SolarDayOfYear(date), day);
}

void TestLunarCalendar::everyDayFollowsTheDayBefore() {
    // The walk covers 150 years with 37 leap days, which is 54787 days, so 54786 successions are
    // checked.
    int before = LunarDateCode(kFirstDay);
    for (QDate date = kFirstDay.addDays(1); date <= kLastDay; date = date.addDays(1)) {
        const int code = LunarDateCode(date);
        // Stops at the first break, naming the date, its code and the code of the day before.
        if (!followsDay(before, code))
            QFAIL(qPrintable(QStringLiteral("%1: %2 after %3")
                                 .arg(date.toString(Qt::ISODate))
                                 .arg(code)
                                 .arg(before)));
        before = code;
    }
}

void TestLunarCalendar::everyDayAgreesWithLunardate() {
    if (!lunardateAvailable()) QSKIP("python3-lunardate is not installed");
    QProcess tool;
    tool.start(kPython, {kTableTool, "days"});
    // Allows up to 120 s for the tool to print every day.
    QVERIFY(tool.waitForFinished(120000));
    QCOMPARE(tool.exitCode(), 0);
    // trimmed drops the final newline, so the split leaves no empty last line to count.
    const QList<QByteArray> lines = tool.readAllStandardOutput().trimmed().split('\n');
    // One line per day of the range, 54787 in all.
    QCOMPARE(lines.size(), int(kFirstDay.daysTo(kLastDay)) + 1);
    for (const QByteArray& line : lines) {
        // "yyyy-m-d month leap day"
        const QList<QByteArray> fields = line.split(' ');
        QCOMPARE(fields.size(), 4);
        // "yyyy-M-d" reads the month and day as the tool prints them, without leading zeros.
        const QDate date = QDate::fromString(QString::fromLatin1(fields[0]), "yyyy-M-d");
        const int plain = fields[1].toInt() * 100 + fields[3].toInt();
        // Example: month 2, leap flag 1 and day 1 give plain 201 and expected -201; any flag other
        // than "1" keeps the plain code.
        const int expected = fields[2] == "1" ? -plain : plain;
        if (LunarDateCode(date) != expected)
            QFAIL(qPrintable(QStringLiteral("%1: %2, lunardate %3")
                                 .arg(date.toString(Qt::ISODate))
                                 .arg(LunarDateCode(date))
                                 .arg(expected)));
    }
}

QTEST_GUILESS_MAIN(TestLunarCalendar)
#include "tst_lunarcalendar.moc"
