// Reading .xls workbooks written by Excel-compatible writers, and writing
// our own that read back the same, through FreeXL and through xlrd.
#include <QStringEncoder>
#include <QtEndian>
#include <QtTest>

#include "platform/xls/compoundfile.h"
#include "platform/xls/workbookreader.h"
#include "platform/xls/workbookwriter.h"
#include "sampleworkbooks.h"

namespace {

// Fixtures that belong to these tests live under TEST_FIXTURES_DIR/xls. The name is appended as
// given, so a subfolder can be part of it.
QString fixture(const QString& name) { return QStringLiteral(TEST_FIXTURES_DIR "/xls/") + name; }

// Shared sample workbooks may be absent from a checkout. Every caller checks QFileInfo::exists or
// an empty result first and then skips rather than fails.
QString sharedFixture(const QString& name) {
    return QStringLiteral(SHARED_FIXTURES_DIR "/xls/") + name;
}

// A single CJK character repeated to build long texts. Each one takes a two-byte UTF-16 unit, so
// lengths in characters and in units agree.
const QChar kWen(0x6587);  // 文

// An absolute interpreter path. If it is absent, the process fails to start, xlrdAvailable returns
// false and the xlrd checks are skipped.
const char* const kPython = "/usr/bin/python3";

// The workbook as xlrd reads it: one line per row, cells joined by "|",
// numbers with repr(), sheets separated by a line "#name".
QString readWithXlrd(const QString& path) {
    // The script is passed with -c and the workbook path becomes sys.argv[1]. Output is written as
    // UTF-8 bytes so the result does not depend on the locale. Only cells of ctype 2 go through
    // repr, so a number shows as "-12.0" while a text of digits shows unchanged.
    const QString script = QStringLiteral(
        "import sys, xlrd\n"
        "b = xlrd.open_workbook(sys.argv[1])\n"
        "out = []\n"
        "for s in b.sheets():\n"
        "    out.append('#' + s.name)\n"
        "    for r in range(s.nrows):\n"
        "        out.append('|'.join(repr(c.value) if c.ctype == 2 else str(c.value)"
        " for c in s.row(r)))\n"
        "sys.stdout.buffer.write('\\n'.join(out).encode('utf-8'))\n");
    QProcess python;
    python.start(kPython, {"-c", script, path});
    // On a timeout or a non-zero exit the stderr text is returned in place of the table. A
    // QCOMPARE against it then fails showing xlrd's own error.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return "xlrd failed: " + QString::fromUtf8(python.readAllStandardError());
    return QString::fromUtf8(python.readAllStandardOutput());
}

bool xlrdAvailable() {
    // Importing the module proves both the interpreter and xlrd are present. A crash counts as
    // absent because the exit status must be NormalExit.
    QProcess python;
    python.start(kPython, {"-c", "import xlrd"});
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

// An unreadable file gives an empty array. For labelWorkbook that means indexOf finds nothing and
// the caller gets an empty path to skip on.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A short write is treated like a failed open. The empty path it returns makes the caller skip
    // or fail instead of reading a truncated file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

// The member sheet of one LABEL cell, "张三" at D2, written by an older
// writer: a copy whose LABEL declares `characters` characters where its
// record holds two. Empty when the shared sample is missing.
QString labelWorkbook(const QString& folder, quint16 characters) {
    // The shared sample holds this LABEL declaring 3 characters while its record holds 2. The byte
    // pattern below locates it without parsing the file.
    QByteArray bytes = readBytes(sharedFixture("label_name_plus1.xls"));
    // LABEL, 13 bytes: row 1, column 3, format 17, 3 characters of UTF-16.
    const QByteArray label("\x04\x02\x0d\x00\x01\x00\x03\x00\x11\x00\x03\x00\x01", 13);
    // Missing sample or changed bytes both end here with an empty path.
    const qsizetype at = bytes.indexOf(label);
    if (at < 0) return {};
    // Offset 10 is the character count in the layout described above: 4 header bytes, then the
    // row, column and format words. Passing 2 makes the record consistent; 1 and 3000 make it
    // declare too few or too many.
    qToLittleEndian<quint16>(characters, bytes.data() + at + 10);
    return writeBytes(folder + QStringLiteral("/label.xls"), bytes);
}

// A workbook of our own (a stream of eight sectors, the directory in
// sector 8, the FAT in sector 9) damaged as `damage` says.
QString damagedCompoundFile(const QString& folder, const QString& damage) {
    // Written fresh each time, so the sector layout named above holds. One sheet of two text
    // titles and one number row gives two shared texts.
    QByteArray bytes;
    if (!xls::WorkbookBytes({{"Sheet1", {{"甲", "乙"}, {1.0, 2.0}}, {}}}, &bytes)) return {};
    constexpr qsizetype kSector = 512;
    // The 512-byte header precedes sector 0, so sector n starts at (n + 1) * 512. The FAT in
    // sector 9 therefore starts at byte 5120, and entry n of it sits 4 * n bytes further on.
    const auto sector = [&](int n) { return (n + 1) * kSector; };
    // The stream occupies sectors 0 to 7. Pointing entry 7 back at sector 0 turns its chain into a
    // loop.
    if (damage == "looping stream") qToLittleEndian<quint32>(0, bytes.data() + sector(9) + 4 * 7);
    // Entry 8 pointing at 8 makes the directory's one-sector chain name itself as its next sector.
    if (damage == "looping directory")
        qToLittleEndian<quint32>(8, bytes.data() + sector(9) + 4 * 8);
    // This changes a byte inside the first directory entry, and the row expects the reader to see
    // no root entry.
    if (damage == "no root entry") bytes[sector(8) + 66] = 1;
    // One byte of the directory sector at offset 128 is overwritten. The row expects the workbook
    // stream then not to be found.
    if (damage == "no workbook") bytes[sector(8) + 128] = 'X';
    if (damage == "4294967295 shared texts") {
        // SST: its size, then the texts it counts (2) and those it holds (2).
        const qsizetype at = bytes.indexOf(QByteArray("\xfc\x00\x12\x00\x02\0\0\0\x02\0\0\0", 12));
        // The pattern fixes both counts at 2 and the size at 0x12. If the writer's output changes,
        // an empty path makes the caller's QVERIFY fail.
        if (at < 0) return {};
        // Offset 8 is the second count, the number of texts held. Setting it to the largest
        // quint32 demands far more texts than the record contains.
        qToLittleEndian<quint32>(0xFFFFFFFF, bytes.data() + at + 8);
    }
    return writeBytes(folder + QStringLiteral("/damaged.xls"), bytes);
}

// A workbook of LABEL cells only, as older writers make it, each sheet a
// column of texts: Excel 97 (BIFF8, the stream "Workbook", texts in UTF-16)
// or Excel 5.0/95 (BIFF5, the stream "Book", texts in the code page
// `codePage`: 1252 Western, 936 Chinese). With `richText`, RSTRING cells
// instead: a LABEL's text, then formatting runs (from the first character
// font 1, from the second font 0); each declares `declaredRuns` runs and
// holds two. Each cell's text declares `declaredExtra` characters more than
// it holds.
using LabelSheets = QList<std::pair<QString, QStringList>>;

// Defaults describe a well-formed file: two runs declared and two held, no extra characters. The
// Western code page applies only to the older format, because BIFF8 records 1200 instead.
struct InlineCells {
    // Selects the rich-text record type instead of LABEL for every cell.
    bool richText = false;
    // Written into each rich cell's run count while exactly two runs follow. Values other than 2
    // make the count disagree with the data.
    quint16 declaredRuns = 2;
    // Only read for BIFF5, both for encoding texts and for the code page record.
    quint16 codePage = 1252;
    // Added to each cell text's declared length, never to the bytes written. A negative value
    // declares fewer characters than held.
    int declaredExtra = 0;
};

// Only 1252 and 936 are passed by these tests. Latin-1 covers the Western texts used here, and
// every other value is encoded as GB18030, whose bytes for these Chinese characters are what a 936
// reader expects.
QByteArray inCodePage(const QString& text, quint16 codePage) {
    if (codePage == 1252) return text.toLatin1();
    QStringEncoder chinese("GB18030");
    return chinese.encode(text);
}

// The sheet names and each sheet's cells go into one record stream. That stream is wrapped in a
// compound file under the stream name of its format.
QString labelOnlyWorkbook(const QString& path, bool biff8, const LabelSheets& sheets,
                          InlineCells cells = {}) {
    QByteArray stream;
    // Each record gets a 4-byte header of type and data size in little-endian order. The size is a
    // quint16, so data must stay below 64 KiB.
    const auto record = [&stream](quint16 type, const QByteArray& data) {
        QByteArray header(4, '\0');
        qToLittleEndian<quint16>(type, header.data());
        qToLittleEndian<quint16>(quint16(data.size()), header.data() + 2);
        stream += header + data;
    };
    // Packs each value as two little-endian bytes; {2, 1} becomes 02 00 01 00.
    const auto words = [](std::initializer_list<quint16> values) {
        QByteArray bytes;
        for (quint16 v : values) bytes += char(v & 0xFF), bytes += char(v >> 8);
        return bytes;
    };
    // A text: its length (a byte in a sheet name), the flags byte of BIFF8;
    // BIFF5 counts the bytes of the code page.
    const auto text = [&](const QString& t, bool shortLength, int extra = 0) {
        // In BIFF8 the length counts UTF-16 characters, so "二二二" declares 3. In BIFF5 it counts
        // encoded bytes, so the same text under 936 declares 6. extra is added after either count.
        const QByteArray encoded = biff8 ? QByteArray() : inCodePage(t, cells.codePage);
        const int length = int(biff8 ? t.size() : encoded.size()) + extra;
        QByteArray bytes = shortLength ? QByteArray(1, char(length)) : words({quint16(length)});
        if (!biff8) return bytes + encoded;
        // Every character is then written as a full two-byte word, so the text's byte size is
        // twice its length.
        bytes += char(0x01);
        for (QChar c : t) bytes += words({c.unicode()});
        return bytes;
    };
    const quint16 version = biff8 ? 0x0600 : 0x0500;
    // Its second word is 0x0005 here and 0x0010 at each sheet's start, which is what separates the
    // workbook part from the sheets.
    record(0x0809, words({version, 0x0005, 0x0DBB, 0x07CC}));
    record(0x0042, words({quint16(biff8 ? 1200 : cells.codePage)}));  // code page
    // Each sheet-name record begins with a placeholder for the sheet's position in the stream.
    // That position is known only once the sheet is written, so the place of each placeholder is
    // kept.
    QList<qsizetype> offsetFields;
    for (const auto& sheet : sheets) {
        // stream.size() + 4 is the first data byte of the record about to be written, just past
        // its header.
        offsetFields << stream.size() + 4;
        // The three zero words are the placeholder. Their first four bytes are later overwritten,
        // and the name follows with a one-byte length.
        record(0x0085, words({0, 0, 0}) + text(sheet.first, true));
    }
    // Written once after the last sheet name and again after each sheet's cells, so every part of
    // the stream ends the same way.
    record(0x000A, {});
    for (int s = 0; s < sheets.size(); ++s) {
        // Patched just before the sheet's first record, so the stored offset is where that sheet's
        // records begin.
        qToLittleEndian<quint32>(quint32(stream.size()), stream.data() + offsetFields[s]);
        const QStringList& texts = sheets[s].second;
        record(0x0809, words({version, 0x0010, 0x0DBB, 0x07CC}));
        // The size fields of this record differ in width between the formats; the text count fills
        // the row field in both.
        if (biff8)
            record(0x0200, words({0, 0, quint16(texts.size()), 0, 0, 1, 0}));
        else
            record(0x0200, words({0, quint16(texts.size()), 0, 1, 0}));
        // Runs: the character a font starts at and the font, each a word
        // (BIFF8) or a byte, after their count (the same).
        const QByteArray runs = biff8
                                    ? words({cells.declaredRuns, 0, 1, 1, 0})
                                    : char(cells.declaredRuns) + QByteArray("\x00\x01\x01\x00", 4);
        // Text r goes to row r, column 0, so the first text becomes the sheet's title and the rest
        // its rows.
        for (int r = 0; r < texts.size(); ++r) {
            // The cell starts with row, column and format words. Format 0 is given to every cell.
            const QByteArray cell =
                words({quint16(r), 0, 0}) + text(texts[r], false, cells.declaredExtra);
            if (cells.richText)
                record(0x00D6, cell + runs);
            else
                record(0x0204, cell);
        }
        record(0x000A, {});
    }
    // The whole stream is written under "Workbook" for BIFF8 and "Book" for BIFF5.
    const QByteArray file = QByteArray::fromStdString(
        xls::CompoundFileOf(stream.toStdString(), biff8 ? u"Workbook" : u"Book"));
    return writeBytes(path, file);
}

// A long text goes on in CONTINUE records of the shared strings.
QVector<QVector<QVariant>> sampleRows(int longText = 5000) {
    // Row 0 is the title row, so readers return four data rows. The empty string in row 2 is
    // expected back as null. 0.1 + 0.2 shows its rounding as 0.30000000000000004 in xlrd's repr.
    // The 15-digit serial appears once as text and once as a number.
    return {
        {QStringLiteral("串码"), QStringLiteral("机型"), QStringLiteral("进价"),
         QStringLiteral("日期")},
        {QStringLiteral("861234567890123"), QStringLiteral("华为Mate60"), 3999.5,
         QStringLiteral("2024-3-7")},
        {QStringLiteral("IMEI-“甲”"), QVariant(), qint64(-12), QStringLiteral("")},
        {QVariant(), QStringLiteral("华为Mate60"), 0.1 + 0.2, QStringLiteral("2024-12-31")},
        {QStringLiteral("x"), QString(longText, QChar(0x4E2D)), 861234567890123.0, 1e-7},
    };
}

}  // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies the rows its namesake
// is run once for.
class TestXls : public QObject {
    Q_OBJECT

