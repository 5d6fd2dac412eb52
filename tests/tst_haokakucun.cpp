// The SIM stock list and the SIM record window: the list on showing, "查询"
// by operator and store room with its footers, the single delete and the
// delete of the whole SIM stock, the record window opened from the list and
// from the stock query's SIM tab, its save over the card and its stock-in
// records and its checks.
#include <QtTest>

#include "app/mainfrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "boxtyping.h"
#include "common/operator.h"
#include "goods_sim/haokakucunfrm.h"
#include "goods_sim/haokaxiugaifrm.h"
#include "listreading.h"
#include "phones/kucunchaxunfrm.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

using Rows = QList<QStringList>;

// The login name for the tests that need an operator who is not the administrator; the list shows
// it in Edit1 as it opens.
const QString kOperator = "张三";
// Every card number in 号卡管理 in number order, joined by commas, so the table left after a delete
// compares as one string with kEveryCard or the `left` column of singleDelete.
const QString kCardsByNumber =
    "select group_concat(号码, ',') from (select 号码 from 号卡管理 order by 号码)";
// The four numbers fillCards puts into 号卡管理, in the order and form that Listed and kCardsByNumber
// give them.
const QString kEveryCard = "13800000001,13800000002,13800000003,13800000004";

// Four cards in two store rooms; 13800000001 was stocked in twice (sold and
// taken back in between), 13800000009 was stocked in and sold.
void fillCards(ShopFixture& shop) {
    // A third store room with no card in it: the record window offers it, while the list's room
    // box lists only 仓库 and 门店 until a card is moved or stocked there.
    shop.exec("insert into 库房名称 (库房名称) values ('一分店')");
    // The whole list's footers come from these rows: 进价 50+40+50+30 = 170, 售价 100+90+100+60 = 350,
    // 佣金 15, 提成标准 6. Only 13800000001 has a 备注.
    shop.exec(
        "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库, 备注) "
        "values ('13800000001', 'K1', '移动', 50, 100, 5, 2, '门店', '新卡'), "
        "('13800000002', 'K2', '联通', 40, 90, 3, 1, '门店', null), "
        "('13800000003', 'K3', '移动', 50, 100, 5, 2, '仓库', null), "
        "('13800000004', 'K4', '电信', 30, 60, 2, 1, '仓库', null)");
    // 13800000001 has two records with a different 卡号, price and room each, 13800000004 has none
    // and 13800000009 has one but no card, so the tests can see that a save touches only the
    // records of the number it edits.
    shop.exec(
        "insert into 号卡入库记录 (号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 日期, 经手人, "
        "备注) values ('13800000001', 'K0', '移动', 45, 95, 4, '仓库', '2024-01-02', '李四', "
        "null), ('13800000001', 'K1', '移动', 50, 100, 5, '门店', '2024-03-01', '李四', '新卡'), "
        "('13800000002', 'K2', '联通', 40, 90, 3, '门店', '2024-03-01', '李四', null), "
        "('13800000003', 'K3', '移动', 50, 100, 5, '仓库', '2024-03-02', '李四', null), "
        "('13800000009', 'K9', '电信', 30, 60, 2, '门店', '2024-02-01', '李四', null)");
    // The sale of 13800000009, the card that has left stock.
    shop.exec(
        "insert into 号卡销售记录 (编号, 号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 日期) "
        "values ('H1', '13800000009', 'K9', '电信', 30, 60, 2, '门店', '2024-02-05')");
}

// Makes the row with this 号码 current in ADOQuery6, the query behind the SIM list and the stock
// query's SIM grid; the record window and the single delete act on that row.
void selectCard(const QString& number) { SelectListedRow(DM1()->ADOQuery6, "号码", number); }

// Every table but the two that the record window writes, row by row.
QList<QStringList> otherTables(const ShopFixture& shop) {
    QList<QStringList> all;
    // Names of all tables but the two the record window writes and SQLite's own, in name order so
    // two calls line up.
    const QList<QStringList> tables = shop.rows(
        "select name from sqlite_master where type = 'table' and name not in ('号卡管理', "
        "'号卡入库记录') and name not like 'sqlite%' order by name");
    // Each table's name goes in before its rows, so a row that moved from one table to another
    // still makes the lists differ.
    for (const QStringList& table : tables) {
        all << table;
        all << shop.rows(QString("select * from [%1] order by rowid").arg(table[0]));
    }
    return all;
}

