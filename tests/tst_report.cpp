// The report engine, the preview and PrintSlip: templates laid out into
// pages, prepared-report files, the template rules of the slips and a PDF
// of the stock-in slip.
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/printslip.h"
#include "common/settings.h"
#include "platform/db/query.h"
#include "platform/report/dataset.h"
#include "platform/report/engine.h"
#include "platform/report/paint.h"
#include "platform/report/prepared.h"
#include "platform/report/previewwindow.h"
#include "platform/report/reporterror.h"
#include "platform/xls/workbookreader.h"
#include "shopfixture.h"

namespace {

// Resource path of the stock-in template that PrintSlip lays out. stockInSlip uses it as the
// single template, and the "template" row of printErrorsSwallowedOrShown swaps it for a path that
// does not exist.
const QString kStockInSlip = QStringLiteral(":/reports/rukudan_A4.xml");
// The tests expect PrintSlip to put this setting in front of the slip word, so the title reads as
// the shop name followed by 入库单.
const QString kShopName = QStringLiteral("华强手机店");
// The tests expect this setting to come back unchanged as the footer text, which is the last text
// on the page.
const QString kAddressPhone = QStringLiteral("深圳市福田区华强北路1号 电话：0755-88886666");

// Stands in for the stock-in window: its hidden title and footer fields.
struct SlipWindow {
    // Declared before the two edits because members are initialised in declaration order, so the
    // window exists when ui::Named is handed it. PrintSlip is given this window, and the tests
    // then read the edits back.
    QWidget window;
    // Named Edit9 because the templates refer to it as [window:Edit9]. After PrintSlip it holds
    // the shop name plus the slip word.
    QLineEdit* Edit9 = ui::Named<QLineEdit>(&window, QStringLiteral("Edit9"));
    // Read back by the templates through [window:Edit10]. After PrintSlip it holds the address and
    // phone setting.
    QLineEdit* Edit10 = ui::Named<QLineEdit>(&window, QStringLiteral("Edit10"));
};

QString serialOf(int line) {
    return QStringLiteral("8612345678%1").arg(line, 5, 10, QLatin1Char('0'));
}

// `lines` phones of one slip in 入库明细: 进价 1000 + i, 售价 1500 + i, 底价 1200 + i.
void insertSlip(ShopFixture& shop, const QString& number, int lines) {
    // Counting from 1 makes line i cost 1000 + i, sell at 1500 + i and have 1200.5 + i in 底价. For
    // three lines that sums to 3006, 4506 and 3607.5, which are the totals checked on the slip.
    for (int i = 1; i <= lines; ++i)
        shop.exec(
            QStringLiteral(
                "insert into 入库明细 (入库单号, 串码, 机型, 颜色, 配件, 供应商, 入库原因, 进价, "
                "售价, 底价, 当前库, 入库日期, 经手人, 备注) values (:入库单号, :串码, :机型, "
                ":颜色, '全套', '天音通信', '正常进货', :进价, :售价, :底价, '总店', :入库日期, "
                "'张三', '')"),
            {{"入库单号", number},
             {"串码", serialOf(i)},
             {"机型", QStringLiteral("华为Mate60")},
             {"颜色", QStringLiteral("雅川青")},
             {"进价", 1000.0 + i},
             {"售价", 1500.0 + i},
             {"底价", 1200.5 + i},
             {"入库日期", QDate(2024, 3, 7)}});
}

// Builds the print job for one slip number. Only the single template is set, so templates that
// need another rule set their own. PrintSlip is expected to call openDataSets before it reads the
// dataset named here.
SlipPrint stockInSlip(SlipWindow& w, const QString& number) {
    SlipPrint slip;
    slip.templates.one = kStockInSlip;
    slip.headerField = w.Edit9;
    slip.footerField = w.Edit10;
    slip.titleWord = QStringLiteral("入库单");
    // The number is captured by value, so the lambda stays valid after this function returns and
    // PrintSlip runs it later.
    slip.openDataSets = [number] {
        db::Query* query = DM1()->ADOQuery27;
        // The shared query is closed before its statement changes, so an earlier slip's open
        // result does not survive into this one.
        query->close();
        query->setSql(QStringLiteral("select * from 入库明细 where 入库单号 = :入库单号"));
        query->bind(QStringLiteral(":入库单号"), number);
        // Binding the slip number makes the other slip inserted in the first test stay off the
        // page.
        query->open();
    };
    // The name must match the dataset attribute of the masterData band; otherwise the band has no
    // rows to repeat.
    slip.dataSets = {{QStringLiteral("RMDBDataSet1"), DM1()->ADOQuery27}};
    return slip;
}

// A null preview argument leaves 预览 unwritten, so PrintSlip's default applies. Per the test rows,
// a missing value still previews.
void writeShopSettings(const QString& preview) {
    WriteSetting(QStringLiteral("店铺名称"), kShopName);
    WriteSetting(QStringLiteral("地址电话"), kAddressPhone);
    if (!preview.isNull()) WriteSetting(QStringLiteral("预览"), preview);
}

// The text that follows `text` on the page (the next item of its band).
QString after(const report::PreparedPage& page, const QString& text) {
    // textList is the page's texts in band order, which is what gives "next item" its meaning.
    const QStringList texts = page.textList();
    const qsizetype at = texts.indexOf(text);
    // Returns an empty string when the text is absent or is the last one, so a missing pairing
    // fails the comparison instead of reading past the list.
    return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QString();
}

// A small roll or sheet template for the rules: its width tells which one printed.
QString writeTemplate(const QTemporaryDir& dir, const QString& name, const QString& paper) {
    // The name goes into the report attribute and the paper element is spliced in before the
    // bands. The band heights 8, 5 per row and 6 are what the roll-length checks add up: top
    // margin + 8 + rows × 5 + 6 + bottom margin.
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QStringLiteral("<report name='%1'>%2"
                              "<band kind='title' height='8'><text x='0' y='0' w='100' "
                              "h='8'>[window:Edit9]</text></band>"
                              "<band kind='masterData' dataset='RMDBDataSet1' height='5'>"
                              "<text x='0' y='0' w='10' h='5'>[line]</text><text x='10' y='0' "
                              "w='60' h='5'>[field:串码]</text></band>"
                              "<band kind='summary' height='6'><text x='0' y='0' w='100' "
                              "h='6'>[window:Edit10]</text></band>"
                              "</report>")
                   .arg(name, paper)
                   .toUtf8());
    // The result of open is not checked, so this path is returned either way.
    return path;
}