  private slots:
    void readsWorkbooks_data();
    void readsWorkbooks();
    void refusesWhatIsNotAWorkbook_data();
    void refusesWhatIsNotAWorkbook();
    void readerFailuresAreErrors_data();
    void readerFailuresAreErrors();
    void longTextsReadWhole_data();
    void longTextsReadWhole();
    void writtenLongTextsReadBackWhole_data();
    void writtenLongTextsReadBackWhole();
    void inlineTextsReadWhole();
    void labelOnlyWorkbooksRead_data();
    void labelOnlyWorkbooksRead();
    void numbersThatAreNotFiniteArriveAsWritten();
    void findsSheetsRegardlessOfCase();
    void writtenWorkbookReadsBackEqual();
    void writtenWorkbookReadsWithXlrd();
    void largeWorkbookKeepsEveryRow();
    void refusesMoreRowsThanTheFormatHolds();
    void cellTextShowsDigitsAndDates_data();
    void cellTextShowsDigitsAndDates();
};

void TestXls::readsWorkbooks_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QVariant>("value");
    // Sheet names are given in three spellings of case to show findSheet ignores it. rows excludes
    // the title row.
    QTest::newRow("text key") << "phones_3.xls"
                              << "sheet1" << 3 << 0 << "串码" << QVariant("IMEI-A-0001");
    QTest::newRow("blanks kept") << "phones_3.xls"
                                 << "Sheet1" << 3 << 2 << "串码" << QVariant("  IMEI-A-0003  ");
    QTest::newRow("empty cell is null") << "phones_3.xls"
                                        << "SHEET1" << 3 << 1 << "进价" << QVariant();
    QTest::newRow("fraction") << "phones_3.xls"
                              << "sheet1" << 3 << 2 << "底价" << QVariant(5799.25);
    // A whole number arrives as qint64 rather than double, so every digit of a serial survives.
    QTest::newRow("15-digit serial typed as a number")
        << "phones_numeric_imei.xls"
        << "sheet1" << 2 << 0 << "串码" << QVariant(qint64(861234567890123));
    QTest::newRow("named sheet") << "phones_named_sheet.xls"
                                 << "手机" << 2 << 1 << "串码" << QVariant("IMEI-D-0002");
    QTest::newRow("date cell") << "members_3.xls"
                               << "sheet1" << 3 << 0 << "生日" << QVariant(QDate(1990, 3, 7));
    QTest::newRow("thirteen-digit code")
        << "goods_3.xls"
        << "sheet1" << 3 << 0 << "商品编号条形码" << QVariant(qint64(6901234567892));
}