// Both tables the record window writes, in rowid order, compared whole before and after a save
// that must be refused.
QList<QStringList> simTables(const ShopFixture& shop) {
    return shop.rows("select * from 号卡管理 order by rowid") +
           shop.rows("select * from 号卡入库记录 order by rowid");
}

}  // namespace

// Each test gets a fresh shop with the cards of fillCards from init and drops it in cleanup, so no
// test sees another's changes.
class TestHaokakucun : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void showingListsEveryCard();
    // Each _data slot feeds its rows to the slot of the same name, QtTest's data-driven form;
    // QFETCH reads the columns in the order they were added.
    void query_data();
    void query();
    void singleDelete_data();
    void singleDelete();
    void deleteAll_data();
    void deleteAll();
    void exportOffersTheListsName();
    void recordWindowOpeners_data();
    void recordWindowOpeners();
    void saveRewritesCardAndEveryStockIn();
    void movingACardShowsItUnderTheNewRoom();
    void saveChecks_data();
    void saveChecks();
    void blanksAndEmptyCommission();
    void enterEndsOnExitWithoutClickingIt();

  private:
    // Shows the list from the main menu and runs `inside` while it is shown.
    void showList(const std::function<void()>& inside, const QString& who = kAdministrator);
    // Runs `inside` while the record window, opened next, is shown.
    void whenRecordShown(const std::function<void(Thaokaxiugai*)>& inside);
    // The SIM stock list, the same form the menu command N41 shows (showingListsEveryCard sees it
    // shown as haokakucun).
    Thaokakucun* w = nullptr;
    ShopFixture* m_shop = nullptr;
};

// start() must succeed before the tables are filled; no one is logged in here, each test logs in
// itself.
void TestHaokakucun::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    fillCards(*m_shop);
    // Taken from forms() once the shop has started.
    w = forms().haokakucun;
}

void TestHaokakucun::cleanup() {
    // Guarded because a test may end with no main window; the fixture is deleted only after the
    // undock.
    if (forms().main) forms().main->Undock(3);
    delete m_shop;
    m_shop = nullptr;
}

// Logs in as `who` holding the list's right, then triggers N41 and runs `inside` while the list is
// shown.
void TestHaokakucun::showList(const std::function<void()>& inside, const QString& who) {
    m_shop->loginHolding(who, "号卡库存查询");
    m_shop->whileShown([] { forms().main->N41->trigger(); }, inside);
}

// Queues a script that the seam runs when the next modal dialog shows, so it must be called before
// the command that opens the record window. The script ignores the dialog it is given and passes
// the record window from forms(). `inside` is captured by value because the script runs after this
// call has returned.
void TestHaokakucun::whenRecordShown(const std::function<void(Thaokaxiugai*)>& inside) {
    m_shop->seam.modalScripts << [inside](QDialog*) {
        inside(forms().haokaxiugai);
        return 0;
    };
}

