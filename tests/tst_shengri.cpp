// The reminders window on a fixed clock: the birthday lists (Gregorian and
// lunar, today, three and five days), today's labels, the phones in stock
// for too long, the goods at or below the threshold, its settings, the main
// window's command and the exports read back.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "aftersales/shengrifrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/settings.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

// Every test uses the one reminders window that forms() holds, so state left on it carries over
// unless a showing resets it.
Tshengri* window() { return forms().shengri; }

// Returns a sorted copy, so lists whose row order is not under test compare equal.
QStringList sorted(QStringList values) {
    values.sort();
    return values;
}

// Members with a birthday of each kind; their card names the kind and the day.
void addMembers(ShopFixture& shop) {
    // The member of kind 无 shares 3-7 with listed members and must never appear. 2-29 and lunar
    // 2-30 are days that some years lack.
    shop.exec(
        "insert into 会员卡信息 (会员卡号, 会员姓名, 生日类型, 会员生日, 手机) values "
        "('G0101', '元旦', '公历', '1-1', '13900000001'), "
        "('G0229', '闰日', '公历', '2-29', '13900000002'), "
        "('G0307', '三七', '公历', '3-7', '13900000003'), "
        "('G0127', '公历一廿七', '公历', '1-27', '13900000004'), "
        "('N0127', '正月廿七', '农历', '1-27', '13900000005'), "
        "('N0307', '农历三七', '农历', '3-7', '13900000006'), "
        "('N0230', '二月三十', '农历', '2-30', '13900000007'), "
        "('N0405', '四月初五', '农历', '4-5', '13900000008'), "
        "('W0307', '不过生日', '无', '3-7', '13900000009')");
}

void addPhones(ShopFixture& shop) {
    // Entry dates sit around 29 February 2024 and one year earlier, so month counts taken back
    // from 31 May land on the boundaries. Prices 500, 1000, 2000 and 3000 make each sum tell which
    // phones were listed.
    shop.exec(
        "insert into 库存资料 (串码, 机型, 售价, 入库日期, 当前库) values "
        "('P0530', 'vivoX100', 800, '2024-05-30', '门店'), "
        "('P0229', '苹果15', 3000, '2024-02-29', '门店'), "
        "('P0228', '小米14', 2000, '2024-02-28', '门店'), "
        "('P0101', '华为P60', 1000, '2024-01-01', '门店'), "
        "('P2023', '荣耀90', 500, '2023-02-27', '门店')");
}

void addGoods(ShopFixture& shop) {
    // Quantities 2, 4, 5 and 6 let different thresholds split the goods. Two goods share a name
    // and differ only in unit.
    shop.exec(
        "insert into 商品管理 (商品编号, 商品名称, 单位, 数量, 售价, 当前库) values "
        "('S1', '充电器', '个', 4, 30, '门店'), ('S2', '耳机', '副', 5, 60, '门店'), "
        "('S3', '数据线', '根', 6, 20, '门店'), ('S4', '充电器', '盒', 2, 90, '门店')");
}

}  // namespace

class TestShengri : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void lunarTextToMonthDay_data();
    void lunarTextToMonthDay();
    void birthdayLists_data();
    void birthdayLists();
    void todayLabels_data();
    void todayLabels();
    void overduePhones_data();
    void overduePhones();
    void monthCountChosenFromTheList();
    void lowStock_data();
    void lowStock();
    void defaultSettings();
    void settingsReadAtShowingWrittenAtClosing();
    void menuCommandShowsTheWindow();
    void exportsReadBack_data();
    void exportsReadBack();

  private:
    Tshengri* showOn(const QDate& today);

    ShopFixture* m_shop = nullptr;
};

// A fresh fixture per test, logged in as administrator and loaded with data. The seam is cleared
// last, so only messages raised by the test itself are counted.
void TestShengri::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    m_shop->loginAs(kAdministrator);
    addMembers(*m_shop);
    addPhones(*m_shop);
    addGoods(*m_shop);
    m_shop->seam.clear();
}

void TestShengri::cleanup() {
    // The shared window is hidden, so the next test's show() is a new showing that reads settings
    // and today's date again.
    if (window()) window()->hide();
    delete m_shop;
    m_shop = nullptr;
}