void TestXls::readsWorkbooks() {
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(int, rows);
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QVariant, value);
    xls::WorkbookReader book;
    QString error;
    QVERIFY2(book.open(fixture(file), &error), qPrintable(error));
    // A negative index would make the readSheet below meaningless, hence the check first.
    const int index = book.findSheet(sheet);
    QVERIFY(index >= 0);
    xls::SheetTable table;
    QVERIFY2(book.readSheet(index, &table, &error), qPrintable(error));
    QCOMPARE(table.rows.size(), rows);
    const int column = table.column(title);
    QVERIFY(column >= 0);
    // QVariant equality also compares types, so a double where qint64 is expected fails here.
    QCOMPARE(table.rows[row][column], value);
}

void TestXls::refusesWhatIsNotAWorkbook_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    // The message names only the file, not its folder.
    QTest::newRow("text file") << fixture("not_a_workbook.xls")
                               << "文件“not_a_workbook.xls”不是Excel工作簿(*.xls)，无法打开。";
    QTest::newRow("xlsx renamed")
        << fixture("xlsx_saved_as_xls.xls")
        << "文件“xlsx_saved_as_xls.xls”是Excel 2007及以后版本的格式，不是.xls工作簿。"
           "请用Excel把它另存为“Excel 97-2003 工作簿(*.xls)”后再导入。";
    // For a missing file the message carries the full path as given.
    QTest::newRow("missing") << fixture("none.xls")
                             << QString("找不到Excel文件“%1”。").arg(fixture("none.xls"));
}

