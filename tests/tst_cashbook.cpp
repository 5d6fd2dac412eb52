// The daily income and expense book: the entry window and its two rows,
// the report of the entries with its filters, delete and print, and the
// cashier report over the whole cash book.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "aftersales/baobiaofrm.h"
#include "aftersales/chichufrm.h"
#include "aftersales/zhichubaobiaofrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "common/settings.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/radiogroup.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

// The operator's name is what the windows store as 经手人 for entries this operator makes.
const QString kOperator = QStringLiteral("张三");
// These are the three rights the cash-book windows need. Deleting report entries is separate: it
// requires kAdministrator whatever rights are held.
const QStringList kRights = {QStringLiteral("日常收入支出录入"), QStringLiteral("日常收入支出报表"),
                             QStringLiteral("收款人员收款报表")};
// Ordering by rowid returns rows in the order they were inserted.
const QString kEntryRow = QStringLiteral(
    "select 支出金额, 提款人, 经手人, 支出说明, 日期, 时间 from 日常支出记录 order by rowid");
// coalesce turns a null customer name into an empty string, so rows without a customer compare
// equal to "".
const QString kCashRow = QStringLiteral(
    "select 日期, 时间, 类别, 金额, 收款账户, coalesce(顾客姓名, ''), 经手人 from 收支记录 order "
    "by rowid");

// Picks the button by its position among the group's QRadioButton children and clicks it. This
// goes through a user's click, not a direct change of the index.
void clickItem(ui::RadioGroup* group, int index) {
    group->findChildren<QRadioButton*>().at(index)->click();
}

// Entries of the report, listed by 提款人 then 日期:
// 张三 100, 张三 0, 李四 -50, 李四 30, 王五 -20.
void fillEntries(ShopFixture& shop) {
    // The rows are inserted out of order on purpose; the report lists them sorted by person and
    // then by date, as the comment above shows.
    shop.exec(
        "insert into 日常支出记录 (支出金额, 提款人, 支出说明, 日期, 时间, 经手人) values "
        "(100, '张三', '房租', '2024-03-01', '9:00:00', '店长'), "
        "(-50, '李四', '水电', '2024-03-05', '8:15:00', '店长'), "
        "(0, '张三', '调整', '2024-03-07', '9:30:00', '店长'), "
        "(-20, '王五', '房租', '2024-03-06', '14:00:00', '店长'), "
        "(30, '李四', '卖废品', '2024-03-07', '10:00:00', '店长')");
}

// Cash-book rows of every source: today's seven and one of yesterday.
void fillCashBook(ShopFixture& shop) {
    // The seven rows dated 2024-03-07 add up to 710: 1500 + 30 − 1000 + 80 + 50 − 50 + 100. Adding
    // 王五's 2000 from the day before gives 2710 over all dates.
    shop.exec(
        "insert into 收支记录 (日期, 时间, 类别, 金额, 收款账户, 顾客姓名, 经手人) values "
        "('2024-03-07', '9:00:00', '手机销售', 1500, '现金', '赵六', '张三'), "
        "('2024-03-07', '9:30:00', '商品销售', 30, '微信', '钱七', '李四'), "
        "('2024-03-07', '10:00:00', '手机退货', -1000, '现金', '赵六', '张三'), "
        "('2024-03-07', '10:10:00', '维修费', 80, '支付宝', '孙八', '李四'), "
        "('2024-03-07', '10:20:00', '收入/支出记录删除', 50, '现金', '', '系统管理员'), "
        "('2024-03-07', '10:25:00', '日常收支', -50, '现金', '', '张三'), "
        "('2024-03-06', '15:00:00', '手机销售', 2000, '刷卡', '周九', '王五'), "
        "('2024-03-07', '11:00:00', '号卡销售', 100, '刷卡', '吴十', '张三')");
}

// Gives one "提款人:支出金额" line for each row of ADOQuery8, the query behind the entries report.
QStringList entriesListed() {
    return ListedLines(DM1()->ADOQuery8, {QStringLiteral("提款人"), QStringLiteral("支出金额")});
}

}  // namespace