Tshengri* TestShengri::showOn(const QDate& today) {
    // The clock is set before show(), because the labels and lists are filled at showing from that
    // date.
    m_shop->clock.date = today;
    window()->show();
    return window();
}

void TestShengri::lunarTextToMonthDay_data() {
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("monthDay");
    // Leap months give their plain month number, and empty texts give an empty result.
    QTest::newRow("first month, first day") << "一月"
                                            << "初一"
                                            << "1-1";
    QTest::newRow("tenth month, tenth day") << "十月"
                                            << "初十"
                                            << "10-10";
    QTest::newRow("leap 11th month, 30th day") << "闰冬"
                                               << "三十"
                                               << "11-30";
    QTest::newRow("12th month, 29th day") << "蜡月"
                                          << "廿九"
                                          << "12-29";
    QTest::newRow("leap month as its plain month") << "闰二"
                                                   << "初一"
                                                   << "2-1";
    QTest::newRow("twentieth day") << "四月"
                                   << "二十"
                                   << "4-20";
    QTest::newRow("no date") << ""
                             << ""
                             << "";
}

void TestShengri::lunarTextToMonthDay() {
    QFETCH(QString, month);
    QFETCH(QString, day);
    QFETCH(QString, monthDay);
    QCOMPARE(window()->LunarTextToMonthDay(month, day), monthDay);
}

void TestShengri::birthdayLists_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("cards");
    // BitBtn6 lists today, BitBtn1 three days and BitBtn2 five days, all counting today. On 7
    // March 2024, G0307 matches by Gregorian date and N0127 by the lunar date 一月廿七 shown in
    // todayLabels.
    QTest::newRow("today, Gregorian and lunar, never 无")
        << QDate(2024, 3, 7) << "BitBtn6" << QStringList{"G0307", "N0127"};
    // From 28 December, five days are 28 to 31 December and 1 January, which reaches G0101 across
    // the year end. Three days stop at 30 December.
    QTest::newRow("28 December, five days reach 1 January")
        << QDate(2023, 12, 28) << "BitBtn2" << QStringList{"G0101"};
    QTest::newRow("28 December, three days") << QDate(2023, 12, 28) << "BitBtn1" << QStringList{};
    QTest::newRow("29 February") << QDate(2024, 2, 29) << "BitBtn6" << QStringList{"G0229"};
    // From 28 February 2024, three days are 28 and 29 February and 1 March, so G0229 is listed. In
    // 2023 five days run 28 February to 4 March, and 2-29 is not moved onto 1 March.
    QTest::newRow("28 February of a leap year, three days")
        << QDate(2024, 2, 28) << "BitBtn1" << QStringList{"G0229"};
    QTest::newRow("28 February of a common year, five days")
        << QDate(2023, 2, 28) << "BitBtn2" << QStringList{};
    QTest::newRow("lunar day 30 of a 30-day month")
        << QDate(2024, 4, 8) << "BitBtn6" << QStringList{"N0230"};
    // In a lunar month of 29 days, N0230's day 30 does not exist and is not moved to another day.
    QTest::newRow("no lunar day 30 in a 29-day month")
        << QDate(2025, 3, 26) << "BitBtn2" << QStringList{};
    QTest::newRow("lunar month 4") << QDate(2020, 4, 27) << "BitBtn6" << QStringList{"N0405"};
    // Both rows expect N0405, so the leap fourth month's day 5 matches like the plain month's.
    QTest::newRow("leap month 4") << QDate(2020, 5, 27) << "BitBtn6" << QStringList{"N0405"};
    // Past the lunar calendar's range only Gregorian birthdays match, and no message is raised.
    QTest::newRow("outside the lunar calendar, Gregorian only")
        << QDate(2051, 3, 7) << "BitBtn6" << QStringList{"G0307"};
}

void TestShengri::birthdayLists() {
    QFETCH(QDate, today);
    QFETCH(QString, button);
    QFETCH(QStringList, cards);
    Tshengri* w = showOn(today);
    w->findChild<QPushButton*>(button)->click();
    QCOMPARE(sorted(Listed(DM1()->ADOQuery58, "会员卡号")), cards);
    QVERIFY(m_shop->seam.messages.isEmpty());
}