// Runs pdftotext with output "-" so the text arrives on stdout in UTF-8. The tool has to be
// installed and on the path.
QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // After a 60-second timeout an empty string comes back, so every contains check that follows
    // fails rather than hanging.
    if (!process.waitForFinished(60000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The size of each page of a PDF file in whole millimetres, e.g. "210 x 297".
QStringList pdfPageSizes(const QString& pdf) {
    // pdfinfo with -f 1 -l 999 prints one "Page N size" line per page, for up to 999 pages.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("999"), pdf});
    if (!process.waitForFinished(60000)) return {};
    QStringList sizes;
    static const QRegularExpression line(
        QStringLiteral("Page +\\d+ size: +([\\d.]+ x [\\d.]+) pts"));
    for (auto it = line.globalMatch(QString::fromUtf8(process.readAllStandardOutput()));
         it.hasNext();) {
        const QStringList points = it.next().captured(1).split(QStringLiteral(" x "));
        // Converts points to millimetres at 72 points per inch and rounds to whole numbers. For
        // example, 595.28 × 25.4 / 72 ≈ 210.0 and 841.89 gives 297, so A4 reads "210 x 297".
        auto mm = [](const QString& pt) {
            return QString::number(std::lround(pt.toDouble() * 25.4 / 72));
        };
        sizes << mm(points[0]) + QStringLiteral(" x ") + mm(points[1]);
    }
    return sizes;
}

void printToPdf(const report::PreparedReport& prepared, const QString& pdf) {
    // Prints straight to a PDF file with no dialog, so these tests see the page sizes PrintReport
    // gives the printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    report::PrintReport(printer, prepared);
}

// Inserts the given number of lines under one slip number and prints it with the stock-in slip. It
// returns the report the fixture's printer recorded last, whether it was previewed or printed.
report::PreparedReport stockInReport(ShopFixture& shop, int lines) {
    SlipWindow w;
    insertSlip(shop, QStringLiteral("0000000001"), lines);
    PrintSlip(&w.window, stockInSlip(w, QStringLiteral("0000000001")));
    return shop.printer.last();
}

}  // namespace

// Each private slot is one test case. The slots ending in _data supply the table rows that the
// slot of the same name fetches with QFETCH.
class ReportTest : public QObject {
    Q_OBJECT
  private slots:
    void stockInSlipShowsTitleLinesAndSums();
    void longSlipRunsOverPagesWithHeaderOnEach();
    void bandsRunInOrderOverPlainRows();
    void shrinkingTitleKeepsItsSizeWhereItCan_data();
    void shrinkingTitleKeepsItsSizeWhereItCan();
    void rollPaperIsOnePageAsLongAsItsContent();
    void templateRules_data();
    void templateRules();
    void previewSettingChoosesPreviewOrPrint_data();
    void previewSettingChoosesPreviewOrPrint();
    void printErrorsSwallowedOrShown_data();
    void printErrorsSwallowedOrShown();
    void preparedReportSavedAndLoaded();
    void damagedReportFileIsRefused();
    void previewZoomsAndFinds();
    void wideSlipOpensAtPageWidth_data();
    void wideSlipOpensAtPageWidth();
    void previewSavesAsXls();
    void desktopPreviewIsModalThroughTheSeam();
    void pdfOfSlipHoldsChineseTexts();
    void pagesPrintOnPaperOfTheirSizeOrOfThePageSetup();
    void wrappedTextStaysInItsBoxAtEveryScale_data();
    void wrappedTextStaysInItsBoxAtEveryScale();
};

void ReportTest::stockInSlipShowsTitleLinesAndSums() {
    ShopFixture shop;
    QVERIFY(shop.start());
    writeShopSettings(QString());
    SlipWindow w;
    insertSlip(shop, QStringLiteral("0000000001"), 3);
    // A second slip in the same table checks that only rows of the bound number reach the page.
    // The check at the end finds no line "4".
    insertSlip(shop, QStringLiteral("0000000002"), 2);  // another slip: not printed

    QVERIFY(PrintSlip(&w.window, stockInSlip(w, QStringLiteral("0000000001"))));

    QCOMPARE(w.Edit9->text(), kShopName + QStringLiteral("入库单"));
    QCOMPARE(w.Edit10->text(), kAddressPhone);
    // writeShopSettings was given a null string here, so this counts a preview made under the
    // default of 预览.
    QCOMPARE(shop.printer.previewed.size(), 1);  // "预览" defaults to "是"
    const report::PreparedReport prepared = shop.printer.last();
    QCOMPARE(prepared.pages.size(), 1);
    const report::PreparedPage& page = prepared.pages.first();
    // Page sizes are in millimetres; 210 × 297 is A4.
    QCOMPARE(page.size, QSizeF(210, 297));
    const QStringList texts = page.textList();
    QCOMPARE(texts.first(), kShopName + QStringLiteral("入库单"));
    QCOMPARE(texts.last(), kAddressPhone);
    for (const QString& expected :
         {QStringLiteral("打印日期：2024-3-7 10:30:15"), QStringLiteral("1 of 1"),
          QStringLiteral("单号:0000000001"), QStringLiteral("入库日期:2024-3-7 10:30:15"),
          QStringLiteral("经手人:张三"), QStringLiteral("串码"), QStringLiteral("当前库"),
          QStringLiteral("合计进价:3006"), QStringLiteral("合计售价:4506"),
          QStringLiteral("合计底价:3607.5")})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    // Each line number is followed by its serial, which proves the rows come out in insertion
    // order in the first columns.
    for (int line = 1; line <= 3; ++line)
        QCOMPARE(after(page, QString::number(line)), serialOf(line));
    QCOMPARE(after(page, serialOf(2)), QStringLiteral("华为Mate60"));
    QVERIFY(texts.contains(QStringLiteral("1202.5")));
    // Three rows were inserted for this slip. A text "4" would mean a fourth row, from the other
    // slip or from repeating a row.
    QVERIFY(!texts.contains(QStringLiteral("4")));  // one line per row, no more
    QVERIFY(!page.lines.isEmpty());                 // the framed cells
}

// 45 rows do not fit on one A4 page. The page header (number, column titles, "p of n") must repeat
// on each page, while the title appears on the first page only and the sums on the last only.
void ReportTest::longSlipRunsOverPagesWithHeaderOnEach() {
    ShopFixture shop;
    QVERIFY(shop.start());
    writeShopSettings(QStringLiteral("是"));
    const report::PreparedReport prepared = stockInReport(shop, 45);

    QVERIFY(prepared.pages.size() >= 2);
    const int pages = int(prepared.pages.size());
    QStringList lineNumbers;
    for (int p = 0; p < pages; ++p) {
        const report::PreparedPage& page = prepared.pages[p];
        const QStringList texts = page.textList();
        QCOMPARE(page.size, QSizeF(210, 297));
        QVERIFY(texts.contains(QStringLiteral("单号:0000000001")));
        QVERIFY(texts.contains(QStringLiteral("串码")));
        QVERIFY(texts.contains(QStringLiteral("%1 of %2").arg(p + 1).arg(pages)));
        QCOMPARE(texts.contains(kShopName + QStringLiteral("入库单")), p == 0);
        // 46035 is 45 × 1000 plus 1 + 2 + … + 45 = 1035, the 进价 total over all 45 lines.
        QCOMPARE(texts.contains(QStringLiteral("合计进价:46035")), p == pages - 1);
        for (const auto& text : page.texts)
            if (text.text.startsWith(QStringLiteral("8612345678")))
                lineNumbers << page.texts[page.texts.indexOf(text) - 1].text;
        for (const auto& text : page.texts)
            QVERIFY2(text.rect.bottom() <= 297 - 10 + 0.001, "a band runs past the bottom margin");
    }
    QStringList expected;
    for (int line = 1; line <= 45; ++line) expected << QString::number(line);
    QCOMPARE(lineNumbers, expected);
}

void ReportTest::bandsRunInOrderOverPlainRows() {
    // Parses a template held in memory and feeds in-memory rows, so the engine is tested without
    // the database, PrintSlip or the fixture.
    const report::Template slip = report::ParseTemplate(
        QStringLiteral("<report><paper kind='A4'/>"
                       "<band kind='title' height='10'><text x='0' y='0' w='50' "
                       "h='8'>[window:title]</text></band>"
                       "<band kind='masterData' dataset='phones' height='6'>"
                       "<text x='0' y='0' w='10' h='6'>[line]</text><text x='10' y='0' w='50' "
                       "h='6'>[field:机型]</text></band>"
                       "<band kind='masterFooter' height='6'><text x='0' y='0' w='50' "
                       "h='6'>赠品明细：</text></band>"
                       "<band kind='masterData' dataset='gifts' height='6'>"
                       "<text x='0' y='0' w='10' h='6'>[line]</text><text x='10' y='0' w='50' "
                       "h='6'>[field:gifts.商品名称]</text></band>"
                       "<band kind='summary' height='6'><text x='0' y='0' w='80' "
                       "h='6'>合计金额：[sum:售价]元 [unknown] [now:yyyy-M-d HH:mm]</text></band>"
                       "</report>")
            .toUtf8(),
        QStringLiteral("test"));
    // The summary's sum is checked against these prices: 3999 + 2599.5 = 6598.5.
    report::RowsDataSet phones({{{"机型", QStringLiteral("小米14")}, {"售价", 3999.0}},
                                {{"机型", QStringLiteral("OPPO Reno")}, {"售价", 2599.5}}});
    // A second masterData band over its own dataset. Its [line] counts from 1 again, and its field
    // is written with the dataset name in front.
    report::RowsDataSet gifts({{{"商品名称", QStringLiteral("手机壳")}}});
    report::ReportInput input;
    input.dataSets = {{QStringLiteral("phones"), &phones}, {QStringLiteral("gifts"), &gifts}};
    input.windowFields = {{QStringLiteral("title"), QStringLiteral("销售单")}};
    // A fixed print time makes the [now:...] output reproducible. The pattern "HH:mm" gives
    // "09:05" here.
    input.printTime = QDateTime(QDate(2024, 3, 7), QTime(9, 5));

    const report::PreparedReport prepared = report::Prepare(slip, input);

    // Expected order: the title, each phone row, the masterFooter once after its band, the gift
    // row, then the summary. An unknown tag stays in the text as written.
    QCOMPARE(prepared.texts(),
             QStringList({QStringLiteral("销售单"), "1", QStringLiteral("小米14"), "2",
                          QStringLiteral("OPPO Reno"), QStringLiteral("赠品明细："), "1",
                          QStringLiteral("手机壳"),
                          QStringLiteral("合计金额：6598.5元 [unknown] 2024-3-7 09:05")}));
}

// A title that may shrink keeps its size when it fits its box, shrinks no
// more than it must to stand on one line, and wraps at two thirds of its
// size (its band growing, what follows moving down) when even that is too wide.
void ReportTest::shrinkingTitleKeepsItsSizeWhereItCan_data() {
    // smallest and largest bound the printed font size, and lines is how many lines the title must
    // take.
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("smallest");
    QTest::addColumn<double>("largest");
    QTest::addColumn<int>("lines");
    // A short title fits 110 mm at its declared size of 15, so it does not shrink.
    QTest::newRow("short name") << QStringLiteral("华强北旗舰手机店销售单") << 15.0 << 15.0 << 1;
    // This title is too wide at 15 but fits on one line at a size between 11 and 12.5.
    QTest::newRow("23 characters")
        << QStringLiteral("深圳市福田区华强北老王手机数码通讯连锁旗舰总店销售单") << 11.0 << 12.5
        << 1;
    // Even at 10, two thirds of 15, this title is too wide, so it stays at 10 and wraps to two
    // lines.
    QTest::newRow("50 characters")
        << QStringLiteral(
               "深圳市福田区华强北街道赛格广场老王手机数码通讯器材连锁经营有限公司第一旗"
               "舰总店销售单")
        << 10.0 << 10.0 << 2;
}

void ReportTest::shrinkingTitleKeepsItsSizeWhereItCan() {
    QFETCH(QString, title);
    QFETCH(double, smallest);
    QFETCH(double, largest);
    QFETCH(int, lines);
    // A 120 mm roll with 5 mm side margins leaves 110 mm, the same width as both text boxes, so
    // the title's box is the full printable width.
    const report::Template slip = report::ParseTemplate(
        QStringLiteral("<report><paper kind='roll' width='120' left='5' right='5'/>"
                       "<band kind='title' height='12'><text shrink='1' x='0' y='0' w='110' "
                       "h='10' size='15' bold='1' align='center'>[window:title]</text></band>"
                       "<band kind='summary' height='6'><text x='0' y='0' w='110' "
                       "h='6'>电话：0755-88886666</text></band></report>")
            .toUtf8(),
        QStringLiteral("test"));
    report::ReportInput input;
    input.windowFields = {{QStringLiteral("title"), title}};

    const report::PreparedPage page = report::Prepare(slip, input).pages.first();

    const report::PreparedText& printed = page.texts.first();
    QCOMPARE(printed.text, title);
    QVERIFY2(printed.fontSize >= smallest - 0.01 && printed.fontSize <= largest + 0.01,
             qPrintable(QString::number(printed.fontSize)));
    // Joining the printed lines must give back the title exactly, so wrapping neither drops nor
    // adds characters.
    QCOMPARE(report::PrintedLines(printed).join(QString()), title);
    QCOMPARE(report::PrintedLines(printed).size(), lines);
    const QSizeF used = report::PrintedSize(printed);
    // The measured size of the printed lines has to fit inside the text's rect, including after
    // the rect has grown to hold a second line.
    QVERIFY(used.width() <= printed.rect.width());
    QVERIFY(used.height() <= printed.rect.height());
    // The summary text starts at or below the title's bottom, which shows the title band grew and
    // moved what follows it.
    QVERIFY(page.texts.last().rect.top() >= printed.rect.bottom());
}

void ReportTest::rollPaperIsOnePageAsLongAsItsContent() {
    ShopFixture shop;
    QVERIFY(shop.start());
    QTemporaryDir dir;
    // Paper setting 120 together with rule A4Else120 selects the roll120 template rather than A4.
    WriteSetting(QStringLiteral("规格"), QStringLiteral("120"));
    SlipWindow w;
    insertSlip(shop, QStringLiteral("0000000001"), 80);
    SlipPrint slip = stockInSlip(w, QStringLiteral("0000000001"));
    slip.rule = TemplateRule::A4Else120;
    slip.templates.roll120 = writeTemplate(
        dir, QStringLiteral("roll120.xml"),
        QStringLiteral("<paper kind='roll' width='120' left='2' top='3' right='2' bottom='4'/>"));

    QVERIFY(PrintSlip(&w.window, slip));

    const report::PreparedReport prepared = shop.printer.last();
    QCOMPARE(prepared.pages.size(), 1);
    // A roll is one page whose length is its content: top 3 + title 8 + 80 rows × 5 + summary 6 +
    // bottom 4 = 421 mm.
    QCOMPARE(prepared.pages.first().size, QSizeF(120, 3 + 8 + 80 * 5 + 6 + 4));
    QCOMPARE(after(prepared.pages.first(), QStringLiteral("80")), serialOf(80));
}

void ReportTest::templateRules_data() {
    // rule is a TemplateRule as int, size is the 规格 setting (null leaves it unwritten), and
    // printed is the file name of the template expected to print.
    QTest::addColumn<int>("rule");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("printed");  // the template's name; empty when nothing prints

    const int one = int(TemplateRule::OneTemplate);
    const int twoWay = int(TemplateRule::A4Else120);
    const int threeWay = int(TemplateRule::A4Or120Or241);
    QTest::newRow("three: A4") << threeWay << "A4"
                               << "a4.xml";
    QTest::newRow("three: 120") << threeWay << "120"
                                << "roll120.xml";
    QTest::newRow("three: 241") << threeWay << "241"
                                << "roll241.xml";
    QTest::newRow("three: A5 prints nothing") << threeWay << "A5"
                                              << "";
    // The match is case-sensitive: lowercase "a4" is not A4, and under the three-way rule nothing
    // prints.
    QTest::newRow("three: a4 is not A4") << threeWay << "a4"
                                         << "";
    // With no 规格 setting, the three-way rule falls back to the 120 roll.
    QTest::newRow("three: default 120") << threeWay << QString() << "roll120.xml";
    QTest::newRow("two: A4") << twoWay << "A4"
                             << "a4.xml";
    // The two-way rule knows only A4; every other size, 241 included, takes the 120 roll.
    QTest::newRow("two: 241 takes 120") << twoWay << "241"
                                        << "roll120.xml";
    QTest::newRow("two: A5 takes 120") << twoWay << "A5"
                                       << "roll120.xml";
    // With a single template the 规格 setting is not consulted.
    QTest::newRow("one: A5 ignored") << one << "A5"
                                     << "one.xml";
}

void ReportTest::templateRules() {
    QFETCH(int, rule);
    QFETCH(QString, size);
    QFETCH(QString, printed);
    ShopFixture shop;
    QVERIFY(shop.start());
    writeShopSettings(QStringLiteral("是"));
    if (!size.isNull()) WriteSetting(QStringLiteral("规格"), size);
    QTemporaryDir dir;
    SlipWindow w;
    insertSlip(shop, QStringLiteral("0000000001"), 2);
    SlipPrint slip = stockInSlip(w, QStringLiteral("0000000001"));
    slip.rule = TemplateRule(rule);
    const QString sheet = QStringLiteral("<paper kind='A4'/>");
    // Brace initialisation fills SlipPrint's templates members in their declared order, so these
    // four paths must stay in this order. one.xml and a4.xml are both A4 and cannot be told apart
    // by width.
    slip.templates = {writeTemplate(dir, "one.xml", sheet), writeTemplate(dir, "a4.xml", sheet),
                      writeTemplate(dir, "roll120.xml", "<paper kind='roll' width='120'/>"),
                      writeTemplate(dir, "roll241.xml", "<paper kind='roll' width='241'/>")};

    // PrintSlip returns true only when a report went to the preview or the printer.
    const bool shown = PrintSlip(&w.window, slip);

    QCOMPARE(shown, !printed.isEmpty());
    QCOMPARE(shop.printer.count(), printed.isEmpty() ? 0 : 1);
    // When no template matches the size, nothing prints and no message box is shown either.
    QVERIFY(shop.seam.messages.isEmpty());
    // The title field is filled even when nothing prints, so PrintSlip fills the window fields
    // before it picks a template.
    QCOMPARE(w.Edit9->text(), kShopName + QStringLiteral("入库单"));
    if (printed.isEmpty()) return;
    const report::PreparedPage page = shop.printer.last().pages.first();
    // The template that printed is identified by page width: 241, 120, or 210 for either A4 sheet.
    const double width = printed.startsWith("roll241")   ? 241
                         : printed.startsWith("roll120") ? 120
                                                         : 210;
    QCOMPARE(page.size.width(), width);
    QCOMPARE(page.textList().first(), kShopName + QStringLiteral("入库单"));
}

void ReportTest::previewSettingChoosesPreviewOrPrint_data() {
    // preview is the 预览 setting (null leaves it unwritten); previewed says whether the report
    // should go to the preview rather than the printer.
    QTest::addColumn<QString>("preview");
    QTest::addColumn<bool>("previewed");
    QTest::newRow("是") << QStringLiteral("是") << true;
    QTest::newRow("missing: 是") << QString() << true;
    QTest::newRow("否") << QStringLiteral("否") << false;
    // Only "是" or a missing value previews; any other text, "否" or otherwise, prints directly.
    QTest::newRow("anything else prints") << QStringLiteral("yes") << false;
}

void ReportTest::previewSettingChoosesPreviewOrPrint() {
    QFETCH(QString, preview);
    QFETCH(bool, previewed);
    ShopFixture shop;
    QVERIFY(shop.start());
    writeShopSettings(preview);
    stockInReport(shop, 2);
    QCOMPARE(shop.printer.previewed.size(), previewed ? 1 : 0);
    QCOMPARE(shop.printer.printed.size(), previewed ? 0 : 1);
    QCOMPARE(shop.printer.last().texts().first(), kShopName + QStringLiteral("入库单"));
}

void ReportTest::printErrorsSwallowedOrShown_data() {
    // errors is a PrintErrors as int, fault picks what goes wrong, and shown is the expected
    // message, empty when none may appear.
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("shown");
    const int swallowed = int(PrintErrors::Swallowed);
    const int shownInBox = int(PrintErrors::Shown);
    const QString noPrinter = QStringLiteral("没有安装打印机，不能打印。");
    QTest::newRow("no printer, after a save") << swallowed << "printer"
                                              << "";
    QTest::newRow("no printer, list print") << shownInBox << "printer" << noPrinter;
    QTest::newRow("bad statement, after a save") << swallowed << "statement"
                                                 << "";
    QTest::newRow("missing template, list print")
        << shownInBox << "template" << QStringLiteral("找不到报表模板：:/reports/none.xml");
}

void ReportTest::printErrorsSwallowedOrShown() {
    QFETCH(int, errors);
    QFETCH(QString, fault);
    QFETCH(QString, shown);
    ShopFixture shop;
    QVERIFY(shop.start());
    writeShopSettings(QStringLiteral("否"));
    // The fixture's printer then reports that no printer is installed.
    shop.printer.noPrinter = fault == "printer";
    SlipWindow w;
    insertSlip(shop, QStringLiteral("0000000001"), 2);
    SlipPrint slip = stockInSlip(w, QStringLiteral("0000000001"));
    slip.errors = PrintErrors(errors);
    if (fault == "template") slip.templates.one = QStringLiteral(":/reports/none.xml");
    // Replaces the opening step with a statement on a table that does not exist, so opening the
    // dataset fails inside PrintSlip.
    if (fault == "statement")
        slip.openDataSets = [] {
            DM1()->ADOQuery27->setSql(QStringLiteral("select * from 没有这个表"));
            DM1()->ADOQuery27->open();
        };

    // Every fault makes PrintSlip return false and nothing reaches the printer. Swallowed mode
    // stays silent; Shown mode puts exactly one error box up.
    QVERIFY(!PrintSlip(&w.window, slip));

    QCOMPARE(shop.printer.count(), 0);
    if (shown.isEmpty()) {
        QVERIFY(shop.seam.messages.isEmpty());
    } else {
        QCOMPARE(shop.seam.messages.size(), 1);
        QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
        QCOMPARE(shop.seam.last().text, shown);
    }
}

void ReportTest::preparedReportSavedAndLoaded() {
    ShopFixture shop;
    QVERIFY(shop.start());
    writeShopSettings(QStringLiteral("是"));
    const report::PreparedReport prepared = stockInReport(shop, 45);
    // The save dialog of the seam returns this name without an extension; the preview adds ".prp".
    const QString path = shop.folder() + QStringLiteral("入库单");

    report::PreviewWindow preview(prepared);
    shop.seam.saveFiles << path;
    preview.findChild<QPushButton*>("SaveButton")->click();
    QVERIFY(QFile::exists(path + QStringLiteral(".prp")));
    // Loading must give back a report equal to the saved one, pages, texts and sizes included.
    QCOMPARE(report::LoadPrepared(path + QStringLiteral(".prp")), prepared);
    // A report of 45 rows has to stay under 40000 bytes on disk.
    QVERIFY(QFileInfo(path + ".prp").size() < 40000);  // compressed

    // Opening a file into an empty preview replaces its report and updates the page count label.
    report::PreviewWindow other(report::PreparedReport{});
    shop.seam.openFiles << path + QStringLiteral(".prp");
    other.findChild<QPushButton*>("OpenButton")->click();
    QCOMPARE(other.report(), prepared);
    QCOMPARE(other.findChild<QLabel*>("PageLabel")->text(),
             QStringLiteral("共 %1 页").arg(prepared.pages.size()));
    QVERIFY(shop.seam.messages.isEmpty());
}

void ReportTest::damagedReportFileIsRefused() {
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.prp");
    report::PreparedReport prepared;
    prepared.pages.append(
        {QSizeF(210, 297),
         {{QRectF(1, 2, 3, 4), "文字", "WenQuanYi Micro Hei", 9, false, false, 1}},
         {}});
    // The report is saved first, and its last 5 bytes are then cut off so the file ends early.
    report::SavePrepared(prepared, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    bytes.chop(5);
    // Resizing to zero before writing leaves only the shorter content, instead of the old tail
    // staying after it.
    file.resize(0);
    file.write(bytes);
    file.close();
    // A truncated file and a missing file both throw ReportError instead of giving a partial
    // report.
    QVERIFY_THROWS_EXCEPTION(report::ReportError, report::LoadPrepared(path));
    QVERIFY_THROWS_EXCEPTION(report::ReportError,
                             report::LoadPrepared(dir.filePath("missing.prp")));

    ScriptedSeam seam;
    // This test has no fixture, so a seam of its own catches the file dialog and the message. It
    // is removed at the end because it is a local and would otherwise be left as a dangling seam.
    ui::setSeam(&seam);
    report::PreviewWindow preview(prepared);
    seam.openFiles << path;
    preview.findChild<QPushButton*>("OpenButton")->click();
    // A failed open leaves the report already shown in the window and puts up a message.
    QCOMPARE(preview.report(), prepared);  // the shown report stays
    QCOMPARE(seam.last().text, QStringLiteral("报表文件已损坏。"));
    ui::setSeam(nullptr);
}

void ReportTest::previewZoomsAndFinds() {
    ShopFixture shop;
    QVERIFY(shop.start());
    writeShopSettings(QStringLiteral("是"));
    const report::PreparedReport prepared = stockInReport(shop, 45);
    report::PreviewWindow preview(prepared);
    auto* pages = preview.findChild<report::PageView*>("Pages");
    // The height at the starting zoom, to compare against after zooming.
    const int height = pages->height();

    preview.findChild<QComboBox*>("ZoomBox")->setCurrentText("200%");
    QCOMPARE(preview.zoom(), 2.0);
    // At 200% the page view roughly doubles in height. 60 px covers the parts that do not scale,
    // such as gaps between pages.
    QVERIFY(qAbs(pages->height() - 2 * height) < 60);

    preview.findChild<QLineEdit*>("FindEdit")->setText(QStringLiteral("单号"));
    auto* find = preview.findChild<QPushButton*>("FindButton");
    // Find searches from the last hit onward through pages in order. Page 0 has the first 单号 text,
    // and the header repeats it on page 1.
    find->click();
    QCOMPARE(preview.foundPage(), 0);
    QVERIFY(prepared.pages[0].texts[preview.foundText()].text.startsWith(QStringLiteral("单号")));
    find->click();  // the next one is in the header of page 2
    QCOMPARE(preview.foundPage(), 1);
    find->click();  // and then it starts over
    // After the last hit the search wraps back to the first page.
    QCOMPARE(preview.foundPage(), 0);

    preview.findChild<QLineEdit*>("FindEdit")->setText(serialOf(45));
    find->click();
    // The 45th serial is on the last page.
    QCOMPARE(preview.foundPage(), int(prepared.pages.size()) - 1);

    preview.findChild<QLineEdit*>("FindEdit")->setText(QStringLiteral("没有的字"));
    find->click();
    // No hit sets the found page to -1 and shows a message naming the searched text.
    QCOMPARE(preview.foundPage(), -1);
    QCOMPARE(shop.seam.last().text, QStringLiteral("没有找到“没有的字”。"));
}

void ReportTest::wideSlipOpensAtPageWidth_data() {
    QTest::addColumn<double>("paperWidth");  // mm
    QTest::addColumn<QString>("zoom");
    QTest::newRow("120 mm roll, narrower than the window") << 120.0 << "100%";
    // "页宽" is the zoom box's page-width entry, expected when the page is wider than the view.
    QTest::newRow("241 mm paper, wider than the window") << 241.0 << "页宽";
}

// A slip page wider than the preview opens at the page's width, the whole
// width of its lines in view; a narrower one at 100 %.
void ReportTest::wideSlipOpensAtPageWidth() {
    QFETCH(double, paperWidth);
    QFETCH(QString, zoom);
    report::PreparedReport slip;
    // One text is placed near the right edge, so the page's content spans its full width.
    slip.pages.append(
        {QSizeF(paperWidth, 140),
         {{QRectF(paperWidth - 40, 10, 30, 5), "备注", "WenQuanYi Micro Hei", 9, false, false, 1}},
         {}});
    report::PreviewWindow preview(slip);
    // The window is shown and exposed so that the scroll area's viewport has its real width before
    // the zoom is chosen.
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto* pages = preview.findChild<report::PageView*>("Pages");
    auto* area = preview.findChild<QScrollArea*>("PageArea");

    QCOMPARE(preview.findChild<QComboBox*>("ZoomBox")->currentText(), zoom);
    // In both cases the whole page width fits in the viewport, with no horizontal scrolling.
    QVERIFY2(pages->width() <= area->viewport()->width(),
             qPrintable(QStringLiteral("pages %1 px wide in a view of %2 px")
                            .arg(pages->width())
                            .arg(area->viewport()->width())));
    if (zoom == "页宽") {
        QVERIFY(preview.zoom() < 1.0);
        // At page width the page fills the view to within 30 px, which leaves room for margins
        // around the page.
        QVERIFY(pages->width() > area->viewport()->width() - 30);  // the page fills the width
    } else {
        QCOMPARE(preview.zoom(), 1.0);
    }
    preview.hide();
}

void ReportTest::previewSavesAsXls() {
    ShopFixture shop;
    QVERIFY(shop.start());
    writeShopSettings(QStringLiteral("是"));
    const report::PreparedReport prepared = stockInReport(shop, 3);
    report::PreviewWindow preview(prepared);
    auto* xls = preview.findChild<QPushButton*>("XlsButton");

    // The save dialog returns "slip"; the preview adds ".xls".
    shop.seam.saveFiles << shop.folder() + QStringLiteral("slip");
    xls->click();

    // Read the workbook back.
    xls::WorkbookReader reader;
    QVERIFY(reader.open(shop.folder() + QStringLiteral("slip.xls")));
    xls::SheetTable table;
    QVERIFY(reader.readSheet(0, &table));
    // The sheet's title row is put back in front of the data rows, so the written sheet is checked
    // as a whole from its first line.
    QList<QList<QVariant>> writtenRows;
    QList<QVariant> titleRow;
    for (const QString& title : table.titles) titleRow << title;
    writtenRows << titleRow;
    for (const auto& row : table.rows) writtenRows << QList<QVariant>(row.begin(), row.end());
    const QString writtenPath = shop.folder() + QStringLiteral("slip.xls");
    QCOMPARE(writtenPath, shop.folder() + QStringLiteral("slip.xls"));
    QCOMPARE(writtenRows.first().first().toString(), kShopName + QStringLiteral("入库单"));
    // Rows by height, columns by left edge: the texts of one line stay in one row, in order.
    auto filled = [](const QList<QVariant>& row) {
        QStringList texts;
        for (const auto& cell : row)
            if (!cell.toString().isEmpty()) texts << cell.toString();
        return texts;
    };
    // Finds the first row whose first filled cell is the given text and returns that row's filled
    // cells, or an empty list.
    auto rowStarting = [&](const QString& text) {
        for (const auto& row : writtenRows)
            if (filled(row).value(0) == text) return filled(row);
        return QStringList();
    };
    QCOMPARE(rowStarting(QStringLiteral("串码")),
             QStringList({"串码", "机型", "颜色", "配件", "供应商", "入库原因", "进价", "售价",
                          "底价", "当前库"}));
    QCOMPARE(rowStarting("2"),
             QStringList({"2", serialOf(2), "华为Mate60", "雅川青", "全套", "天音通信", "正常进货",
                          "1002", "1502", "1202.5", "总店"}));
    QCOMPARE(rowStarting(QStringLiteral("单号:0000000001")),
             QStringList({"单号:0000000001", "入库日期:2024-3-7 10:30:15", "经手人:张三"}));
}

void ReportTest::desktopPreviewIsModalThroughTheSeam() {
    ShopFixture shop;
    QVERIFY(shop.start());
    writeShopSettings(QStringLiteral("是"));
    // With no print seam PrintSlip opens the real preview window, which the ui seam shows modally.
    // The fixture's printer is put back afterwards so later checks record again.
    report::setPrintSeam(nullptr);  // the program's own preview window
    QString pageLabel;
    // The script reads the page label of the modal preview and closes it with Rejected, so the
    // test does not block.
    shop.seam.modalScripts << [&](QDialog* dialog) {
        pageLabel = dialog->findChild<QLabel*>("PageLabel")->text();
        return int(QDialog::Rejected);
    };
    SlipWindow w;
    insertSlip(shop, QStringLiteral("0000000001"), 45);
    QVERIFY(PrintSlip(&w.window, stockInSlip(w, QStringLiteral("0000000001"))));
    report::setPrintSeam(&shop.printer);

    QCOMPARE(shop.seam.modalShown, QStringList{"PreviewWindow"});
    // 45 rows on A4 make two pages.
    QCOMPARE(pageLabel, QStringLiteral("共 2 页"));
}

void ReportTest::pdfOfSlipHoldsChineseTexts() {
    ShopFixture shop;
    QVERIFY(shop.start());
    writeShopSettings(QStringLiteral("是"));
    const report::PreparedReport prepared = stockInReport(shop, 3);

    // Printed from the preview, on a printer set to write a PDF file.
    const QString pdf = shop.folder() + QStringLiteral("slip.pdf");
    report::PreviewWindow preview(prepared);
    // The print dialog's printer is redirected to a PDF file and the dialog accepted, so the
    // preview's print path is exercised in full.
    shop.seam.modalScripts << [&](QDialog* dialog) {
        QPrinter* printer = static_cast<QPrintDialog*>(dialog)->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    preview.findChild<QPushButton*>("PrintButton")->click();
    QVERIFY(shop.seam.messages.isEmpty());
    QVERIFY(QFile::exists(pdf));

    // pdftotext reading the Chinese back shows the texts were embedded as text, not only drawn.
    const QString text = pdfText(pdf);
    for (const QString& expected :
         {kShopName + QStringLiteral("入库单"), QStringLiteral("打印日期：2024-3-7"),
          QStringLiteral("单号:0000000001"), QStringLiteral("经手人:张三"),
          QStringLiteral("入库原因"), QStringLiteral("雅川青"), QStringLiteral("天音通信"),
          QStringLiteral("合计进价:3006"), kAddressPhone})
        QVERIFY2(text.contains(expected), qPrintable(expected + "\n" + text));
}

void ReportTest::pagesPrintOnPaperOfTheirSizeOrOfThePageSetup() {
    ShopFixture shop;
    QVERIFY(shop.start());
    writeShopSettings(QStringLiteral("否"));
    const report::PreparedReport sheets = stockInReport(shop, 45);
    const QString a4 = shop.folder() + QStringLiteral("a4.pdf");
    printToPdf(sheets, a4);
    // Printing without a page setup gives each page its own size: two A4 pages.
    QCOMPARE(pdfPageSizes(a4), QStringList({"210 x 297", "210 x 297"}));

    // A roll: one page 120 mm wide and as long as its content.
    QTemporaryDir dir;
    SlipWindow w;
    // Reuses the 45 lines inserted above under the same slip number.
    SlipPrint slip = stockInSlip(w, QStringLiteral("0000000001"));
    slip.templates.one =
        writeTemplate(dir, QStringLiteral("roll.xml"),
                      QStringLiteral("<paper kind='roll' width='120' top='0' bottom='0'/>"));
    QVERIFY(PrintSlip(&w.window, slip));
    const QString roll = shop.folder() + QStringLiteral("roll.pdf");
    printToPdf(shop.printer.last(), roll);
    // With top and bottom margins of 0, the roll is 8 + 45 × 5 + 6 = 239 mm long and 120 mm wide.
    QCOMPARE(pdfPageSizes(roll), QStringList{QStringLiteral("120 x %1").arg(8 + 45 * 5 + 6)});

    // The page setup of the preview puts every page on the paper it chose.
    report::PreviewWindow preview(sheets);
    const QString a5 = shop.folder() + QStringLiteral("a5.pdf");
    // This script accepts the page setup dialog opened by the click below; the print dialog's
    // script is added only after it.
    shop.seam.modalScripts << [](QDialog*) { return int(QDialog::Accepted); };
    // A5 is set on the preview's printer before page setup is accepted, and it then applies to
    // every page printed.
    preview.printer().setPageSize(QPageSize(QPageSize::A5));
    preview.findChild<QPushButton*>("PageSetupButton")->click();
    shop.seam.modalScripts << [&](QDialog* dialog) {
        QPrinter* printer = static_cast<QPrintDialog*>(dialog)->printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(a5);
        return int(QDialog::Accepted);
    };
    preview.findChild<QPushButton*>("PrintButton")->click();
    QCOMPARE(shop.seam.modalShown.size(), 2);
    // Both A4 pages come out on A5 paper (148 × 210 mm) because the page setup chose it.
    QCOMPARE(pdfPageSizes(a5), QStringList({"148 x 210", "148 x 210"}));
}

// QTEST_MAIN provides main and runs every private slot, including those defined below it.
QTEST_MAIN(ReportTest)

// A wrapping text is given the height it takes where it was measured; on
// the screen's coarser pixels it must break into the same lines, or it runs
// out of its row at the top and the bottom.
void ReportTest::wrappedTextStaysInItsBoxAtEveryScale_data() {
    // Scale in pixels per millimetre: 72/25.4 ≈ 2.83, 96/25.4 ≈ 3.78, 300/25.4 ≈ 11.81.
    QTest::addColumn<double>("pixelsPerMm");
    QTest::newRow("screen 72 dpi") << 72 / 25.4;
    QTest::newRow("screen 100%") << 96 / 25.4;
    QTest::newRow("screen 125%") << 1.25 * 96 / 25.4;
    QTest::newRow("screen 150%") << 1.5 * 96 / 25.4;
    QTest::newRow("printer 300 dpi") << 300 / 25.4;
}

void ReportTest::wrappedTextStaysInItsBoxAtEveryScale() {
    QFETCH(double, pixelsPerMm);
    for (const QString& model : {QStringLiteral("苹果苹果iPhone 15 Pro Max 256GB 远峰蓝"),
                                 QStringLiteral("三星Galaxy Z Fold5 12GB+512GB 冰萃蓝")}) {
        report::PreparedText text;
        // At 20.7 mm wide, these model names wrap at size 9.
        text.rect = QRectF(0, 0, 20.7, 7);
        text.text = model;
        text.fontFamily = report::DefaultFontFamily();
        text.fontSize = 9;
        text.alignment = Qt::AlignCenter | Qt::TextWordWrap;
        // The box height is set to the height PrintedSize measures, so any extra line when
        // painting at another scale would show as ink outside it.
        text.rect.setHeight(report::PrintedSize(text).height());
        report::PreparedPage page;
        page.size = QSizeF(40, 40);
        page.texts << text;

        const QPointF origin(10, 10);
        // The origin is in pixels, not millimetres. The extra 20 px leave room for the 10 px
        // offset plus a margin on the far side.
        QImage image((page.size * pixelsPerMm).toSize() + QSize(20, 20), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        report::PaintPage(painter, page, origin, pixelsPerMm);
        painter.end();

        int top = image.height();
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160) {
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
        // Some ink must be found, so an empty paint cannot pass.
        QVERIFY2(bottom >= 0, qPrintable(model));
        const double boxTop = origin.y() + text.rect.top() * pixelsPerMm;
        const double boxBottom = origin.y() + text.rect.bottom() * pixelsPerMm;
        // One pixel of slack on each side covers antialiasing at the edges of the glyphs.
        QVERIFY2(top >= boxTop - 1 && bottom <= boxBottom + 1,
                 qPrintable(QStringLiteral("%1: ink %2..%3, box %4..%5")
                                .arg(model)
                                .arg(top)
                                .arg(bottom)
                                .arg(boxTop)
                                .arg(boxBottom)));
    }
}

#include "tst_report.moc"
