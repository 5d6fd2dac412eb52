#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

class QProcess;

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

// How far the reader process may go before it is stopped.
struct ReaderLimits {
    int timeoutMs = 20000;             // for each answer of the reader
    qint64 memoryBytes = 256ll << 20;  // the reader's address space
    qint64 cells = 2000000;            // rows x columns of one sheet
};

// A .xls workbook (Excel 97-2003, BIFF8 and older) opened for reading. FreeXL
// reads it in a process of our own ("shouji-xlsread" beside the program), so
// that a damaged workbook cannot take the program down: a reader that
// crashes, takes too long or needs too much memory is a clear error. A text
// cell arrives whole, or reading its sheet fails naming its row and column; a
// workbook whose compound file or texts cannot be read is refused with the
// reason.
// The reader stays up while the workbook is open.
class WorkbookReader {
  public:
    WorkbookReader();
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader&) = delete;
    WorkbookReader& operator=(const WorkbookReader&) = delete;

    // Opens the workbook; on failure `error` says why, in Chinese: a missing
    // file, a file that is not an .xls workbook, or one that cannot be read.
    bool open(const QString& path, QString* error = nullptr);
    void close();
    bool isOpen() const { return m_reader != nullptr; }

    QStringList sheetNames() const { return m_sheets; }
    // The index of the sheet named `name` regardless of case, or -1.
    int findSheet(const QString& name) const;

    // Reads sheet `index` whole. False with `error` set when it cannot.
    bool readSheet(int index, SheetTable* table, QString* error = nullptr);

    // Limits for the workbooks opened from now on.
    void setLimits(const ReaderLimits& limits) { m_limits = limits; }

  private:
    void stopReader();
    bool ask(QByteArray* kind, QByteArray* payload, QString* error);
    bool receive(QByteArray* kind, QByteArray* payload, QString* error);
    bool askForSheet(int index, SheetTable* table, QString* failure);
    QString failureText(const QByteArray& reason, int sheet) const;

    std::unique_ptr<QProcess> m_reader;
    ReaderLimits m_limits;
    QString m_path;
    QStringList m_sheets;
};

}  // namespace xls