void TestShengri::todayLabels_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("gregorian");
    QTest::addColumn<QString>("lunar");
    QTest::newRow("first month") << QDate(2024, 3, 7) << "3-7"
                                 << "一月廿七";
    QTest::newRow("leap month") << QDate(2023, 3, 22) << "3-22"
                                << "闰二初一";
    QTest::newRow("carried leap month") << QDate(2034, 1, 1) << "1-1"
                                        << "闰冬十一";
    QTest::newRow("outside the lunar calendar") << QDate(2051, 1, 1) << "1-1"
                                                << "";
}

void TestShengri::todayLabels() {
    QFETCH(QDate, today);
    QFETCH(QString, gregorian);
    QFETCH(QString, lunar);
    Tshengri* w = showOn(today);
    QCOMPARE(w->Label3->text(), gregorian);
    // The lunar label puts 闰 before a leap month, and past the calendar's range it is empty.
    QCOMPARE(w->Label4->text(), lunar);
    // Today's birthdays are listed at showing.
    QCOMPARE(DM1()->ADOQuery58->active(), true);
}

void TestShengri::overduePhones_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<QString>("sum");
    // 31 May minus 3 months would be 31 February; it becomes 29 February 2024. Only phones entered
    // strictly before that date are listed: P2023, P0101 and P0228, worth 500+1000+2000=3500. The
    // list runs oldest first.
    QTest::newRow("3 months back from 31 May is 29 February")
        << "3" << QStringList{"P2023", "P0101", "P0228"} << "3500";
    // One month back is 30 April, which adds P0229: the sum is 3500+3000=6500.
    QTest::newRow("one month") << "1" << QStringList{"P2023", "P0101", "P0228", "P0229"} << "6500";
    // 15 months back is 28 February 2023, so only P2023 of 27 February 2023 qualifies.
    QTest::newRow("15 months, beyond the list") << "15" << QStringList{"P2023"} << "500";
    QTest::newRow("no number") << "abc" << QStringList{} << "";
    QTest::newRow("nothing typed") << "" << QStringList{} << "";
}

void TestShengri::overduePhones() {
    QFETCH(QString, typed);
    QFETCH(QStringList, serials);
    QFETCH(QString, sum);
    Tshengri* w = showOn(QDate(2024, 5, 31));
    w->ComboBox1->clearEditText();
    // The month count is typed key by key; currentText proves the combo box kept the typed text.
    QTest::keyClicks(w->ComboBox1->lineEdit(), typed);
    QCOMPARE(w->ComboBox1->currentText(), typed);
    QCOMPARE(Listed(DM1()->ADOQuery59, "串码"), serials);
    QCOMPARE(w->DBGridEh2->model()->rowCount(), serials.size());
    if (!serials.isEmpty()) {
        // The footer shows a fixed caption, the row count under 机型 and the sum of 售价.
        QCOMPARE(w->DBGridEh2->footerText("串码"), QString("合计数量"));
        QCOMPARE(w->DBGridEh2->footerText("机型"), QString::number(serials.size()));
        QCOMPARE(w->DBGridEh2->footerText("售价"), sum);
    }
    QVERIFY(m_shop->seam.messages.isEmpty());
}

void TestShengri::monthCountChosenFromTheList() {
    Tshengri* w = showOn(QDate(2024, 5, 31));
    QCOMPARE(Listed(DM1()->ADOQuery59, "串码"), (QStringList{"P2023", "P0101", "P0228"}));
    QCOMPARE(w->ComboBox1->count(), 12);
    QCOMPARE(w->ComboBox1->itemText(0), QString("1"));
    QCOMPARE(w->ComboBox1->itemText(11), QString("12"));
    // 12 months back is 31 May 2023, leaving only P2023.
    w->ComboBox1->setCurrentIndex(11);  // 12 months: before 2023-5-31
    QCOMPARE(Listed(DM1()->ADOQuery59, "串码"), QStringList{"P2023"});
}

