/*
 * Reads .xls workbooks through a separate reader program run as a child process, talking to it
 * over its standard input and output. open starts the reader with the path and the memory and cell
 * limits and takes its first answer, a "names" payload of sized sheet names; readSheet then writes
 * a sheet index as a line and lays the "sheet" answer out as a SheetTable. Every answer is a
 * header line holding a kind word and a byte count, followed by that many payload bytes. receive
 * waits for both under one deadline, and a failed wait stops the reader. An answer of any other
 * kind carries a reason that failureText turns into a message for the user.
 */
#include "platform/xls/workbookreader.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTime>
#include <bit>
#include <cmath>
#include <functional>

#include "platform/db/values.h"
#include "platform/xls/workbookwriter.h"

namespace xls {

namespace {

// The reader is looked up under this name beside the application, and the name also appears in the
// error texts.
const QString kReaderName = QStringLiteral("shouji-xlsread");
const QString kMalformed = QStringLiteral("读取程序的回答无效。");
// An answer's header line is a word and a number.
constexpr qint64 kMaxHeader = 64;
// How long stopReader waits for the killed reader to end.
constexpr int kStopWaitMs = 2000;
// FreeXL counts columns in 16 bits.
constexpr qint64 kMaxColumns = 65535;

// Integer-valued numbers up to this size are kept as integers: beyond 2^53
// a double no longer holds every integer exactly.
constexpr double kLargestExactInteger = 9007199254740992.0;

// openErrorText compares a file's first eight bytes with this signature.
const char kCompoundSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

QString fileName(const QString& path) { return QFileInfo(path).fileName(); }

QString missingFileText(const QString& path) {
    return QStringLiteral("找不到Excel文件“%1”。").arg(path);
}

// Why a file that the reader found to be no compound file, or that FreeXL
// could not open, cannot be read, told from its first bytes; `code` is
// FreeXL's error code.
QString openErrorText(const QString& path, int code) {
    // A file that is gone gets the not-found text rather than a text about its contents.
    if (!QFileInfo(path).isFile()) return missingFileText(path);
    QFile file(path);
    QByteArray head;
    // If the file cannot be opened, head stays empty and the "not an Excel workbook" text is
    // chosen.
    if (file.open(QIODevice::ReadOnly)) head = file.read(8);
    // "PK" begins a zip archive, the container of the newer .xlsx format.
    if (head.startsWith("PK"))
        return QStringLiteral(
                   "文件“%1”是Excel 2007及以后版本的格式，不是.xls工作簿。"
                   "请用Excel把它另存为“Excel 97-2003 工作簿(*.xls)”后再导入。")
            .arg(fileName(path));
    if (head != QByteArray(kCompoundSignature, 8))
        return QStringLiteral("文件“%1”不是Excel工作簿(*.xls)，无法打开。").arg(fileName(path));
    return QStringLiteral("无法打开Excel文件“%1”：文件已损坏或格式不受支持（错误%2）。")
        .arg(fileName(path))
        .arg(code);
}

// What is wrong with a compound file that the reader refused.
QString compoundFaultText(const QByteArray& part) {
    if (part == "header") return QStringLiteral("文件头中的扇区大小无效，文件已损坏。");
    if (part == "fat") return QStringLiteral("文件的扇区分配表超出了文件或出现循环，文件已损坏。");
    if (part == "directory") return QStringLiteral("文件的目录无法读出，文件已损坏。");
    if (part == "nostream") return QStringLiteral("文件中没有工作簿数据，不是Excel工作簿(*.xls)。");
    // Any other part, including an unknown word, is reported as a broken chain of the workbook
    // stream's sectors.
    return QStringLiteral("工作簿数据的扇区链超出了文件或出现循环，文件已损坏。");
}

QString unreadable(const QString& reason) {
    return QStringLiteral("无法读取该Excel文件：") + reason;
}

// The reader beside the program; tests and benchmarks run one folder below it.
QString readerProgram() {
    const QDir folder(QCoreApplication::applicationDirPath());
    // Tries the application's folder first, then its parent; the first executable candidate wins.
    for (const QString& candidate :
         {folder.filePath(kReaderName), folder.filePath(QStringLiteral("../") + kReaderName)})
        if (QFileInfo(candidate).isExecutable()) return QDir::cleanPath(candidate);
    return {};
}

// Waits until `ready` holds. False with the reason when the reader ends or
// the deadline passes first.
bool waitForReader(QProcess& reader, const QDeadlineTimer& deadline,
                   const std::function<bool()>& ready, QString* error) {
    while (!ready()) {
        // Each wait gets only the time left on the shared deadline.
        if (reader.waitForReadyRead(int(deadline.remainingTime()))) continue;
        // ready is checked once more because the data may have arrived just as the reader ended or
        // the wait ran out.
        if (ready()) return true;
        // The message says whether the reader exited or the time ran out.
        if (reader.state() == QProcess::NotRunning)
            *error = unreadable(QStringLiteral("读取时出错中止，文件可能已损坏。"));
        else
            *error = unreadable(QStringLiteral("读取超过了时间限制，文件可能已损坏。"));
        return false;
    }
    return true;
}

QVariant numberCell(double value) {
    // For example, 3.0 becomes the integer 3, while 2.5, NaN, infinity and 1e17 (above 2^53) stay
    // doubles.
    if (std::isfinite(value) && value == std::floor(value) &&
        std::fabs(value) <= kLargestExactInteger)
        return QVariant(qint64(value));
    return QVariant(value);
}

// Reads the reader's payloads: numbers up to a delimiter, sized texts.
class Cursor {
  public:
    explicit Cursor(const QByteArray& bytes) : m_rest(bytes) {}
    bool atEnd() const { return m_rest.isEmpty(); }
    char take() {
        // The caller must first check atEnd; SheetParser::parse does so before each cell.
        const char c = m_rest.front();
        m_rest = m_rest.sliced(1);
        return c;
    }
    // The text up to `delimiter`, which is skipped.
    bool field(char delimiter, QByteArrayView* text) {
        const qsizetype end = m_rest.indexOf(delimiter);
        // Without the delimiter the cursor does not move.
        if (end < 0) return false;
        *text = m_rest.first(end);
        m_rest = m_rest.sliced(end + 1);
        return true;
    }
    bool number(char delimiter, qint64* value) {
        QByteArrayView text;
        bool ok = false;
        // ok stays false when the delimiter is missing or the text is not a whole number, empty
        // text included.
        if (field(delimiter, &text)) *value = text.toLongLong(&ok);
        return ok;
    }
    // A double sent as the 16 hex digits of its bits, so that every value
    // arrives exactly as stored.
    bool bits(char delimiter, double* value) {
        QByteArrayView text;
        bool ok = false;
        // Exactly 16 hex digits are required; for example "3FF0000000000000" is 1.0.
        if (field(delimiter, &text) && text.size() == 16)
            *value = std::bit_cast<double>(quint64(text.toULongLong(&ok, 16)));
        return ok;
    }
    // "<bytes>:<text>\n"
    bool sized(QByteArray* text) {
        qint64 size = 0;
        // size must be below the bytes left so that m_rest[size] exists, and that byte must be the
        // newline. For example "5:hello\n" yields "hello". Because the length is given, the text
        // may itself contain colons or newlines.
        if (!number(':', &size) || size < 0 || size >= m_rest.size() || m_rest[size] != '\n')
            return false;
        *text = m_rest.first(size).toByteArray();
        m_rest = m_rest.sliced(size + 1);
        return true;
    }

