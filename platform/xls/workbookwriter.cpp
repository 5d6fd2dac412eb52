/*
 * Builds an Excel 97-2003 workbook in memory and saves it. WorkbookBytes first checks the sheets
 * against the format's limits. It then encodes every sheet's cells, so the shared-string table is
 * complete before the globals are written. The globals substream comes next, then one substream
 * per sheet, all in a single little-endian byte stream. Each BoundSheet record holds the byte
 * offset of its sheet's BOF, which is known only once the earlier sheets are written, so it is
 * written as zero and patched afterwards. The finished stream is wrapped in a compound file, and
 * WriteWorkbook puts those bytes on disk through QSaveFile.
 */
#include "platform/xls/workbookwriter.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <cstring>

#include "platform/xls/compoundfile.h"

// The workbook is written as Excel 97-2003 writes it, reduced to the records
// a reader needs: the globals (fonts, cell formats, the sheet list, the
// shared strings) and per sheet its size, window and cells.

namespace xls {

namespace {

// The most data bytes one record carries; longer data goes on in CONTINUE records, as record() and
// SharedStrings::write split it.
constexpr int kMaxRecordData = 8224;
// The index of the one cell XF that globals() writes after fifteen style XFs; every cell and
// column record refers to it.
constexpr quint16 kCellFormat = 15;  // the default cell format: General

enum Record : quint16 {
    Bof = 0x0809,
    Eof = 0x000A,
    Codepage = 0x0042,
    Window1 = 0x003D,
    DateMode = 0x0022,
    Font = 0x0031,
    Xf = 0x00E0,
    Style = 0x0293,
    BoundSheet = 0x0085,
    Sst = 0x00FC,
    Continue = 0x003C,
    Dimensions = 0x0200,
    Window2 = 0x023E,
    ColInfo = 0x007D,
    LabelSst = 0x00FD,
    Number = 0x0203,
};

// An append-only byte buffer where every multi-byte value goes low byte first; patchU32 overwrites
// four bytes already written.
class Bytes {
  public:
    void u8(quint8 v) { m_data.append(char(v)); }
    void u16(quint16 v) {
        u8(quint8(v));
        u8(quint8(v >> 8));
    }
    void u32(quint32 v) {
        u16(quint16(v));
        u16(quint16(v >> 16));
    }
    // The double's IEEE bits go as two 32-bit halves, low half first, giving the eight
    // little-endian bytes of a NUMBER record.
    void f64(double v) {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(quint32(bits));
        u32(quint32(bits >> 32));
    }
    void utf16(const QString& text) {
        for (QChar c : text) u16(c.unicode());
    }
    // A sheet or font name: length byte, flags byte (UTF-16), characters.
    void shortString(const QString& text) {
        // The length byte counts UTF-16 units, not bytes.
        u8(quint8(text.size()));
        u8(0x01);
        utf16(text);
    }
    void raw(const QByteArray& bytes) { m_data.append(bytes); }
    int size() const { return int(m_data.size()); }
    const QByteArray& data() const { return m_data; }
    void patchU32(int offset, quint32 v) {
        for (int i = 0; i < 4; ++i) m_data[offset + i] = char(quint8(v >> (8 * i)));
    }

  private:
    QByteArray m_data;
};

// A record whose data may exceed the record size goes on in CONTINUE records.
void record(Bytes& out, quint16 type, const QByteArray& data) {
    // The do-while writes one record even for empty data, which EOF relies on. Example: 20000
    // bytes go as 8224 bytes under `type`, then 8224 and 3552 bytes in two CONTINUE records.
    int offset = 0;
    do {
        const int chunk = qMin(kMaxRecordData, int(data.size()) - offset);
        out.u16(offset == 0 ? type : quint16(Continue));
        out.u16(quint16(chunk));
        out.raw(data.mid(offset, chunk));
        offset += chunk;
    } while (offset < data.size());
}

void record(Bytes& out, quint16 type, const Bytes& data) { record(out, type, data.data()); }

QString cellString(const QVariant& v) { return v.toString(); }

// A cell that is neither empty nor a number; it is written through its text, so dates and other
// types count here too.
bool isTextCell(const QVariant& v) { return !v.isNull() && v.isValid() && !IsNumberCell(v); }

// The shared strings: each distinct text once, referred to by its index.
class SharedStrings {
  public:
    // Every call counts toward m_total, the SST's total of uses, while a new text gets the next
    // index on first sight; a repeated text returns its earlier index, so indices follow first
    // appearance.
    quint32 index(const QString& text) {
        ++m_total;
        auto it = m_index.constFind(text);
        if (it != m_index.constEnd()) return *it;
        const quint32 i = quint32(m_strings.size());
        m_strings << text;
        m_index.insert(text, i);
        return i;
    }