void TestHaokakucun::showingListsEveryCard() {
    showList(
        [this] {
            QCOMPARE(w->windowTitle(), QString("号卡库存查询"));
            // The list shows the name of whoever logged in.
            QCOMPARE(w->Edit1->text(), kOperator);
            QVERIFY(!w->CheckBox5->isEnabled());
            // The boxes start with an "all" item, then only the operators and rooms that cards in
            // 号卡管理 have.
            QCOMPARE(ItemTexts(w->ComboBox1), QStringList({"全部运营商", "电信", "移动", "联通"}));
            QCOMPARE(ItemTexts(w->ComboBox2), QStringList({"全部库房", "仓库", "门店"}));
            QCOMPARE(w->ComboBox1->currentIndex(), 0);
            QCOMPARE(w->ComboBox2->currentIndex(), 0);
            QCOMPARE(Listed(DM1()->ADOQuery6, "号码").join(','), kEveryCard);
            // The sum and count footers carry their labels in neighbouring columns: 合计 under 卡号
            // for the sums, 合计数量 under 运营商 for the count of 4 under 当前库.
            QCOMPARE(w->DBGridEh1->footerText("卡号"), QString("合计"));
            QCOMPARE(w->DBGridEh1->footerText("进价"), QString("170"));
            QCOMPARE(w->DBGridEh1->footerText("售价"), QString("350"));
            QCOMPARE(w->DBGridEh1->footerText("佣金"), QString("15"));
            QCOMPARE(w->DBGridEh1->footerText("提成标准"), QString("6"));
            QCOMPARE(w->DBGridEh1->footerText("运营商"), QString("合计数量"));
            QCOMPARE(w->DBGridEh1->footerText("当前库"), QString("4"));
            // Column titles differ from the field names, which the tests use to find columns.
            QCOMPARE(w->DBGridEh1->columnTitle("提成标准"), QString("设定提成"));
            QCOMPARE(w->DBGridEh1->columnTitle("当前库"), QString("当前库房"));
            // A card stocked in while the list is away shows at the next showing,
            // with the boxes back on "all".
            w->ComboBox1->setCurrentIndex(2);
            w->BitBtn4->click();
        },
        kOperator);
    // Only the list was shown as a modal window during the showing above.
    QCOMPARE(m_shop->seam.modalShown, QStringList{"haokakucun"});
    // A card in the room that had none, added while the list is closed.
    m_shop->exec(
        "insert into 号卡管理 (号码, 运营商, 当前库) values ('13800000005', '广电', '一分店')");
    // Shown again: the operator box is back on its first item even though 移动 was chosen last time,
    // the room box now has 一分店, and the fifth card is listed.
    m_shop->whileShown([] { forms().main->N41->trigger(); },
                       [this] {
                           QCOMPARE(w->ComboBox1->currentIndex(), 0);
                           QVERIFY(ItemTexts(w->ComboBox2).contains("一分店"));
                           QCOMPARE(Listed(DM1()->ADOQuery6, "号码").size(), 5);
                       });
    // No message came up across both showings.
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestHaokakucun::query_data() {
    QTest::addColumn<QString>("carrier");    // empty: "全部运营商" stays selected
    QTest::addColumn<QString>("storeRoom");  // empty: "全部库房" stays selected
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("saleSum");
    // 仓库 holds 13800000003 (售价 100) and 13800000004 (60): 100 + 60 = 160.
    QTest::newRow("every operator, one store room")
        << ""
        << "仓库" << false << QStringList{"13800000003", "13800000004"} << "160";
    // 移动 cards are 13800000001 and 13800000003, 100 each: 200.
    QTest::newRow("one operator, every store room")
        << "移动"
        << "" << false << QStringList{"13800000001", "13800000003"} << "200";
    // Of the two 移动 cards only 13800000001 is in 门店.
    QTest::newRow("both chosen") << "移动"
                                 << "门店" << false << QStringList{"13800000001"} << "100";
    QTest::newRow("typed operator") << "联通"
                                    << "" << true << QStringList{"13800000002"} << "90";
    // Blanks around a typed operator are dropped: " 电信 " finds 13800000004 and its 售价 60.
    QTest::newRow("typed operator with blanks") << " 电信 "
                                                << "" << true << QStringList{"13800000004"} << "60";
    // The text of the "all" item, typed, is taken as an operator name; no card has it, so the list
    // is empty, the count is 0 and the sum footer reads "0".
    QTest::newRow("typed first item is a value") << "全部运营商"
                                                 << "" << true << QStringList{} << "0";
}

void TestHaokakucun::query() {
    QFETCH(QString, carrier);
    QFETCH(QString, storeRoom);
    QFETCH(bool, typed);
    QFETCH(QStringList, expected);
    QFETCH(QString, saleSum);
    showList([&] {
        // A box whose text is empty is left on its "all" item; the rest are typed or picked as the
        // row says.
        for (auto [box, text] : {std::pair{w->ComboBox1, carrier}, {w->ComboBox2, storeRoom}}) {
            if (text.isEmpty()) continue;
            if (typed)
                TypeInto(box, text);
            else
                box->setCurrentIndex(box->findText(text));
        }
        // BitBtn4 runs the query with the boxes as they are.
        w->BitBtn4->click();
        QCOMPARE(Listed(DM1()->ADOQuery6, "号码"), expected);
        // The count footer follows the rows shown, not the whole table.
        QCOMPARE(w->DBGridEh1->footerText("当前库"), QString::number(expected.size()));
        QCOMPARE(w->DBGridEh1->footerText("售价"), saleSum);
        // The stock query's SIM tab shows the same rows.
        QCOMPARE(forms().kucunchaxun->DBGridEh3->model()->rowCount(), expected.size());
        // BitBtn3 lists every card again, whatever the boxes hold.
        w->BitBtn3->click();
        QCOMPARE(Listed(DM1()->ADOQuery6, "号码").join(','), kEveryCard);
    });
    // Neither query nor reset brought up a message.
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

void TestHaokakucun::singleDelete_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("left");

    // The single delete asks these three in turn; a no at any of them stops it with nothing
    // deleted.
    const QStringList questions = {
        "确实删除号卡库存记录？该操作不可恢复！",
        "为了防止错误操作，第二次进行核对：确实要删除该号卡的库存？该操作不可恢复！",
        "为了防止错误操作，第三次进行核对：确实要删除该号卡的库存？该操作不可恢复！"};
    // Shown to anyone but the administrator before any question is asked.
    const QString refusal = "对不起，只有系统管理员有删除的权限！";
    QTest::newRow("operator refused")
        << "BitBtn2" << kOperator << false << QList<bool>{} << QStringList{refusal} << kEveryCard;
    // N2, the list's menu command, takes the same path as the button BitBtn2.
    QTest::newRow("cancel at the first question")
        << "N2" << kAdministrator << false << QList<bool>{false} << questions.mid(0, 1)
        << kEveryCard;
    QTest::newRow("cancel at the third question")
        << "BitBtn2" << kAdministrator << false << QList<bool>{true, true, false} << questions
        << kEveryCard;
    // With no answers queued the row expects all three questions and the success message, so each
    // question is taken as yes; only 13800000001 goes.
    QTest::newRow("deleted") << "N2" << kAdministrator << false << QList<bool>{}
                             << questions + QStringList{"号卡库存删除成功！"}
                             << "13800000002,13800000003,13800000004";
    // 卫通 is an operator no card has, so the list is empty and the delete stops at once.
    QTest::newRow("empty list") << "BitBtn2" << kAdministrator << true << QList<bool>{}
                                << QStringList{"没有选中的记录，无法删除。"} << kEveryCard;
}

void TestHaokakucun::singleDelete() {
    QFETCH(QString, command);
    QFETCH(QString, who);
    QFETCH(bool, emptyList);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QString, left);
    // The stock-in records before the delete, compared again at the end.
    const QList<QStringList> records = m_shop->rows("select * from 号卡入库记录 order by rowid");
    showList(
        [&] {
            if (emptyList) {
                TypeInto(w->ComboBox1, "卫通");
                w->BitBtn4->click();
            } else {
                selectCard("13800000001");
            }
            m_shop->seam.answers = answers;
            // The command is either a button or a menu action of the list, found by name.
            if (auto* button = w->findChild<QPushButton*>(command))
                button->click();
            else
                w->findChild<QAction*>(command)->trigger();
            QCOMPARE(m_shop->seam.texts(), messages);
            // Refusal, question and empty-list message alike carry the title 提示.
            QCOMPARE(m_shop->seam.messages.first().title, QString("提示"));
            // The card is still listed exactly when it is still in the table, and never when the
            // list was emptied.
            QCOMPARE(Listed(DM1()->ADOQuery6, "号码").contains("13800000001"),
                     left.contains("13800000001") && !emptyList);
        },
        who);
    // The table is read after the list has closed.
    QCOMPARE(m_shop->scalar(kCardsByNumber).toString(), left);
    // The card's stock-in records are its history: they stay.
    QCOMPARE(m_shop->rows("select * from 号卡入库记录 order by rowid"), records);
}