void TestXls::refusesWhatIsNotAWorkbook() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    xls::WorkbookReader book;
    QString error;
    QVERIFY(!book.open(file, &error));
    QCOMPARE(error, message);
    // A failed open must not leave the reader open on an earlier or partial state.
    QVERIFY(!book.isOpen());
}

void TestXls::readerFailuresAreErrors_data() {
    // a fixture, a shared one ("shared:" and its name), or "damaged", "huge",
    // "overlong", "label <characters declared>", "rich <runs declared>",
    // "rich95 <runs declared>", "label95 <characters declared beyond>" (Excel
    // 5.0/95) or "compound:<damage>", made here
    QTest::addColumn<QString>("workbook");
    QTest::addColumn<QByteArray>("fault");  // the reader's failure on purpose
    // 300 ms is used only where the reader hangs, so that row fails quickly instead of waiting the
    // default.
    QTest::addColumn<int>("timeoutMs");
    // The limit on cells. With 20, phones_3 exceeds it: 4 rows including titles by 13 columns is
    // 52 cells.
    QTest::addColumn<int>("cells");
    // False means open itself must fail and readSheet is never called.
    QTest::addColumn<bool>("opens");  // the failure comes when the sheet is read
    QTest::addColumn<QString>("reason");
    // Default limits supply the values for every row except where a row gives its own.
    const xls::ReaderLimits limits;
    const int timeout = limits.timeoutMs, cells = int(limits.cells);
    const QString crashed = "读取时出错中止，文件可能已损坏。";
    QTest::newRow("reader crashes while opening")
        << "phones_3.xls" << QByteArray("crash-open") << timeout << cells << false << crashed;
    QTest::newRow("reader crashes while reading the sheet")
        << "phones_3.xls" << QByteArray("crash-sheet") << timeout << cells << true << crashed;
    QTest::newRow("reader gives no answer")
        << "phones_3.xls" << QByteArray("hang-open") << 300 << cells << false
        << "读取超过了时间限制，文件可能已损坏。";
    // The cell named is the first text of the sheet, A1, which depends on the shared strings being
    // whole.
    QTest::newRow("shared string header damaged")
        << "damaged" << QByteArray() << timeout << cells << true
        << "工作表“Sheet1”第1行A列的文字没有完整读出，文件可能已损坏。";
    QTest::newRow("text declared longer than the workbook holds")
        << "overlong" << QByteArray() << timeout << cells << true
        << "工作表“Sheet1”第2行B列的文字没有完整读出，文件可能已损坏。";
    QTest::newRow("sheet declaring 65536 rows of 256 columns")
        << "huge" << QByteArray() << timeout << cells << false << "读取需要的内存超过了256 MB。";
    QTest::newRow("more cells than the limit")
        << "phones_3.xls" << QByteArray() << timeout << 20 << true
        << "工作表有4行13列，超过了20个单元格的限制。";
    // D2 is the LABEL cell in the shared sample. Too many, far too many or too few declared
    // characters all end in the same message.
    const QString labelShort = "工作表“Sheet1”第2行D列的文字没有完整读出，文件可能已损坏。";
    QTest::newRow("inline text one character short")
        << "label 3" << QByteArray() << timeout << cells << true << labelShort;
    // 3000 declared characters where 2 are held.
    QTest::newRow("inline text far short")
        << "label 3000" << QByteArray() << timeout << cells << true << labelShort;
    // Declaring 1 leaves one held character unaccounted for.
    QTest::newRow("inline text one character over")
        << "label 1" << QByteArray() << timeout << cells << true << labelShort;
    // A1 holds "Hello", the first cell written by labelOnlyWorkbook, so a bad declaration shows
    // there first.
    const QString richShort = "工作表“Sheet1”第1行A列的文字没有完整读出，文件可能已损坏。";
    QTest::newRow("rich-text cell declaring a run more than it holds")
        << "rich 3" << QByteArray() << timeout << cells << true << richShort;
    QTest::newRow("rich-text cell declaring a run fewer than it holds")
        << "rich 1" << QByteArray() << timeout << cells << true << richShort;
    QTest::newRow("Excel 5.0/95 rich-text cell declaring a run more than it holds")
        << "rich95 3" << QByteArray() << timeout << cells << true << richShort;
    QTest::newRow("Excel 5.0/95 rich-text cell declaring a run fewer than it holds")
        << "rich95 1" << QByteArray() << timeout << cells << true << richShort;
    QTest::newRow("Excel 5.0/95 text declaring a character more than it holds")
        << "label95 1" << QByteArray() << timeout << cells << true << richShort;
    // A negative extra makes the declared length one short of the bytes held.
    QTest::newRow("Excel 5.0/95 text declaring a character fewer than it holds")
        << "label95 -1" << QByteArray() << timeout << cells << true << richShort;
    QTest::newRow("mini sectors larger than sectors")
        << "shared:freexl_after_refusal.xls" << QByteArray() << timeout << cells << false
        << "文件头中的扇区大小无效，文件已损坏。";
    QTest::newRow("sector chain of the workbook loops")
        << "compound:looping stream" << QByteArray() << timeout << cells << false
        << "工作簿数据的扇区链超出了文件或出现循环，文件已损坏。";
    QTest::newRow("sector chain of the directory loops")
        << "compound:looping directory" << QByteArray() << timeout << cells << false
        << "文件的目录无法读出，文件已损坏。";
    QTest::newRow("directory without its root entry")
        << "compound:no root entry" << QByteArray() << timeout << cells << false
        << "文件的目录无法读出，文件已损坏。";
    QTest::newRow("compound file without a workbook")
        << "compound:no workbook" << QByteArray() << timeout << cells << false
        << "文件中没有工作簿数据，不是Excel工作簿(*.xls)。";
    QTest::newRow("shared string table declaring 4294967295 texts")
        << "compound:4294967295 shared texts" << QByteArray() << timeout << cells << false
        << "文件中保存文字的记录不完整，文件已损坏。";
}

