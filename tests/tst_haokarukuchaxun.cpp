// The SIM stock-in query: every record on showing, the filters by store
// room, operator and dates (each box tested on its trimmed text), "显示全部",
// the export, and the undo of one record and of all of them with their
// refusals and rollbacks.
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "common/operator.h"
#include "goods_sim/haokarukuchaxunfrm.h"
#include "listreading.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

// An ordinary login name, against the administrator login that show() uses by default.
const QString kOperator = "张三";
// group_concat over the sorted numbers turns the whole table into one string, which can be
// compared at once.
const QString kCardsByNumber =
    "select group_concat(号码, ',') from (select 号码 from 号卡管理 order by 号码)";
// Sorting by date puts 13800000009 first, which is the order the window lists the records in
// (kEveryRecord).
const QString kRecordsByDate =
    "select group_concat(号码, ',') from (select 号码 from 号卡入库记录 order by 日期, 号码)";
const QString kEveryCard = "13800000001,13800000002,13800000003,13800000005";
const QString kEveryRecord = "13800000009,13800000001,13800000002,13800000003";

// Four stock-in records: three cards still in stock, 13800000009 sold since.
// 13800000005 is in stock without a record (a card taken back from a sale).
void fillRecords(ShopFixture& shop) {
    shop.exec(
        "insert into 号卡入库记录 (号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 日期, 经手人) "
        "values ('13800000001', 'K1', '移动', 50, 100, 5, '门店', '2024-03-01', '李四'), "
        "('13800000002', 'K2', '联通', 40, 90, 3, '仓库', '2024-03-05', '李四'), "
        "('13800000003', 'K3', '移动', 50, 100, 5, '仓库', '2024-03-07', '李四'), "
        "('13800000009', 'K9', '电信', 30, 60, 2, '门店', '2024-02-01', '李四')");
    shop.exec(
        "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库) values "
        "('13800000001', 'K1', '移动', 50, 100, 5, '门店'), "
        "('13800000002', 'K2', '联通', 40, 90, 3, '仓库'), "
        "('13800000003', 'K3', '移动', 50, 100, 5, '仓库'), "
        "('13800000005', 'K5', '移动', 50, 100, 5, '门店')");
    // The one sale, of the card whose record remains. The undo tests check that this table is left
    // as it was.
    shop.exec(
        "insert into 号卡销售记录 (编号, 号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 日期) "
        "values ('H1', '13800000009', 'K9', '电信', 30, 60, 2, '门店', '2024-02-05')");
}

// Makes the record with that number the current row of the query behind the grid, which the undo
// commands act on.
void selectRecord(const QString& number) { SelectListedRow(DM1()->ADOQuery14, "号码", number); }

// A box entry "=text" is typed, "text" is picked from the list.
void enter(QComboBox* box, const QString& entry) {
    // A typed entry reaches the box as keys, so blanks around it stay in the edit text. A picked
    // entry must be one of the items.
    if (entry.startsWith('='))
        TypeInto(box, entry.mid(1));
    else
        box->setCurrentIndex(box->findText(entry));
}

// A command is looked up first as a button by object name, then as an action, so one data column
// can name either.
void run(QObject* window, const QString& command) {
    if (auto* button = window->findChild<QAbstractButton*>(command))
        button->click();
    else
        window->findChild<QAction*>(command)->trigger();
}

}  // namespace

// Each test fills the four records, logs in and opens the window from the main menu. The checks in
// the callback run while the window is shown, and the database is checked after it closes.
class TestHaokarukuchaxun : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void showingListsEveryRecord();
    void query_data();
    void query();
    void showAllKeepsTheFilters();
    void exportOffersItsName_data();
    void exportOffersItsName();
    void undoOne_data();
    void undoOne();
    void undoAll_data();
    void undoAll();
    void failedUndoKeepsEverything_data();
    void failedUndoKeepsEverything();

  private:
    void show(const std::function<void()>& inside, const QString& who = kAdministrator);
    Thaokarukuchaxun* w = nullptr;
    ShopFixture* m_shop = nullptr;
};

// No login here: show() logs in, so each test chooses administrator or operator.
void TestHaokarukuchaxun::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillRecords(*m_shop);
    w = forms().haokarukuchaxun;
}

void TestHaokarukuchaxun::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

// The login holds the 号卡入库明细查询 right that the window is opened with.
void TestHaokarukuchaxun::show(const std::function<void()>& inside, const QString& who) {
    m_shop->loginHolding(who, "号卡入库明细查询");
    m_shop->whileShown([] { forms().main->N48->trigger(); }, inside);
}