    // The SST record and its CONTINUE records. A string never splits its
    // header; its characters may continue in the next record, which then
    // starts with the flags byte again.
    void write(Bytes& out) const {
        QVector<Bytes> parts(1);
        parts[0].u32(m_total);
        parts[0].u32(quint32(m_strings.size()));
        for (const QString& text : m_strings) {
            // Five bytes are the three-byte string header plus one character, so a header is never
            // left at the end of a part without room for its first character.
            if (parts.last().size() + 5 > kMaxRecordData) parts.append(Bytes());
            parts.last().u16(quint16(text.size()));
            parts.last().u8(0x01);
            int done = 0;
            while (done < text.size()) {
                // Room is counted in whole characters. Example: a 10000-character text starting at
                // byte 11 of the first part takes 4106 characters there, then 4111 in the next
                // part after its flags byte, and the remaining 1783 in a third part.
                int room = (kMaxRecordData - parts.last().size()) / 2;
                if (room == 0) {
                    parts.append(Bytes());
                    parts.last().u8(0x01);
                    room = (kMaxRecordData - 1) / 2;
                }
                const int n = qMin(room, int(text.size()) - done);
                parts.last().utf16(text.mid(done, n));
                done += n;
            }
        }
        // The first part goes as the SST record and each later one as its own CONTINUE record, so
        // record() never has to split them.
        for (int i = 0; i < parts.size(); ++i)
            record(out, i == 0 ? quint16(Sst) : quint16(Continue), parts[i]);
    }