void TestHaokakucun::deleteAll_data() {
    QTest::addColumn<QString>("who");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questionsAsked");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("cancel at the first question")
        << kAdministrator << QList<bool>{false} << 1 << false;
    QTest::newRow("cancel at the second question")
        << kAdministrator << QList<bool>{true, false} << 2 << false;
    QTest::newRow("cancel at the third question")
        << kAdministrator << QList<bool>{true, true, false} << 3 << false;
    // The delete of all cards does not refuse an operator; all three questions are accepted.
    QTest::newRow("every card, by an operator") << kOperator << QList<bool>{} << 3 << true;
}

void TestHaokakucun::deleteAll() {
    QFETCH(QString, who);
    QFETCH(QList<bool>, answers);
    QFETCH(int, questionsAsked);
    QFETCH(bool, deleted);
    // Unlike the single delete, these are titled 询问 and the success message follows the third.
    const QStringList questions = {"确实删除全部号卡库存？该操作不可恢复！",
                                   "再次核对,确实删除全部号卡库存？该操作不可恢复！",
                                   "第三次核对,确实删除全部号卡库存？该操作不可恢复！"};
    const QList<QStringList> records = m_shop->rows("select * from 号卡入库记录 order by rowid");
    showList(
        [&] {
            // The list shows one operator's cards only.
            w->ComboBox1->setCurrentIndex(w->ComboBox1->findText("移动"));
            // Only the two 移动 cards are listed before the delete.
            w->BitBtn4->click();
            QCOMPARE(DM1()->ADOQuery6->recordCount(), 2);
            // Kept to check that the list is read again with its own statement, not one for every
            // card.
            const QString statement = DM1()->ADOQuery6->sql();
            m_shop->seam.answers = answers;
            // BitBtn6 deletes all cards.
            w->BitBtn6->click();
            QStringList expected = questions.mid(0, questionsAsked);
            if (deleted) expected << "全部号卡库存删除成功！";
            QCOMPARE(m_shop->seam.texts(), expected);
            for (const RecordedMessage& m : m_shop->seam.messages.mid(0, questionsAsked))
                QCOMPARE(m.title, QString("询问"));
            // The list's statement ran again: still the operator's cards.
            QCOMPARE(DM1()->ADOQuery6->sql(), statement);
            // Once all three questions are accepted, the list of 移动 cards is empty.
            QCOMPARE(DM1()->ADOQuery6->recordCount(), deleted ? 0 : 2);
        },
        who);
    // The whole table is emptied, 4 cards, though only 2 were listed.
    QCOMPARE(m_shop->count("号卡管理"), deleted ? 0 : 4);
    // Stock-in records stay after the delete of every card, as after the single delete.
    QCOMPARE(m_shop->rows("select * from 号卡入库记录 order by rowid"), records);
}

