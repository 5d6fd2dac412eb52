/*
 * Writes workbooks that readers must survive. One copies a shared sample and overwrites two bytes,
 * one enlarges a small workbook's declared dimensions, and one rewrites a text's declared length
 * in place. Each returns the path written, or empty when any step fails.
 */
#include "sampleworkbooks.h"

#include <QFile>
#include <QtEndian>

#include "platform/xls/workbookwriter.h"

namespace {

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

}  // namespace

QString DamagedPhoneWorkbook(const QString& folder) {
    QFile source(QStringLiteral(SHARED_FIXTURES_DIR "/xls/phones_10000.xls"));
    if (!source.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = source.readAll();
    constexpr qsizetype kStringHeader = 40048;
    // A file too short to hold both bytes gives an empty path rather than a write past its end.
    if (bytes.size() < kStringHeader + 2) return {};
    bytes[kStringHeader] = char(0xFF);
    bytes[kStringHeader + 1] = char(0xFF);
    return writeFile(folder + QStringLiteral("/damaged.xls"), bytes);
}

QString HugeDeclaredWorkbook(const QString& folder) {
    const xls::SheetData sheet{
        QStringLiteral("Sheet1"),
        {{QStringLiteral("串码"), QStringLiteral("进价")}, {QStringLiteral("A1"), 1000.0}},
        {}};
    QByteArray bytes;
    if (!xls::WorkbookBytes({sheet}, &bytes)) return {};
    // DIMENSIONS: type 0x0200, 14 bytes: first row, last row + 1 (32 bits
    // each), first column, last column + 1 (16 bits each), reserved.
    const qsizetype at = bytes.indexOf(QByteArray("\x00\x02\x0e\x00", 4));
    if (at < 0) return {};
    // The 4 header bytes come first, so the last row sits at +8 and the last column at +14: 65 536
    // rows, 256 columns.
    qToLittleEndian<quint32>(65536, bytes.data() + at + 8);
    qToLittleEndian<quint16>(256, bytes.data() + at + 14);
    return writeFile(folder + QStringLiteral("/huge.xls"), bytes);
}

QString DeclareTextLonger(const QString& path, const QString& text) {
    QFile file(path);
    if (text.size() < 1 || !file.open(QIODevice::ReadWrite)) return {};
    QByteArray bytes = file.readAll();
    // The text's header: its length and the flags byte of UTF-16 characters,
    // then its first character.
    QByteArray header(5, '\0');
    // For "AB" the searched header is 02 00 01 41 00, and its first match gets length 3.
    qToLittleEndian<quint16>(quint16(text.size()), header.data());
    header[2] = char(0x01);
    qToLittleEndian<quint16>(text.front().unicode(), header.data() + 3);
    const qsizetype at = bytes.indexOf(header);
    if (at < 0) return {};
    qToLittleEndian<quint16>(quint16(text.size() + 1), bytes.data() + at);
    if (!file.seek(0) || file.write(bytes) != bytes.size()) return {};
    return path;
}