  private:
    QVector<QString> m_strings;
    QHash<QString, quint32> m_index;
    quint32 m_total = 0;
};

// `kind` names the substream: the callers pass 0x0005 for the globals and 0x0010 for a worksheet.
void bof(Bytes& out, quint16 kind) {
    Bytes b;
    b.u16(0x0600);  // BIFF8
    b.u16(kind);
    b.u16(0x0DBB);  // build
    b.u16(0x07CC);  // year
    b.u32(0);
    b.u32(0x00000006);
    record(out, Bof, b);
}

void eof(Bytes& out) { record(out, Eof, QByteArray()); }

void fonts(Bytes& out) {
    // Font index 4 does not exist in the format: five records give 0-3 and 5.
    for (int i = 0; i < 5; ++i) {
        Bytes b;
        b.u16(220);     // 11 points
        b.u16(0);       // no attributes
        b.u16(0x7FFF);  // automatic colour
        b.u16(400);     // normal weight
        b.u16(0);
        b.u8(0);
        b.u8(0);
        b.u8(134);  // GB2312 character set
        b.u8(0);
        b.shortString(QStringLiteral("宋体"));
        record(out, Font, b);
    }
}

void xf(Bytes& out, bool styleFormat) {
    Bytes b;
    b.u16(0);                              // font
    b.u16(0);                              // number format: General
    b.u16(styleFormat ? 0xFFF5 : 0x0001);  // style / cell, locked, parent
    b.u8(0x20);                            // aligned to the bottom
    b.u8(0);
    b.u8(0);
    b.u8(styleFormat ? 0xF4 : 0xF8);  // attributes used
    b.u32(0);                         // no borders
    b.u32(0);
    b.u16(0x20C0);  // default pattern colours
    record(out, Xf, b);
}

void globals(Bytes& out, const QVector<SheetData>& sheets, const SharedStrings& strings,
             QVector<int>* sheetOffsetFields) {
    bof(out, 0x0005);
    Bytes codepage;
    codepage.u16(1200);  // UTF-16
    record(out, Codepage, codepage);
    Bytes window;
    window.u16(0);
    window.u16(0);
    window.u16(0x4000);
    window.u16(0x2000);
    window.u16(0x0038);
    window.u16(0);  // active sheet
    window.u16(0);
    window.u16(1);
    window.u16(0x0258);
    record(out, Window1, window);
    Bytes dateMode;
    dateMode.u16(0);  // 1900 date system
    record(out, DateMode, dateMode);
    fonts(out);
    // Fifteen style XFs (0-14) come first, then the one cell XF, so the cell XF lands at index 15,
    // which is kCellFormat.
    for (int i = 0; i < 15; ++i) xf(out, true);
    xf(out, false);
    Bytes style;
    style.u16(0x8000);  // built-in style of format 0: Normal
    style.u8(0);
    style.u8(0xFF);
    record(out, Style, style);
    for (const SheetData& sheet : sheets) {
        // The offset field sits just after the record's four-byte header (type and length);
        // WorkbookBytes patches it there with the sheet's BOF position.
        sheetOffsetFields->append(out.size() + 4);
        Bytes b;
        b.u32(0);  // the sheet's offset, patched when known
        b.u8(0);   // visible
        b.u8(0);   // worksheet
        // Names longer than 31 characters are cut to 31 here.
        b.shortString(sheet.name.left(31));
        record(out, BoundSheet, b);
    }
    // The SST must already hold every text: WorkbookBytes fills `strings` from all sheets before
    // calling this.
    strings.write(out);
    eof(out);
}

// The widest row decides the column count, since rows may differ in length.
int columnCount(const SheetData& sheet) {
    int columns = 0;
    for (const auto& row : sheet.rows) columns = qMax(columns, int(row.size()));
    return columns;
}

// Cells are written row by row, left to right. Empty cells, and text cells whose text is empty,
// get no record, and each text joins the shared strings as it is met.
void sheetCells(const SheetData& sheet, SharedStrings* strings, Bytes* cellsOut) {
    Bytes& cells = *cellsOut;
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const auto& row = sheet.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row[c];
            if (v.isNull() || !v.isValid()) continue;
            Bytes b;
            b.u16(quint16(r));
            b.u16(quint16(c));
            b.u16(kCellFormat);
            if (IsNumberCell(v)) {
                // Every numeric type, integers included, is stored as a double.
                b.f64(v.toDouble());
                record(cells, Number, b);
                continue;
            }
            const QString text = cellString(v);
            if (text.isEmpty()) continue;
            b.u32(strings->index(text));
            record(cells, LabelSst, b);
        }
    }
}

// Writes the worksheet substream in this order: BOF, DIMENSIONS, column widths, the cells, WINDOW2
// and EOF.
void sheetStream(Bytes& out, const SheetData& sheet, const Bytes& cells) {
    bof(out, 0x0010);
    Bytes dim;
    dim.u32(0);
    // DIMENSIONS gives the first row and one past the last, then the same for columns: rows 0 to
    // rows.size(), columns 0 to the widest row.
    dim.u32(quint32(sheet.rows.size()));
    dim.u16(0);
    dim.u16(quint16(columnCount(sheet)));
    dim.u16(0);
    record(out, Dimensions, dim);
    for (int c = 0; c < sheet.columnWidths.size() && c < kMaxColumns; ++c) {
        Bytes info;
        info.u16(quint16(c));
        info.u16(quint16(c));
        // Widths are in 1/256 of a character, bounded to 1-255 characters first. Example: width 10
        // gives 2560, 0 gives 256, and 300 gives 65280, which still fits the 16-bit field.
        info.u16(quint16(qBound(1, sheet.columnWidths[c], 255) * 256));
        info.u16(kCellFormat);
        info.u16(0);
        info.u16(0);
        record(out, ColInfo, info);
    }
    // The cell records were encoded beforehand by sheetCells and go in unchanged.
    out.raw(cells.data());
    Bytes window;
    window.u16(0x06B6);
    window.u16(0);
    window.u16(0);
    window.u32(64);  // automatic grid colour
    window.u16(0);
    window.u16(0);
    window.u32(0);
    record(out, Window2, window);
    eof(out);
}

