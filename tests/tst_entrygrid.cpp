// The entry grid of the slips and counter sales on its own: where Enter
// moves, read-only and hidden columns, the click hook on a column, the list
// editor and the two ways "删除本行" leaves the rows.
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "platform/ui/entrygrid.h"
#include "platform/ui/seam.h"
#include "scriptedseam.h"

namespace {

// Five columns after the row numbers: text, number, read-only, list, hidden.
ui::EntryGrid* makeGrid(QWidget* parent) {
    auto* grid = new ui::EntryGrid(parent, QStringLiteral("grid"));
    ui::EntryGrid::Column readOnly{QStringLiteral("只读"), 60};
    readOnly.readOnly = true;
    ui::EntryGrid::Column hidden{QStringLiteral("隐藏"), 60};
    hidden.hidden = true;
    // Column 0 is untitled and 30 px wide and holds the row numbers that deleteRow checks. The
    // other columns are numbered 1 to 5 in the order listed, and every test below uses that
    // numbering.
    grid->setColumns({{QString(), 30},
                      {QStringLiteral("编号"), 60},
                      ui::EntryGrid::SignedNumberColumn("数量", 60),
                      readOnly,
                      ui::EntryGrid::ListColumn("经手人", 60,
                                                [] {
                                                    // The list editor takes its values from this
                                                    // callback, and listEditorOffersItsValues expects
                                                    // exactly these two.
                                                    return QStringList{"甲", "乙"};
                                                }),
                      hidden});
    // Four entry rows below the title row make rowCount() 5. KeepRowCount keeps that count and
    // OneRowFewer lowers it to 4.
    grid->setEntryRowCount(4);
    // Row 0 takes the titles, so entry rows start at 1, and the click hook ignores row 0.
    grid->writeTitles();
    return grid;
}

}  // namespace

// This registers the enum with the meta-type system so that QTest::addColumn and QFETCH accept it
// in deleteRow_data.
Q_DECLARE_METATYPE(ui::EntryGrid::RowDeletion)

class TestEntryGrid : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void enterMoves_data();
    void enterMoves();
    void readOnlyAndHiddenColumns();
    void clickHookOnEntryRowsOnly();
    void listEditorOffersItsValues();
    void keysPassColumnsNotSeen_data();
    void keysPassColumnsNotSeen();
    void columnNotSeenTakesNoTyping();
    void deleteRow_data();
    void deleteRow();

  private:
    ScriptedSeam m_seam;
    QWidget* m_window = nullptr;
    ui::EntryGrid* m_grid = nullptr;
};

void TestEntryGrid::init() {
    // Message boxes and questions go through the scripted seam. Clearing its log and its queued
    // answers keeps each test's checks to that test's own messages.
    ui::setSeam(&m_seam);
    m_seam.clear();
    m_seam.answers.clear();
    m_window = new QWidget;
    m_grid = makeGrid(m_window);
    m_window->resize(500, 300);
    // The window is shown and exposed so the grid can hold focus and key clicks can open editors.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestEntryGrid::cleanup() {
    // Deleting the window also deletes the grid, which is its child. The seam is then unset so it
    // is not left pointing at this test's member.
    delete m_window;
    ui::setSeam(nullptr);
}

void TestEntryGrid::enterMoves_data() {
    QTest::addColumn<int>("rowEndColumn");  // -1: the last column
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    // Enter from column 1 lands on column 2. With no row end set, Enter from column 4, the last
    // shown, wraps to column 1 of the next row, because column 5 is hidden and column 0 holds row
    // numbers.
    QTest::newRow("right") << -1 << 1 << 1 << 2;
    QTest::newRow("past the hidden last column") << -1 << 4 << 2 << 1;
    QTest::newRow("from the last column") << -1 << 5 << 2 << 1;
    // With the row end at 4, Enter from the read-only column 3 still stops on 4, and from 4 or any
    // column beyond it the cursor wraps to the next row.
    QTest::newRow("before the row end") << 4 << 3 << 1 << 4;
    QTest::newRow("at the row end") << 4 << 4 << 2 << 1;
    QTest::newRow("after the row end") << 4 << 5 << 2 << 1;
}

