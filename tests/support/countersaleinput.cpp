#include "countersaleinput.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>

#include "goods_sim/countersale.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/entrygrid.h"
#include "shopfixture.h"

void EnterInCell(CounterSale* sale, int row, int column, const QString& key) {
    ui::EntryGrid* grid = sale->AdvStringGrid1;
    grid->setFocus();
    grid->setCurrentCell(row, column);
    grid->setCell(row, column, key);
    QTest::keyClick(grid, Qt::Key_Return);
}

void PickTheOnlyRow(CounterSale* sale, int row, int column, QLineEdit* filter, const QString& text,
                    db::Query* list) {
    QApplication::processEvents();
    ui::EntryGrid* grid = sale->AdvStringGrid1;
    const QModelIndex index = grid->model()->index(row, column);
    static_cast<QAbstractItemView*>(grid)->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    QTRY_VERIFY(sale->GroupBox1->isVisible());
    QCOMPARE(filter->text(), QString());
    filter->setText(text);
    QCOMPARE(list->recordCount(), 1);
    const QModelIndex first = sale->DBGridEh1->model()->index(0, 0);
    sale->DBGridEh1->setCurrentIndex(first);
    emit sale->DBGridEh1->doubleClicked(first);
    QVERIFY(!sale->GroupBox1->isVisible());
}

void TypeAndEnter(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Return);
}

void Type(const QString& keys) {
    for (const QChar key : keys) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused, "nothing has the focus");
        QTest::keyClicks(focused, QString(key));
    }
}

void Scan(const QString& code) {
    Type(code);
    PressEnter(1);
}

void PressEnter(int times) {
    for (int i = 0; i < times; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused, "nothing has the focus");
        QTest::keyClick(focused, Qt::Key_Return);
    }
}

void AddScanCellColumns() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("scanned");
    QTest::addColumn<QList<QStringList>>("lines");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QList<QStringList>>("booked");
    QTest::addColumn<QString>("cash");
    QTest::addColumn<QStringList>("stock");
}

ScanCellSeen ScanIntoWaitingCell(ShopFixture& shop, CounterSale* sale, int keyColumn,
                                 int scanColumn, const QString& first, const QString& typed,
                                 const QString& scanned) {
    ScanCellSeen seen;
    ui::EntryGrid* grid = sale->AdvStringGrid1;
    const bool focused = QTest::qWaitFor([grid] { return grid->hasFocus(); });
    if (!QTest::qVerify(focused, "grid->hasFocus()", "", __FILE__, __LINE__)) return seen;
    Scan(first);
    const bool waits = grid->currentColumn() == scanColumn;
    if (!QTest::qVerify(waits, "cursor in the scan cell", "", __FILE__, __LINE__)) return seen;

    Type(typed);
    Scan(scanned);

    seen.messages = shop.seam.texts();
    const int top = grid->firstEntryRow();
    for (int row = top; !grid->cell(row, keyColumn).isEmpty(); ++row)
        seen.lines << QStringList{grid->cell(row, keyColumn), grid->cell(row, scanColumn)};
    seen.cursor = QPoint(grid->currentRow() - top, grid->currentColumn());
    shop.seam.clear();
    shop.seam.answers = {false};

    sale->BitBtn1->click();
    seen.saveMessages = shop.seam.texts();
    return seen;
}
