/*
 * Plays a shop assistant's keys, clicks and scans on a CounterSale window and checks what follows.
 * Type, Scan and PressEnter all go through PressKeys on the application's focus widget, so each
 * key lands wherever the key before it left the focus. RunCounterKeys and RunCardSwipe read their
 * data with QFETCH, so each must run inside a data-driven test whose table was built by
 * AddCounterKeysColumns or AddCardSwipeCases. The fixture's seam gives the texts the window showed
 * and takes the answers to its questions.
 */
#include "countersaleinput.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include "goods_sim/countersale.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/entrygrid.h"
#include "platform/ui/scanreader.h"
#include "shopfixture.h"

void EnterInCell(CounterSale* sale, int row, int column, const QString& key) {
    ui::EntryGrid* grid = sale->AdvStringGrid1;
    grid->setFocus();
    grid->setCurrentCell(row, column);
    // The cell is written directly, and Return then commits it as a typed entry would.
    grid->setCell(row, column, key);
    QTest::keyClick(grid, Qt::Key_Return);
}

void OpenPickerAt(CounterSale* sale, int row, int column) {
    // Pending events are handled first, so the grid's layout is current before visualRect gives
    // the point to click.
    QApplication::processEvents();
    ui::EntryGrid* grid = sale->AdvStringGrid1;
    const QModelIndex index = grid->model()->index(row, column);
    // Scrolling the cell into view makes sure the centre of its rectangle lies inside the
    // viewport.
    static_cast<QAbstractItemView*>(grid)->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QTRY_VERIFY(sale->GroupBox1->isVisible());
}

void PickTheOnlyRow(CounterSale* sale, int row, int column, QLineEdit* filter, const QString& text,
                    db::Query* list) {
    OpenPickerAt(sale, row, column);
    // A failed QTRY_VERIFY in OpenPickerAt returns only from that function, so its failure is
    // checked here before going on.
    if (QTest::currentTestFailed()) return;
    QCOMPARE(filter->text(), QString());
    filter->setText(text);
    QCOMPARE(list->recordCount(), 1);
    const QModelIndex first = sale->DBGridEh1->model()->index(0, 0);
    sale->DBGridEh1->setCurrentIndex(first);
    // The doubleClicked signal is emitted directly, so taking the row does not depend on where it
    // sits on screen.
    emit sale->DBGridEh1->doubleClicked(first);
    QVERIFY(!sale->GroupBox1->isVisible());
}

void TypeAndEnter(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
}

void Type(const QString& keys, int gapMs) {
    PressKeys([] { return QApplication::focusWidget(); }, keys, gapMs);
}

void TypeAsAPerson(const QString& keys) { Type(keys, kPersonKeyGapMs); }

void Scan(const QString& code) {
    // Waiting twice the read gap first keeps the scan from being joined to the keys before it in a
    // single read.
    QTest::qWait(2 * ui::kReadKeyGapMs);
    Type(code + QLatin1Char('\r'));
}

void PressEnter(int times) { Type(QString(times, QLatin1Char('\r'))); }

void TypeOrScan(const QString& keys, bool byHand) {
    if (!byHand) {
        Scan(keys);
        return;
    }
    TypeAsAPerson(keys);
    // The Enter follows the last typed key with no extra pause.
    PressEnter(1);
}

void AddCounterKeysColumns() {
    QTest::addColumn<int>("enters");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("byHand");
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QList<QStringList>>("booked");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QStringList>("stock");
}

namespace {

QString textOf(const QWidget* field) {
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    if (const auto* box = qobject_cast<const QComboBox*>(field)) return box->currentText();
    return {};
}

// The lines of the grid with a key in the first of `columns`, each the cells
// of `columns`.
QList<QStringList> linesOf(const CounterSale* sale, const QList<int>& columns) {
    const ui::EntryGrid* grid = sale->AdvStringGrid1;
    QList<QStringList> lines;
    for (int row = grid->firstEntryRow();
         row <= grid->lastEntryRow() && !grid->cell(row, columns.first()).isEmpty(); ++row) {
        QStringList line;
        for (int column : columns) line << grid->cell(row, column);
        lines << line;
    }
    return lines;
}

QList<int> allColumns(const CounterSale* sale) {
    QList<int> columns;
    // Column 0 is left out; the lines hold columns 1 and up.
    for (int column = 1; column < sale->AdvStringGrid1->columnCount(); ++column) columns << column;
    return columns;
}

}  // namespace

