// The goods stock-in query: the reset on every showing, the filters and their
// "in force" rule, the administrator's export, the undo of one stock-in
// record and of all of them (each one save), and the purchase-price switch.
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "common/operator.h"
#include "common/settings.h"
#include "goods_sim/peijianrukuchaxunfrm.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

using Rows = QList<QStringList>;

// Name used for non-administrator logins, which are refused the export and every undo and cannot
// use the switch.
const QString kOperator = "张三";

// Four stock-ins over four days: 数据线 into two store rooms, 耳机, and a
// charger whose item row is gone.
void fillRecords(ShopFixture& shop) {
    // Totals the grid footer must show: 数量 10+4+6+2 = 22, 总进价 50+20+48+30 = 148, 总售价 100+40+120+60
    // = 320.
    shop.exec(
        "insert into 商品入库记录 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, 数量, "
        "总进价, 总售价, 日期, 经手人, 备注) values "
        "('A100', '门店', '数据线', '配件', '条', 5, 10, 10, 50, 100, '2024-03-01', '张三', ''), "
        "('A100', '仓库', '数据线', '配件', '条', 5, 10, 4, 20, 40, '2024-03-03', '李四', ''), "
        "('B200', '仓库', '耳机', '音频', '副', 8, 20, 6, 48, 120, '2024-03-05', '张三', '新款'), "
        "('6901234', '门店', '充电器', '配件', '个', 15, 30, 2, 30, 60, '2024-03-07', '李四', '')");
    // The stock is lower than what came in: A100 in 门店 holds 4 after 10 came in, so undoing that
    // record leaves −6. 6901234 has no row at all.
    shop.exec(
        "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 数量) values "
        "('A100', '门店', '数据线', '配件', 4), ('A100', '仓库', '数据线', '配件', 4), "
        "('B200', '仓库', '耳机', '音频', 6)");
}

// A record as "code:room".
const QStringList kRecord = {"商品编号", "当前库"};

// Reads the listed records as code:room strings, for example A100:门店, in query order.
QStringList listed(db::Query* query) { return ListedLines(query, kRecord); }

// Moves the query's current row to the record given as code:room, so that the undo commands act on
// it.
void selectRecord(db::Query* query, const QString& record) {
    SelectListedLine(query, kRecord, record);
}

// All four records in 日期 order, as the unfiltered query lists them.
const QStringList kAllRecords = {"A100:门店", "A100:仓库", "B200:仓库", "6901234:门店"};

// The three confirmations that the undo of one record asks, in order; a no at any of them stops
// the undo.
const QStringList kOneQuestions = {"确实删除该条商品入库历史记录？该操作不可恢复！",
                                   "再次核对：确实要删除该条商品入库历史记录？该操作不可恢复！",
                                   "第三次核对：确实要删除该条商品入库历史记录？该操作不可恢复！"};
// The three confirmations asked before every record is undone.
const QStringList kAllQuestions = {
    "确实删除全部商品入库历史记录？该操作不可恢复！",
    "为了防止错误操作，第二次进行核对：确实要删除全部商品入库历史记录？该操作不可恢复！",
    "为了防止错误操作，第三次进行核对：确实要删除全部商品入库历史记录？该操作不可恢复！"};
const QString kOneDone = "商品入库记录删除成功！该商品库存数量相应改动成功！";
const QString kAllDone = "商品入库记录删除成功！商品库存数量相应改动成功！";
const QString kDeleteRefusal = "只有系统管理员有删除权限！请用系统管理员身份登陆后进行删除操作！";

// Ordered by rowid, so the rows compare in the order they were inserted.
const QString kStock = "select 商品编号, 当前库, 数量 from 商品管理 order by rowid";
// The stock as the records leave it when nothing is undone.
const Rows kStockBefore = {{"A100", "门店", "4"}, {"A100", "仓库", "4"}, {"B200", "仓库", "6"}};

}  // namespace

// Each slot runs on a fresh fixture filled by fillRecords and opens the window only through show.
class TestPeijianrukuchaxun : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void commandShowsTheWindow();
    void showingResetsEverything();
    void filters_data();
    void filters();
    void showAllKeepsTheFilters();
    void exportForTheAdministratorOnly_data();
    void exportForTheAdministratorOnly();
    void undoOneRecord_data();
    void undoOneRecord();
    void undoOfTheItemGoneDeletesTheRecordOnly();
    void undoStopsAtAnyCancel_data();
    void undoStopsAtAnyCancel();
    void undoRefusals_data();
    void undoRefusals();
    void undoAllTakesEveryRecordOfEveryRoom_data();
    void undoAllTakesEveryRecordOfEveryRoom();
    void failedUndoKeepsEverything_data();
    void failedUndoKeepsEverything();
    void purchasePriceSwitch();

  private:
    void show(const std::function<void()>& inside, const QString& who = kAdministrator);
    // The single window instance kept by forms(); it outlives each fixture, so the reset on
    // showing matters.
    Tpeijianrukuchaxun* w = nullptr;
    ShopFixture* m_shop = nullptr;
};