// The footers sum every listed record: 进价 50+40+50+30 = 170, 售价 100+90+100+60 = 350, 佣金 5+3+5+2 =
// 15, and a count of 4.
void TestHaokarukuchaxun::showingListsEveryRecord() {
    show(
        [this] {
            QCOMPARE(w->windowTitle(), QString("号卡入库明细查询"));
            QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
            QCOMPARE(w->Edit1->text(), kOperator);
            QCOMPARE(w->DateTimePicker1->date(), QDate(2024, 3, 7));
            QCOMPARE(w->DateTimePicker2->date(), QDate(2024, 3, 7));
            // CheckBox2 checked means the dates are not used, so every record is listed on
            // showing.
            QVERIFY(w->CheckBox2->isChecked());
            QCOMPARE(ItemTexts(w->ComboBox1), QStringList({"全部运营商", "电信", "移动", "联通"}));
            QCOMPARE(ItemTexts(w->ComboBox2), QStringList({"全部库房", "仓库", "门店"}));
            QCOMPARE(Listed(DM1()->ADOQuery14, "号码").join(','), kEveryRecord);
            QCOMPARE(w->DBGridEh1->footerText("号码"), QString("合计"));
            QCOMPARE(w->DBGridEh1->footerText("进价"), QString("170"));
            QCOMPARE(w->DBGridEh1->footerText("售价"), QString("350"));
            QCOMPARE(w->DBGridEh1->footerText("佣金"), QString("15"));
            QCOMPARE(w->DBGridEh1->footerText("运营商"), QString("合计数量"));
            QCOMPARE(w->DBGridEh1->footerText("当前库"), QString("4"));
            QVERIFY(!w->CheckBox5->isEnabled());
            const QList<QAction*> menu = w->RzMenuButton1->menu()->actions();
            QCOMPARE(menu.size(), 3);
            QCOMPARE(menu[0], w->N2);
            QVERIFY(menu[1]->isSeparator());
            QCOMPARE(menu[2], w->N3);
        },
        kOperator);
    // One modal showing and no message: opening the window with every record raises nothing.
    QCOMPARE(m_shop->seam.modalShown, QStringList{"haokarukuchaxun"});
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// A box entry starting with "=" is typed, and any other entry is picked from the list.
void TestHaokarukuchaxun::query_data() {
    QTest::addColumn<QString>("carrier");    // empty: left on "全部运营商"
    QTest::addColumn<QString>("storeRoom");  // empty: left on "全部库房"
    QTest::addColumn<QDate>("from");         // null: every date
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("expected");
    const QDate none;
    QTest::newRow("全部库房 typed by hand") << ""
                                            << "=全部库房" << none << none << kEveryRecord;
    QTest::newRow("全部库房 typed with blanks") << ""
                                                << "= 全部库房 " << none << none << kEveryRecord;
    QTest::newRow("全部运营商 typed by hand") << "=全部运营商"
                                              << "" << none << none << kEveryRecord;
    QTest::newRow("store room picked") << ""
                                       << "仓库" << none << none << "13800000002,13800000003";
    QTest::newRow("store room typed") << ""
                                      << "=门店" << none << none << "13800000009,13800000001";
    QTest::newRow("operator") << "移动"
                              << "" << none << none << "13800000001,13800000003";
    QTest::newRow("operator and store room") << "移动"
                                             << "仓库" << none << none << "13800000003";
    // Records dated on the first and on the last day of the range are both listed.
    QTest::newRow("dates, both ends included")
        << ""
        << "" << QDate(2024, 3, 1) << QDate(2024, 3, 5) << "13800000001,13800000002";
    QTest::newRow("dates and operator")
        << "=联通"
        << "" << QDate(2024, 2, 1) << QDate(2024, 3, 7) << "13800000002";
    // A carrier that no record has gives an empty list and no message.
    QTest::newRow("typed, no record") << "=卫通"
                                      << "" << none << none << "";
}

void TestHaokarukuchaxun::query() {
    QFETCH(QString, carrier);
    QFETCH(QString, storeRoom);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QString, expected);
    show([&] {
        if (!carrier.isEmpty()) enter(w->ComboBox1, carrier);
        if (!storeRoom.isEmpty()) enter(w->ComboBox2, storeRoom);
        // Dates count only with CheckBox2 cleared, so the same rows test the boxes without any
        // date range.
        if (from.isValid()) {
            w->DateTimePicker1->setDate(from);
            w->DateTimePicker2->setDate(to);
            w->CheckBox2->setChecked(false);
        }
        w->BitBtn4->click();
        QCOMPARE(Listed(DM1()->ADOQuery14, "号码").join(','), expected);
        // The boxes are written back trimmed.
        for (QComboBox* box : {w->ComboBox1, w->ComboBox2})
            QCOMPARE(box->currentText(), box->currentText().trimmed());
    });
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

// After a query on 联通, BitBtn3 lists everything again but leaves the box showing 联通.
void TestHaokarukuchaxun::showAllKeepsTheFilters() {
    show([this] {
        enter(w->ComboBox1, "联通");
        w->BitBtn4->click();
        QCOMPARE(DM1()->ADOQuery14->recordCount(), 1);
        w->BitBtn3->click();
        QCOMPARE(Listed(DM1()->ADOQuery14, "号码").join(','), kEveryRecord);
        QCOMPARE(w->ComboBox1->currentText(), QString("联通"));
    });
}

void TestHaokarukuchaxun::exportOffersItsName_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("BitBtn5") << false;
    QTest::newRow("double click") << true;
}