// A text longer than a cell holds is refused, never cut.
bool checkTextLengths(const SheetData& sheet, QString* error) {
    // Length is counted in UTF-16 units of the text the cell would be written as. The first
    // overlong cell ends the check and is reported with its 1-based row and lettered column.
    for (int r = 0; r < sheet.rows.size(); ++r)
        for (int c = 0; c < sheet.rows[r].size(); ++c) {
            const QVariant& v = sheet.rows[r][c];
            if (!isTextCell(v)) continue;
            const qsizetype length = cellString(v).size();
            if (length <= kMaxTextLength) continue;
            if (error)
                *error = QStringLiteral(
                             "第%1行%2列的文字有%3个字符，超过了Excel 97-2003单元格最多%4个字符的"
                             "限制。")
                             .arg(r + 1)
                             .arg(ColumnName(c))
                             .arg(length)
                             .arg(kMaxTextLength);
            return false;
        }
    return true;
}

// The first problem found stops the check. An empty sheet list is checked first, then for each
// sheet in order its row count, its widest row and its texts.
bool checkLimits(const QVector<SheetData>& sheets, QString* error) {
    const auto fail = [&](const QString& text) {
        if (error) *error = text;
        return false;
    };
    if (sheets.isEmpty()) return fail(QStringLiteral("没有要写入Excel文件的工作表。"));
    for (const SheetData& sheet : sheets) {
        if (sheet.rows.size() > kMaxRows)
            return fail(QStringLiteral("数据共%1行，超过了Excel 97-2003工作表最多%2行的限制。")
                            .arg(sheet.rows.size())
                            .arg(kMaxRows));
        if (columnCount(sheet) > kMaxColumns)
            return fail(QStringLiteral("数据共%1列，超过了Excel 97-2003工作表最多%2列的限制。")
                            .arg(columnCount(sheet))
                            .arg(kMaxColumns));
        if (!checkTextLengths(sheet, error)) return false;
    }
    return true;
}

}  // namespace

// Order matters: the cells of every sheet are encoded first, because the SST precedes all sheets;
// then come the globals, then each sheet once its offset is patched into its BoundSheet record.
bool WorkbookBytes(const QVector<SheetData>& sheets, QByteArray* bytes, QString* error) {
    if (!checkLimits(sheets, error)) return false;
    SharedStrings strings;
    QVector<Bytes> cells(sheets.size());
    for (int i = 0; i < sheets.size(); ++i) sheetCells(sheets[i], &strings, &cells[i]);

    Bytes stream;
    QVector<int> offsetFields;
    globals(stream, sheets, strings, &offsetFields);
    for (int i = 0; i < sheets.size(); ++i) {
        // The offset is the current stream size, where this sheet's BOF is about to be written.
        stream.patchU32(offsetFields[i], quint32(stream.size()));
        sheetStream(stream, sheets[i], cells[i]);
    }
    *bytes = QByteArray::fromStdString(CompoundFileOf(stream.data().toStdString()));
    return true;
}

bool WriteWorkbook(const QString& path, const QVector<SheetData>& sheets, QString* error) {
    QByteArray bytes;
    if (!WorkbookBytes(sheets, &bytes, error)) return false;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed open,
    // short write or commit leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error) *error = QStringLiteral("无法写入文件“%1”：%2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QString ColumnName(qint64 column) {
    QString name;
    // Bijective base 26, with letters prepended from the last. Example: column 27 gives n = 28, so
    // 'B', then n = 1, so 'A': "AB". A negative column gives an empty name.
    for (qint64 n = column + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    return name;
}

// Only these numeric types count; a bool, a char or a text of digits is written as text.
bool IsNumberCell(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
    }
}

}  // namespace xls