  private:
    QByteArrayView m_rest;
};

// Lays the cells of a "sheet" answer out as a SheetTable.
class SheetParser {
  public:
    SheetParser(const QByteArray& payload, qint64 cellLimit, SheetTable* table)
        : m_cursor(payload), m_cellLimit(cellLimit), m_table(table) {}

    bool parse() {
        qint64 rows = 0;
        // The header is "<rows> <columns>\n", and the whole grid must fit within the cell limit.
        if (!m_cursor.number(' ', &rows) || !m_cursor.number('\n', &m_columns) || rows < 0 ||
            rows > m_cellLimit || m_columns < 0 || m_columns > kMaxColumns ||
            rows * m_columns > m_cellLimit)
            return false;
        // A sheet without columns has no titles and no rows.
        if (m_columns == 0) return m_cursor.atEnd();
        m_rowsLeft = rows;
        // The first row becomes the titles, so rows - 1 data rows are reserved.
        if (rows > 1) m_table->rows.reserve(rows - 1);
        m_line = QVector<QVariant>(m_columns);
        // Cells arriving after the last row fail here, and too few cells fail through the final
        // m_rowsLeft check.
        while (!m_cursor.atEnd())
            if (m_rowsLeft == 0 || !parseCell()) return false;
        return m_rowsLeft == 0;
    }