void TestPeijianrukuchaxun::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillRecords(*m_shop);
    w = forms().peijianrukuchaxun;
}

void TestPeijianrukuchaxun::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

// Logs in as who through loginHolding with the window's title, opens the window through the main
// window's N47 action, and runs inside while it is shown.
void TestPeijianrukuchaxun::show(const std::function<void()>& inside, const QString& who) {
    m_shop->loginHolding(who, "商品入库明细查询");
    m_shop->whileShown([] { forms().main->N47->trigger(); }, inside);
}

void TestPeijianrukuchaxun::commandShowsTheWindow() {
    show([] {});
    QCOMPARE(m_shop->seam.modalShown, QStringList{"peijianrukuchaxun"});
    QCOMPARE(w->windowTitle(), QString("商品入库明细查询"));
}

void TestPeijianrukuchaxun::showingResetsEverything() {
    show([this] {
        // With the date range in force from 2020 and the name nothing, no record is listed; the
        // second showing must undo all of this.
        w->CheckBox1->setChecked(false);
        w->DateTimePicker1->setDate(QDate(2020, 1, 1));
        PickOrType(w->ComboBox2, "仓库");
        PickOrType(w->ComboBox1, "nothing");
        w->BitBtn4->click();
        QCOMPARE(listed(DM1()->ADOQuery13), QStringList());
    });
    show(
        [this] {
            // Both pickers come back to 2024-03-07, the date of the latest record.
            QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 7));
            QCOMPARE(w->DateTimePicker2->date(), QDate(2024, 3, 7));
            QVERIFY(w->CheckBox1->isChecked());
            // Each box starts with its 全部 entry, then the distinct values of its column in
            // ascending character-code order, so 充电器 comes before 数据线, which comes before 耳机.
            QCOMPARE(ItemTexts(w->ComboBox3), QStringList({"全部类别", "配件", "音频"}));
            QCOMPARE(ItemTexts(w->ComboBox2), QStringList({"全部库房", "仓库", "门店"}));
            QCOMPARE(ItemTexts(w->ComboBox1),
                     QStringList({"全部商品名称", "充电器", "数据线", "耳机"}));
            for (QComboBox* box : {w->ComboBox1, w->ComboBox2, w->ComboBox3})
                QCOMPARE(box->currentIndex(), 0);
            QCOMPARE(listed(DM1()->ADOQuery13), kAllRecords);
            QVERIFY(DM1()->ADOQuery13->sql().endsWith("order by 日期"));
            QCOMPARE(w->DBGridEh1->footerText("商品名称"), QString("合计"));
            QCOMPARE(w->DBGridEh1->footerText("数量"), QString("22"));
            QCOMPARE(w->DBGridEh1->footerText("总进价"), QString("148"));
            QCOMPARE(w->DBGridEh1->footerText("总售价"), QString("320"));
            QCOMPARE(w->DBGridEh1->columnTitle("商品编号"), QString("商品编号(条形码)"));
            // An operator cannot touch the purchase-price switch.
            QVERIFY(!w->CheckBox5->isEnabled());
        },
        kOperator);
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// Each row picks or types the three box texts. The first entries 全部类别, 全部库房 and 全部商品名称 leave their
// filter out, and a null from keeps CheckBox1 checked so every date counts.
void TestPeijianrukuchaxun::filters_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QDate>("from");  // null: every date
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("expected");

    const QDate all;
    QTest::newRow("the first entries") << "全部类别"
                                       << "全部库房"
                                       << "全部商品名称" << all << all << kAllRecords;
    QTest::newRow("category") << "配件"
                              << "全部库房"
                              << "全部商品名称" << all << all
                              << QStringList{"A100:门店", "A100:仓库", "6901234:门店"};
    QTest::newRow("store room") << "全部类别"
                                << "仓库"
                                << "全部商品名称" << all << all
                                << QStringList{"A100:仓库", "B200:仓库"};
    QTest::newRow("a picked name")
        << "全部类别"
        << "全部库房"
        << "数据线" << all << all << QStringList{"A100:门店", "A100:仓库"};
    // The item box also matches 商品编号, so a bar code typed there finds the charger.
    QTest::newRow("a typed bar code") << "全部类别"
                                      << "全部库房"
                                      << "6901234" << all << all << QStringList{"6901234:门店"};
    // The blanks are trimmed, and the lower-case a100 still finds both A100 records.
    QTest::newRow("a typed item code, blanks trimmed")
        << "全部类别"
        << "全部库房"
        << " a100 " << all << all << QStringList{"A100:门店", "A100:仓库"};
    // A typed room that no record has lists nothing and raises no message.
    QTest::newRow("a typed room of no record") << "全部类别"
                                               << "一分店"
                                               << "全部商品名称" << all << all << QStringList{};
    // Records dated 3-3 and 3-5 are both inside, so both ends count.
    QTest::newRow("dates, both ends included")
        << "全部类别"
        << "全部库房"
        << "全部商品名称" << QDate(2024, 3, 3) << QDate(2024, 3, 5)
        << QStringList{"A100:仓库", "B200:仓库"};
    // Every filter together leaves the one record that meets all of them.
    QTest::newRow("everything") << "配件"
                                << "门店"
                                << "数据线" << QDate(2024, 3, 1) << QDate(2024, 3, 7)
                                << QStringList{"A100:门店"};
}

