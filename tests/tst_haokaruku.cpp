// The SIM stock-in grid: a batch of cards saved in one transaction, the
// checks that refuse a batch before anything is written, row deletion and
// the grid's keys.
#include <QtTest>

#include "app/mainfrm.h"
#include "base/forms.h"
#include "countersaleinput.h"
#include "goods_sim/haokarukufrm.h"
#include "keypace.h"
#include "shopfixture.h"

namespace {

using Cards = QList<QStringList>;  // entry row, then columns 1 to 8

// Reads the stock back in rowid order, so a comparison checks both what each card holds and the
// order in which the batch wrote the cards.
const QString kStock =
    "select 号码, 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库, 备注 from 号卡管理 "
    "order by rowid";
// The history rows have no 提成标准 but add 日期 and 经手人, so a test can check who stocked each card and
// on which day.
const QString kHistory =
    "select 号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 日期, 经手人, 备注 from 号卡入库记录 "
    "order by rowid";

}  // namespace

// Each test gets a fresh ShopFixture and the stock-in window already shown. Messages and questions
// go to the fixture's seam, which keeps them so the tests can read their text, kind, title and
// auto-close flag instead of waiting on a dialog.
class TestHaokaruku : public QObject {
    Q_OBJECT

  private slots:
    // The login comes before show() because the window fills Edit1 from the logged-in name. The
    // seam is cleared after showing, so a test only sees the messages it causes itself.
    void init();
    void cleanup();

    void threeCardsSaved();
    void scanAfterSaveGoesIntoFirstRow();
    void readIsTheNextNumber_data();
    void readIsTheNextNumber();
    void numberThenCardNumberByScanner();
    void saveRefusals_data();
    void saveRefusals();
    void failedLastStatementKeepsNothing();
    void deleteRowKeepsTwentyRows();
    void enterMovesRightThenToNextRow();
    void shownEmptyWithTitles();
    void openedFromTheMenuAndOpensTheImport();

  private:
    // card[0] is the entry row counted from the first entry row, and card[i] goes into column i. A
    // short list leaves its later cells as they were, so {"1", "18612345678"} writes only the
    // number of the second row.
    void enter(const Cards& cards);
    // Entry rows start below the title row, so entry row 0 is grid row firstEntryRow(), and titles
    // are read from grid row 0.
    QString cell(int entryRow, int column) const {
        return m_window->AdvStringGrid1->cell(m_window->AdvStringGrid1->firstEntryRow() + entryRow,
                                              column);
    }
    // Adds both tables, so one number shows whether anything was written: 1 after a refusal (the
    // preset stock row alone), 0 after a rollback.
    int storedRows() const { return m_shop->count("号卡管理") + m_shop->count("号卡入库记录"); }

    ShopFixture* m_shop = nullptr;
    Thaokaruku* m_window = nullptr;
};

void TestHaokaruku::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    m_shop->loginAs("张三", {"号卡入库"});
    m_window = forms().haokaruku;
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_shop->seam.clear();
}

void TestHaokaruku::cleanup() {
    if (m_window) m_window->hide();
    delete m_shop;
    m_shop = nullptr;
}

// Column 0 is never written, because it holds the grid's own row numbers.
void TestHaokaruku::enter(const Cards& cards) {
    ui::EntryGrid* grid = m_window->AdvStringGrid1;
    for (const QStringList& card : cards)
        for (int column = 1; column < card.size(); ++column)
            grid->setCell(grid->firstEntryRow() + card[0].toInt(), column, card[column]);
}