// Whatever happens in the reader, the caller gets a message and no cells.
void TestXls::readerFailuresAreErrors() {
    QFETCH(QString, workbook);
    QFETCH(QByteArray, fault);
    QFETCH(int, timeoutMs);
    QFETCH(int, cells);
    QFETCH(bool, opens);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Each prefix below replaces this default path; a plain name stays a fixture.
    QString path = fixture(workbook);
    if (workbook == "damaged") path = DamagedPhoneWorkbook(dir.path());
    if (workbook == "huge") path = HugeDeclaredWorkbook(dir.path());
    // The text after "label " is the declared count written at offset 10 of the record.
    if (workbook.startsWith("label "))
        path = labelWorkbook(dir.path(), quint16(workbook.mid(6).toUInt()));
    const LabelSheets helloWorld{{"Sheet1", {"Hello", "World"}}};
    // For "rich N", the N becomes declaredRuns while two runs are held.
    if (workbook.startsWith("rich "))
        path = labelOnlyWorkbook(dir.filePath("rich.xls"), true, helloWorld,
                                 {true, quint16(workbook.mid(5).toUInt())});
    if (workbook.startsWith("rich95 "))
        path = labelOnlyWorkbook(dir.filePath("rich.xls"), false, helloWorld,
                                 {true, quint16(workbook.mid(7).toUInt())});
    if (workbook.startsWith("label95 ")) {
        InlineCells declaring;
        declaring.declaredExtra = workbook.mid(8).toInt();
        path = labelOnlyWorkbook(dir.filePath("label.xls"), false, helloWorld, declaring);
    }
    // Made by our own writer, so an empty path is a failure here, not a reason to skip.
    if (workbook.startsWith("compound:")) {
        path = damagedCompoundFile(dir.path(), workbook.mid(9));
        QVERIFY(!path.isEmpty());
    }
    if (workbook.startsWith("shared:"))
        path = QFileInfo::exists(sharedFixture(workbook.mid(7))) ? sharedFixture(workbook.mid(7))
                                                                 : QString();
    if (workbook == "overlong") {
        // Numbers above: the first text cell is the long one.
        const QString text(10000, kWen);
        path = dir.filePath("overlong.xls");
        // The long text sits in row 2, column B, which is the cell the expected message names.
        if (!xls::WriteWorkbook(path, {{"Sheet1", {{1.0, 2.0}, {3.0, text}}, {}}}))
            QFAIL("the workbook was not written");
        path = DeclareTextLonger(path, text);
        QVERIFY(!path.isEmpty());
    }
    if (path.isEmpty()) QSKIP("the shared sample workbooks are missing");
    // An empty fault still sets the variable, only empty. The guard unsets it however the test
    // ends, so no later test runs with a fault.
    qputenv("SHOUJI_XLSREAD_FAULT", fault);
    const auto noFault = qScopeGuard([] { qunsetenv("SHOUJI_XLSREAD_FAULT"); });
    xls::WorkbookReader book;
    // Only timeout and cells come from the row; memory stays at its default.
    book.setLimits({timeoutMs, xls::ReaderLimits().memoryBytes, cells});
    QString error;
    QCOMPARE(book.open(path, &error), opens);
    xls::SheetTable table;
    // Reached only when open succeeded, so the failure must come from reading the sheet.
    if (opens) QVERIFY(!book.readSheet(0, &table, &error));
    // Whichever call failed, its message carries the same prefix.
    QCOMPARE(error, "无法读取该Excel文件：" + reason);
    QVERIFY(table.titles.isEmpty());
    QVERIFY(table.rows.isEmpty());

    // The next workbook is read as usual.
    qunsetenv("SHOUJI_XLSREAD_FAULT");
    // Same reader, default limits and no fault: a failure must not leave the reader unusable.
    book.setLimits({});
    QVERIFY2(book.open(fixture("phones_3.xls"), &error), qPrintable(error));
    QVERIFY2(book.readSheet(0, &table, &error), qPrintable(error));
    QCOMPARE(table.rows.size(), 3);
}

