// The repair history: both lists and their filters, the administrator's
// deletes (a picked-up repair's fee taken back out of the cash book in the
// same save) and the exports read back.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "aftersales/weixiulishifrm.h"
#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

// The expected question and notice texts; the picked-up question is asked three times, with
// "再次核对：" and "第三次核对：" in front of the second and third asking.
const QString kDeleteWaiting = "确实删除未取走的手机的维修记录？该操作不可恢复！";
const QString kDeletePickedUp = "确实删除已经取走的手机的维修历史记录？该操作不可恢复！";
const QString kRefusal = "对不起，只有系统管理员有删除的权限！";

// Two waiting, two picked up; ordered by registration date the lower list
// reads 0000000004, 0000000003.
void fillRepairs(ShopFixture& shop) {
    // Repair 0000000003 keeps the blanks around its customer name, and the cash book row of its
    // delete must repeat them verbatim. The fees sum to 50 waiting (50 + 0) and 110 picked up (80
    // + 30). The suppliers are 天音 and 爱施德, so the supplier list holds two names.
    shop.exec(
        "insert into 返修记录 (编号, 标志, 送修日期, 串码, 机型, 供应商, 故障现象, 维修费, "
        "顾客姓名, 联系电话, 送修经手人, 取机日期, 取机经手人, 故障原因, 收款账户) values "
        "('0000000001', 'N', '2024-03-01', 'S1', '华为P60', '天音', '不开机', 50, '赵六', '139', "
        "'张三', null, null, null, null), "
        "('0000000002', 'N', '2024-03-05', 'S2', '小米14', '爱施德', '进水', 0, '钱七', '138', "
        "'张三', null, null, null, null), "
        "('0000000003', 'Y', '2024-03-06', 'S1', '华为P60', '天音', '花屏', 80, ' 孙八 ', '137', "
        "'李四', '2024-03-07', '李四', '换屏', '微信'), "
        "('0000000004', 'Y', '2024-03-02', 'S3', '苹果15', '爱施德', '无声', 30, '周九', '136', "
        "'李四', '2024-03-04', '张三', '换喇叭', '现金')");
}

// Reads 编号 of each row in the query's own order, so callers compare the lists' sort order as well
// as their contents.
QStringList numbers(db::Query* query) {
    QStringList texts;
    for (int row = 0; row < query->recordCount(); ++row)
        texts << db::displayText(query->value(row, "编号"));
    return texts;
}

// The filters of one query: an empty text or date ticks its "all" box.
struct Filters {
    QString serial;
    QString supplier;
    // An invalid `from` unticks nothing and ticks the date box; `to` is set into its picker but
    // never decides that box.
    QDate from, to;
};

}  // namespace

// Needed so Filters can be a QTest data column and be fetched by QFETCH.
Q_DECLARE_METATYPE(Filters)

class TestWeixiulishi : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void showingResetsTheFilters();
    void gridsAndFooters();
    void filters_data();
    void filters();
    void deletePickedUpBooksReversal_data();
    void deletePickedUpBooksReversal();
    void failingDeleteKeepsEverything_data();
    void failingDeleteKeepsEverything();
    void deleteWaitingBooksNothing();
    void deleteRefusals_data();
    void deleteRefusals();
    void exportsReadBack_data();
    void exportsReadBack();

  private:
    // Defaults to the administrator, the only user whose deletes go through.
    void open(const QString& who = kAdministrator);
    void setFilters(const Filters& f);

    ShopFixture* m_shop = nullptr;
    Tweixiulishi* w = nullptr;
};

// Each test starts from a fresh fixture with the four repairs, with the window already open as
// administrator.
void TestWeixiulishi::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillRepairs(*m_shop);
    open();
}

// The window is only hidden, not deleted, because it is taken from forms() and is shown again by
// the next test's open().
void TestWeixiulishi::cleanup() {
    if (w) w->hide();
    w = nullptr;
    delete m_shop;
    m_shop = nullptr;
}

// The modal script answers the showing that the menu command starts with 0. The window is then
// shown directly so the test can drive it. Clearing the seam afterwards means later checks see
// only the messages of the test itself.
void TestWeixiulishi::open(const QString& who) {
    m_shop->loginHolding(who, "手机维修记录");
    w = forms().weixiulishi;
    m_shop->seam.modalScripts << [](QDialog*) { return 0; };
    forms().main->N54->trigger();
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    m_shop->seam.clear();
}