// Index 1 of ComboBox1 is 仓库, as the last check shows. Entry row 2 is left empty between cards to
// show that a gap is skipped and not saved as a card.
void TestHaokaruku::threeCardsSaved() {
    m_window->ComboBox1->setCurrentIndex(1);
    enter({{"0", " 13800138000 ", "8986001", "20", "50", "30", "10", "中国移动", " 靓号 "},
           {"1", "18612345678"},
           {"3", "19912345678", "", "", "20", "", "", "中国电信", ""}});

    // The blanks around " 13800138000 " and " 靓号 " are expected to be gone in both tables, and
    // every empty price, commission or 提成标准 is expected to be stored as 0.
    m_window->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{"号卡入库成功！"});
    // A success message closes by itself, so a run of batches is not held up by a click.
    QVERIFY(m_shop->seam.last().autoClose);
    QCOMPARE(m_shop->rows(kStock),
             (QList<QStringList>{
                 {"13800138000", "8986001", "中国移动", "20", "50", "30", "10", "仓库", "靓号"},
                 {"18612345678", "", "", "0", "0", "0", "0", "仓库", ""},
                 {"19912345678", "", "中国电信", "0", "20", "0", "0", "仓库", ""}}));
    QCOMPARE(m_shop->rows(kHistory),
             (QList<QStringList>{
                 {"13800138000", "8986001", "中国移动", "20", "50", "30", "仓库", "2024-3-7",
                  "张三", "靓号"},
                 {"18612345678", "", "", "0", "0", "0", "仓库", "2024-3-7", "张三", ""},
                 {"19912345678", "", "中国电信", "0", "20", "0", "仓库", "2024-3-7", "张三", ""}}));
    // The grid is emptied for the next batch; the store room stays.
    for (int row = 0; row < 20; ++row)
        for (int column = 1; column <= 8; ++column) QCOMPARE(cell(row, column), QString());
    // The last entry row still reads "20": clearing the batch empties columns 1 to 8 but keeps the
    // 20 numbered rows.
    QCOMPARE(cell(19, 0), QString("20"));
    // The store room chosen for this batch stays selected for the next one.
    QCOMPARE(m_window->ComboBox1->currentText(), QString("仓库"));
}

// "保存" clicked with the mouse: the next number, typed or scanned with its
// Enter, goes into the first row of the emptied grid, not to "保存".
void TestHaokaruku::scanAfterSaveGoesIntoFirstRow() {
    // Focus is put on 保存 before the mouse click, so that a key Enter arriving after the save would
    // press it again.
    enter({{"0", "13800138000"}});
    m_window->BitBtn1->setFocus();
    QTest::mouseClick(m_window->BitBtn1, Qt::LeftButton);
    QCOMPARE(m_shop->seam.texts(), QStringList{"号卡入库成功！"});
    QCOMPARE(m_shop->count("号卡管理"), 1);

    ui::EntryGrid* grid = m_window->AdvStringGrid1;
    // Focus comes back to the grid only after the save, so the check waits for it before scanning.
    QTRY_VERIFY(grid->hasFocus());
    Scan("13900139000");
    QCOMPARE(m_shop->seam.texts(), QStringList{"号卡入库成功！"});
    QCOMPARE(cell(0, Thaokaruku::kNumber), QString("13900139000"));
    QCOMPARE(grid->currentRow(), grid->firstEntryRow());
    QCOMPARE(grid->currentColumn(), int(Thaokaruku::kCardNumber));
    // Still one card in stock: the scan's Enter moved the grid cursor on to 卡号 and did not save a
    // second batch.
    QCOMPARE(m_shop->count("号卡管理"), 1);
}

