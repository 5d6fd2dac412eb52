#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;

namespace ui {
class DataGrid;
}

namespace db {
class Query;
}

// Reading a query window's list, boxes and exported workbook as a test
// checks them. A list is read whole first: the windows fetch it by pages.

// The display text of `field` in every row, in the list's order.
QStringList Listed(db::Query* query, const QString& field);
// "a:b:…" of the given fields in every row, in the list's order.
QStringList ListedLines(db::Query* query, const QStringList& fields);
// Whether the rows come in ascending order of the date `field`.
bool InDateOrder(db::Query* query, const QString& field);
// Makes the first row whose `field` shows `text` the current one; a missing
// row fails the test.
void SelectListedRow(db::Query* query, const QString& field, const QString& text);
// Makes the first row whose "a:b:…" of `fields` is `line` the current one; a
// missing row fails the test.
void SelectListedLine(db::Query* query, const QStringList& fields, const QString& line);
// Makes the first row of the grid's list whose `field` shows `text` the
// grid's current row, as a click on it does; a missing row fails the test.
void ClickListedRow(ui::DataGrid* grid, const QString& field, const QString& text);

// What is wrong with the grid's footer row as shown; empty when it is whole
// and in view right under the rows, as high as a row, inside the grid.
QString FooterRowFault(const ui::DataGrid* grid);

// The texts of a box's entries.
QStringList ItemTexts(const QComboBox* box);
// Selects an entry as a click in the opened list does.
void Choose(QComboBox* box, int index);

// The first sheet of an .xls file: its titles, then each row's cell texts.
QList<QStringList> ReadExcelRows(const QString& path);