void TestShengri::lowStock_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("sum");
    // Goods with a quantity at or below the number are listed. 5 gives S1, S4 and S2 with 4+2+5=11
    // in the footer.
    QTest::newRow("at or below 5") << "5" << QStringList{"S1", "S4", "S2"} << "11";
    QTest::newRow("at or below 2") << "2" << QStringList{"S4"} << "2";
    QTest::newRow("none at 1") << "1" << QStringList{} << "";
    // Edit5 refuses letters, so typing a6 leaves 6, and all four goods are listed with 4+5+6+2=17.
    QTest::newRow("letters are not typed") << "a6" << QStringList{"S1", "S4", "S3", "S2"} << "17";
    QTest::newRow("a point is no number") << "." << QStringList{} << "";
    QTest::newRow("nothing typed") << "" << QStringList{} << "";
}

void TestShengri::lowStock() {
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    QFETCH(QString, sum);
    Tshengri* w = showOn(QDate(2024, 3, 7));
    w->Edit5->clear();
    QTest::keyClicks(w->Edit5, typed);
    QCOMPARE(Listed(DM1()->ADOQuery60, "商品编号"), codes);
    if (!codes.isEmpty()) QCOMPARE(w->DBGridEh3->footerText("数量"), sum);
    QVERIFY(m_shop->seam.messages.isEmpty());
}

void TestShengri::defaultSettings() {
    // Without a settings file the window uses its defaults: reminders on, 3 months and threshold
    // 5. Those give three phones and three goods.
    QFile::remove(SettingsPath());
    Tshengri* w = showOn(QDate(2024, 5, 31));
    QVERIFY(w->CheckBox1->isChecked());
    QCOMPARE(w->ComboBox1->currentText(), QString("3"));
    QCOMPARE(w->Edit5->text(), QString("5"));
    QCOMPARE(Listed(DM1()->ADOQuery59, "串码").size(), 3);
    QCOMPARE(Listed(DM1()->ADOQuery60, "商品编号").size(), 3);
}

void TestShengri::settingsReadAtShowingWrittenAtClosing() {
    // Settings written before the showing are read at it. 15 is kept in the combo box although its
    // list holds only 1 to 12.
    WriteSettingBool(setting::kReminders, false);
    WriteSetting(setting::kStockAgeMonths, "15");
    WriteSetting(setting::kStockAlarm, "2");
    Tshengri* w = showOn(QDate(2024, 5, 31));
    QVERIFY(!w->CheckBox1->isChecked());
    QCOMPARE(w->ComboBox1->currentText(), QString("15"));  // kept, though not listed
    QCOMPARE(w->ComboBox1->count(), 12);
    QCOMPARE(w->Edit5->text(), QString("2"));
    QCOMPARE(Listed(DM1()->ADOQuery59, "串码"), QStringList{"P2023"});
    QCOMPARE(Listed(DM1()->ADOQuery60, "商品编号"), QStringList{"S4"});
    // The first page is chosen at showing, whatever was current before.
    QCOMPARE(w->RzPageControl1->currentIndex(), 0);

    w->CheckBox1->setChecked(true);
    // The blanks around both typed values are trimmed on save, while the month text is stored even
    // though it is no number.
    w->ComboBox1->setEditText(" abc ");
    w->Edit5->setText(" 6 ");
    w->RzPageControl1->setCurrentIndex(2);
    // BitBtn9 hides the window and writes the three settings, with reminders stored as the digit
    // 1.
    w->BitBtn9->click();
    QVERIFY(!w->isVisible());
    QCOMPARE(ReadSetting(setting::kReminders, ""), QString("1"));
    QCOMPARE(ReadSetting(setting::kStockAgeMonths, ""), QString("abc"));
    QCOMPARE(ReadSetting(setting::kStockAlarm, ""), QString("6"));

    // A month count that is no number is shown again and lists nothing.
    showOn(QDate(2024, 5, 31));
    QCOMPARE(w->ComboBox1->currentText(), QString("abc"));
    QVERIFY(Listed(DM1()->ADOQuery59, "串码").isEmpty());
    // Threshold 6 now covers all four goods, while the stored month text abc lists no phones.
    QCOMPARE(Listed(DM1()->ADOQuery60, "商品编号").size(), 4);
    QCOMPARE(w->RzPageControl1->currentIndex(), 0);
    QVERIFY(m_shop->seam.messages.isEmpty());
}