// "where" names a column heading of the first card, "ComboBox1" for the store-room box, or "号码2"
// for the number cell of the second row. "cursor" is a QPoint whose x is the entry row and whose y
// is the column.
void TestHaokaruku::readIsTheNextNumber_data() {
    QTest::addColumn<QString>("where");  // a column of the first card, or the store room
    QTest::addColumn<QString>("typed");  // at a person's pace, "\r" is Enter
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QPoint>("cursor");  // entry row, column afterwards
    // 号码, 卡号, 进价, 售价, 佣金, 提成标准, 当前库 stocked by the save
    QTest::addColumn<Cards>("stocked");

    // Same order as the stocked query: 号码, 卡号, 进价, 售价, 佣金, 提成标准, then the room. 门店 is the room the
    // window shows by default.
    const QStringList first = {"13900000001", "8986001", "20", "50", "5", "2", "门店"};
    // Index 1 is 卡号, 2 进价, 3 售价 and 4 佣金, so firstWith(2, "3") is the first card with 3 as its
    // purchase price.
    const auto firstWith = [&first](int column, const QString& value) {
        QStringList card = first;
        card[column] = value;
        return card;
    };
    // A card that holds only its number is saved with 0 for every price and the first card's room.
    const auto alone = [](const QString& number) {
        return QStringList{number, "", "0", "0", "0", "0", "门店"};
    };
    // The scan lands in entry row 1, column 1, and its Enter moves the cursor on to column 2 (卡号),
    // so the cursor ends at QPoint(1, 2).
    QTest::newRow("short code into 进价")
        << "进价"
        << ""
        << "10086" << QStringList{} << QPoint(1, 2) << Cards{first, alone("10086")};
    QTest::newRow("leading zeros into 佣金")
        << "佣金"
        << ""
        << "00123" << QStringList{} << QPoint(1, 2) << Cards{first, alone("00123")};
    // A read into 卡号 replaces the first card's 卡号, and its Enter moves the cursor on to 进价 (column
    // 3) of the same row.
    QTest::newRow("card number into 卡号")
        << "卡号"
        << ""
        << "89860012345678901234" << QStringList{} << QPoint(0, 3)
        << Cards{firstWith(1, "89860012345678901234")};
    QTest::newRow("label with letters into 售价")
        << "售价"
        << ""
        << "SJX-2002" << QStringList{} << QPoint(1, 2) << Cards{first, alone("SJX-2002")};
    QTest::newRow("card into 当前库房")
        << "ComboBox1"
        << ""
        << "8001" << QStringList{} << QPoint(1, 2) << Cards{first, alone("8001")};
    QTest::newRow("into the number of the next row")
        << "号码2"
        << ""
        << "13800138000" << QStringList{} << QPoint(1, 2) << Cards{first, alone("13800138000")};
    // The "3" typed but never confirmed is kept as the price, and the read after it still starts
    // the next card.
    QTest::newRow("after a price typed without Enter")
        << "进价"
        << "3"
        << "13800138000" << QStringList{} << QPoint(1, 2)
        << Cards{firstWith(2, "3"), alone("13800138000")};
    QTest::newRow("after a price confirmed with Enter")
        << "售价"
        << "30\r"
        << "13800138000" << QStringList{} << QPoint(1, 2)
        << Cards{firstWith(3, "30"), alone("13800138000")};
    // Keys typed at a person's pace belong to the cell: 10086 stays the purchase price, and Enter
    // moves the cursor to 售价 (column 4).
    QTest::newRow("a person's short number in 进价")
        << "进价"
        << "10086\r"
        << "" << QStringList{} << QPoint(0, 4) << Cards{firstWith(2, "10086")};
    // The zeros kept by the read in the scanned case are lost here: 佣金 is stored as the number
    // 123, and the cursor moves on to 提成标准 (column 6).
    QTest::newRow("a person's leading zeros in 佣金")
        << "佣金"
        << "00123\r"
        << "" << QStringList{} << QPoint(0, 6) << Cards{firstWith(4, "123")};
}