// A ticked "all" box overrides its value, so an empty serial or supplier ticks it and the field
// then filters nothing.
void TestWeixiulishi::setFilters(const Filters& f) {
    w->Edit1->setText(f.serial);
    w->CheckBox2->setChecked(f.serial.isEmpty());
    w->ComboBox3->setEditText(f.supplier);
    w->CheckBox1->setChecked(f.supplier.isEmpty());
    w->DateTimePicker1->setDate(f.from);
    w->DateTimePicker2->setDate(f.to);
    w->CheckBox3->setChecked(!f.from.isValid());
}

// A January range matches no repair, so BitBtn4 first empties the lists. Showing again from the
// menu must then drop every filter and reread both lists in full.
void TestWeixiulishi::showingResetsTheFilters() {
    setFilters({"S1", "天音", QDate(2024, 1, 1), QDate(2024, 1, 2)});
    w->BitBtn4->click();
    QCOMPARE(numbers(DM1()->ADOQuery16), QStringList{});
    w->hide();
    m_shop->seam.clear();
    m_shop->seam.modalScripts << [](QDialog*) { return 0; };
    forms().main->N54->trigger();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"weixiulishi"});
    QCOMPARE(w->windowTitle(), QString("手机维修历史记录"));
    QCOMPARE(w->Edit1->text(), QString());
    QCOMPARE(w->ComboBox3->currentText(), QString());
    // The supplier box stays empty until its list is dropped down (see gridsAndFooters).
    QCOMPARE(w->ComboBox3->count(), 0);
    for (QCheckBox* all : {w->CheckBox1, w->CheckBox2, w->CheckBox3}) QVERIFY(all->isChecked());
    // Both pickers go back to 2024-03-07, the day the fixture's clock shows (the cash book row in
    // the delete test carries the same day).
    QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 7));
    QCOMPARE(w->DateTimePicker2->date(), QDate(2024, 3, 7));
    QCOMPARE(numbers(DM1()->ADOQuery16), (QStringList{"0000000001", "0000000002"}));
    QCOMPARE(numbers(DM1()->ADOQuery17), (QStringList{"0000000004", "0000000003"}));
}

// Both grids count 2 repairs in the 故障现象 footer. The fee footers show 50 = 50 + 0 for the waiting
// list and 110 = 80 + 30 for the picked-up list.
void TestWeixiulishi::gridsAndFooters() {
    QCOMPARE(w->DBGridEh1->columnTitle("维修费"), QString("维修费报价"));
    QCOMPARE(w->DBGridEh2->columnTitle("维修费"), QString("维修费"));
    QVERIFY(!w->DBGridEh1->isFieldShown("取机日期"));
    QVERIFY(w->DBGridEh2->isFieldShown("故障原因"));
    for (ui::DataGrid* grid : {w->DBGridEh1, w->DBGridEh2}) {
        QCOMPARE(grid->footerText("串码"), QString("合计次数/维修费"));
        QCOMPARE(grid->footerText("故障现象"), QString("2"));
    }
    QCOMPARE(w->DBGridEh1->footerText("维修费"), QString("50"));
    QCOMPARE(w->DBGridEh2->footerText("维修费"), QString("110"));
    QVERIFY(DM1()->ADOQuery16->paged() && DM1()->ADOQuery17->paged());
    // The supplier list drops down with the suppliers of the repairs.
    w->ComboBox3->showPopup();
    w->ComboBox3->hidePopup();
    QCOMPARE(w->ComboBox3->count(), 2);
}

// Dates compare the registration day in both lists. In "serial and dates" repair 0000000003 was
// registered on 3-06 and picked up on 3-07, and it is still found with 3-1..3-6. Serials must
// match whole: "S" finds nothing, while " s1 " finds S1.
void TestWeixiulishi::filters_data() {
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QStringList>("waiting");
    QTest::addColumn<QStringList>("pickedUp");
    const QDate none;
    QTest::newRow("every box ticked") << Filters{} << QStringList{"0000000001", "0000000002"}
                                      << QStringList{"0000000004", "0000000003"};
    QTest::newRow("serial") << Filters{"S1", {}, none, none} << QStringList{"0000000001"}
                            << QStringList{"0000000003"};
    QTest::newRow("serial trimmed, any case")
        << Filters{" s1 ", {}, none, none} << QStringList{"0000000001"}
        << QStringList{"0000000003"};
    QTest::newRow("part of a serial finds nothing")
        << Filters{"S", {}, none, none} << QStringList{} << QStringList{};
    QTest::newRow("supplier") << Filters{{}, "爱施德", none, none} << QStringList{"0000000002"}
                              << QStringList{"0000000004"};
    // For 3-2..3-5, waiting 0000000002 (3-05) and picked-up 0000000004 (3-02) sit on the two ends
    // and are kept. Waiting 0000000001 (3-01) falls out.
    QTest::newRow("dates, both ends included")
        << Filters{{}, {}, QDate(2024, 3, 2), QDate(2024, 3, 5)} << QStringList{"0000000002"}
        << QStringList{"0000000004"};
    QTest::newRow("serial and dates") << Filters{"S1", {}, QDate(2024, 3, 1), QDate(2024, 3, 6)}
                                      << QStringList{"0000000001"} << QStringList{"0000000003"};
    QTest::newRow("supplier and dates") << Filters{{}, "天音", QDate(2024, 3, 2), QDate(2024, 3, 7)}
                                        << QStringList{} << QStringList{"0000000003"};
}