class TestCashbook : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void entryWritesEntryAndCashRow_data();
    void entryWritesEntryAndCashRow();
    void kindSwitchesLabelsAndEmptiesFields();
    void personListFollowsEntries();
    void entryRefusals_data();
    void entryRefusals();
    void failingCashRowKeepsNoEntry();

    void reportShowsEverythingOnShowing();
    void reportFilters_data();
    void reportFilters();
    void printedRange();
    void deleteRefusedToOthers();
    void deleteCancelledAtThirdQuestion();
    void deleteBooksReversal_data();
    void deleteBooksReversal();
    void deleteOneOfTwoEqualEntries();
    void deleteOnEmptyListAsksNothing();
    void failedDeleteKeepsEverything_data();
    void failedDeleteKeepsEverything();
    void reportPrint();
    void reportExportReadsBack();

    void cashierListsTodayOnShowing();
    void cashierFilters_data();
    void cashierFilters();
    void cashierPrint_data();
    void cashierPrint();

  private:
    // Opens the window through the given command, runs the checks while it is shown, and then
    // requires that every queued modal script was used up.
    void show(QAction* command, const std::function<void()>& inside);
    void show(const std::function<void()>& open, const std::function<void()>& inside);
    ShopFixture* m_shop = nullptr;
};

// Qt calls init before every test function and every data row, so each of them starts on a new
// shop.
void TestCashbook::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
}

void TestCashbook::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

void TestCashbook::show(QAction* command, const std::function<void()>& inside) {
    show([command] { command->trigger(); }, inside);
}

void TestCashbook::show(const std::function<void()>& open, const std::function<void()>& inside) {
    m_shop->whileShown(open, inside);
    QCOMPARE(m_shop->seam.modalScripts.size(), 0);
}

// ---- The entry window ------------------------------------------------------

void TestCashbook::entryWritesEntryAndCashRow_data() {
    // kind is the radio item: 0 for income, 1 for expense. An expense is stored with its sign
    // flipped, so typing 50 stores -50.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("income of 100") << 0 << "100"
                                   << "100";
    QTest::newRow("expense of 50") << 1 << "50"
                                   << "-50";
    QTest::newRow("expense of 0.5") << 1 << "0.5"
                                    << "-0.5";
}

void TestCashbook::entryWritesEntryAndCashRow() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    m_shop->loginAs(kOperator, kRights);
    Tchichu* w = forms().chichu;
    show(forms().main->N44, [&] {
        // The window opens on the day the fixture runs on, 2024-03-07.
        QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 7));
        if (kind == 1) clickItem(w->RadioGroup1, 1);
        // The date and fields are set after choosing the kind, because switching the kind empties
        // the fields.
        w->DateTimePicker1->setDate(QDate(2024, 3, 5));
        QTest::keyClicks(w->Edit1, typed);
        // The blanks around the name and after the note are there to show that saving trims them;
        // both stored rows hold "李四" and "房租".
        w->ComboBox1->setEditText(QStringLiteral(" 李四 "));
        w->Memo1->setPlainText(QStringLiteral("房租 "));
        w->BitBtn1->click();
        // After a save, the window is emptied for the next entry and its date goes back to today.
        QCOMPARE(w->Edit1->text(), QString());
        QCOMPARE(w->ComboBox1->currentText(), QString());
        QCOMPARE(w->Memo1->toPlainText(), QString());
        QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 7));
    });
    // The date is stored without leading zeros. The time comes from the clock (10:30:15), since
    // the picker only sets the date.
    QCOMPARE(m_shop->rows(kEntryRow),
             (QList<QStringList>{{stored, "李四", kOperator, "房租", "2024-3-5", "10:30:15"}}));
    QCOMPARE(
        m_shop->rows(kCashRow),
        (QList<QStringList>{{"2024-3-5", "10:30:15", "日常收支", stored, "现金", "", kOperator}}));
    // A successful save shows one message, and it closes by itself.
    QCOMPARE(m_shop->seam.messages.size(), 1);
    QVERIFY(m_shop->seam.last().autoClose);
    QCOMPARE(m_shop->seam.last().text, QStringLiteral("日常收入/支出保存成功！"));
}