// A read into a 号码 or 卡号 cell stays there, and its Enter walks on; made
// anywhere else it is the number of the next card: it never becomes a price,
// the commission or the store room, which keep what they held and what a
// person typed there, and the cursor waits in the card's 卡号. Keys at a
// person's pace are the cell's.
void TestHaokaruku::readIsTheNextNumber() {
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(QString, scanned);
    QFETCH(QStringList, messages);
    QFETCH(QPoint, cursor);
    QFETCH(Cards, stocked);
    // 运营商 and 备注 are left empty, and the room stays at the window's default, 门店.
    enter({{"0", "13900000001", "8986001", "20", "50", "5", "2"}});
    ui::EntryGrid* grid = m_window->AdvStringGrid1;
    // "号码2": the number of the second row.
    const bool nextRow = where.endsWith('2');
    FocusOn(m_window, grid, where.chopped(nextRow ? 1 : 0), nextRow ? 1 : 0);

    TypeAsPerson(m_window, typed);
    // The rows that test typing alone have no scan.
    if (!scanned.isEmpty()) ScanInto(m_window, scanned);

    QCOMPARE(m_shop->seam.texts(), messages);
    // Checked before saving: a read made while the store-room box has focus must not change its
    // text.
    QCOMPARE(m_window->ComboBox1->currentText(), QString("门店"));
    QCOMPARE(QPoint(grid->currentRow() - grid->firstEntryRow(), grid->currentColumn()), cursor);
    // Saving shows where every typed or read value really ended up, which the grid alone does not.
    m_window->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), messages + QStringList{"号卡入库成功！"});
    QCOMPARE(m_shop->rows("select 号码, 卡号, 进价, 售价, 佣金, 提成标准, 当前库 from 号卡管理 "
                          "order by rowid"),
             stocked);
}

// Each card's number, then the number printed on the card, both read by the
// scanner: three whole cards and no row made of a card number.
void TestHaokaruku::numberThenCardNumberByScanner() {
    // Starts in the first 号码 cell. After that, each read's Enter alone has to carry the cursor
    // from number to card number and on to the next row.
    FocusOn(m_window, m_window->AdvStringGrid1, "号码");
    const Cards cards = {{"13900000001", "89860000000000000011"},
                         {"13900000002", "89860000000000000029"},
                         {"13900000003", "89860000000000000037"}};
    for (const QStringList& card : cards) {
        ScanInto(m_window, card[0]);
        ScanInto(m_window, card[1]);
    }
    // No message may appear while reading, for example one about a card number taken as a phone
    // number.
    QCOMPARE(m_shop->seam.texts(), QStringList{});
    m_window->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(), QStringList{"号卡入库成功！"});
    QCOMPARE(m_shop->rows("select 号码, 卡号 from 号卡管理 order by rowid"), cards);
    QCOMPARE(m_shop->rows("select 号码, 卡号 from 号卡入库记录 order by rowid"), cards);
}

// "kind" holds ui::MessageKind as an int so that it can be a data column. The preset stock card
// 13900000009 is added by saveRefusals itself.
void TestHaokaruku::saveRefusals_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<Cards>("cards");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QPoint>("cursor");  // entry row, column; (-1, -1) not looked at
    const int error = int(ui::MessageKind::Error);
    const int warning = int(ui::MessageKind::Warning);
    // A single blank counts as no store room.
    QTest::newRow("no store room")
        << " " << Cards{{"0", "13800000001"}} << "请选择当前库房！" << error << QPoint(-1, -1);
    // The cursor is sent to the empty 号码 cell of the row that has only a card number.
    QTest::newRow("card number without a phone number")
        << "门店" << Cards{{"0", "13800000001"}, {"2", "", "8986002"}} << "请将表格填写完整！"
        << error << QPoint(2, 1);
    // A number in the 13th entry row alone still leaves the batch refused as empty.
    QTest::newRow("rows 1 to 12 empty") << "门店" << Cards{{"12", "13800000001"}}
                                        << "对不起！空表不能保存！" << error << QPoint(-1, -1);
    // The numbers are compared after trimming, so " 13800000001 " is the same number. It is also
    // named once, though it appears three times.
    QTest::newRow("a number twice")
        << "门店"
        << Cards{{"0", "13800000001"},
                 {"1", "13800000002"},
                 {"4", " 13800000001 "},
                 {"5", "13800000001"}}
        << "请您认真核对，表格中号码重复的是：13800000001。请把重复的删除，只保留一个，保证号码没有"
           "重复，然后重新入库。"
        << warning << QPoint(-1, -1);
    QTest::newRow("a number in stock")
        << "门店" << Cards{{"0", "13800000001"}, {"1", "13900000009"}}
        << "请您认真核对，表格中号码在软件中已经存在的是：13900000009。请把重复的删除，保证表格里的"
           "号码跟软件原有的号码没有重复，然后重新入库。"
        << warning << QPoint(-1, -1);
    // The message counts rows from 1, so entry row 1 is "第2行". A lone "-" is refused, while the
    // first card's empty 售价 is not.
    QTest::newRow("a lone minus for a price")
        << "门店" << Cards{{"0", "13800000001", "", "10"}, {"1", "13800000002", "", "", "-"}}
        << "第2行的售价“-”不是有效的数值，请改正。" << error << QPoint(-1, -1);
}