void TestWeixiulishi::filters() {
    QFETCH(Filters, filters);
    QFETCH(QStringList, waiting);
    QFETCH(QStringList, pickedUp);
    setFilters(filters);
    // Return in the serial box runs the query. The box is then left holding the trimmed text.
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    QCOMPARE(w->Edit1->text(), filters.serial.trimmed());
    QCOMPARE(numbers(DM1()->ADOQuery16), waiting);
    QCOMPARE(numbers(DM1()->ADOQuery17), pickedUp);
    QCOMPARE(m_shop->seam.messages.size(), 0);
    // "显示全部" ignores the filters.
    w->BitBtn5->click();
    QCOMPARE(numbers(DM1()->ADOQuery16).size(), 2);
    QCOMPARE(numbers(DM1()->ADOQuery17).size(), 2);
}

// Both commands delete a picked-up repair; each row runs the same checks.
void TestWeixiulishi::deletePickedUpBooksReversal_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("menu button") << "N4";
    QTest::newRow("popup") << "N6";
}

// The chosen row is the second of its list.
void TestWeixiulishi::deletePickedUpBooksReversal() {
    QFETCH(QString, command);
    // A fifth waiting repair is added so that the test can see the waiting list being read again
    // after the delete.
    m_shop->exec(
        "insert into 返修记录 (编号, 标志, 送修日期, 串码) values "
        "('0000000005', 'N', '2024-03-07', 'S9')");
    // Row 1 of the picked-up list is 0000000003, since the list runs 0000000004, 0000000003. That
    // repair has fee 80, account 微信 and customer " 孙八 ".
    DM1()->ADOQuery17->setCurrentRow(1);
    m_shop->seam.answers = {true, true, true};
    w->findChild<QAction*>(command)->trigger();
    QCOMPARE(m_shop->seam.texts(), (QStringList{kDeletePickedUp, "再次核对：" + kDeletePickedUp,
                                                "第三次核对：" + kDeletePickedUp,
                                                "删除已经取走的手机的维修历史记录成功！"}));
    QVERIFY(m_shop->seam.last().autoClose);
    QCOMPARE(m_shop->rows("select 编号 from 返修记录 order by 编号"),
             (QList<QStringList>{{"0000000001"}, {"0000000002"}, {"0000000004"}, {"0000000005"}}));
    // The reversal is its fee negated (80 → -80), booked under 维修费用删除 with the repair's account
    // and customer, the fixture's date and time, and the deleting administrator.
    QCOMPARE(
        m_shop->rows("select 日期, 时间, 类别, 金额, 收款账户, 顾客姓名, 经手人 from 收支记录"),
        (QList<QStringList>{
            {"2024-3-7", "10:30:15", "维修费用删除", "-80", "微信", " 孙八 ", kAdministrator}}));
    QCOMPARE(numbers(DM1()->ADOQuery17), QStringList{"0000000004"});
    // The other list is read again.
    QCOMPARE(numbers(DM1()->ADOQuery16), (QStringList{"0000000001", "0000000002", "0000000005"}));
}

// Each row makes one of the two writes abort: the repair delete, or the cash book insert.
void TestWeixiulishi::failingDeleteKeepsEverything_data() {
    QTest::addColumn<QString>("trigger");
    QTest::newRow("the delete fails")
        << "create trigger 拒绝 before delete on 返修记录 begin select raise(abort, '不许删'); end";
    QTest::newRow("the reversal fails")
        << "create trigger 拒绝 before insert on 收支记录 begin select raise(abort, '不许记'); end";
}