void TestHaokakucun::exportOffersTheListsName() {
    showList(
        [this] {
            // BitBtn5 exports the list; the save dialog offers the list's title as the file name.
            w->BitBtn5->click();
            QCOMPARE(m_shop->seam.saveDialogNames, QStringList{"号卡库存查询"});
        },
        kOperator);
}

// The record window opens by a double click or a menu command, from the list or from the stock
// query.
void TestHaokakucun::recordWindowOpeners_data() {
    QTest::addColumn<QString>("opener");
    QTest::newRow("list, double click") << "list double click";
    QTest::newRow("list, N1") << "N1";
    QTest::newRow("stock query, MenuItem1") << "MenuItem1";
    QTest::newRow("stock query, double click") << "stock query double click";
}

void TestHaokakucun::recordWindowOpeners() {
    QFETCH(QString, opener);
    bool shown = false;
    // Every field shows card 13800000001 as fillCards stored it; the number itself cannot be
    // edited.
    const auto check = [&](Thaokaxiugai* r) {
        shown = true;
        QCOMPARE(r->windowTitle(), QString("号卡库存信息修改"));
        QCOMPARE(r->Edit1->text(), QString("13800000001"));
        QVERIFY(r->Edit1->isReadOnly());
        QCOMPARE(r->Edit2->text(), QString("K1"));
        QCOMPARE(r->ComboBox1->currentText(), QString("移动"));
        QCOMPARE(r->Edit3->text(), QString("50"));
        QCOMPARE(r->Edit4->text(), QString("100"));
        QCOMPARE(r->Edit5->text(), QString("5"));
        QCOMPARE(r->Edit7->text(), QString("2"));
        QCOMPARE(r->ComboBox2->currentText(), QString("门店"));
        QCOMPARE(r->ComboBox3->currentText(), QString("新卡"));
        // The record window's boxes have no "all" item, and the room box has 一分店, which holds no
        // card, unlike the list's box.
        QCOMPARE(ItemTexts(r->ComboBox1), QStringList({"电信", "移动", "联通"}));
        QCOMPARE(ItemTexts(r->ComboBox2), QStringList({"一分店", "仓库", "门店"}));
        QVERIFY(ItemTexts(r->ComboBox3).contains("新卡"));
        // Editing starts on the 卡号 field, the first field that can change.
        QCOMPARE(r->focusWidget(), r->Edit2);
    };
    // The card is picked in ADOQuery6 for either opener; the check expects 13800000001 from both
    // grids.
    const auto open = [&](QAbstractItemView* grid, QAction* action) {
        selectCard("13800000001");
        whenRecordShown(check);
        if (action) {
            action->trigger();
        } else {
            const QModelIndex current = grid->currentIndex();
            // A double click is sent as the grid's signal on its current row, not as a mouse
            // event.
            emit grid->doubleClicked(current);
        }
    };
    if (opener.startsWith("list") || opener == "N1") {
        showList([&] { open(w->DBGridEh1, opener == "N1" ? w->N1 : nullptr); });
    } else {
        // The stock query opens without a modal showing, so the test waits until it is visible;
        // its page holding DBGridEh3 is made current first.
        m_shop->loginAs(kAdministrator);
        forms().main->N17->trigger();
        Tkucunchaxun* stock = forms().kucunchaxun;
        QTRY_VERIFY(stock->isVisible());
        stock->RzPageControl1->setCurrentIndex(2);
        // Messages from opening the stock query are dropped, so only those of the record window
        // count.
        m_shop->seam.clear();
        open(stock->DBGridEh3, opener == "MenuItem1" ? stock->MenuItem1 : nullptr);
    }
    QVERIFY(shown);
    QVERIFY(m_shop->seam.modalShown.contains("haokaxiugai"));
}