void TestHaokaruku::saveRefusals() {
    QFETCH(QString, room);
    QFETCH(Cards, cards);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(QPoint, cursor);
    // This preset row is both the card that "a number in stock" hits and the single row
    // storedRows() expects after every refusal.
    m_shop->exec("insert into 号卡管理 (号码) values ('13900000009')");
    // setEditText is used because " " is not an item of the box.
    m_window->ComboBox1->setEditText(room);
    enter(cards);

    m_window->BitBtn1->click();

    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(int(m_shop->seam.last().kind), kind);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(storedRows(), 1);
    // A refusal leaves the grid as it was, so the card can be corrected and saved again.
    QCOMPARE(cell(cards.first()[0].toInt(), 1), cards.first()[1]);
    if (cursor.x() >= 0) {
        QCOMPARE(m_window->AdvStringGrid1->currentRow(),
                 m_window->AdvStringGrid1->firstEntryRow() + cursor.x());
        QCOMPARE(m_window->AdvStringGrid1->currentColumn(), cursor.y());
    }
}

// The trigger fails only the history insert of the second card, which comes after both stock
// inserts and the first history insert. A count of 0 afterwards shows that every earlier insert of
// the batch was rolled back.
void TestHaokaruku::failedLastStatementKeepsNothing() {
    enter({{"0", "13800000001", "A"}, {"1", "13800000002", "B"}});
    m_shop->exec(
        "create trigger 拒绝第二张 before insert on 号卡入库记录 when new.号码 = '13800000002' "
        "begin select raise(abort, '号卡入库记录写入失败'); end");

    m_window->BitBtn1->click();

    QCOMPARE(m_shop->seam.messages.size(), 1);
    // A write failure uses the application's name as title, unlike the checks, which use 提示.
    QCOMPARE(m_shop->seam.last().title, QString("手机店进销存管理系统"));
    QVERIFY(m_shop->seam.last().text.startsWith("保存失败"));
    QCOMPARE(storedRows(), 0);
    QCOMPARE(cell(0, 1), QString("13800000001"));
    QCOMPARE(cell(1, 2), QString("B"));
    QCOMPARE(cell(1, 3), QString("0"));  // filled in before the failure
}