void TestCashbook::kindSwitchesLabelsAndEmptiesFields() {
    m_shop->loginAs(kOperator, kRights);
    Tchichu* w = forms().chichu;
    const auto labels = [w] {
        return QStringList{w->Label2->text(), w->Label3->text(), w->Label4->text()};
    };
    show(forms().main->N44, [&] {
        QCOMPARE(labels(), QStringList({"收入金额", "交款人", "收入说明"}));
        w->Edit1->setText("12");
        w->ComboBox1->setEditText("李四");
        w->Memo1->setPlainText("x");
        clickItem(w->RadioGroup1, 1);
        QCOMPARE(labels(), QStringList({"支出金额", "提款人", "支出说明"}));
        QCOMPARE(w->Edit1->text(), QString());
        QCOMPARE(w->ComboBox1->currentText(), QString());
        QCOMPARE(w->Memo1->toPlainText(), QString());
        // An amount is left typed so the second showing can prove that it gets emptied.
        w->Edit1->setText("12");
    });
    // Showing again starts on an empty income.
    show(forms().main->N44, [&] {
        QCOMPARE(labels(), QStringList({"收入金额", "交款人", "收入说明"}));
        QCOMPARE(w->RadioGroup1->itemIndex(), 0);
        QCOMPARE(w->Edit1->text(), QString());
    });
}

void TestCashbook::personListFollowsEntries() {
    m_shop->loginAs(kOperator, kRights);
    Tchichu* w = forms().chichu;
    // The popup is shown and hidden so the combo box loads its list. The names are sorted so the
    // comparison does not depend on the list's order.
    const auto dropDown = [w] {
        w->ComboBox1->showPopup();
        w->ComboBox1->hidePopup();
        QStringList names;
        for (int i = 0; i < w->ComboBox1->count(); ++i) names << w->ComboBox1->itemText(i);
        names.sort();
        return names;
    };
    show(forms().main->N44, [&] {
        QCOMPARE(dropDown(), QStringList());
        m_shop->exec(
            "insert into 日常支出记录 (支出金额, 提款人, 日期) values (5, '王五', '2024-03-01'), "
            "(6, '王五', '2024-03-02')");
        // Two rows for 王五 give a single name, so the list holds distinct persons only.
        QCOMPARE(dropDown(), QStringList{"王五"});
        w->Edit1->setText("1");
        w->ComboBox1->setEditText("李四");
        w->BitBtn1->click();
        // The person just saved appears in the list without reopening the window.
        QCOMPARE(dropDown(), QStringList({"李四", "王五"}));
    });
}

void TestCashbook::entryRefusals_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("message");
    // An amount made only of blanks counts as missing.
    QTest::newRow("no amount") << " "
                               << "李四"
                               << "请填写金额！";
    QTest::newRow("no person") << "100"
                               << "  "
                               << "请填写提款人/交款人！";
    QTest::newRow("letters") << "abc"
                             << "李四"
                             << "金额“abc”不是有效的数值。";
    QTest::newRow("two points") << "1.2.3"
                                << "李四"
                                << "金额“1.2.3”不是有效的数值。";
}

void TestCashbook::entryRefusals() {
    QFETCH(QString, amount);
    QFETCH(QString, person);
    QFETCH(QString, message);
    m_shop->loginAs(kOperator, kRights);
    Tchichu* w = forms().chichu;
    show(forms().main->N44, [&] {
        w->Edit1->setText(amount);
        w->ComboBox1->setEditText(person);
        w->BitBtn1->click();
        // The refused amount stays in the field, trimmed, so the user can correct it.
        QCOMPARE(w->Edit1->text(), amount.trimmed());
    });
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    // A refused entry writes neither the entry row nor its cash-book row.
    QCOMPARE(m_shop->count("日常支出记录"), 0);
    QCOMPARE(m_shop->count("收支记录"), 0);
}

// The trigger aborts every insert into 收支记录. The test then finds no 日常支出记录 row either, so the
// entry and its cash-book row are written together or not at all.
void TestCashbook::failingCashRowKeepsNoEntry() {
    m_shop->exec(
        "create trigger 拒绝收支 before insert on 收支记录 begin select raise(abort, '拒绝'); end");
    m_shop->loginAs(kOperator, kRights);
    Tchichu* w = forms().chichu;
    show(forms().main->N44, [&] {
        w->Edit1->setText("100");
        w->ComboBox1->setEditText("李四");
        w->BitBtn1->click();
        // After a failed save, the typed values stay so the user can try again.
        QCOMPARE(w->Edit1->text(), QString("100"));
        QCOMPARE(w->ComboBox1->currentText(), QString("李四"));
    });
    // The failure shows one message, which does not close by itself, and no success message.
    QCOMPARE(m_shop->seam.messages.size(), 1);
    QVERIFY(!m_shop->seam.last().autoClose);
    QVERIFY(!m_shop->seam.shown("日常收入/支出保存成功！"));
    QCOMPARE(m_shop->count("日常支出记录"), 0);
}