void TestHaokakucun::saveRewritesCardAndEveryStockIn() {
    // Every other table, taken before the save, must be unchanged after it.
    const QList<QStringList> others = otherTables(*m_shop);
    const QList<QStringList> otherRecords =
        m_shop->rows("select * from 号卡入库记录 where 号码 <> '13800000001' order by rowid");
    showList([&] {
        selectCard("13800000001");
        whenRecordShown([&](Thaokaxiugai* r) {
            // Blanks around 卡号, 提成标准 and 备注 are dropped on save; the field itself is trimmed
            // (checked below).
            r->Edit2->setText("  K1-new ");
            PickOrType(r->ComboBox1, "联通");
            // A price with decimals is stored as typed: 48.5.
            r->Edit3->setText("48.5");
            r->Edit4->setText("99");
            r->Edit5->setText("6");
            r->Edit7->setText(" 3 ");
            PickOrType(r->ComboBox2, "仓库");
            PickOrType(r->ComboBox3, " 好号 ");
            r->BitBtn2->click();
            QCOMPARE(r->Edit2->text(), QString("K1-new"));
            // A good save accepts the dialog, which closes it.
            QCOMPARE(r->result(), int(QDialog::Accepted));
        });
        // N1 opens the record window for the current card.
        w->N1->trigger();
        QCOMPARE(m_shop->seam.texts(),
                 QStringList{"修改号卡库存信息成功！该号码的入库记录也相应修改！"});
        // The list was read again.
        selectCard("13800000001");
        // After the save the list has been read again, since the new 卡号 is shown.
        QCOMPARE(DM1()->ADOQuery6->text("卡号"), QString("K1-new"));
    });
    // 提成标准 is saved as 3 and 备注 as 好号, without the blanks typed around them.
    const Rows card = {{"K1-new", "联通", "48.5", "99", "6", "3", "仓库", "好号"}};
    QCOMPARE(m_shop->rows("select 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库, 备注 from "
                          "号卡管理 where 号码 = '13800000001'"),
             card);
    // Both of its stock-in records, each keeping its date and operator.
    const Rows records = {
        {"K1-new", "联通", "48.5", "99", "6", "仓库", "好号", "2024-1-2", "李四"},
        {"K1-new", "联通", "48.5", "99", "6", "仓库", "好号", "2024-3-1", "李四"}};
    QCOMPARE(m_shop->rows("select 卡号, 运营商, 进价, 售价, 佣金, 当前库, 备注, 日期, 经手人 "
                          "from 号卡入库记录 where 号码 = '13800000001' order by rowid"),
             records);
    // Stock-in records of other numbers are untouched.
    QCOMPARE(m_shop->rows("select * from 号卡入库记录 where 号码 <> '13800000001' order by rowid"),
             otherRecords);
    // Other cards keep their 卡号.
    QCOMPARE(m_shop->rows("select 卡号 from 号卡管理 where 号码 <> '13800000001' order by 号码"),
             Rows({{"K2"}, {"K3"}, {"K4"}}));
    QCOMPARE(otherTables(*m_shop), others);
}