void TestShengri::menuCommandShowsTheWindow() {
    m_shop->clock.date = QDate(2024, 3, 7);
    QStringList cards;
    QString caption;
    // whileShown triggers the main window's N7 command, and the second function reads the
    // reminders window while it is shown. modalShown records a single modal showing under the name
    // shengri.
    m_shop->whileShown([] { forms().main->N7->trigger(); },
                       [&] {
                           caption = window()->windowTitle();
                           cards = sorted(Listed(DM1()->ADOQuery58, "会员卡号"));
                       });
    QCOMPARE(m_shop->seam.modalShown, QStringList{"shengri"});
    QCOMPARE(caption, QString("提醒"));
    // The birthday list filled by the menu showing on 7 March matches the one from BitBtn6 in
    // birthdayLists.
    QCOMPARE(cards, (QStringList{"G0307", "N0127"}));
    QCOMPARE(window()->RzPageControl1->tabText(0), QString("会员生日提醒"));
    QCOMPARE(window()->RzPageControl1->tabText(1), QString("手机入库时间提醒"));
    QCOMPARE(window()->RzPageControl1->tabText(2), QString("商品库存数量警戒提醒"));
}

void TestShengri::exportsReadBack_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("firstCell");
    QTest::addColumn<int>("rows");
    // Row counts follow from what each list holds when exported: two birthdays of 7 March, three
    // phones older than 3 months from 31 May, and three goods at or below 5.
    QTest::newRow("birthdays") << "BitBtn5"
                               << "会员生日提醒"
                               << QStringList{"会员卡号", "会员姓名", "生日类型", "会员生日",
                                              "积分",     "固定电话", "手机"}
                               << "G0307" << 2;
    QTest::newRow("phones") << "BitBtn4"
                            << "手机入库时间提醒"
                            << QStringList{"串码", "型号",     "颜色",     "配件",     "供应商",
                                           "售价", "入库日期", "入库原因", "当前库房", "备注"}
                            << "P0101" << 3;
    QTest::newRow("goods") << "BitBtn7"
                           << "库存商品数量警戒提醒"
                           << QStringList{"商品编号(条形码)", "商品名称", "单位",
                                          "商品类别",         "售价",     "库存数量",
                                          "当前库房"}
                           << "S1" << 3;
}

void TestShengri::exportsReadBack() {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QStringList, titles);
    QFETCH(QString, firstCell);
    QFETCH(int, rows);
    // On 31 May the phone list holds three phones; then today's birthdays of 7 March.
    Tshengri* w = showOn(QDate(2024, 5, 31));
    // The clock moves after showing, so the phone list keeps its 31 May content while BitBtn6
    // lists the birthdays of 7 March.
    m_shop->clock.date = QDate(2024, 3, 7);
    w->BitBtn6->click();
    // The seam is cleared after BitBtn6, so only the export's own dialog and message are checked.
    m_shop->seam.clear();
    const QString path = m_shop->folder() + name + ".xls";
    // The queued path answers the save dialog, and the workbook is then opened from that path.
    m_shop->seam.saveFiles << path;
    w->findChild<QPushButton*>(button)->click();
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{name});
    QCOMPARE(m_shop->seam.texts(), QStringList{"导出数据成功！"});
    xls::WorkbookReader book;
    xls::SheetTable sheet;
    QVERIFY(book.open(path));
    QVERIFY(book.readSheet(0, &sheet));
    QCOMPARE(sheet.titles, titles);
    QCOMPARE(sheet.rows.size(), rows);
    QStringList firstColumn;
    for (const auto& row : sheet.rows) firstColumn << xls::cellText(row.first());
    // The smallest first-column value is compared, since row order is not under test: P0101 sorts
    // before P0228 and P2023.
    QCOMPARE(sorted(firstColumn).first(), firstCell);
}

QTEST_MAIN(TestShengri)
#include "tst_shengri.moc"