// ---- The report of the entries ---------------------------------------------

void TestCashbook::reportShowsEverythingOnShowing() {
    fillEntries(*m_shop);
    WriteSetting("店铺名称", "华强手机店");
    m_shop->loginAs(kOperator, kRights);
    Tzhichubaobiao* w = forms().zhichubaobiao;
    show(forms().main->N45, [&] {
        QCOMPARE(entriesListed(),
                 QStringList({"张三:100", "张三:0", "李四:-50", "李四:30", "王五:-20"}));
        QCOMPARE(w->ComboBox2->itemText(0), QString("查询全部"));
        // Four items: 查询全部 plus the three persons. ComboBox1 holds 查询全部 plus the four distinct
        // notes; 房租 appears twice but counts once.
        QCOMPARE(w->ComboBox2->count(), 4);
        QCOMPARE(w->ComboBox2->currentText(), QString("查询全部"));
        QCOMPARE(w->ComboBox1->currentText(), QString("查询全部"));
        QCOMPARE(w->ComboBox1->count(), 5);
        QVERIFY(w->CheckBox1->isChecked());
        QCOMPARE(w->RadioGroup1->itemIndex(), 0);
        QCOMPARE(w->Edit9->text(), QString("华强手机店收入/支出报表"));
        QCOMPARE(w->Edit4->text(), QString("是"));
        // The amount footer is the total 100 + 0 − 50 + 30 − 20 = 60; the note column's footer
        // holds the row count, 5.
        QCOMPARE(w->DBGridEh2->footerText("支出金额"), QString("60"));
        QCOMPARE(w->DBGridEh2->footerText("支出说明"), QString("5"));
        QCOMPARE(w->DBGridEh2->footerText("时间"), QString("总金额"));
        QCOMPARE(w->DBGridEh2->footerText("经手人"), QString("合计笔数"));
        QCOMPARE(w->DBGridEh2->columnTitle("支出金额"), QString("收入/支出金额"));
        QVERIFY(!w->DBGridEh2->isFieldShown("记录号"));
    });
}

void TestCashbook::reportFilters_data() {
    // kind is the report's radio index: 0 for all, 1 for income, 2 for expense. An amount of 0
    // shows under both income and expense.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("allDates");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");
    const QString all = QStringLiteral("查询全部");
    const QDate day = QDate(2024, 3, 7);
    QTest::newRow("everything") << 0 << all << all << true << day << day
                                << QStringList{"张三:100", "张三:0", "李四:-50", "李四:30",
                                               "王五:-20"};
    QTest::newRow("income, 0 included")
        << 1 << all << all << true << day << day << QStringList{"张三:100", "张三:0", "李四:30"};
    QTest::newRow("expense, 0 included")
        << 2 << all << all << true << day << day << QStringList{"张三:0", "李四:-50", "王五:-20"};
    QTest::newRow("person") << 0 << "李四" << all << true << day << day
                            << QStringList{"李四:-50", "李四:30"};
    QTest::newRow("person typed with blanks")
        << 0 << " 李四 " << all << true << day << day << QStringList{"李四:-50", "李四:30"};
    QTest::newRow("note") << 0 << all << "房租" << true << day << day
                          << QStringList{"张三:100", "王五:-20"};
    // Both ends of the range are included: 03-05 and 03-06 each keep their rows.
    QTest::newRow("dates, both days included")
        << 0 << all << all << false << QDate(2024, 3, 5) << QDate(2024, 3, 6)
        << QStringList{"李四:-50", "王五:-20"};
    // 李四's −50 is dated 03-05, so it falls before the range.
    QTest::newRow("expense on two days") << 2 << all << all << false << QDate(2024, 3, 6) << day
                                         << QStringList{"张三:0", "王五:-20"};
    // 王五 has only an expense, so income for him lists nothing.
    QTest::newRow("nothing matches") << 1 << "王五" << all << true << day << day << QStringList{};
}

