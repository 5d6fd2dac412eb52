// Exporting a grid: the save dialog, the extension rule, and the five
// formats, each read back and compared with what the grid shows.
#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/gridexport.h"
#include "listreading.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/messages.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

using Rows = QList<QStringList>;

// What the grid below shows, the titles first; 进价 is hidden.
const Rows& shownRows() {
    // Only shown columns appear, and 进价 is left out because it is 0 px wide. Values are written as
    // the grid displays them, so the stored 2024-03-07 reads 2024-3-7 and nulls read empty. The
    // comma, quote, angle brackets, ampersand, braces and backslash test each format's escaping.
    static const Rows rows = {
        {"串码", "机型", "售价", "入库日期", "备注"},
        {"861234567890123", "华为Mate60", "4599.5", "2024-3-7", "含,逗号\"引号"},
        {"IMEI-0002", "小米14 Pro", "0", "2024-12-31", ""},
        {"IMEI-0003", "<苹果>&{大括号}\\", "1234567.89", "", "第一行"},
    };
    return rows;
}

QString readText(const QString& path) {
    QFile file(path);
    // An unreadable file yields an empty string, so the row comparison fails rather than the
    // reader.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray bytes = file.readAll();
    // A leading UTF-8 byte-order mark is dropped so that the first title compares equal.
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return QString::fromUtf8(bytes);
}

