#include "countersaleinput.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>

#include "goods_sim/countersale.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/entrygrid.h"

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