void TestCashbook::reportFilters() {
    QFETCH(int, kind);
    QFETCH(QString, person);
    QFETCH(QString, note);
    QFETCH(bool, allDates);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    fillEntries(*m_shop);
    m_shop->loginAs(kOperator, kRights);
    Tzhichubaobiao* w = forms().zhichubaobiao;
    show(forms().main->N45, [&] {
        w->RadioGroup1->setItemIndex(kind);
        w->ComboBox2->setEditText(person);
        w->ComboBox1->setEditText(note);
        w->CheckBox1->setChecked(allDates);
        w->DateTimePicker1->setDate(from);
        w->DateTimePicker2->setDate(to);
        w->BitBtn1->click();
        QCOMPARE(entriesListed(), expected);
        // The person field is trimmed once the query runs.
        QCOMPARE(w->ComboBox2->currentText(), person.trimmed());
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// "查询" prints the pickers' dates even when every date is listed.
void TestCashbook::printedRange() {
    fillEntries(*m_shop);
    m_shop->loginAs(kOperator, kRights);
    Tzhichubaobiao* w = forms().zhichubaobiao;
    const auto range = [w] { return QStringList{w->Edit1->text(), w->Edit2->text()}; };
    show(forms().main->N45, [&] {
        // On showing, with every date listed, both printed dates read 全部日期.
        QCOMPARE(range(), QStringList({"全部日期", "全部日期"}));
        w->DateTimePicker1->setDate(QDate(2024, 3, 1));
        w->BitBtn1->click();
        QVERIFY(w->CheckBox1->isChecked());
        // CheckBox1 is still checked, so all five rows are listed even though the start picker
        // moved.
        QCOMPARE(DM1()->ADOQuery8->recordCount(), 5);
        QCOMPARE(range(), QStringList({"2024-3-1", "2024-3-7"}));
        w->BitBtn3->click();
        QCOMPARE(range(), QStringList({"全部日期", "全部日期"}));
    });
}

// A user who is not the administrator gets an error before any question, and nothing is deleted or
// booked.
void TestCashbook::deleteRefusedToOthers() {
    fillEntries(*m_shop);
    m_shop->loginAs(kOperator, kRights);
    Tzhichubaobiao* w = forms().zhichubaobiao;
    show(forms().main->N45, [&] { w->BitBtn6->click(); });
    QCOMPARE(m_shop->seam.messages.size(), 1);
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->seam.last().text, QStringLiteral("对不起，只有系统管理员有删除的权限！"));
    QCOMPARE(m_shop->count("日常支出记录"), 5);
    QCOMPARE(m_shop->count("收支记录"), 0);
}

void TestCashbook::deleteCancelledAtThirdQuestion() {
    fillEntries(*m_shop);
    m_shop->loginAs(kAdministrator);
    Tzhichubaobiao* w = forms().zhichubaobiao;
    show(forms().main->N45, [&] {
        // The answers are used in order; the No to the third question stops the delete.
        m_shop->seam.answers = {true, true, false};
        w->BitBtn6->click();
    });
    QCOMPARE(m_shop->seam.texts(),
             QStringList({"确实删除日常收入支出历史记录？该操作不可恢复！",
                          "再次核对：确实删除日常收入支出历史记录？该操作不可恢复！",
                          "第三次核对：确实删除日常收入支出历史记录？该操作不可恢复！"}));
    for (const RecordedMessage& message : m_shop->seam.messages)
        QCOMPARE(message.title, QStringLiteral("提示"));
    QCOMPARE(m_shop->count("日常支出记录"), 5);
    QCOMPARE(m_shop->count("收支记录"), 0);
}

void TestCashbook::deleteBooksReversal_data() {
    QTest::addColumn<QString>("command");
    // The button and the popup-menu item N1 must do the same thing.
    QTest::newRow("button") << "BitBtn6";
    QTest::newRow("popup item") << "N1";
}

// The expense of 50 goes; +50 is booked on its own date and time.
void TestCashbook::deleteBooksReversal() {
    QFETCH(QString, command);
    fillEntries(*m_shop);
    m_shop->loginAs(kAdministrator);
    Tzhichubaobiao* w = forms().zhichubaobiao;
    show(forms().main->N45, [&] {
        // This selects 李四's 水电 expense of −50, dated 03-05 at 8:15:00.
        SelectListedRow(DM1()->ADOQuery8, "支出金额", "-50");
        if (auto* button = w->findChild<QPushButton*>(command))
            button->click();
        else
            w->findChild<QAction*>(command)->trigger();
        QCOMPARE(entriesListed(), QStringList({"张三:100", "张三:0", "李四:30", "王五:-20"}));
    });
    QCOMPARE(m_shop->count("日常支出记录"), 4);
    QCOMPARE(m_shop->count("日常支出记录", "支出金额 = -50"), 0);
    // The reversal row flips the amount to 50 and keeps the entry's date and time. It books cash
    // under the administrator who deleted it.
    QCOMPARE(m_shop->rows(kCashRow),
             (QList<QStringList>{
                 {"2024-3-5", "8:15:00", "收入/支出记录删除", "50", "现金", "", kAdministrator}}));
    // Three confirmations plus the closing message make four.
    QCOMPARE(m_shop->seam.messages.size(), 4);
    QVERIFY(m_shop->seam.last().autoClose);
    QCOMPARE(m_shop->seam.last().text, QStringLiteral("日常收入支出历史记录删除完毕！"));
}

// Two identical rows check that a delete removes only the selected row, not every row with the
// same values.
void TestCashbook::deleteOneOfTwoEqualEntries() {
    for (int i = 0; i < 2; ++i)
        m_shop->exec(
            "insert into 日常支出记录 (支出金额, 提款人, 支出说明, 日期, 时间, 经手人) values "
            "(-10, '李四', '午饭', '2024-03-07', '12:00:00', '店长')");
    m_shop->loginAs(kAdministrator);
    show(forms().main->N45, [&] {
        // Row 1 is the second of the two equal entries.
        DM1()->ADOQuery8->setCurrentRow(1);
        forms().zhichubaobiao->BitBtn6->click();
        QCOMPARE(entriesListed(), QStringList{"李四:-10"});
    });
    QCOMPARE(m_shop->count("日常支出记录"), 1);
    QCOMPARE(m_shop->rows("select 金额, 类别 from 收支记录"),
             (QList<QStringList>{{"10", "收入/支出记录删除"}}));
}

void TestCashbook::deleteOnEmptyListAsksNothing() {
    m_shop->loginAs(kAdministrator);
    // With no rows listed, the delete asks nothing and books nothing.
    show(forms().main->N45, [] { forms().zhichubaobiao->BitBtn6->click(); });
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(m_shop->count("收支记录"), 0);
}

void TestCashbook::failedDeleteKeepsEverything_data() {
    QTest::addColumn<QString>("trigger");
    QTest::newRow("the delete fails")
        << "create trigger 拒绝 before delete on 日常支出记录 begin select raise(abort, '拒绝'); "
           "end";
    QTest::newRow("the reversal fails")
        << "create trigger 拒绝 before insert on 收支记录 begin select raise(abort, '拒绝'); end";
}

void TestCashbook::failedDeleteKeepsEverything() {
    QFETCH(QString, trigger);
    fillEntries(*m_shop);
    m_shop->exec(trigger);
    m_shop->loginAs(kAdministrator);
    show(forms().main->N45, [&] {
        SelectListedRow(DM1()->ADOQuery8, "支出金额", "-50");
        forms().zhichubaobiao->BitBtn6->click();
        QCOMPARE(entriesListed().size(), 5);
    });
    // After three confirmations, the failure shows one message that does not close by itself.
    // Neither the delete nor the reversal survives, whichever of the two failed.
    QCOMPARE(m_shop->seam.messages.size(), 4);
    QVERIFY(!m_shop->seam.last().autoClose);
    QCOMPARE(m_shop->count("日常支出记录"), 5);
    QCOMPARE(m_shop->count("收支记录"), 0);
}

// The preview setting is the one read at showing.
void TestCashbook::reportPrint() {
    fillEntries(*m_shop);
    WriteSetting("店铺名称", "华强手机店");
    m_shop->loginAs(kOperator, kRights);
    Tzhichubaobiao* w = forms().zhichubaobiao;
    show(forms().main->N45, [&] {
        // This setting is changed after the window was shown, so the print is still previewed.
        WriteSetting("预览", "否");
        // Index 2 lists only the expenses, −50 and −20, totalling −70, so the income of 100 must
        // be missing from the print.
        w->RadioGroup1->setItemIndex(2);
        w->BitBtn1->click();
        w->BitBtn5->click();
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(m_shop->printer.previewed.size(), 1);
    const QStringList texts = m_shop->printer.last().texts();
    for (const char* text :
         {"华强手机店收入/支出报表", "打印日期：2024-3-7 10:30:15", "1 of 1", "开始日期：",
          "2024-3-7", "序号", "收入/支出金额", "提款人/交款人", "支出/收入说明", "李四", "-50",
          "水电", "8:15:00", "2024-3-5", "王五", "-20", "合计：", "-70"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    QVERIFY(!texts.contains("100"));
}

void TestCashbook::reportExportReadsBack() {
    fillEntries(*m_shop);
    m_shop->loginAs(kOperator, kRights);
    // The save dialog is scripted to return this path. The check after it confirms the name the
    // dialog suggested.
    const QString path = m_shop->folder() + "日常收入支出报表.xls";
    m_shop->seam.saveFiles << path;
    show(forms().main->N45, [] { forms().zhichubaobiao->BitBtn4->click(); });
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{"日常收入支出报表"});
    QCOMPARE(m_shop->seam.texts(), QStringList{"导出数据成功！"});
    xls::WorkbookReader book;
    xls::SheetTable sheet;
    QVERIFY(book.open(path));
    QVERIFY(book.readSheet(0, &sheet));
    QCOMPARE(sheet.titles, QStringList({"日期", "时间", "收入/支出金额", "提款人/交款人", "经手人",
                                        "支出/收入说明"}));
    QCOMPARE(sheet.rows.size(), 5);
    QStringList first;
    for (const QVariant& cell : sheet.rows.first()) first << xls::cellText(cell);
    // The first exported row is the 03-01 entry, with its columns in the sheet's title order.
    QCOMPARE(first, QStringList({"2024-3-1", "9:00:00", "100", "张三", "店长", "房租"}));
}

// ---- The cashier report ----------------------------------------------------

void TestCashbook::cashierListsTodayOnShowing() {
    fillCashBook(*m_shop);
    m_shop->loginAs(kOperator, kRights);
    Tbaobiao* w = forms().baobiao;
    // The tool button repeats the menu item.
    show([] { forms().main->RzToolButton5->click(); },
         [&] {
             // With CheckBox1 unchecked, only today is listed, so 王五's sale from 03-06 is left
             // out.
             QVERIFY(!w->CheckBox1->isChecked());
             QCOMPARE(w->RadioGroup1->itemIndex(), 0);
             QCOMPARE(ListedLines(DM1()->ADOQuery10, {"经手人", "收款账户", "类别", "金额"}),
                      QStringList({"张三:刷卡:号卡销售:100", "张三:现金:手机退货:-1000",
                                   "张三:现金:手机销售:1500", "张三:现金:日常收支:-50",
                                   "李四:微信:商品销售:30", "李四:支付宝:维修费:80",
                                   "系统管理员:现金:收入/支出记录删除:50"}));
             // ADOQuery9 sums each person's takings per account; for 张三's cash that is 1500 − 1000
             // − 50 = 450.
             QCOMPARE(ListedLines(DM1()->ADOQuery9, {"经手人", "收款账户", "总金额"}),
                      QStringList({"张三:刷卡:100", "张三:现金:450", "李四:微信:30",
                                   "李四:支付宝:80", "系统管理员:现金:50"}));
             QCOMPARE(ListedLines(DM1()->ADOQuery11, {"jine"}), QStringList{"710"});
             QCOMPARE(w->DBGridEh1->footerText("总金额"), QString("710"));
             QCOMPARE(w->DBGridEh2->footerText("金额"), QString("710"));
             QCOMPARE(w->DBGridEh2->footerText("类别"), QString("7"));
             QCOMPARE(w->DBGridEh2->columnTitle("经手人"), QString("收款员"));
             QCOMPARE(w->Edit1->text(), QString("全部账户"));
             QCOMPARE(w->Edit11->text(), QString("2024-3-7"));
         });
}

void TestCashbook::cashierFilters_data() {
    // account is the radio index: 0 for all accounts, 1 for 现金, 2 for 刷卡, 3 for 微信.
    QTest::addColumn<int>("account");
    QTest::addColumn<bool>("allDates");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QString>("grandTotal");
    QTest::addColumn<QStringList>("printed");
    // Today's cash is 张三's 450 plus the reversal's 50, which makes 500.
    QTest::newRow("cash today") << 1 << false << QStringList{"张三:现金:450", "系统管理员:现金:50"}
                                << "500" << QStringList{"现金", "2024-3-7", "2024-3-7"};
    // Card over all dates adds 王五's 2000 from the day before to 张三's 100.
    QTest::newRow("card, all dates") << 2 << true << QStringList{"张三:刷卡:100", "王五:刷卡:2000"}
                                     << "2100" << QStringList{"刷卡", "全部日期", "全部日期"};
    QTest::newRow("everything") << 0 << true << QStringList{"张三:刷卡:100",  "张三:现金:450",
                                                            "李四:微信:30",   "李四:支付宝:80",
                                                            "王五:刷卡:2000", "系统管理员:现金:50"}
                                << "2710" << QStringList{"全部账户", "全部日期", "全部日期"};
    QTest::newRow("wechat today") << 3 << false << QStringList{"李四:微信:30"} << "30"
                                  << QStringList{"微信", "2024-3-7", "2024-3-7"};
}

void TestCashbook::cashierFilters() {
    QFETCH(int, account);
    QFETCH(bool, allDates);
    QFETCH(QStringList, totals);
    QFETCH(QString, grandTotal);
    QFETCH(QStringList, printed);
    fillCashBook(*m_shop);
    m_shop->loginAs(kOperator, kRights);
    Tbaobiao* w = forms().baobiao;
    show(forms().main->N46, [&] {
        clickItem(w->RadioGroup1, account);
        w->CheckBox1->setChecked(allDates);
        w->BitBtn1->click();
        QCOMPARE(ListedLines(DM1()->ADOQuery9, {"经手人", "收款账户", "总金额"}), totals);
        QCOMPARE(ListedLines(DM1()->ADOQuery11, {"jine"}), QStringList{grandTotal});
        QCOMPARE(w->DBGridEh2->footerText("金额"), grandTotal);
        // Edit1 holds the printed account, and Edit11 and Edit12 the start and end dates.
        QCOMPARE((QStringList{w->Edit1->text(), w->Edit11->text(), w->Edit12->text()}), printed);
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestCashbook::cashierPrint_data() {
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<bool>("printed");
    QTest::addColumn<bool>("withTime");
    // size is the 规格 setting. A4 prints the time column and a page footer, 120 prints neither, and
    // with 241 nothing is printed. preview 否 sends the report straight to the printer.
    QTest::newRow("A4") << "A4"
                        << "是" << true << true;
    QTest::newRow("A4 printed at once") << "A4"
                                        << "否" << true << true;
    QTest::newRow("120") << "120"
                         << "是" << true << false;
    QTest::newRow("241") << "241"
                         << "是" << false << false;
}

void TestCashbook::cashierPrint() {
    QFETCH(QString, size);
    QFETCH(QString, preview);
    QFETCH(bool, printed);
    QFETCH(bool, withTime);
    fillCashBook(*m_shop);
    WriteSetting("店铺名称", "华强手机店");
    WriteSetting("规格", size);
    WriteSetting("预览", preview);
    m_shop->loginAs(kOperator, kRights);
    Tbaobiao* w = forms().baobiao;
    show(forms().main->N46, [&] { w->BitBtn3->click(); });
    QCOMPARE(m_shop->seam.messages.size(), 0);
    QCOMPARE(w->Edit9->text(), QString("华强手机店收款报表"));
    QCOMPARE(m_shop->printer.count(), printed ? 1 : 0);
    if (!printed) return;
    // Only a print without preview shows up among the printed reports.
    QCOMPARE(m_shop->printer.printed.size(), preview == "否" ? 1 : 0);
    const report::PreparedReport report = m_shop->printer.last();
    const QStringList texts = report.texts();
    for (const char* text :
         {"华强手机店收款报表", "汇总报表", "开始日期：2024-3-7", "结束日期：2024-3-7",
          "收款账户：全部账户", "收款人员", "金额(元)", "张三", "450", "合计金额(元)710",
          "明细报表", "类别", "顾客姓名", "手机退货", "-1000", "赵六", "收入/支出记录删除"})
        QVERIFY2(texts.contains(QString::fromUtf8(text)), text);
    QCOMPARE(texts.contains("时间"), withTime);
    QCOMPARE(texts.contains("10:00:00"), withTime);
    // The A4 page footer: the print date and time, the page of the pages, at the page's foot.
    QCOMPARE(texts.contains("1 of 1"), withTime);
    QCOMPARE(texts.contains("2024-3-7 10:30:15"), withTime);
    if (withTime) {
        // Only the last page is checked, to see that its page-number text lies past 270 on the
        // page, at its foot.
        const report::PreparedPage& page = report.pages.last();
        for (const report::PreparedText& text : page.texts)
            if (text.text == "1 of 1") QVERIFY(text.rect.bottom() > 270);
    }
}

QTEST_MAIN(TestCashbook)
#include "tst_cashbook.moc"
