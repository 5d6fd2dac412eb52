/*
 * Helpers that read a query window's list, grid footer, combo boxes and exported workbook as a
 * test checks them. Each list reader walks the query by row index, and the select helpers make a
 * row current by that same index. Failures go through the Qt Test macros.
 */
#include "listreading.h"

#include <QComboBox>
#include <QHeaderView>
#include <QtTest>

#include "common/liststatement.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/xls/workbookreader.h"

QStringList Listed(db::Query* query, const QString& field) {
    ReadWholeList(query);
    QStringList texts;
    for (int row = 0; row < query->recordCount(); ++row)
        texts << db::displayText(query->value(row, field));
    return texts;
}

// Each row's cells are joined by ':', so fields {"a","b"} holding 1 and "x" give "1:x";
// SelectListedLine matches whole lines of this form.
QStringList ListedLines(db::Query* query, const QStringList& fields) {
    ReadWholeList(query);
    QStringList lines;
    for (int row = 0; row < query->recordCount(); ++row) {
        QStringList cells;
        for (const QString& field : fields) cells << db::displayText(query->value(row, field));
        lines << cells.join(QLatin1Char(':'));
    }
    return lines;
}

// Adjacent rows are compared by date, so equal dates pass and an empty or one-row list counts as
// ordered.
bool InDateOrder(db::Query* query, const QString& field) {
    ReadWholeList(query);
    for (int row = 1; row < query->recordCount(); ++row)
        if (query->value(row - 1, field).toDate() > query->value(row, field).toDate()) return false;
    return true;
}

void SelectListedRow(db::Query* query, const QString& field, const QString& text) {
    ReadWholeList(query);
    for (int row = 0; row < query->recordCount(); ++row)
        if (db::displayText(query->value(row, field)) == text) {
            query->setCurrentRow(row);
            return;
        }
    // QFAIL returns only from this helper; the calling test goes on unless it checks for the
    // failure.
    QFAIL(qPrintable("no row " + text));
}

void SelectListedLine(db::Query* query, const QStringList& fields, const QString& line) {
    const int row = int(ListedLines(query, fields).indexOf(line));
    QVERIFY2(row >= 0, qPrintable("no row " + line));
    query->setCurrentRow(row);
}

void ClickListedRow(ui::DataGrid* grid, const QString& field, const QString& text) {
    const int row = int(Listed(grid->dataSource()->dataSet(), field).indexOf(text));
    QVERIFY2(row >= 0, qPrintable("the list does not hold " + text));
    // The row's position in the data set is used as the model row, and column 0 stands for the
    // whole row.
    grid->setCurrentIndex(grid->model()->index(row, 0));
}

QString FooterRowFault(const ui::DataGrid* grid) {
    const auto* bar = grid->findChild<QWidget*>(QStringLiteral("footer"));
    if (!bar || !bar->isVisible()) return QStringLiteral("no footer row is shown");
    const QRect footer = bar->geometry();
    const QRect rows = grid->viewport()->geometry();
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    // The checks run in order and only the first fault found is reported.
    if (footer.height() != rowHeight)
        return QStringLiteral("the footer row is %1 px high, a row %2 px")
            .arg(footer.height())
            .arg(rowHeight);
    if (!grid->rect().contains(footer)) return QStringLiteral("the footer row leaves the grid");
    // QRect::bottom() is top + height − 1, so for rows from y 0 to 299 the footer must start at
    // 300, with the rows' left edge and width.
    if (footer.top() != rows.bottom() + 1 || footer.left() != rows.left() ||
        footer.width() != rows.width())
        return QStringLiteral("the footer row is not right under the rows");
    // A footer that is clipped or covered has a visible region smaller than its own rect.
    if (bar->visibleRegion() != QRegion(bar->rect()))
        return QStringLiteral("the footer row is not whole in view");
    return {};
}

QStringList ItemTexts(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

void Choose(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, so it is emitted here for the slots that react to a
    // user's choice.
    emit box->activated(index);
}

QList<QStringList> ReadExcelRows(const QString& path) {
    xls::WorkbookReader book;
    xls::SheetTable sheet;
    QList<QStringList> rows;
    // Only sheet 0 is read; a file that does not open or read gives an empty list, otherwise the
    // titles come first.
    if (!book.open(path) || !book.readSheet(0, &sheet)) return rows;
    rows << sheet.titles;
    for (const auto& line : sheet.rows) {
        QStringList row;
        for (const QVariant& cell : line) row << xls::cellText(cell);
        rows << row;
    }
    return rows;
}