// Texts that go on through several CONTINUE records of the shared strings
// arrive whole, as do the texts after them.
void TestXls::longTextsReadWhole_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("10 000 characters of our own export")
        << "long_cell_10000.xls" << 0 << "备注" << QString(10000, kWen);
    QTest::newRow("8 000 characters of the first member")
        << "members_long_names.xls" << 0 << "会员姓名" << QString(8000, kWen);
    QTest::newRow("8 000 characters of the second member")
        << "members_long_names.xls" << 1 << "会员姓名" << QString(8000, QChar('a'));
    QTest::newRow("the card after the long name") << "members_long_names.xls" << 1 << "会员卡号"
                                                  << "K2";
}

void TestXls::longTextsReadWhole() {
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // Shared samples may be absent; skipping keeps the suite passing without them.
    if (!QFileInfo::exists(sharedFixture(file))) QSKIP("the shared sample workbooks are missing");
    xls::WorkbookReader book;
    QString error;
    QVERIFY2(book.open(sharedFixture(file), &error), qPrintable(error));
    xls::SheetTable table;
    QVERIFY2(book.readSheet(0, &table, &error), qPrintable(error));
    const int column = table.column(title);
    QVERIFY(column >= 0);
    // value() instead of [] gives an empty text for a missing row or cell, which fails the size
    // check rather than crashing.
    const QString read = table.rows.value(row).value(column).toString();
    // Lengths are compared first so a truncation reports two numbers rather than a diff of
    // thousands of characters.
    QCOMPARE(read.size(), text.size());
    QCOMPARE(read, text);
}

void TestXls::writtenLongTextsReadBackWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("just over one record") << QString(4107, kWen);
    QTest::newRow("8 000 characters") << QString(8000, kWen);
    QTest::newRow("10 000 characters") << QString(10000, kWen);
    QTest::newRow("10 000 Latin characters") << QString(10000, QChar('x'));
    QTest::newRow("the longest a cell holds") << QString(xls::kMaxTextLength, kWen);
}

// The export's workbook reads back with the long text whole and the texts
// after it in their places.
void TestXls::writtenLongTextsReadBackWhole() {
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("long.xls");
    // The text appears at the start of one row and the end of the next, so both the cell after it
    // and the row after it are checked.
    const xls::SheetData sheet{"Sheet1", {{"备注", "后"}, {text, "尾"}, {"短", text}}, {}};
    QString error;
    QVERIFY2(xls::WriteWorkbook(path, {sheet}, &error), qPrintable(error));
    xls::WorkbookReader book;
    QVERIFY2(book.open(path, &error), qPrintable(error));
    xls::SheetTable table;
    QVERIFY2(book.readSheet(0, &table, &error), qPrintable(error));
    QCOMPARE(table.titles, (QStringList{"备注", "后"}));
    // The first of the three rows becomes the titles.
    QCOMPARE(table.rows.size(), 2);
    QCOMPARE(table.rows[0][0].toString().size(), text.size());
    QCOMPARE(table.rows[0][0].toString(), text);
    QCOMPARE(table.rows[0][1].toString(), QString("尾"));
    QCOMPARE(table.rows[1][0].toString(), QString("短"));
    QCOMPARE(table.rows[1][1].toString(), text);
}

// The inline text of a LABEL cell arrives as its record holds it, beside
// the shared texts and numbers of the sheet.
void TestXls::inlineTextsReadWhole() {
    QTemporaryDir dir;
    // 2 is the number of characters the record really holds, so this copy is well formed.
    const QString path = labelWorkbook(dir.path(), 2);
    if (path.isEmpty()) QSKIP("the shared sample workbooks are missing");
    xls::WorkbookReader book;
    QString error;
    QVERIFY2(book.open(path, &error), qPrintable(error));
    xls::SheetTable table;
    QVERIFY2(book.readSheet(0, &table, &error), qPrintable(error));
    QCOMPARE(table.titles.value(3), QString("会员姓名"));
    QCOMPARE(table.rows.size(), 3);
    // Row 0 of the table is sheet row 2; D2 holds the inline text, and its neighbours A2 and E2
    // come from elsewhere in the sheet.
    QCOMPARE(table.rows[0][3], QVariant(QString("张三")));
    QCOMPARE(table.rows[0][0], QVariant(QString("VIP0001")));
    QCOMPARE(table.rows[0][4], QVariant(QString("110101199003077777")));
    QCOMPARE(table.rows[1][3], QVariant(QString("李四")));
    // A whole number in a neighbouring cell arrives as qint64.
    QCOMPARE(table.rows[2][0], QVariant(qint64(3)));
}

