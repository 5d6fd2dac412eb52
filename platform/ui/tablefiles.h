#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QTableView;

namespace ui {

// A grid's content for a file: the titles and the texts as the grid shows
// them; a cell whose value is a number also keeps the number.
struct TableCell {
    QString text;
    bool isNumber = false;
    double number = 0;
};

struct TableContent {
    QStringList titles;
    QVector<QVector<TableCell>> rows;
    QVector<int> widths;  // in characters
};

// Every row of the grid's model, in the order and columns the grid shows
// (hidden and zero-width columns left out). A model that reads its rows in
// blocks is read to its end first, so the content holds every row of the
// list, not only the rows fetched so far; a failed read throws the error of
// the model's layer (db::DbError).
TableContent GridContent(const QTableView* grid);

enum class TableFormat { Text, Csv, Html, Rtf, Excel };

// Writes `content` to `path` in `format`. False with `error` set when the
// file cannot be written.
bool WriteTableFile(const QString& path, TableFormat format, const TableContent& content,
                    QString* error);

// Writes `bytes` to `path` whole or not at all. False with `error` set when
// the file cannot be written.
bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace ui