// After three yes answers there are only three messages, so no success notice follows the
// questions. Neither table changes, whichever write failed.
void TestWeixiulishi::failingDeleteKeepsEverything() {
    QFETCH(QString, trigger);
    m_shop->exec(trigger);
    DM1()->ADOQuery17->setCurrentRow(1);
    m_shop->seam.answers = {true, true, true};
    w->N4->trigger();
    QCOMPARE(m_shop->seam.messages.size(), 3);
    QCOMPARE(m_shop->count("返修记录"), 4);
    QCOMPARE(m_shop->count("收支记录"), 0);
    // A second try books nothing twice.
    m_shop->exec("drop trigger 拒绝");
    m_shop->seam.answers = {true, true, true};
    w->N4->trigger();
    QCOMPARE(m_shop->rows("select 金额 from 收支记录"), (QList<QStringList>{{"-80"}}));
    QCOMPARE(m_shop->count("返修记录"), 3);
}

// Row 1 of the waiting list is 0000000002, whose fee is 0. Deleting a waiting repair writes
// nothing to 收支记录, and the picked-up list keeps both rows.
void TestWeixiulishi::deleteWaitingBooksNothing() {
    DM1()->ADOQuery16->setCurrentRow(1);
    m_shop->seam.answers = {true, true, true};
    w->N5->trigger();
    QCOMPARE(m_shop->seam.last().text, QString("删除未取走的手机的维修记录成功！"));
    QCOMPARE(m_shop->seam.messages.value(0).text, kDeleteWaiting);
    QCOMPARE(m_shop->count("返修记录", "编号 = '0000000002'"), 0);
    QCOMPARE(m_shop->count("返修记录"), 3);
    QCOMPARE(m_shop->count("收支记录"), 0);
    QCOMPARE(numbers(DM1()->ADOQuery16), QStringList{"0000000001"});
    QCOMPARE(numbers(DM1()->ADOQuery17).size(), 2);
}

// A clerk is refused before any question is asked, so the answer list is empty. An administrator
// who says no stops at that question, and it stays the last text shown.
void TestWeixiulishi::deleteRefusals_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("last");
    QTest::newRow("clerk, waiting") << "张三"
                                    << "N3" << QList<bool>{} << kRefusal;
    QTest::newRow("clerk, picked up") << "张三"
                                      << "N4" << QList<bool>{} << kRefusal;
    QTest::newRow("third question cancelled")
        << kAdministrator << "N4" << QList<bool>{true, true, false}
        << "第三次核对：" + kDeletePickedUp;
    QTest::newRow("first question cancelled")
        << kAdministrator << "N3" << QList<bool>{false} << kDeleteWaiting;
}

// For a clerk the window is shown again under that login, because the refusal depends on who is
// logged in.
void TestWeixiulishi::deleteRefusals() {
    QFETCH(QString, who);
    QFETCH(QString, command);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, last);
    if (who != kAdministrator) {
        w->hide();
        open(who);
    }
    m_shop->seam.answers = answers;
    w->findChild<QAction*>(command)->trigger();
    QCOMPARE(m_shop->seam.last().text, last);
    QCOMPARE(m_shop->count("返修记录"), 4);
    QCOMPARE(m_shop->count("收支记录"), 0);
}

// N1 exports the waiting list and N2 the picked-up list. The save dialog proposes `name` as the
// file name.
void TestWeixiulishi::exportsReadBack_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("first");
    QTest::newRow("waiting") << "N1"
                             << "手机送修历史记录"
                             << QStringList{"送修日期", "送修经手人", "串码", "机型"};
    QTest::newRow("picked up") << "N2"
                               << "手机取机历史记录"
                               << QStringList{"取机日期", "取机经手人", "串码", "机型"};
}

// The save dialog is scripted to return `path`. The file holds a header and two rows, 3 in all: 12
// columns for waiting and 13 for picked up. The waiting export's row 1 is 0000000001. The
// picked-up export's row 2 is 0000000003, with its pickup day 2024-3-7 and pickup clerk 李四, in the
// list's order. Dates are written without leading zeros.
void TestWeixiulishi::exportsReadBack() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(QStringList, first);
    const QString path = m_shop->folder() + name + ".xls";
    m_shop->seam.saveFiles << path;
    w->findChild<QAction*>(command)->trigger();
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{name});
    QCOMPARE(m_shop->seam.texts(), QStringList{"导出数据成功！"});
    const QList<QStringList> read = ReadExcelRows(path);
    QCOMPARE(read.size(), 3);
    QCOMPARE(read[0].mid(0, 4), first);
    QCOMPARE(read[0].size(), command == "N1" ? 12 : 13);
    if (command == "N1")
        QCOMPARE(read[1].mid(0, 4), (QStringList{"2024-3-1", "张三", "S1", "华为P60"}));
    else
        QCOMPARE(read[2].mid(0, 4), (QStringList{"2024-3-7", "李四", "S1", "华为P60"}));
}

QTEST_MAIN(TestWeixiulishi)
#include "tst_weixiulishi.moc"