// The export button and a double click on the grid both open a save dialog that offers 号卡入库明细 as
// the name.
void TestHaokarukuchaxun::exportOffersItsName() {
    QFETCH(bool, doubleClick);
    show(
        [&] {
            if (doubleClick)
                emit w->DBGridEh1->doubleClicked(w->DBGridEh1->model()->index(0, 0));
            else
                w->BitBtn5->click();
            QCOMPARE(m_shop->seam.saveDialogNames, QStringList{"号卡入库明细"});
        },
        kOperator);
}

// No queued answers means every question is accepted. "cardsLeft" lists the stock by number and
// "recordsLeft" the records by date.
void TestHaokarukuchaxun::undoOne_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("record");  // empty: the list is empty
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("cardsLeft");
    QTest::addColumn<QString>("recordsLeft");

    const QStringList questions = {"确实删除号卡入库历史记录？该操作不可恢复！",
                                   "再次核对：确实删除号卡入库历史记录？该操作不可恢复！",
                                   "第三次核对：确实删除号卡入库历史记录？该操作不可恢复！"};
    const QString tip = "号卡入库记录删除成功！该号码的库存同时也相应删除完毕！";
    // Undoing the record of a card in stock also removes that card from the stock.
    QTest::newRow("a card in stock")
        << "N2" << kAdministrator << "13800000002" << QList<bool>{} << questions + QStringList{tip}
        << "13800000001,13800000003,13800000005"
        << "13800000009,13800000001,13800000003";
    // A sold card is no longer in stock, so only its record goes, and the stock and the sales stay
    // as they were.
    QTest::newRow("a sold card, from the grid's menu")
        << "N1" << kAdministrator << "13800000009" << QList<bool>{} << questions + QStringList{tip}
        << kEveryCard << "13800000001,13800000002,13800000003";
    // A no to the second question stops before anything is deleted.
    QTest::newRow("cancel at the second question")
        << "N2" << kAdministrator << "13800000002" << QList<bool>{true, false}
        << questions.mid(0, 2) << kEveryCard << kEveryRecord;
    // An operator is refused before any question is asked.
    QTest::newRow("an operator refused")
        << "N1" << kOperator << "13800000002" << QList<bool>{}
        << QStringList{"对不起，只有系统管理员有删除的权限！"} << kEveryCard << kEveryRecord;
    // Filtering by a carrier that no record has leaves nothing selected.
    QTest::newRow("an empty list")
        << "N2" << kAdministrator << "" << QList<bool>{}
        << QStringList{"没有选中的记录，无法删除。"} << kEveryCard << kEveryRecord;
}

void TestHaokarukuchaxun::undoOne() {
    QFETCH(QString, command);
    QFETCH(QString, who);
    QFETCH(QString, record);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QString, cardsLeft);
    QFETCH(QString, recordsLeft);
    // Kept to show that the undo leaves the sales table alone in every case.
    const QList<QStringList> sales = m_shop->rows("select * from 号卡销售记录");
    show(
        [&] {
            if (record.isEmpty()) {
                enter(w->ComboBox1, "=卫通");
                w->BitBtn4->click();
            } else {
                selectRecord(record);
            }
            m_shop->seam.answers = answers;
            run(w, command);
            QCOMPARE(m_shop->seam.texts(), messages);
            for (const RecordedMessage& m : m_shop->seam.messages)
                QCOMPARE(m.title, QString("提示"));
            // Only the refusals are errors; the questions and the success tip are not.
            if (who != kAdministrator || record.isEmpty())
                QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
            // The record leaves the list at once.
            if (!record.isEmpty())
                QCOMPARE(Listed(DM1()->ADOQuery14, "号码").join(','), recordsLeft);
        },
        who);
    // Read from the database after the window has closed, so the stock and the records match what
    // was listed.
    QCOMPARE(m_shop->scalar(kCardsByNumber).toString(), cardsLeft);
    QCOMPARE(m_shop->scalar(kRecordsByDate).toString(), recordsLeft);
    QCOMPARE(m_shop->rows("select * from 号卡销售记录"), sales);
}