void TestPeijianrukuchaxun::filters() {
    QFETCH(QString, category);
    QFETCH(QString, room);
    QFETCH(QString, item);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, expected);
    show([&] {
        PickOrType(w->ComboBox3, category);
        PickOrType(w->ComboBox2, room);
        PickOrType(w->ComboBox1, item);
        w->CheckBox1->setChecked(from.isNull());
        if (!from.isNull()) {
            w->DateTimePicker1->setDate(from);
            w->DateTimePicker2->setDate(to);
        }
        w->BitBtn4->click();
        QCOMPARE(listed(DM1()->ADOQuery13), expected);
        // After the query the item box shows the typed text trimmed.
        QCOMPARE(w->ComboBox1->currentText(), item.trimmed());
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestPeijianrukuchaxun::showAllKeepsTheFilters() {
    show([this] {
        PickOrType(w->ComboBox2, "仓库");
        w->BitBtn4->click();
        QCOMPARE(listed(DM1()->ADOQuery13).size(), 2);
        // BitBtn2 lists every record again but leaves the boxes as they were set.
        w->BitBtn2->click();
        QCOMPARE(listed(DM1()->ADOQuery13), kAllRecords);
        QCOMPARE(w->ComboBox2->currentText(), QString("仓库"));
    });
}

void TestPeijianrukuchaxun::exportForTheAdministratorOnly_data() {
    QTest::addColumn<QString>("who");
    QTest::newRow("administrator") << kAdministrator;
    QTest::newRow("operator") << kOperator;
}

void TestPeijianrukuchaxun::exportForTheAdministratorOnly() {
    QFETCH(QString, who);
    const QString path = m_shop->folder() + "商品入库历史记录.xls";
    show(
        [&] {
            // The seam answers the save dialog with this path.
            m_shop->seam.saveFiles << path;
            // Only 耳机 is listed, giving one header row and one data row.
            PickOrType(w->ComboBox1, "耳机");
            w->BitBtn4->click();
            w->BitBtn3->click();
        },
        who);
    if (who != kAdministrator) {
        // For the operator there is no save dialog, one error message and no file.
        QCOMPARE(m_shop->seam.saveDialogNames, QStringList());
        QCOMPARE(m_shop->seam.texts(),
                 QStringList{"只有系统管理员有导出数据的权限！请用系统管理员身份登陆后进行操作！"});
        QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(m_shop->seam.saveDialogNames, QStringList{"商品入库历史记录"});
    QCOMPARE(m_shop->seam.texts(), QStringList{"导出数据成功！"});
    // The header follows the grid's titles and their order, and the date is written as 2024-3-5.
    const Rows read = ReadExcelRows(path);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.value(0),
             QStringList({"商品编号(条形码)", "商品名称", "单位", "商品类别", "数量", "进价",
                          "总进价", "售价", "总售价", "当前库房", "日期", "经手人", "备注"}));
    QCOMPARE(read.value(1), QStringList({"B200", "耳机", "副", "音频", "6", "8", "48", "20", "120",
                                         "仓库", "2024-3-5", "张三", "新款"}));
}

void TestPeijianrukuchaxun::undoOneRecord_data() {
    QTest::addColumn<QString>("command");
    // Both menu items undo the selected record.
    QTest::newRow("drop-down menu") << "N2";
    QTest::newRow("grid menu") << "N1";
}

// 10 units in, 4 left: the stock goes to −6.
void TestPeijianrukuchaxun::undoOneRecord() {
    QFETCH(QString, command);
    show([&] {
        // With 门店 in force the list shows two records. After the undo the query runs again under
        // the same filter, and only the charger remains.
        PickOrType(w->ComboBox2, "门店");
        w->BitBtn4->click();
        selectRecord(DM1()->ADOQuery13, "A100:门店");
        w->findChild<QAction*>(command)->trigger();
        QCOMPARE(listed(DM1()->ADOQuery13), QStringList{"6901234:门店"});
    });
    // Three questions come first, then the done message; the second and third questions carry
    // their own titles.
    QCOMPARE(m_shop->seam.texts(), kOneQuestions + QStringList{kOneDone});
    QCOMPARE(m_shop->seam.messages.at(1).title, QString("再次核对"));
    QCOMPARE(m_shop->seam.messages.at(2).title, QString("第三次核对"));
    // Only the undone record's stock row changes: 4 − 10 = −6, so stock may go below zero.
    QCOMPARE(m_shop->rows(kStock),
             (Rows{{"A100", "门店", "-6"}, {"A100", "仓库", "4"}, {"B200", "仓库", "6"}}));
    QCOMPARE(m_shop->count("商品入库记录"), 3);
    QCOMPARE(m_shop->count("商品入库记录", "商品编号 = 'A100' and 当前库 = '门店'"), 0);
}

// The charger has no 商品管理 row. Its record is still deleted and the done message shown, with every
// stock row as before.
void TestPeijianrukuchaxun::undoOfTheItemGoneDeletesTheRecordOnly() {
    show([] {
        selectRecord(DM1()->ADOQuery13, "6901234:门店");
        forms().peijianrukuchaxun->N2->trigger();
    });
    QCOMPARE(m_shop->seam.texts().last(), kOneDone);
    QCOMPARE(m_shop->rows(kStock), kStockBefore);
    QCOMPARE(m_shop->count("商品入库记录"), 3);
    QCOMPARE(m_shop->count("商品入库记录", "商品编号 = '6901234'"), 0);
}

// Six rows: N2 and N3 each cancelled at the first, second or third question.
void TestPeijianrukuchaxun::undoStopsAtAnyCancel_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("cancelAt");
    for (const char* command : {"N2", "N3"})
        for (int at = 0; at < 3; ++at)
            QTest::addRow("%s, question %d", command, at + 1) << QString(command) << at;
}

void TestPeijianrukuchaxun::undoStopsAtAnyCancel() {
    QFETCH(QString, command);
    QFETCH(int, cancelAt);
    show([&] {
        selectRecord(DM1()->ADOQuery13, "B200:仓库");
        // Queues yes for each question before cancelAt and no at cancelAt; for example, cancelAt 1
        // queues yes, no.
        for (int at = 0; at <= cancelAt; ++at) m_shop->seam.answers << (at < cancelAt);
        w->findChild<QAction*>(command)->trigger();
        QCOMPARE(listed(DM1()->ADOQuery13), kAllRecords);
    });
    // No question follows a no, and no done message is shown: cancelAt 1 gives two messages.
    QCOMPARE(m_shop->seam.messages.size(), cancelAt + 1);
    QCOMPARE(m_shop->rows(kStock), kStockBefore);
    QCOMPARE(m_shop->count("商品入库记录"), 4);
}

// Each refusal is a single error message, with no question asked before it.
void TestPeijianrukuchaxun::undoRefusals_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<QString>("text");
    const QString empty = "没有选中的记录，无法删除。";
    QTest::newRow("operator, one") << kOperator << "N2" << false << kDeleteRefusal;
    QTest::newRow("operator, grid menu") << kOperator << "N1" << false << kDeleteRefusal;
    QTest::newRow("operator, all") << kOperator << "N3" << false << kDeleteRefusal;
    // An administrator undoing one record from an empty list gets this error. The undo of all is
    // not refused on an empty list; undoAllTakesEveryRecordOfEveryRoom shows it going ahead.
    QTest::newRow("empty list, one") << kAdministrator << "N2" << true << empty;
}