void TestHaokakucun::movingACardShowsItUnderTheNewRoom() {
    showList([&] {
        selectCard("13800000002");
        whenRecordShown([](Thaokaxiugai* r) {
            // 一分店 holds no card before the move.
            PickOrType(r->ComboBox2, "一分店");
            r->BitBtn2->click();
        });
        w->N1->trigger();
    });
    // The card is now in the new room.
    QCOMPARE(m_shop->scalar("select 当前库 from 号卡管理 where 号码 = '13800000002'").toString(),
             QString("一分店"));
    // The list, shown again, has the new store room to choose.
    m_shop->whileShown([] { forms().main->N41->trigger(); },
                       [this] {
                           // The list's room box, built from the cards, now offers 一分店.
                           w->ComboBox2->setCurrentIndex(w->ComboBox2->findText("一分店"));
                           w->BitBtn4->click();
                           QCOMPARE(Listed(DM1()->ADOQuery6, "号码"), QStringList{"13800000002"});
                       });
    // So does the stock query's SIM tab.
    forms().main->N17->trigger();
    Tkucunchaxun* stock = forms().kucunchaxun;
    QTRY_VERIFY(stock->isVisible());
    // The stock query's own room box and query button, BitBtn13, list the moved card through
    // ADOQuery6 as well.
    stock->ComboBox5->setCurrentIndex(stock->ComboBox5->findText("一分店"));
    stock->BitBtn13->click();
    QCOMPARE(Listed(DM1()->ADOQuery6, "号码"), QStringList{"13800000002"});
}

void TestHaokakucun::saveChecks_data() {
    // A field is set to the text after its first '='; the text may be empty.
    QTest::addColumn<QStringList>("changes");  // field=text, applied in order
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    // Blanks alone count as an empty 卡号; 运营商 of blanks is accepted (blanksAndEmptyCommission), a
    // 库房 of blanks is not.
    QTest::newRow("卡号 blank") << QStringList{"Edit2=   "} << "卡号不能为空！"
                                << "Edit2";
    // Rows with two changes fix the order of checks: 卡号 before 运营商, 进价 before 售价, 佣金 before 库房;
    // only the first fault is shown.
    QTest::newRow("卡号 before 运营商") << QStringList{"Edit2=", "ComboBox1="} << "卡号不能为空！"
                                        << "Edit2";
    QTest::newRow("运营商 empty") << QStringList{"ComboBox1="} << "请选择运营商！"
                                  << "ComboBox1";
    QTest::newRow("进价 empty") << QStringList{"Edit3=", "Edit4="} << "进价不能为空！"
                                << "Edit3";
    QTest::newRow("售价 empty") << QStringList{"Edit4="} << "售价不能为空！"
                                << "Edit4";
    QTest::newRow("佣金 empty") << QStringList{"Edit5=", "ComboBox2="} << "佣金不能为空！"
                                << "Edit5";
    QTest::newRow("库房 blank") << QStringList{"ComboBox2=  "} << "请选择库房！"
                                << "ComboBox2";
    // Bad numbers get a message quoting the text; these rows check no focus or message kind.
    QTest::newRow("进价 a lone minus")
        << QStringList{"Edit3=-"} << "进价“-”不是有效的数值，请改正。"
        << "";
    QTest::newRow("佣金 not a number")
        << QStringList{"Edit5=1-"} << "佣金“1-”不是有效的数值，请改正。"
        << "";
}