// "asked" is how many of the three questions were shown before a no, or 0 when the user is refused
// outright.
void TestHaokarukuchaxun::undoAll_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("undone");
    QTest::newRow("every record, on a list of one operator")
        << kAdministrator << QList<bool>{} << 3 << true;
    QTest::newRow("cancel at the first question")
        << kAdministrator << QList<bool>{false} << 1 << false;
    QTest::newRow("cancel at the third question")
        << kAdministrator << QList<bool>{true, true, false} << 3 << false;
    QTest::newRow("an operator refused") << kOperator << QList<bool>{} << 0 << false;
}

void TestHaokarukuchaxun::undoAll() {
    QFETCH(QString, who);
    QFETCH(QList<bool>, answers);
    QFETCH(int, asked);
    QFETCH(bool, undone);
    const QStringList questions = {"确实删除全部号卡入库历史记录？该操作不可恢复！",
                                   "再次核对：确实要删除全部号卡入库历史记录？该操作不可恢复！",
                                   "第三次核对：确实要删除全部号卡入库历史记录？该操作不可恢复！"};
    const QStringList titles = {"提示", "再次核对", "第三次核对"};
    const QList<QStringList> sales = m_shop->rows("select * from 号卡销售记录");
    show(
        [&] {
            // The list is narrowed to the two 移动 records before undoing all of them.
            enter(w->ComboBox1, "移动");
            w->BitBtn4->click();
            QCOMPARE(DM1()->ADOQuery14->recordCount(), 2);
            m_shop->seam.answers = answers;
            w->N3->trigger();
            QStringList expected = questions.mid(0, asked);
            if (undone) expected << "号卡入库记录删除成功！号卡库存相应改动成功！";
            if (who != kAdministrator)
                expected << "只有系统管理员有删除权限！请用系统管理员身份登陆后进行删除操作！";
            QCOMPARE(m_shop->seam.texts(), expected);
            // Each of the three questions has its own title.
            for (int i = 0; i < asked; ++i) QCOMPARE(m_shop->seam.messages[i].title, titles[i]);
            // On success the list is emptied. On a cancel or a refusal it still shows the two
            // records.
            QCOMPARE(DM1()->ADOQuery14->recordCount(), undone ? 0 : 2);
        },
        who);
    // Every card with a record leaves the stock, whatever the list showed.
    QCOMPARE(m_shop->scalar(kCardsByNumber).toString(),
             undone ? QString("13800000005") : kEveryCard);
    // With no record left, group_concat returns NULL, which reads as an empty QString.
    QCOMPARE(m_shop->scalar(kRecordsByDate).toString(), undone ? QString() : kEveryRecord);
    QCOMPARE(m_shop->rows("select * from 号卡销售记录"), sales);
}

// The trigger refuses deleting a single record, so everything written before that point has to be
// rolled back.
void TestHaokarukuchaxun::failedUndoKeepsEverything_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("refused");  // the record whose delete the trigger refuses
    QTest::newRow("one record") << "N2"
                                << "13800000002";
    // 13800000003 is the last record in date order, so with "N3" the other undos run before the
    // failure.
    QTest::newRow("every record, the last refused") << "N3"
                                                    << "13800000003";
}

void TestHaokarukuchaxun::failedUndoKeepsEverything() {
    QFETCH(QString, command);
    QFETCH(QString, refused);
    m_shop->exec(QString("create trigger 不许删除 before delete on 号卡入库记录 when old.号码 = "
                         "'%1' begin select raise(abort, '不许删除'); end")
                     .arg(refused));
    const QList<QStringList> cards = m_shop->rows("select * from 号卡管理 order by rowid");
    const QList<QStringList> records = m_shop->rows("select * from 号卡入库记录 order by rowid");
    show([&] {
        selectRecord("13800000002");
        run(w, command);
        // Three questions and then the error. The error waits for the user, unlike a success tip.
        QCOMPARE(m_shop->seam.messages.size(), 4);
        const RecordedMessage error = m_shop->seam.last();
        QVERIFY2((error.text + error.detail).contains("不许删除"), qPrintable(error.text));
        QVERIFY(!error.autoClose);
        // After the failure the list still shows every record.
        QCOMPARE(Listed(DM1()->ADOQuery14, "号码").join(','), kEveryRecord);
    });
    // Both tables match their snapshots row for row, so the stock deletions made before the
    // refused delete were rolled back too.
    QCOMPARE(m_shop->rows("select * from 号卡管理 order by rowid"), cards);
    QCOMPARE(m_shop->rows("select * from 号卡入库记录 order by rowid"), records);
}

QTEST_MAIN(TestHaokarukuchaxun)
#include "tst_haokarukuchaxun.moc"