// The cursor is put on the second of three cards, so a deletion must pull "A3" up into its place.
void TestHaokaruku::deleteRowKeepsTwentyRows() {
    enter({{"0", "A1"}, {"1", "A2"}, {"2", "A3"}});
    ui::EntryGrid* grid = m_window->AdvStringGrid1;
    const int rows = grid->rowCount();
    grid->setCurrentCell(grid->firstEntryRow() + 1, 2);
    // The first answer declines the question, so the row must stay.
    m_shop->seam.answers = {false};
    m_window->N1->trigger();
    QCOMPARE(cell(1, 1), QString("A2"));
    QCOMPARE(m_shop->seam.last().text, QString("确实删除该行？"));
    QCOMPARE(m_shop->seam.last().title, QString("删除"));

    // With no queued answer left the question is accepted. findChild by the object name "N1"
    // reaches the same action as the member.
    m_window->findChild<QAction*>("N1")->trigger();
    QCOMPARE(cell(1, 1), QString("A3"));
    // The row count stays the same and 20 entry rows remain numbered 1 to 20, so each deletion
    // adds an empty row at the bottom and renumbers the rows.
    QCOMPARE(grid->rowCount(), rows);
    QCOMPARE(grid->entryRowCount(), 20);
    for (int i = 0; i < 20; ++i) QCOMPARE(cell(i, 0), QString::number(i + 1));
}

void TestHaokaruku::enterMovesRightThenToNextRow() {
    ui::EntryGrid* grid = m_window->AdvStringGrid1;
    grid->setFocus();
    const int first = grid->firstEntryRow();
    grid->setCurrentCell(first, Thaokaruku::kPurchase);
    // Only digits, '-' and '.' reach a price cell: "1a-2.x5" becomes "1-2.5", and Enter then moves
    // one column right.
    TypeAsPerson(m_window, "1a-2.x5\r");
    QTRY_COMPARE(grid->currentColumn(), int(Thaokaruku::kSale));
    QCOMPARE(cell(0, Thaokaruku::kPurchase), QString("1-2.5"));
    grid->setCurrentCell(first, Thaokaruku::kNote);
    // Enter on the last column, 备注, wraps to the number of the next row.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentRow(), first + 1);
    QCOMPARE(grid->currentColumn(), int(Thaokaruku::kNumber));
    grid->setCurrentCell(grid->lastEntryRow(), Thaokaruku::kNote);
    // On the last row the cursor stays put: there is no row below to move to.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->currentRow(), grid->lastEntryRow());
    QCOMPARE(grid->currentColumn(), int(Thaokaruku::kNote));
}

void TestHaokaruku::shownEmptyWithTitles() {
    enter({{"0", "13800000001", "A"}});
    m_window->ComboBox1->setCurrentIndex(1);
    // Hiding and showing again resets the window even though it keeps the same object: the grid is
    // emptied and the room goes back to 门店.
    m_window->hide();
    m_window->show();
    ui::EntryGrid* grid = m_window->AdvStringGrid1;
    QStringList titles;
    for (int column = 0; column < grid->columnCount(); ++column) titles << grid->cell(0, column);
    QCOMPARE(titles, (QStringList{"序号", "号码", "卡号", "进价", "售价", "佣金", "设定提成",
                                  "运营商", "备注"}));
    // 21 rows are the title row plus 20 entry rows.
    QCOMPARE(grid->rowCount(), 21);
    QCOMPARE(grid->rowHeight(5), 23);
    QCOMPARE(cell(0, 1), QString());
    QCOMPARE(m_window->ComboBox1->currentText(), QString("门店"));
    QCOMPARE(m_window->ComboBox1->count(), 2);
    QCOMPARE(m_window->Edit1->text(), QString("张三"));  // written by the login
}

void TestHaokaruku::openedFromTheMenuAndOpensTheImport() {
    m_window->hide();
    // The scripts answer the window's modal dialogs in the order they open. The first clicks
    // BitBtn3, which opens the import; the second closes the import.
    m_shop->seam.modalScripts = {[](QDialog* window) {
                                     window->findChild<QPushButton*>("BitBtn3")->click();
                                     return int(QDialog::Rejected);
                                 },
                                 [](QDialog*) { return int(QDialog::Rejected); }};
    forms().main->N39->trigger();
    // The stock-in window, then the import it opened, were each shown modally once.
    QCOMPARE(m_shop->seam.modalShown, (QStringList{"haokaruku", "daoru"}));
}

QTEST_MAIN(TestHaokaruku)
#include "tst_haokaruku.moc"