void TestEntryGrid::enterMoves() {
    QFETCH(int, rowEndColumn);
    QFETCH(int, fromColumn);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    // Only a row end that is set changes where Enter wraps.
    if (rowEndColumn >= 0) m_grid->setRowEndColumn(rowEndColumn);
    m_grid->setFocus();
    m_grid->setCurrentCell(1, fromColumn);
    QTest::keyClick(m_grid, Qt::Key_Return);
    QCOMPARE(m_grid->currentRow(), toRow);
    QCOMPARE(m_grid->currentColumn(), toColumn);
}

void TestEntryGrid::readOnlyAndHiddenColumns() {
    // The hidden column reports a width of 0.
    QCOMPARE(m_grid->columnWidth(5), 0);
    m_grid->setFocus();
    m_grid->setCurrentCell(1, 3);
    // Typing on the read-only column 3 opens no line editor and leaves the cell empty, while the
    // same key on the text column 1 starts an edit.
    QTest::keyClicks(m_grid, "7");
    // findChild on the grid finds an open cell editor, which is how these tests tell whether a key
    // started an edit.
    QVERIFY(!m_grid->findChild<QLineEdit*>());
    QCOMPARE(m_grid->cell(1, 3), QString());
    m_grid->setCurrentCell(1, 1);
    QTest::keyClicks(m_grid, "7");
    QVERIFY(m_grid->findChild<QLineEdit*>());
}

void TestEntryGrid::clickHookOnEntryRowsOnly() {
    QList<int> clicked;
    // The hook is registered for column 2 and receives only the row.
    m_grid->setClickAction(2, [&clicked](int row) { clicked << row; });
    const QList<std::pair<int, int>> cells = {{2, 2}, {0, 2}, {3, 1}};
    // cellClicked is emitted directly. (2,2) is an entry row in the hooked column, (0,2) is the
    // title row and (3,1) is another column, so only row 2 reaches the hook.
    for (const auto& [row, column] : cells) emit m_grid->cellClicked(row, column);
    QCOMPARE(clicked, QList<int>{2});
}

void TestEntryGrid::listEditorOffersItsValues() {
    m_grid->setCell(1, 4, "乙");
    m_grid->setCurrentCell(1, 4);
    // editItem opens a combo box that holds the two callback values, with the cell's text as the
    // current one.
    m_grid->editItem(m_grid->item(1, 4));
    auto* editor = m_grid->findChild<QComboBox*>();
    QVERIFY(editor);
    QCOMPARE(editor->count(), 2);
    QCOMPARE(editor->currentText(), QString("乙"));
    editor->setEditText("丙");  // a value outside the list may be typed
    // Enter commits the typed text and then moves like Enter in the grid. Column 5 is hidden, so
    // the cursor goes to row 2, column 1.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(m_grid->cell(1, 4), QString("丙"));
    QCOMPARE(m_grid->currentRow(), 2);  // the hidden last column passed
    QCOMPARE(m_grid->currentColumn(), 1);
}

void TestEntryGrid::keysPassColumnsNotSeen_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("fromColumn");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    // Column 2 is 0 px wide, column 5 hidden.
    QTest::newRow("Enter") << int(Qt::Key_Return) << 1 << 1 << 3;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 1 << 1 << 3;
    QTest::newRow("right arrow") << int(Qt::Key_Right) << 1 << 1 << 3;
    QTest::newRow("left arrow") << int(Qt::Key_Left) << 3 << 1 << 1;
    QTest::newRow("back tab") << int(Qt::Key_Backtab) << 3 << 1 << 1;
    QTest::newRow("End") << int(Qt::Key_End) << 1 << 1 << 4;
    // Tab past column 4 wraps to column 0 of the next row, where Enter would land on column 1.
    // Down from the unseen column 2 goes to row 2 and on to column 3.
    QTest::newRow("Tab past the hidden last column") << int(Qt::Key_Tab) << 4 << 2 << 0;
    QTest::newRow("down in a column not seen") << int(Qt::Key_Down) << 2 << 2 << 3;
}