  private:
    bool parseCell() {
        const char tag = m_cursor.take();
        qint64 number = 0;
        double real = 0;
        QByteArray text;
        switch (tag) {
            case 'E':
                // A run may cross rows. For example, "E3" at column 4 of 5 finishes that row and
                // then skips two cells of the next. A run that goes past the last row fails, and a
                // count of 0 succeeds without moving.
                return m_cursor.number('\n', &number) && skip(number);
            case 'I':
                return m_cursor.number('\n', &number) && put(number);
            case 'N':
                return m_cursor.bits('\n', &real) && put(numberCell(real));
            case 'T':
                return m_cursor.sized(&text) && put(QString::fromUtf8(text));
            case 'D':
                return m_cursor.sized(&text) &&
                       put(QDate::fromString(QString::fromLatin1(text),
                                             QStringLiteral("yyyy-MM-dd")));
            case 'W':
                return m_cursor.sized(&text) &&
                       put(QDateTime::fromString(QString::fromLatin1(text),
                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            case 'H':
                return m_cursor.sized(&text) && put(QTime::fromString(QString::fromLatin1(text),
                                                                      QStringLiteral("HH:mm:ss")));
            default:
                return false;
        }
    }

    bool put(const QVariant& cell) {
        // m_column is always below m_columns here, because advance wraps it at the end of each
        // row.
        m_line[m_column] = cell;
        advance(1);
        return true;
    }

    bool skip(qint64 count) {
        while (count > 0) {
            if (m_rowsLeft == 0) return false;
            // step never goes past the end of the current row, so advance completes at most one
            // row per call.
            const qint64 step = qMin(count, m_columns - m_column);
            count -= step;
            advance(step);
        }
        return true;
    }

    void advance(qint64 step) {
        m_column += step;
        if (m_column < m_columns) return;
        // The first completed line becomes the titles, as text through cellText; every later line
        // becomes a row.
        if (m_first) {
            for (const QVariant& title : m_line) m_table->titles << cellText(title);
            m_first = false;
        } else {
            m_table->rows.append(std::move(m_line));
        }
        // A fresh line is needed because the old one may have been moved into rows.
        m_line = QVector<QVariant>(m_columns);
        m_column = 0;
        --m_rowsLeft;
    }

    Cursor m_cursor;
    qint64 m_cellLimit;
    SheetTable* m_table;
    qint64 m_columns = 0;
    qint64 m_column = 0;
    qint64 m_rowsLeft = 0;
    bool m_first = true;
    QVector<QVariant> m_line;
};

}  // namespace

int SheetTable::column(const QString& title) const {
    // Both sides are trimmed and compared without regard to case. The first match wins, and -1
    // means there is none.
    const QString wanted = title.trimmed();
    for (int i = 0; i < titles.size(); ++i)
        if (titles[i].trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString cellText(const QVariant& cell) {
    // Doubles that reach this function are those numberCell could not keep as integers.
    if (cell.isNull() || !cell.isValid()) return {};
    switch (cell.typeId()) {
        case QMetaType::LongLong:
            return QString::number(cell.toLongLong());
        case QMetaType::Double:
            return db::numberText(cell.toDouble());
        case QMetaType::QDate:
            return db::dateText(cell.toDate());
        case QMetaType::QDateTime:
            return cell.toDateTime().toString(QStringLiteral("yyyy-M-d H:mm:ss"));
        case QMetaType::QTime:
            return cell.toTime().toString(QStringLiteral("H:mm:ss"));
        default:
            return cell.toString();
    }
}

WorkbookReader::WorkbookReader() = default;

// Closing stops the reader process, so it does not outlive this object.
WorkbookReader::~WorkbookReader() { close(); }

bool WorkbookReader::open(const QString& path, QString* error) {
    // Closing first makes a reopen stop any earlier reader and drop its sheet names.
    close();
    m_path = path;
    const auto fail = [&](const QString& text) {
        close();
        if (error) *error = text;
        return false;
    };
    if (!QFileInfo(path).isFile()) return fail(missingFileText(path));
    const QString program = readerProgram();
    if (program.isEmpty())
        return fail(unreadable(QStringLiteral("找不到读取程序“%1”。").arg(kReaderName)));
    m_reader = std::make_unique<QProcess>();
    // Only standard output carries answers; the reader's standard error is discarded.
    m_reader->setStandardErrorFile(QProcess::nullDevice());
    m_reader->start(program,
                    {path, QString::number(m_limits.memoryBytes), QString::number(m_limits.cells)});
    if (!m_reader->waitForStarted(m_limits.timeoutMs))
        return fail(unreadable(QStringLiteral("读取程序“%1”无法启动。").arg(kReaderName)));
    QByteArray kind, payload;
    QString failure;
    if (!ask(&kind, &payload, &failure)) return fail(failure);
    // An answer of any other kind is a failure reason. Index -1 makes m_sheets.value give an empty
    // sheet name.
    if (kind != "names") return fail(failureText(payload, -1));
    Cursor names(payload);
    QByteArray name;
    // The payload is a series of sized names. An empty payload leaves the workbook with no sheets.
    while (!names.atEnd()) {
        if (!names.sized(&name)) return fail(unreadable(kMalformed));
        m_sheets << QString::fromUtf8(name);
    }
    return true;
}

void WorkbookReader::close() {
    stopReader();
    m_sheets.clear();
}

void WorkbookReader::stopReader() {
    if (!m_reader) return;
    // The reader is killed outright, then given up to kStopWaitMs to end.
    m_reader->kill();
    m_reader->waitForFinished(kStopWaitMs);
    m_reader.reset();
}

// The reader's next answer: its kind and payload. False with the reason when
// the reader ends, takes too long or answers nonsense; the reader is then
// stopped.
bool WorkbookReader::ask(QByteArray* kind, QByteArray* payload, QString* error) {
    if (receive(kind, payload, error)) return true;
    stopReader();
    return false;
}

bool WorkbookReader::receive(QByteArray* kind, QByteArray* payload, QString* error) {
    QProcess& reader = *m_reader;
    // One deadline covers both the header and the payload waits.
    const QDeadlineTimer deadline(m_limits.timeoutMs);
    const auto wait = [&](const std::function<bool()>& ready) {
        return waitForReader(reader, deadline, ready, error);
    };
    // Also proceeds once more than kMaxHeader bytes are waiting without a newline, so an overlong
    // header is read and rejected instead of waited on.
    if (!wait([&] { return reader.canReadLine() || reader.bytesAvailable() > kMaxHeader; }))
        return false;
    const QList<QByteArray> header = reader.readLine(kMaxHeader + 1).trimmed().split(' ');
    bool sized = header.size() == 2;
    // For example, "sheet 1234" gives kind "sheet" and a size of 1234. A size above the memory
    // limit is rejected before any wait for the payload.
    const qint64 size = sized ? header[1].toLongLong(&sized) : -1;
    if (!sized || size < 0 || size > m_limits.memoryBytes) {
        *error = unreadable(kMalformed);
        return false;
    }
    if (!wait([&] { return reader.bytesAvailable() >= size; })) return false;
    *kind = header[0];
    *payload = reader.read(size);
    return true;
}

QString WorkbookReader::failureText(const QByteArray& reason, int sheet) const {
    const QList<QByteArray> words = reason.split(' ');
    const QByteArray& word = words.first();
    if (word == "notcompound") return openErrorText(m_path, 0);
    if (word == "compound" && words.size() == 2) return unreadable(compoundFaultText(words[1]));
    // The reason starts with a word, and some words carry arguments.
    if (word == "texts")
        return unreadable(QStringLiteral("文件中保存文字的记录不完整，文件已损坏。"));
    if (word == "open" && words.size() == 2) return openErrorText(m_path, words[1].toInt());
    if (word == "memory")
        return unreadable(
            QStringLiteral("读取需要的内存超过了%1 MB。").arg(m_limits.memoryBytes >> 20));
    if (word == "nosheets") return unreadable(QStringLiteral("文件中没有工作表，文件可能已损坏。"));
    // For example, "cells 70000 20" reports 70000 rows and 20 columns against the cell limit.
    if (word == "cells" && words.size() == 3)
        return unreadable(QStringLiteral("工作表有%1行%2列，超过了%3个单元格的限制。")
                              .arg(QString::fromLatin1(words[1]), QString::fromLatin1(words[2]))
                              .arg(m_limits.cells));
    if (word == "text" && words.size() == 3)
        return unreadable(QStringLiteral("工作表“%1”第%2行%3列的文字没有完整读出，文件可能已损坏。")
                              .arg(m_sheets.value(sheet))
                              .arg(words[1].toLongLong() + 1)
                              .arg(ColumnName(words[2].toLongLong())));
    if (word == "sheet")
        return QStringLiteral("无法读取Excel文件“%1”的工作表“%2”。")
            .arg(fileName(m_path), m_sheets.value(sheet));
    return unreadable(kMalformed);
}

int WorkbookReader::findSheet(const QString& name) const {
    // Sheet names are compared without regard to case; the first match wins.
    for (int i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool WorkbookReader::readSheet(int index, SheetTable* table, QString* error) {
    // This generic text is kept when there is no reader, the index is out of range, or askForSheet
    // does not replace it.
    QString failure = QStringLiteral("无法读取Excel文件“%1”的工作表“%2”。")
                          .arg(fileName(m_path), m_sheets.value(index));
    const bool read =
        m_reader && index >= 0 && index < m_sheets.size() && askForSheet(index, table, &failure);
    if (!read && error) *error = failure;
    return read;
}

bool WorkbookReader::askForSheet(int index, SheetTable* table, QString* failure) {
    // The request is the sheet index as a decimal line.
    m_reader->write(QByteArray::number(index) + '\n');
    QByteArray kind, payload;
    if (!ask(&kind, &payload, failure)) return false;
    if (kind != "sheet") {
        *failure = failureText(payload, index);
        return false;
    }
    // The sheet is parsed into a local table, so *table is left unchanged on any failure.
    SheetTable read;
    read.name = m_sheets[index];
    if (!SheetParser(payload, m_limits.cells, &read).parse()) {
        *failure = unreadable(kMalformed);
        return false;
    }
    *table = std::move(read);
    return true;
}

}  // namespace xls