// Splits the text on the separator and on newlines and ignores carriage returns. A row ends only
// at a newline, so the export must end its last line with one. With quoting on, a double quote
// opens a field in which separators are plain text and a doubled quote stands for one, so
// "含,逗号""引号" reads back as 含,逗号"引号. With quoting off, as for the tab text, quotes are ordinary
// characters.
Rows readDelimited(const QString& path, QChar separator, bool quoting) {
    Rows rows;
    QStringList row;
    QString field;
    bool quoted = false;
    const QString text = readText(path);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += c, ++i;
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (quoting && c == '"') {
            quoted = true;
        } else if (c == separator) {
            row << field, field.clear();
        } else if (c == '\r') {
        } else if (c == '\n') {
            row << field, field.clear();
            rows << row, row.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

Rows readHtml(const QString& path) {
    Rows rows;
    // Without DotMatchesEverythingOption the dot stops at a newline, so each row must lie on one
    // line. The lazy match keeps neighbouring rows apart.
    static const QRegularExpression rowRe("<tr>(.*?)</tr>");
    // Matches both title and data cells, with or without attributes.
    static const QRegularExpression cellRe("<t[hd][^>]*>(.*?)</t[hd]>");
    auto it = rowRe.globalMatch(readText(path));
    while (it.hasNext()) {
        QStringList row;
        auto cells = cellRe.globalMatch(it.next().captured(1));
        while (cells.hasNext()) {
            // QTextDocument turns the cell's HTML into plain text, which undoes entities such as
            // &lt; and &amp;.
            QTextDocument doc;
            doc.setHtml(cells.next().captured(1));
            row << doc.toPlainText();
        }
        rows << row;
    }
    return rows;
}

// The texts of the RTF table: cells end with \cell, rows with \row.
Rows readRtf(const QString& path) {
    Rows rows;
    QStringList row;
    QString cell;
    bool inCell = false;
    const QString text = readText(path);
    for (int i = 0; i < text.size();) {
        const QChar c = text[i];
        // A backslash before a backslash or a brace is an escaped literal. Otherwise it starts a
        // control word made of letters, an optional signed number, and one optional space that
        // belongs to the word.
        if (c == '\\') {
            const QChar n = i + 1 < text.size() ? text[i + 1] : QChar();
            if (n == '\\' || n == '{' || n == '}') {
                cell += n;
                i += 2;
                continue;
            }
            int j = i + 1;
            while (j < text.size() && text[j].isLetter()) ++j;
            const QString word = text.mid(i + 1, j - i - 1);
            int k = j;
            if (k < text.size() && (text[k] == '-' || text[k].isDigit())) {
                ++k;
                while (k < text.size() && text[k].isDigit()) ++k;
            }
            const QString number = text.mid(j, k - j);
            if (k < text.size() && text[k] == ' ') ++k;
            if (word == "u") {
                cell += QChar(ushort(number.toShort()));
                if (k < text.size() && text[k] == '?') ++k;
            } else if (word == "intbl") {
                // Text counts only after \intbl, \cell closes a cell and \row closes a row. Other
                // control words are skipped, and unescaped braces and line breaks are dropped.
                inCell = true;
            } else if (word == "cell") {
                row << cell, cell.clear(), inCell = false;
            } else if (word == "row") {
                rows << row, row.clear();
            }
            i = k;
        } else {
            if (inCell && c != '\r' && c != '\n' && c != '{' && c != '}') cell += c;
            ++i;
        }
    }
    return rows;
}

// A grid as the windows have it: a view over a data source of DM1.
struct StockGrid {
    // The window owns the view and the timer, so both go with the struct.
    QWidget window;
    QTableView* grid = new QTableView(&window);
    // The timer is handed to every ExportGridToFile call below.
    QTimer* Timerguanbi = ui::MakeTimerguanbi(&window);

    StockGrid(ShopFixture& shop) {
        // The 进价 values are in the table, so leaving them out of every file comes from the hidden
        // column and not from the data.
        shop.exec(
            "insert into 库存资料 (串码, 机型, 进价, 售价, 入库日期, 备注) values "
            "('861234567890123', '华为Mate60', 3999, 4599.5, '2024-03-07', '含,逗号\"引号'),"
            "('IMEI-0002', '小米14 Pro', 100, 0, '2024-12-31', null),"
            "('IMEI-0003', '<苹果>&{大括号}\\', 1, 1234567.89, null, '第一行')");
        // The grid shows the query through DM1's DataSource26. Ordering by rowid keeps the rows in
        // insertion order, which shownRows follows.
        db::Query* q = DM1()->ADOQuery26;
        q->setSql("select 串码, 机型, 进价, 售价, 入库日期, 备注 from 库存资料 order by rowid");
        q->open();
        grid->setModel(DM1()->DataSource26);
        grid->setColumnWidth(2, 0);  // the purchase price hidden from this operator
        grid->horizontalHeader()->moveSection(0, 0);
        grid->setCurrentIndex(grid->model()->index(1, 1));  // a selection does not limit the export
    }
};

}  // namespace

class TestExport : public QObject {
    Q_OBJECT

  private slots:
    void fileNameExtension_data();
    void fileNameExtension();
    void everyFormatHoldsTheGridRows_data();
    void everyFormatHoldsTheGridRows();
    void excelKeepsNumbersAsNumbers();
    void excelKeepsLongTextsWhole();
    void excelRefusesTextsLongerThanACell();
    void cancelWritesNothing();
    void writeErrorShowsNoSuccess();
    void commissionWindowsSayItTheirWay();
};

void TestExport::fileNameExtension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("written");
    // ExportFileName appends a dot and the extension unless the name's last three characters
    // already match it, ignoring case. So 库存.txt gets .xls, while abcxls and abc.XLS stay as
    // typed.
    QTest::newRow("txt name, Excel") << "库存.txt"
                                     << "xls"
                                     << "库存.txt.xls";
    QTest::newRow("CSV") << "库存"
                         << "csv"
                         << "库存.csv";
    QTest::newRow("upper case kept") << "abc.XLS"
                                     << "xls"
                                     << "abc.XLS";
    QTest::newRow("last three characters") << "abcxls"
                                           << "xls"
                                           << "abcxls";
    QTest::newRow("bare") << "abc"
                          << "xls"
                          << "abc.xls";
    QTest::newRow("HTML") << "abc.Htm"
                          << "htm"
                          << "abc.Htm";
}

void TestExport::fileNameExtension() {
    QFETCH(QString, chosen);
    QFETCH(QString, extension);
    QFETCH(QString, written);
    QCOMPARE(ExportFileName(chosen, extension), written);
}