// Workbooks of inline texts only, without shared strings: every sheet's
// texts arrive, also where a sheet's place moves as its cells are read.
void TestXls::labelOnlyWorkbooksRead_data() {
    QTest::addColumn<bool>("biff8");
    QTest::addColumn<bool>("richText");
    QTest::addColumn<LabelSheets>("sheets");
    QTest::addColumn<int>("codePage");  // of Excel 5.0/95
    const LabelSheets chinese{{"甲表", {"一", "二二二"}}, {"乙表", {"三三", "四"}}};
    const LabelSheets latin{{"Sheet1", {"Name", "Hello"}}, {"Sheet2", {"Card", "VIP1"}}};
    // The explicit length keeps the NUL inside the text instead of ending it.
    const QString nul = QString::fromLatin1("ab\0cd", 5);
    const LabelSheets nuls{{"Sheet1", {"Name", nul, QString(1, QChar(0)), "VIP1"}}};
    // Code page is ignored when biff8 is true; 1252 is passed only to fill the column.
    QTest::newRow("Excel 97") << true << false << chinese << 1252;
    QTest::newRow("Excel 5.0/95") << false << false << latin << 1252;
    QTest::newRow("Excel 5.0/95 in Chinese") << false << false << chinese << 936;
    QTest::newRow("Excel 97, rich-text cells") << true << true << latin << 1252;
    QTest::newRow("Excel 97, rich-text cells in Chinese") << true << true << chinese << 1252;
    QTest::newRow("Excel 5.0/95, rich-text cells") << false << true << latin << 1252;
    QTest::newRow("Excel 5.0/95, rich-text cells in Chinese") << false << true << chinese << 936;
    QTest::newRow("Excel 97, texts holding NUL") << true << false << nuls << 1252;
    QTest::newRow("Excel 5.0/95, texts holding NUL") << false << false << nuls << 1252;
    QTest::newRow("Excel 5.0/95, rich-text cells holding NUL") << false << true << nuls << 1252;
}

// Also where the cells are rich-text cells (RSTRING): the text arrives, its
// formatting runs are dropped. A text arrives whole, NULs and all.
void TestXls::labelOnlyWorkbooksRead() {
    QFETCH(bool, biff8);
    QFETCH(bool, richText);
    QFETCH(LabelSheets, sheets);
    QFETCH(int, codePage);
    QTemporaryDir dir;
    const QString path = labelOnlyWorkbook(dir.filePath("labels.xls"), biff8, sheets,
                                           {richText, 2, quint16(codePage)});
    // readWithXlrd prints each single-cell row as its text, so the expected output is "#", the
    // name, then the texts one per line.
    if (xlrdAvailable()) {
        QStringList lines;
        for (const auto& [name, texts] : sheets) lines << "#" + name << texts;
        QCOMPARE(readWithXlrd(path), lines.join('\n'));
    }
    xls::WorkbookReader book;
    QString error;
    QVERIFY2(book.open(path, &error), qPrintable(error));
    // Sheet names must come back in the order written, with as many as were written.
    QCOMPARE(book.sheetNames().size(), sheets.size());
    for (int s = 0; s < sheets.size(); ++s) {
        QCOMPARE(book.sheetNames()[s], sheets[s].first);
        xls::SheetTable table;
        QVERIFY2(book.readSheet(s, &table, &error), qPrintable(error));
        // The title and column 0 of each row together rebuild the list of texts written.
        QStringList texts = table.titles;
        for (const QVector<QVariant>& row : table.rows) texts << row.value(0).toString();
        QCOMPARE(texts, sheets[s].second);
    }
}

// Every double arrives bit for bit, also those that are not finite: the
// imports refuse them, so they must not be lost on the way.
void TestXls::numbersThatAreNotFiniteArriveAsWritten() {
    const double infinity = std::numeric_limits<double>::infinity();
    const xls::SheetData sheet{
        QStringLiteral("Sheet1"),
        {{"非数字", "正无穷大", "负无穷大", "最大", "最小"},
         {std::numeric_limits<double>::quiet_NaN(), infinity, -infinity,
          std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}},
        {}};
    QTemporaryDir dir;
    const QString path = dir.filePath("numbers.xls");
    QVERIFY(xls::WriteWorkbook(path, {sheet}));
    xls::WorkbookReader book;
    QString error;
    QVERIFY2(book.open(path, &error), qPrintable(error));
    xls::SheetTable table;
    QVERIFY2(book.readSheet(0, &table, &error), qPrintable(error));
    const QVector<QVariant> cells = table.rows.value(0);
    QCOMPARE(cells.size(), 5);
    // max is a whole number too, yet all five must stay Double; QVariant from a double is not
    // turned into qint64 here.
    for (const QVariant& cell : cells) QCOMPARE(cell.typeId(), int(QMetaType::Double));
    // NaN never equals itself, so it is checked with isnan rather than QCOMPARE.
    QVERIFY(std::isnan(cells[0].toDouble()));
    QCOMPARE(cells[1].toDouble(), infinity);
    QCOMPARE(cells[2].toDouble(), -infinity);
    QCOMPARE(cells[3].toDouble(), std::numeric_limits<double>::max());
    QCOMPARE(cells[4].toDouble(), std::numeric_limits<double>::denorm_min());
}

void TestXls::findsSheetsRegardlessOfCase() {
    xls::WorkbookReader book;
    QVERIFY(book.open(fixture("phones_named_sheet.xls")));
    QCOMPARE(book.sheetNames(), (QStringList{"说明", "手机"}));
    QCOMPARE(book.findSheet("手机"), 1);
    // "sheet1" is not a sheet of this workbook in any case.
    QCOMPARE(book.findSheet("sheet1"), -1);
    // A second open on the same reader replaces the sheets of the first.
    QVERIFY(book.open(fixture("phones_3.xls")));
    QCOMPARE(book.findSheet("sHeEt1"), 0);
}

