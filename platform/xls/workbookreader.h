#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace xls {

// One worksheet read whole: the first row as column titles, the rest as
// data rows. A cell is null (empty), a QString (text), a qint64 (a number
// with an integer value, so a 15-digit serial keeps its digits), a double,
// a QDate, a QDateTime or a QTime.
struct SheetTable {
    QString name;
    QStringList titles;
    QVector<QVector<QVariant>> rows;

    // The index of the column titled `title` (ignoring case and surrounding
    // blanks), or -1.
    int column(const QString& title) const;
};

// The text of a cell as the worksheet shows it: integers as their digits,
// other numbers as plain decimals (no exponent), dates as "yyyy-M-d",
// an empty cell as an empty text.
QString cellText(const QVariant& cell);

// A .xls workbook (Excel 97-2003, BIFF8 and older) opened for reading with
// FreeXL.
class WorkbookReader {
  public:
    WorkbookReader() = default;
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader&) = delete;
    WorkbookReader& operator=(const WorkbookReader&) = delete;

    // Opens the workbook; on failure `error` says why, in Chinese: a missing
    // file, a file that is not an .xls workbook, or one that cannot be read.
    bool open(const QString& path, QString* error = nullptr);
    void close();
    bool isOpen() const { return m_handle != nullptr; }

    QStringList sheetNames() const { return m_sheets; }
    // The index of the sheet named `name` regardless of case, or -1.
    int findSheet(const QString& name) const;

    // Reads sheet `index` whole. False with `error` set when it cannot.
    bool readSheet(int index, SheetTable* table, QString* error = nullptr);

  private:
    bool readNames(QString* error);
    QVariant cell(unsigned row, unsigned short column, bool* ok) const;

    const void* m_handle = nullptr;
    QString m_path;
    QStringList m_sheets;
};

}  // namespace xls