void TestExport::everyFormatHoldsTheGridRows_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // filter is the one the scripted dialog reports as chosen. An empty filter leaves Excel, so
    // 库存.txt becomes 库存.txt.xls.
    QTest::newRow("text") << "文本 (*.TXT)"
                          << "库存"
                          << "库存.txt";
    QTest::newRow("CSV") << "CSV (*.CSV)"
                         << "库存"
                         << "库存.csv";
    QTest::newRow("HTML") << "HTML (*.HTM)"
                          << "库存.htm"
                          << "库存.htm";
    QTest::newRow("RTF") << "RTF (*.RTF)"
                         << "库存"
                         << "库存.rtf";
    QTest::newRow("Excel preselected") << ""
                                       << "库存.txt"
                                       << "库存.txt.xls";
}

void TestExport::everyFormatHoldsTheGridRows() {
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    ShopFixture shop;
    QVERIFY(shop.start());
    StockGrid stock(shop);
    QTemporaryDir dir;
    // The save dialog returns this path. The typed name may lack the extension that the export
    // adds.
    shop.seam.saveFiles << dir.filePath(typed);
    if (!filter.isEmpty()) shop.seam.selectedFilters << filter;

    QVERIFY(ExportGridToFile(stock.grid, "库存资料", stock.Timerguanbi));
    // The dialog's default name is the title passed in, and it offers the five formats in this
    // order.
    QCOMPARE(shop.seam.saveDialogNames, QStringList{"库存资料"});
    QCOMPARE(
        shop.seam.fileDialogFilters,
        QStringList{"文本 (*.TXT);;CSV (*.CSV);;HTML (*.HTM);;RTF (*.RTF);;EXCEL表格 (*.XLS)"});
    // Success shows exactly one message, and that message closes by itself.
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().text, QString("导出数据成功！"));
    QVERIFY(shop.seam.last().autoClose);
    // Only the written file appears in the directory, so no temporary or second file is left.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});

    const QString path = dir.filePath(written);
    Rows rows;
    // The reader is chosen by extension, and each reader must give back shownRows exactly.
    if (written.endsWith(".txt"))
        rows = readDelimited(path, '\t', false);
    else if (written.endsWith(".csv"))
        rows = readDelimited(path, ',', true);
    else if (written.endsWith(".htm"))
        rows = readHtml(path);
    else if (written.endsWith(".rtf"))
        rows = readRtf(path);
    else
        rows = ReadExcelRows(path);
    QCOMPARE(rows, shownRows());
}

void TestExport::excelKeepsNumbersAsNumbers() {
    ShopFixture shop;
    QVERIFY(shop.start());
    StockGrid stock(shop);
    QTemporaryDir dir;
    shop.seam.saveFiles << dir.filePath("库存");
    QVERIFY(ExportGridToFile(stock.grid, "库存资料", stock.Timerguanbi));
    xls::WorkbookReader book;
    QVERIFY(book.open(dir.filePath("库存.xls")));
    xls::SheetTable sheet;
    // Sheet rows hold data only, so rows[0] is the first stock item. Column 2 is 售价 because the
    // hidden 进价 is not written.
    QVERIFY(book.readSheet(0, &sheet));
    // A serial stays text even when it is all digits; prices are numbers;
    // dates are written as the grid shows them.
    QCOMPARE(sheet.rows[0][0], QVariant(QString("861234567890123")));
    QCOMPARE(sheet.rows[0][2], QVariant(4599.5));
    QCOMPARE(sheet.rows[2][2], QVariant(1234567.89));
    // A whole price reads back as an integer.
    QCOMPARE(sheet.rows[1][2], QVariant(qint64(0)));
    QCOMPARE(sheet.rows[0][3], QVariant(QString("2024-3-7")));
    // A null date becomes an empty cell, not an empty string.
    QVERIFY(sheet.rows[2][3].isNull());
}

