// Reading .xls workbooks written by Excel-compatible writers, and writing
// our own that read back the same, through FreeXL and through xlrd.
#include <QtTest>

#include "platform/xls/workbookreader.h"
#include "platform/xls/workbookwriter.h"
#include "sampleworkbooks.h"

namespace {

QString fixture(const QString& name) { return QStringLiteral(TEST_FIXTURES_DIR "/xls/") + name; }

QString sharedFixture(const QString& name) {
    return QStringLiteral(SHARED_FIXTURES_DIR "/xls/") + name;
}

const QChar kWen(0x6587);  // 文

const char* const kPython = "/usr/bin/python3";

// The workbook as xlrd reads it: one line per row, cells joined by "|",
// numbers with repr(), sheets separated by a line "#name".
QString readWithXlrd(const QString& path) {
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
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return "xlrd failed: " + QString::fromUtf8(python.readAllStandardError());
    return QString::fromUtf8(python.readAllStandardOutput());
}

bool xlrdAvailable() {
    QProcess python;
    python.start(kPython, {"-c", "import xlrd"});
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

// A long text goes on in CONTINUE records of the shared strings.
QVector<QVector<QVariant>> sampleRows(int longText = 5000) {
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
    QTest::newRow("text key") << "phones_3.xls"
                              << "sheet1" << 3 << 0 << "串码" << QVariant("IMEI-A-0001");
    QTest::newRow("blanks kept") << "phones_3.xls"
                                 << "Sheet1" << 3 << 2 << "串码" << QVariant("  IMEI-A-0003  ");
    QTest::newRow("empty cell is null") << "phones_3.xls"
                                        << "SHEET1" << 3 << 1 << "进价" << QVariant();
    QTest::newRow("fraction") << "phones_3.xls"
                              << "sheet1" << 3 << 2 << "底价" << QVariant(5799.25);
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
    const int index = book.findSheet(sheet);
    QVERIFY(index >= 0);
    xls::SheetTable table;
    QVERIFY2(book.readSheet(index, &table, &error), qPrintable(error));
    QCOMPARE(table.rows.size(), rows);
    const int column = table.column(title);
    QVERIFY(column >= 0);
    QCOMPARE(table.rows[row][column], value);
}

void TestXls::refusesWhatIsNotAWorkbook_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("text file") << fixture("not_a_workbook.xls")
                               << "文件“not_a_workbook.xls”不是Excel工作簿(*.xls)，无法打开。";
    QTest::newRow("xlsx renamed")
        << fixture("xlsx_saved_as_xls.xls")
        << "文件“xlsx_saved_as_xls.xls”是Excel 2007及以后版本的格式，不是.xls工作簿。"
           "请用Excel把它另存为“Excel 97-2003 工作簿(*.xls)”后再导入。";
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
    QVERIFY(!book.isOpen());
}

void TestXls::readerFailuresAreErrors_data() {
    // a fixture, or "damaged", "huge" or "overlong", made here
    QTest::addColumn<QString>("workbook");
    QTest::addColumn<QByteArray>("fault");  // the reader's failure on purpose
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("cells");
    QTest::addColumn<bool>("opens");  // the failure comes when the sheet is read
    QTest::addColumn<QString>("reason");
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
    QString path = fixture(workbook);
    if (workbook == "damaged") path = DamagedPhoneWorkbook(dir.path());
    if (workbook == "huge") path = HugeDeclaredWorkbook(dir.path());
    if (workbook == "overlong") {
        // Numbers above: the first text cell is the long one.
        const QString text(10000, kWen);
        path = dir.filePath("overlong.xls");
        if (!xls::WriteWorkbook(path, {{"Sheet1", {{1.0, 2.0}, {3.0, text}}, {}}}))
            QFAIL("the workbook was not written");
        path = DeclareTextLonger(path, text);
        QVERIFY(!path.isEmpty());
    }
    if (path.isEmpty()) QSKIP("the shared sample workbooks are missing");
    qputenv("SHOUJI_XLSREAD_FAULT", fault);
    const auto noFault = qScopeGuard([] { qunsetenv("SHOUJI_XLSREAD_FAULT"); });
    xls::WorkbookReader book;
    book.setLimits({timeoutMs, xls::ReaderLimits().memoryBytes, cells});
    QString error;
    QCOMPARE(book.open(path, &error), opens);
    xls::SheetTable table;
    if (opens) QVERIFY(!book.readSheet(0, &table, &error));
    QCOMPARE(error, "无法读取该Excel文件：" + reason);
    QVERIFY(table.titles.isEmpty());
    QVERIFY(table.rows.isEmpty());

    // The next workbook is read as usual.
    qunsetenv("SHOUJI_XLSREAD_FAULT");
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
    if (!QFileInfo::exists(sharedFixture(file))) QSKIP("the shared sample workbooks are missing");
    xls::WorkbookReader book;
    QString error;
    QVERIFY2(book.open(sharedFixture(file), &error), qPrintable(error));
    xls::SheetTable table;
    QVERIFY2(book.readSheet(0, &table, &error), qPrintable(error));
    const int column = table.column(title);
    QVERIFY(column >= 0);
    const QString read = table.rows.value(row).value(column).toString();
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
    const xls::SheetData sheet{"Sheet1", {{"备注", "后"}, {text, "尾"}, {"短", text}}, {}};
    QString error;
    QVERIFY2(xls::WriteWorkbook(path, {sheet}, &error), qPrintable(error));
    xls::WorkbookReader book;
    QVERIFY2(book.open(path, &error), qPrintable(error));
    xls::SheetTable table;
    QVERIFY2(book.readSheet(0, &table, &error), qPrintable(error));
    QCOMPARE(table.titles, (QStringList{"备注", "后"}));
    QCOMPARE(table.rows.size(), 2);
    QCOMPARE(table.rows[0][0].toString().size(), text.size());
    QCOMPARE(table.rows[0][0].toString(), text);
    QCOMPARE(table.rows[0][1].toString(), QString("尾"));
    QCOMPARE(table.rows[1][0].toString(), QString("短"));
    QCOMPARE(table.rows[1][1].toString(), text);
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
    for (const QVariant& cell : cells) QCOMPARE(cell.typeId(), int(QMetaType::Double));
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
    QCOMPARE(book.findSheet("sheet1"), -1);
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
    QCOMPARE(table.rows.size(), rows.size() - 1);
    for (int r = 1; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant want = rows[r][c];
            const QVariant got = table.rows[r - 1][c];
            if (want.typeId() == QMetaType::QString && want.toString().isEmpty())
                QVERIFY(got.isNull());
            else if (want.typeId() == QMetaType::Double || want.typeId() == QMetaType::LongLong)
                QCOMPARE(got.toDouble(), want.toDouble());
            else
                QCOMPARE(got, want);
        }
    QVERIFY(book.readSheet(1, &table));
    QCOMPARE(table.titles, QStringList{"甲"});
    QCOMPARE(table.rows.first().first(), QVariant(qint64(2)));
}

void TestXls::writtenWorkbookReadsWithXlrd() {
    if (!xlrdAvailable()) QSKIP("python3-xlrd is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xls");
    QVERIFY(xls::WriteWorkbook(path, {{QStringLiteral("Sheet1"), sampleRows(20000), {}}}));
    const QStringList lines = readWithXlrd(path).split('\n');
    QCOMPARE(lines.value(0), QString("#Sheet1"));
    QCOMPARE(lines.value(1), QString("串码|机型|进价|日期"));
    QCOMPARE(lines.value(2), QString("861234567890123|华为Mate60|3999.5|2024-3-7"));
    QCOMPARE(lines.value(3), QString("IMEI-“甲”||-12.0|"));
    QCOMPARE(lines.value(4), QString("|华为Mate60|0.30000000000000004|2024-12-31"));
    QCOMPARE(lines.value(5), "x|" + QString(20000, QChar(0x4E2D)) + "|861234567890123.0|1e-07");
}

void TestXls::largeWorkbookKeepsEveryRow() {
    // Big enough that the compound file needs more than the header's FAT list.
    xls::SheetData sheet{QStringLiteral("Sheet1"), {}, {}};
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
    QVERIFY(QFileInfo(path).size() > 109 * 128 * 512);
    xls::WorkbookReader book;
    QVERIFY2(book.open(path, &error), qPrintable(error));
    xls::SheetTable table;
    QVERIFY(book.readSheet(0, &table));
    QCOMPARE(table.rows.size(), rows - 1);
    QCOMPARE(table.rows.last()[7], QVariant(qint64((rows - 1) * 10 + 7)));
    QCOMPARE(table.rows.last()[8], QVariant(QString("串码%1").arg(rows - 1)));
}

void TestXls::refusesMoreRowsThanTheFormatHolds() {
    xls::SheetData sheet{QStringLiteral("Sheet1"), {}, {}};
    sheet.rows.resize(xls::kMaxRows + 1);
    QByteArray bytes;
    QString error;
    QVERIFY(!xls::WorkbookBytes({sheet}, &bytes, &error));
    QCOMPARE(error, QString("数据共65537行，超过了Excel 97-2003工作表最多65536行的限制。"));
}

void TestXls::cellTextShowsDigitsAndDates_data() {
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<QString>("text");
    QTest::newRow("serial") << QVariant(qint64(861234567890123)) << "861234567890123";
    QTest::newRow("fraction") << QVariant(5799.25) << "5799.25";
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("date") << QVariant(QDate(2016, 8, 1)) << "2016-8-1";
    QTest::newRow("text") << QVariant(" 甲 ") << " 甲 ";
}

void TestXls::cellTextShowsDigitsAndDates() {
    QFETCH(QVariant, cell);
    QFETCH(QString, text);
    QCOMPARE(xls::cellText(cell), text);
}

QTEST_GUILESS_MAIN(TestXls)
#include "tst_xls.moc"
