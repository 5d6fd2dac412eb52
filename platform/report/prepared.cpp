/*
 * Stores a prepared report in a file of its own format and flattens a report into a table for a
 * workbook. The file holds a magic number, a version and a page count, then, for each page, its
 * raw size and its QDataStream bytes compressed with zlib. Loading checks each of these parts and
 * throws ReportError on any mismatch or damage. CellTable puts texts into rows by top edge and
 * into columns by left edge on a half-millimetre grid, and SaveAsXls writes that table as one
 * sheet.
 */
#include "platform/report/prepared.h"

#include <zlib.h>

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <map>
#include <set>

#include "platform/report/reporterror.h"
#include "platform/xls/workbookwriter.h"

namespace report {

// Found by argument lookup from Qt's container streaming.
QDataStream& operator<<(QDataStream& out, const PreparedText& t) {
    // Alignment goes out as a fixed 32-bit integer, so the stored width does not depend on the
    // flags type.
    return out << t.rect << t.text << t.fontFamily << t.fontSize << t.bold << t.italic
               << qint32(t.alignment);
}

QDataStream& operator>>(QDataStream& in, PreparedText& t) {
    qint32 alignment = 0;
    in >> t.rect >> t.text >> t.fontFamily >> t.fontSize >> t.bold >> t.italic >> alignment;
    t.alignment = alignment;
    return in;
}

QDataStream& operator<<(QDataStream& out, const PreparedLine& l) {
    return out << l.line << l.width;
}

QDataStream& operator>>(QDataStream& in, PreparedLine& l) { return in >> l.line >> l.width; }

namespace {

constexpr quint32 kMagic = 0x53485250;  // "SHRP"
constexpr quint32 kVersion = 1;

QByteArray pageBytes(const PreparedPage& page) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pages are written and read at one fixed stream version, so a page's byte layout does not
    // change with the Qt version running.
    out.setVersion(QDataStream::Qt_6_0);
    out << page.size << page.texts << page.lines;
    return bytes;
}

PreparedPage pageFrom(const QByteArray& bytes) {
    PreparedPage page;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    in >> page.size >> page.texts >> page.lines;
    // A short or malformed page leaves the stream in error, which is reported as a damaged file
    // rather than returned as a partial page.
    if (in.status() != QDataStream::Ok) throw ReportError(QStringLiteral("报表文件已损坏。"));
    return page;
}

QByteArray compressed(const QByteArray& raw) {
    // compressBound gives the largest output zlib can produce for this input; after compressing,
    // the buffer is cut to the size actually written.
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(raw.constData()), uLong(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        throw ReportError(QStringLiteral("报表压缩失败。"));
    out.resize(qsizetype(size));
    return out;
}

QByteArray uncompressed(const QByteArray& packed, quint32 rawSize) {
    // The recorded size is checked before anything is allocated, so a damaged header cannot ask
    // for more than 64 MiB for one page.
    constexpr quint32 kLargestPage = 64u << 20;
    if (rawSize > kLargestPage) throw ReportError(QStringLiteral("报表文件已损坏。"));
    QByteArray out(qsizetype(rawSize), Qt::Uninitialized);
    uLongf size = rawSize;
    // The data must inflate to exactly the recorded size; fewer bytes also count as damage.
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                   reinterpret_cast<const Bytef*>(packed.constData()),
                   uLong(packed.size())) != Z_OK ||
        size != rawSize)
        throw ReportError(QStringLiteral("报表文件已损坏。"));
    return out;
}

// Positions within half a millimetre count as the same row or column.
int grid(double mm) { return int(std::lround(mm * 2)); }

}  // namespace

QStringList PreparedPage::textList() const {
    QStringList list;
    for (const auto& t : texts) list << t.text;
    return list;
}

QStringList PreparedReport::texts() const {
    QStringList list;
    for (const auto& page : pages) list << page.textList();
    return list;
}

void SavePrepared(const PreparedReport& report, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("不能写入文件：") + path);
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    // Each page is written as its uncompressed size followed by the compressed bytes, which
    // QDataStream prefixes with their length.
    out << kMagic << kVersion << quint32(report.pages.size());
    for (const auto& page : report.pages) {
        const QByteArray raw = pageBytes(page);
        out << quint32(raw.size()) << compressed(raw);
    }
    // The target keeps its old content unless the whole stream was written and commit succeeds.
    if (out.status() != QDataStream::Ok || !file.commit())
        throw ReportError(QStringLiteral("不能写入文件：") + path);
}

PreparedReport LoadPrepared(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw ReportError(QStringLiteral("不能打开文件：") + path);
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    // Only a file with this exact magic number and version is read.
    if (magic != kMagic || version != kVersion)
        throw ReportError(QStringLiteral("不是报表文件：") + path);
    PreparedReport report;
    // count comes from the file; if it claims more pages than the file holds, the stream runs out
    // and the read ends in a damage error.
    for (quint32 i = 0; i < count; ++i) {
        quint32 rawSize = 0;
        QByteArray packed;
        in >> rawSize >> packed;
        if (in.status() != QDataStream::Ok) throw ReportError(QStringLiteral("报表文件已损坏。"));
        report.pages.append(pageFrom(uncompressed(packed, rawSize)));
    }
    return report;
}

QList<QList<QVariant>> CellTable(const PreparedReport& report) {
    // Column positions are gathered over all pages, so a column has the same index throughout the
    // table.
    std::set<int> lefts;
    for (const auto& page : report.pages)
        for (const auto& t : page.texts) lefts.insert(grid(t.rect.left()));
    const std::vector<int> columns(lefts.begin(), lefts.end());
    // lower_bound finds the exact grid value, since every text's left was inserted above. Lefts at
    // 10, 30.2 and 60 mm give grid values 20, 60 and 120, and so columns 0, 1 and 2.
    auto columnOf = [&](double left) {
        return int(std::lower_bound(columns.begin(), columns.end(), grid(left)) - columns.begin());
    };

    QList<QList<QVariant>> rows;
    for (const auto& page : report.pages) {
        std::map<int, QList<QVariant>> byTop;
        for (const auto& t : page.texts) {
            // Texts whose tops round to the same half millimetre share a row, and std::map yields
            // each page's rows from top to bottom.
            QList<QVariant>& row = byTop[grid(t.rect.top())];
            const int column = columnOf(t.rect.left());
            while (row.size() <= column) row.append(QVariant());
            // Two texts that fall in the same cell are joined in page order with no separator.
            row[column] =
                row[column].isNull() ? QVariant(t.text) : QVariant(row[column].toString() + t.text);
        }
        // Each page's rows follow those of the page before, and a row is only as long as its
        // rightmost filled column.
        for (auto& [top, row] : byTop) rows.append(row);
    }
    return rows;
}

void SaveAsXls(const PreparedReport& report, const QString& path) {
    xls::SheetData sheet;
    sheet.name = QStringLiteral("Sheet1");
    for (const QList<QVariant>& row : CellTable(report)) sheet.rows.append(QVector<QVariant>(row));
    QString error;
    if (!xls::WriteWorkbook(path, {sheet}, &error))
        throw ReportError(QStringLiteral("不能保存为Excel文件：") + error);
}

}  // namespace report