// A 10 000-character remark goes on through several records of the
// workbook's shared strings: it reads back whole, the rows after it in place.
void TestExport::excelKeepsLongTextsWhole() {
    ShopFixture shop;
    QVERIFY(shop.start());
    const QString remark(10000, QChar(0x6587));
    // This row is inserted before StockGrid adds its three, so by rowid it is the first of four
    // sheet rows.
    shop.exec("insert into 库存资料 (串码, 机型, 售价, 备注) values ('L1', '长备注', 1, :r)",
              {{"r", remark}});
    StockGrid stock(shop);
    QTemporaryDir dir;
    shop.seam.saveFiles << dir.filePath("库存");
    QVERIFY(ExportGridToFile(stock.grid, "库存资料", stock.Timerguanbi));
    xls::WorkbookReader book;
    QString error;
    QVERIFY2(book.open(dir.filePath("库存.xls"), &error), qPrintable(error));
    xls::SheetTable sheet;
    QVERIFY2(book.readSheet(0, &sheet, &error), qPrintable(error));
    QCOMPARE(sheet.rows.size(), 4);
    // The remark column is looked up by its title.
    const int column = sheet.column("备注");
    QCOMPARE(sheet.rows[0][column].toString().size(), remark.size());
    QCOMPARE(sheet.rows[0][column].toString(), remark);
    // The three StockGrid rows follow the long one in order.
    QCOMPARE(sheet.rows[1][0], QVariant(QString("861234567890123")));
    QCOMPARE(sheet.rows[3][column], QVariant(QString("第一行")));
}

// Excel's cell holds 32 767 characters: a longer remark is not cut but
// refused, naming its cell, and no file is written.
void TestExport::excelRefusesTextsLongerThanACell() {
    ShopFixture shop;
    QVERIFY(shop.start());
    shop.exec("insert into 库存资料 (串码, 机型, 售价, 备注) values ('L1', '长备注', 1, :r)",
              {{"r", QString(32768, QChar(0x6587))}});
    StockGrid stock(shop);
    QTemporaryDir dir;
    shop.seam.saveFiles << dir.filePath("库存");
    QVERIFY(!ExportGridToFile(stock.grid, "库存资料", stock.Timerguanbi));
    // It reads row 2 because the titles take row 1 and L1 is the first item. It reads column E
    // because 备注 is the fifth written column, with the hidden 进价 not counted. It is the only
    // message shown.
    QCOMPARE(shop.seam.texts(),
             QStringList{"第2行E列的文字有32768个字符，超过了Excel 97-2003单元格最多32767个字符的"
                         "限制。"});
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    QVERIFY(!QFile::exists(dir.filePath("库存.xls")));
}

void TestExport::cancelWritesNothing() {
    ShopFixture shop;
    QVERIFY(shop.start());
    StockGrid stock(shop);
    // No file name is scripted for the dialog, which is asked once; the export returns false and
    // shows no message.
    QVERIFY(!ExportGridToFile(stock.grid, "库存资料", stock.Timerguanbi));
    QCOMPARE(shop.seam.saveDialogNames.size(), 1);
    QVERIFY(shop.seam.messages.isEmpty());
}

void TestExport::writeErrorShowsNoSuccess() {
    ShopFixture shop;
    QVERIFY(shop.start());
    StockGrid stock(shop);
    QTemporaryDir dir;
    // The folder does not exist, so writing fails, and the error names the path with .xls
    // appended.
    const QString path = dir.filePath("没有的文件夹/库存");
    shop.seam.saveFiles << path;
    QVERIFY(!ExportGridToFile(stock.grid, "库存资料", stock.Timerguanbi));
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    QVERIFY(shop.seam.last().text.startsWith(QString("无法写入文件“%1.xls”").arg(path)));
    // The success message is not shown after the error.
    QVERIFY(!shop.seam.shown("导出数据成功！"));
}

void TestExport::commissionWindowsSayItTheirWay() {
    ShopFixture shop;
    QVERIFY(shop.start());
    StockGrid stock(shop);
    QTemporaryDir dir;
    shop.seam.saveFiles << dir.filePath("提成");
    shop.seam.selectedFilters << "CSV (*.CSV)";
    // The fourth argument replaces the default success text.
    QVERIFY(ExportGridToFile(stock.grid, "提成报表", stock.Timerguanbi, "数据导出成功！"));
    QCOMPARE(shop.seam.last().text, QString("数据导出成功！"));
    QVERIFY(QFile::exists(dir.filePath("提成.csv")));
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