// Nothing asked, nothing changed.
void TestPeijianrukuchaxun::undoRefusals() {
    QFETCH(QString, who);
    QFETCH(QString, command);
    QFETCH(bool, emptyList);
    QFETCH(QString, text);
    show(
        [&] {
            if (emptyList) {
                // No name matches nothing, so the list is empty before the command.
                PickOrType(w->ComboBox1, "nothing");
                w->BitBtn4->click();
            }
            w->findChild<QAction*>(command)->trigger();
        },
        who);
    QCOMPARE(m_shop->seam.texts(), QStringList{text});
    QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(m_shop->rows(kStock), kStockBefore);
    QCOMPARE(m_shop->count("商品入库记录"), 4);
}

// The filter decides only what is listed before the undo of all, never what it takes.
void TestPeijianrukuchaxun::undoAllTakesEveryRecordOfEveryRoom_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("listedBefore");
    QTest::newRow("one store room listed") << "仓库"
                                           << "全部商品名称" << 2;
    QTest::newRow("nothing listed") << "全部库房"
                                    << "nothing" << 0;
}

// Whatever the list shows, every record of every store room is undone.
void TestPeijianrukuchaxun::undoAllTakesEveryRecordOfEveryRoom() {
    QFETCH(QString, room);
    QFETCH(QString, name);
    QFETCH(int, listedBefore);
    show([&] {
        PickOrType(w->ComboBox2, room);
        PickOrType(w->ComboBox1, name);
        w->BitBtn4->click();
        QCOMPARE(listed(DM1()->ADOQuery13).size(), listedBefore);
        // The third item of RzMenuButton1's menu is the undo of all records.
        w->RzMenuButton1->menu()->actions().at(2)->trigger();
        QCOMPARE(listed(DM1()->ADOQuery13), QStringList());
        // The list is queried again under the kept room filter and comes back empty, since no
        // record is left.
        QCOMPARE(w->ComboBox2->currentText(), room);
    });
    QCOMPARE(m_shop->seam.texts(), kAllQuestions + QStringList{kAllDone});
    // Each record is taken off its own row: A100 in 门店 4 − 10 = −6, A100 in 仓库 4 − 4 = 0, B200 6 −
    // 6 = 0; the charger has no row to change.
    QCOMPARE(m_shop->rows(kStock),
             (Rows{{"A100", "门店", "-6"}, {"A100", "仓库", "0"}, {"B200", "仓库", "0"}}));
    QCOMPARE(m_shop->count("商品入库记录"), 0);
}