void TestXls::writtenWorkbookReadsBackEqual() {
    QTemporaryDir dir;
    const QString path = dir.filePath("库存.xls");
    xls::SheetData second{QStringLiteral("第二页"), {{QStringLiteral("甲")}, {2.0}}, {}};
    QString error;
    QVERIFY2(
        xls::WriteWorkbook(
            path, {{QStringLiteral("Sheet1"), sampleRows(), {20, 30, 10, 12}}, second}, &error),
        qPrintable(error));
    xls::WorkbookReader book;
    QVERIFY2(book.open(path, &error), qPrintable(error));
    QCOMPARE(book.sheetNames(), (QStringList{"Sheet1", "第二页"}));
    xls::SheetTable table;
    QVERIFY(book.readSheet(0, &table));
    const auto rows = sampleRows();
    QCOMPARE(table.titles, (QStringList{"串码", "机型", "进价", "日期"}));
    // One fewer because the first written row is read back as titles.
    QCOMPARE(table.rows.size(), rows.size() - 1);
    for (int r = 1; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant want = rows[r][c];
            const QVariant got = table.rows[r - 1][c];
            // An empty text is written as no cell and so arrives null.
            if (want.typeId() == QMetaType::QString && want.toString().isEmpty())
                QVERIFY(got.isNull());
            else if (want.typeId() == QMetaType::Double || want.typeId() == QMetaType::LongLong)
                QCOMPARE(got.toDouble(), want.toDouble());
            else
                QCOMPARE(got, want);
        }
    QVERIFY(book.readSheet(1, &table));
    QCOMPARE(table.titles, QStringList{"甲"});
    // 2.0 arrives as qint64(2), like other whole numbers.
    QCOMPARE(table.rows.first().first(), QVariant(qint64(2)));
}

void TestXls::writtenWorkbookReadsWithXlrd() {
    if (!xlrdAvailable()) QSKIP("python3-xlrd is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xls");
    // 20000 characters force the text to go on through several continuation records.
    QVERIFY(xls::WriteWorkbook(path, {{QStringLiteral("Sheet1"), sampleRows(20000), {}}}));
    const QStringList lines = readWithXlrd(path).split('\n');
    QCOMPARE(lines.value(0), QString("#Sheet1"));
    QCOMPARE(lines.value(1), QString("串码|机型|进价|日期"));
    // The serial in row 1 is text, so no ".0"; 3999.5 is a number and goes through repr.
    QCOMPARE(lines.value(2), QString("861234567890123|华为Mate60|3999.5|2024-3-7"));
    // The null cell and the empty text both print as empty, and -12 written as qint64 reads back
    // as the float -12.0.
    QCOMPARE(lines.value(3), QString("IMEI-“甲”||-12.0|"));
    QCOMPARE(lines.value(4), QString("|华为Mate60|0.30000000000000004|2024-12-31"));
    // The serial here is a number, hence "861234567890123.0", and 1e-7 shows as repr's "1e-07".
    QCOMPARE(lines.value(5), "x|" + QString(20000, QChar(0x4E2D)) + "|861234567890123.0|1e-07");
}

void TestXls::largeWorkbookKeepsEveryRow() {
    // Big enough that the compound file needs more than the header's FAT list.
    xls::SheetData sheet{QStringLiteral("Sheet1"), {}, {}};
    // 60000 rows of 8 numbers and a text make a stream large enough to need the extra FAT list.
    const int rows = 60000;
    sheet.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QVector<QVariant> line;
        for (int c = 0; c < 8; ++c) line << double(r * 10 + c);
        line << QStringLiteral("串码%1").arg(r);
        sheet.rows << line;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xls");
    QString error;
    QVERIFY2(xls::WriteWorkbook(path, {sheet}, &error), qPrintable(error));
    // 109 FAT sectors listed in the header, each listing 128 sectors of 512 bytes, cover 109 * 128
    // * 512 = 7,135,232 bytes. A larger file proves the extra list was used.
    QVERIFY(QFileInfo(path).size() > 109 * 128 * 512);
    xls::WorkbookReader book;
    QVERIFY2(book.open(path, &error), qPrintable(error));
    xls::SheetTable table;
    QVERIFY(book.readSheet(0, &table));
    // The first row became titles, leaving 59999.
    QCOMPARE(table.rows.size(), rows - 1);
    // Last row r = 59999, column 7: 59999 * 10 + 7 = 599997, arriving as qint64.
    QCOMPARE(table.rows.last()[7], QVariant(qint64((rows - 1) * 10 + 7)));
    QCOMPARE(table.rows.last()[8], QVariant(QString("串码%1").arg(rows - 1)));
}

void TestXls::refusesMoreRowsThanTheFormatHolds() {
    xls::SheetData sheet{QStringLiteral("Sheet1"), {}, {}};
    // Rows may be empty vectors; the count alone must make the writer refuse.
    sheet.rows.resize(xls::kMaxRows + 1);
    QByteArray bytes;
    QString error;
    QVERIFY(!xls::WorkbookBytes({sheet}, &bytes, &error));
    // The message gives the row count, 65537, and the limit, 65536.
    QCOMPARE(error, QString("数据共65537行，超过了Excel 97-2003工作表最多65536行的限制。"));
}

void TestXls::cellTextShowsDigitsAndDates_data() {
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<QString>("text");
    // All 15 digits show, with no exponent and no ".0".
    QTest::newRow("serial") << QVariant(qint64(861234567890123)) << "861234567890123";
    QTest::newRow("fraction") << QVariant(5799.25) << "5799.25";
    QTest::newRow("null") << QVariant() << "";
    // Month and day are not padded with zeros.
    QTest::newRow("date") << QVariant(QDate(2016, 8, 1)) << "2016-8-1";
    // Leading and trailing blanks are kept.
    QTest::newRow("text") << QVariant(" 甲 ") << " 甲 ";
}

void TestXls::cellTextShowsDigitsAndDates() {
    QFETCH(QVariant, cell);
    QFETCH(QString, text);
    // cellText turns one read cell into the text shown for it.
    QCOMPARE(xls::cellText(cell), text);
}

QTEST_GUILESS_MAIN(TestXls)
#include "tst_xls.moc"