void TestHaokakucun::saveChecks() {
    QFETCH(QStringList, changes);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    const QList<QStringList> before = simTables(*m_shop);
    showList([&] {
        selectCard("13800000001");
        whenRecordShown([&](Thaokaxiugai* r) {
            for (const QString& change : changes) {
                const QString name = change.section('=', 0, 0);
                const QString text = change.section('=', 1);
                // Combo boxes take the text as typed, not as a picked item.
                if (name.startsWith("ComboBox"))
                    r->findChild<QComboBox*>(name)->setEditText(text);
                else
                    r->findChild<QLineEdit*>(name)->setText(text);
            }
            // Only the message of this click is compared.
            m_shop->seam.clear();
            r->BitBtn2->click();
            QCOMPARE(m_shop->seam.texts(), QStringList{message});
            QVERIFY(r->isVisible());
            // A refused save leaves the window open and not accepted.
            QCOMPARE(r->result(), int(QDialog::Rejected));
            if (!focused.isEmpty()) {
                QCOMPARE(m_shop->seam.last().kind, ui::MessageKind::Error);
                QCOMPARE(m_shop->seam.last().title, QString("提示"));
                QWidget* field = r->findChild<QWidget*>(focused);
                // Focus on a combo box may sit in its inner line edit, whose parent is the box.
                QVERIFY(r->focusWidget() == field || r->focusWidget()->parent() == field);
            }
        });
        w->N1->trigger();
    });
    // A refused save writes nothing to either table.
    QCOMPARE(simTables(*m_shop), before);
}

void TestHaokakucun::blanksAndEmptyCommission() {
    showList([&] {
        selectCard("13800000003");
        whenRecordShown([](Thaokaxiugai* r) {
            // An operator of blanks alone is stored as is, in the card and in its stock-in record.
            r->ComboBox1->setEditText("  ");
            r->Edit7->setText(" ");
            r->BitBtn2->click();
            // A blank 提成标准 becomes 0, shown in the field and stored.
            QCOMPARE(r->Edit7->text(), QString("0"));
        });
        w->N1->trigger();
    });
    // The brackets show the two blanks kept in 运营商.
    const Rows stored = {{"[  ]", "0"}};
    QCOMPARE(m_shop->rows("select '[' || 运营商 || ']', 提成标准 from 号卡管理 where 号码 = "
                          "'13800000003'"),
             stored);
    QCOMPARE(m_shop->rows("select '[' || 运营商 || ']' from 号卡入库记录 where 号码 = "
                          "'13800000003'"),
             Rows{{"[  ]"}});
}

void TestHaokakucun::enterEndsOnExitWithoutClickingIt() {
    showList([&] {
        selectCard("13800000004");
        whenRecordShown([](Thaokaxiugai* r) {
            // Return moves focus field by field in this order, from the number to BitBtn1, which
            // is not clicked.
            const QList<QWidget*> chain = {r->Edit1,     r->Edit2,  r->ComboBox1, r->Edit3,
                                           r->Edit4,     r->Edit5,  r->Edit7,     r->ComboBox2,
                                           r->ComboBox3, r->BitBtn1};
            r->Edit1->setFocus();
            QTRY_VERIFY(r->Edit1->hasFocus());
            for (int i = 0; i + 1 < chain.size(); ++i) {
                QTest::keyClick(chain[i], Qt::Key_Return);
                // Waited for, since the focus may move after the key is handled.
                QTRY_VERIFY2(chain[i + 1]->hasFocus(), qPrintable(chain[i + 1]->objectName()));
            }
            // Return on ComboBox3 moved focus onto BitBtn1 without clicking it; the window is
            // still open.
            QVERIFY(r->isVisible());
        });
        w->N1->trigger();
    });
    // No message came up, so no save was tried.
    QCOMPARE(m_shop->seam.messages.size(), 0);
}

QTEST_MAIN(TestHaokakucun)
#include "tst_haokakucun.moc"