void TestPeijianrukuchaxun::failedUndoKeepsEverything_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("one") << "N2";
    QTest::newRow("all") << "N3";
}

// The record delete fails after the stock was lowered: neither stays.
void TestPeijianrukuchaxun::failedUndoKeepsEverything() {
    QFETCH(QString, command);
    // The trigger makes every delete on 商品入库记录 abort with the text refused.
    m_shop->exec(
        "create trigger 拒绝删除 before delete on 商品入库记录 begin select raise(abort, "
        "'refused'); end");
    show([&] {
        selectRecord(DM1()->ADOQuery13, "A100:仓库");
        w->findChild<QAction*>(command)->trigger();
        QCOMPARE(listed(DM1()->ADOQuery13), kAllRecords);
    });
    // Three questions, then one error that carries the database's text, either as its text or as
    // its detail.
    QCOMPARE(m_shop->seam.messages.size(), 4);
    QVERIFY(!m_shop->seam.shown(kOneDone));
    QVERIFY(!m_shop->seam.shown(kAllDone));
    QVERIFY(m_shop->seam.last().text.contains("refused") ||
            m_shop->seam.last().detail.contains("refused"));
    // The stock equals kStockBefore even for N3, which lowers every room, so the stock change and
    // the delete stand or fall together.
    QCOMPARE(m_shop->rows(kStock), kStockBefore);
    QCOMPARE(m_shop->count("商品入库记录"), 4);
}

void TestPeijianrukuchaxun::purchasePriceSwitch() {
    show([this] {
        QVERIFY(w->CheckBox5->isEnabled());
        QVERIFY(w->CheckBox5->isChecked());
        // Clicking hides 进价 and 总进价, leaves 售价 shown, and stores false under 显示1004.
        w->CheckBox5->click();
        QVERIFY(!w->DBGridEh1->isFieldShown("进价"));
        QVERIFY(!w->DBGridEh1->isFieldShown("总进价"));
        QVERIFY(w->DBGridEh1->isFieldShown("售价"));
    });
    // The read defaults to true, so this passes only if false was stored.
    QVERIFY(!ReadSettingBool("显示1004", true));
    show(
        [this] {
            // The operator inherits the hidden purchase columns and cannot switch them back.
            QVERIFY(!w->CheckBox5->isEnabled());
            QVERIFY(!w->DBGridEh1->isFieldShown("总进价"));
        },
        kOperator);
}

QTEST_MAIN(TestPeijianrukuchaxun)
#include "tst_peijianchaxunruku.moc"