// A column the operator cannot see (hidden, or 0 px wide as a purchase price
// switched off) is passed by Enter, Tab and the arrow keys.
void TestEntryGrid::keysPassColumnsNotSeen() {
    QFETCH(int, key);
    QFETCH(int, fromColumn);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    // Width 0 makes column 2 unseen alongside the hidden column 5.
    m_grid->setColumnWidth(2, 0);
    m_grid->setFocus();
    m_grid->setCurrentCell(1, fromColumn);
    QTest::keyClick(m_grid, Qt::Key(key));
    QCOMPARE(m_grid->currentRow(), toRow);
    QCOMPARE(m_grid->currentColumn(), toColumn);
}

// Typing where the program put the cursor on a column not seen changes
// nothing; shown again, the column takes typing.
void TestEntryGrid::columnNotSeenTakesNoTyping() {
    m_grid->setColumnWidth(2, 0);
    // The value is set before the cursor is placed on the column, so the check below shows that
    // typing left it unchanged.
    m_grid->setCell(1, 2, "5");
    m_grid->setFocus();
    m_grid->setCurrentCell(1, 2);
    QTest::keyClicks(m_grid, "7");
    QVERIFY(!m_grid->findChild<QLineEdit*>());
    QCOMPARE(m_grid->cell(1, 2), QString("5"));
    // A hidden column refuses typing in the same way.
    m_grid->setColumnHidden(1, true);
    m_grid->setCurrentCell(1, 1);
    QTest::keyClicks(m_grid, "7");
    QVERIFY(!m_grid->findChild<QLineEdit*>());
    // At 60 px column 2 is seen again, so typing opens an editor.
    m_grid->setColumnWidth(2, 60);
    m_grid->setCurrentCell(1, 2);
    QTest::keyClicks(m_grid, "7");
    QVERIFY(m_grid->findChild<QLineEdit*>());
}

void TestEntryGrid::deleteRow_data() {
    QTest::addColumn<ui::EntryGrid::RowDeletion>("deletion");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("firstCode");
    QTest::newRow("keeps the row count")
        << ui::EntryGrid::RowDeletion::KeepRowCount << true << 5 << "B";
    QTest::newRow("one row fewer") << ui::EntryGrid::RowDeletion::OneRowFewer << true << 4 << "B";
    QTest::newRow("cancelled") << ui::EntryGrid::RowDeletion::OneRowFewer << false << 5 << "A";
}

void TestEntryGrid::deleteRow() {
    QFETCH(ui::EntryGrid::RowDeletion, deletion);
    QFETCH(bool, answer);
    QFETCH(int, rowCount);
    QFETCH(QString, firstCode);
    m_grid->setRowDeletion(deletion);
    m_grid->setCell(1, 1, "A");
    m_grid->setCell(2, 1, "B");
    m_grid->setCurrentCell(1, 1);
    // The scripted answer replies to the confirmation question, and deleteCurrentRow returns it.
    m_seam.answers = {answer};
    QCOMPARE(m_grid->deleteCurrentRow(), answer);
    QCOMPARE(m_seam.last().text, QString("确实删除该行？"));
    // Deleting row 1 moves B up into row 1. KeepRowCount keeps 5 rows, OneRowFewer leaves 4, and a
    // declined question changes nothing.
    QCOMPARE(m_grid->rowCount(), rowCount);
    QCOMPARE(m_grid->cell(1, 1), firstCode);
    // The row number column is renumbered, so the last row shows its own index: 4 with five rows,
    // 3 with four.
    QCOMPARE(m_grid->cell(rowCount - 1, 0), QString::number(rowCount - 1));
}

QTEST_MAIN(TestEntryGrid)
#include "tst_entrygrid.moc"
