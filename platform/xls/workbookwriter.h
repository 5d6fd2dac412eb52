#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace xls {

// One worksheet to write: rows of cells. A text cell (QString) is written as
// a shared string, a number (double or integer types) as a number, a null
// or empty cell is left empty; anything else is written as its text.
struct SheetData {
    QString name;
    QVector<QVector<QVariant>> rows;
    // Column widths in characters (optional, one per column).
    QVector<int> columnWidths;
};

// True for the values written as numbers.
bool IsNumberCell(const QVariant& value);

// The limits of the format.
constexpr int kMaxRows = 65536;
constexpr int kMaxColumns = 256;
constexpr int kMaxTextLength = 32767;

// A column as Excel names it (from 0): A to Z, then AA, AB and so on.
QString ColumnName(qint64 column);

// The bytes of an Excel 97-2003 workbook (BIFF8 in an OLE2 compound file)
// holding `sheets`. Sheets beyond the format's limits, and texts longer than
// a cell holds, make it fail with `error` set.
bool WorkbookBytes(const QVector<SheetData>& sheets, QByteArray* bytes, QString* error = nullptr);

// Writes the workbook to `path`, replacing the file.
bool WriteWorkbook(const QString& path, const QVector<SheetData>& sheets, QString* error = nullptr);

}  // namespace xls