void RunCounterKeys(ShopFixture& shop, CounterSale* sale, const CounterCase& counter) {
    QFETCH(int, enters);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, keys);
    QFETCH(bool, byHand);
    QFETCH(QList<QStringList>, lines);
    QFETCH(QStringList, messages);
    QFETCH(QPoint, cursor);
    QFETCH(QString, refusal);
    QFETCH(QList<QStringList>, booked);
    QFETCH(QString, cash);
    QFETCH(QStringList, stock);
    ui::EntryGrid* grid = sale->AdvStringGrid1;
    // The grid must hold the focus before the first scan, because the keys go to whatever has it.
    QTRY_VERIFY(grid->hasFocus());
    Scan(counter.first);
    QCOMPARE(grid->currentColumn(), counter.waitColumn);
    PressEnter(enters);
    // A name that no child carries leaves target null, and the typed keys then go to the grid's
    // current place.
    QWidget* target = field.isEmpty() ? nullptr : sale->findChild<QWidget*>(field);
    if (target) {
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
    }
    TypeAsAPerson(typed);
    TypeOrScan(keys, byHand);

    QCOMPARE(shop.seam.texts(), messages);
    QCOMPARE(linesOf(sale, counter.columns), lines);
    // The row is counted from the first entry row, so (0, c) means the first sale line.
    QCOMPARE(QPoint(grid->currentRow() - grid->firstEntryRow(), grid->currentColumn()), cursor);
    // Only a scanner's read is expected to leave the clicked field's text exactly as it was typed.
    if (target && !byHand) QCOMPARE(textOf(target), typed);
    shop.seam.clear();
    // The save's question is answered with false; the text it showed is compared next.
    shop.seam.answers = {false};

    sale->BitBtn1->click();

    QCOMPARE(shop.seam.texts(), QStringList{refusal.isEmpty() ? counter.saved : refusal});
    QCOMPARE(shop.rows(counter.bookedSql), booked);
    // The cash book must hold exactly one row with the amount `cash`, or no row when `cash` is
    // empty.
    QCOMPARE(shop.rows("select 金额 from 收支记录"),
             cash.isEmpty() ? QList<QStringList>{} : QList<QStringList>{{cash}});
    QStringList inStock;
    for (const QStringList& row : shop.rows(counter.stockSql)) inStock << row.value(0);
    QCOMPARE(inStock, stock);
}

void AddCardSwipeCases() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("member");
    QTest::newRow("member's card") << "VIP001" << QStringList{} << "王五";
    QTest::newRow("card no member has") << "8001" << QStringList{"此卡号不存在！"} << "";
}

void RunCardSwipe(ShopFixture& shop, CounterSale* sale, QLineEdit* cardField,
                  QWidget* focusAfterMember) {
    QFETCH(QString, card);
    QFETCH(QStringList, messages);
    QFETCH(QString, member);
    // The lines are taken before the swipe, so any change the card's look-up makes to the grid
    // shows up in the last comparison.
    const QList<QStringList> lines = linesOf(sale, allColumns(sale));
    cardField->setFocus();
    QTRY_VERIFY(cardField->hasFocus());
    shop.seam.clear();

    Scan(card);

    QCOMPARE(shop.seam.texts(), messages);
    QCOMPARE(cardField->text(), card);
    QCOMPARE(sale->ComboBox1->currentText(), member);
    // When no member is found, the focus stays on the card field.
    QTRY_VERIFY((member.isEmpty() ? cardField : focusAfterMember)->hasFocus());
    QCOMPARE(linesOf(sale, allColumns(sale)), lines);
}
