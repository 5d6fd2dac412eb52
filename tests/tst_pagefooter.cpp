// The page footer band of the report engine: at the foot of every sheet,
// with the page and the page count, and the body kept clear of it; on a roll
// once, after the content.
#include <QtTest>

#include "platform/report/dataset.h"
#include "platform/report/engine.h"
#include "platform/report/prepared.h"
#include "platform/report/template.h"

namespace {

// A4 with 10 mm margins: a title and a page header of 10 mm, rows of 50 mm.
QByteArray templateXml(const QString& paper, bool withFooter) {
    // Title and page header are 10 high, each data row is 50 high, and the summary is 10. %1 takes
    // the paper element.
    QString xml = QStringLiteral(
                      "<report name=\"R\" size=\"10\">%1"
                      "<band kind=\"title\" height=\"10\"><text x=\"0\" y=\"0\" w=\"100\" "
                      "h=\"10\">title</text></band>"
                      "<band kind=\"pageHeader\" height=\"10\"><text x=\"0\" y=\"0\" w=\"100\" "
                      "h=\"10\">head</text></band>"
                      "<band kind=\"masterData\" dataset=\"Rows\" height=\"50\"><text x=\"0\" "
                      "y=\"0\" w=\"100\" h=\"50\">row [field:n]</text></band>"
                      "<band kind=\"summary\" height=\"10\"><text x=\"0\" y=\"0\" w=\"100\" "
                      "h=\"10\">end</text></band>")
                      .arg(paper);
    // The footer band is 20 high, and its texts start 5 into it. One holds the print date and
    // time, the other the page and the page count.
    if (withFooter)
        xml += QStringLiteral(
            "<band kind=\"pageFooter\" height=\"20\"><text x=\"0\" y=\"5\" w=\"100\" "
            "h=\"10\">[date] [time]</text><text x=\"100\" y=\"5\" w=\"80\" h=\"10\">[page] of "
            "[pages]</text></band>");
    // The report element is closed and the result is returned as UTF-8.
    return (xml + QStringLiteral("</report>")).toUtf8();
}

const QString kSheet =
    QStringLiteral("<paper kind=\"A4\" left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"/>");
// A roll is 120 wide with 5 mm margins. Its height is set by the content, as
// rollPrintsFooterOnceAfterContent checks.
const QString kRoll = QStringLiteral(
    "<paper kind=\"roll\" width=\"120\" left=\"5\" top=\"5\" right=\"5\" bottom=\"5\"/>");

// Rows carry n = 1 … rows. input keeps a pointer to data, so Prepare runs while data is in scope.
// The fixed print time makes the date and time text predictable.
report::PreparedReport prepare(const QString& paper, bool withFooter, int rows) {
    report::RowsDataSet data;
    for (int i = 1; i <= rows; ++i) data.append({{QStringLiteral("n"), i}});
    report::ReportInput input;
    input.dataSets.insert(QStringLiteral("Rows"), &data);
    input.printTime = QDateTime(QDate(2024, 3, 7), QTime(10, 30, 15));
    return report::Prepare(
        report::ParseTemplate(templateXml(paper, withFooter), QStringLiteral("test")), input);
}

// Returns the first text equal to the given one, or null.
const report::PreparedText* find(const report::PreparedPage& page, const QString& text) {
    for (const report::PreparedText& item : page.texts)
        if (item.text == text) return &item;
    return nullptr;
}

// Counts the data rows, whose texts start with "row ".
int rowsOn(const report::PreparedPage& page) {
    int rows = 0;
    for (const report::PreparedText& item : page.texts)
        if (item.text.startsWith(QStringLiteral("row "))) ++rows;
    return rows;
}

}  // namespace

class TestPageFooter : public QObject {
    Q_OBJECT

  private slots:
    void footerOnEverySheet();
    void bodyKeepsClearOfFooter();
    void withoutFooterNothingChanges();
    void rollPrintsFooterOnceAfterContent();
};

void TestPageFooter::footerOnEverySheet() {
    // Four rows fit on a sheet, so ten rows make 4 + 4 + 2 and three sheets.
    const report::PreparedReport prepared = prepare(kSheet, true, 10);
    QCOMPARE(prepared.pages.size(), 3);
    for (int p = 0; p < prepared.pages.size(); ++p) {
        const report::PreparedPage& page = prepared.pages[p];
        const report::PreparedText* number = find(page, QStringLiteral("%1 of 3").arg(p + 1));
        QVERIFY(number);
        // 297 - 10 (margin) - 20 (the band) + 5 (the text within it).
        QCOMPARE(number->rect.top(), 272.0);
        // Date and time are printed once per sheet, from the fixed print time.
        QVERIFY(find(page, QStringLiteral("2024-3-7 10:30:15")));
        QCOMPARE(page.textList().count(QStringLiteral("2024-3-7 10:30:15")), 1);
    }
}

// Without the footer four rows would be five on the first sheet.
void TestPageFooter::bodyKeepsClearOfFooter() {
    // The body starts at 10 + 10 + 10 = 30. Four rows reach 230, and a fifth would end at 280,
    // past the footer's top at 267.
    const report::PreparedReport prepared = prepare(kSheet, true, 10);
    QCOMPARE(rowsOn(prepared.pages[0]), 4);
    for (const report::PreparedPage& page : prepared.pages)
        for (const report::PreparedText& item : page.texts)
            if (item.text.startsWith(QStringLiteral("row ")) || item.text == QStringLiteral("end"))
                QVERIFY2(item.rect.bottom() <= 267.001, qPrintable(item.text));
    QVERIFY(find(prepared.pages.last(), QStringLiteral("end")));
}

void TestPageFooter::withoutFooterNothingChanges() {
    // Without the footer the limit is 287, so five rows reach 280 and fit. The second sheet holds
    // 20 + 250, then the summary, ending at 280.
    const report::PreparedReport prepared = prepare(kSheet, false, 10);
    QCOMPARE(prepared.pages.size(), 2);
    QCOMPARE(rowsOn(prepared.pages[0]), 5);
    QVERIFY(!prepared.texts().contains(QStringLiteral("1 of 2")));
}

void TestPageFooter::rollPrintsFooterOnceAfterContent() {
    const report::PreparedReport prepared = prepare(kRoll, true, 10);
    QCOMPARE(prepared.pages.size(), 1);
    const report::PreparedPage& page = prepared.pages.first();
    const report::PreparedText* number = find(page, QStringLiteral("1 of 1"));
    QVERIFY(number);
    const report::PreparedText* end = find(page, QStringLiteral("end"));
    QVERIFY(end);
    // Title, header, ten rows and the summary: 5 + 10 + 10 + 500 + 10, then the band.
    QCOMPARE(number->rect.top(), 535.0 + 5);
    // The page's height is the footer's top minus its 5 mm text offset, plus the 20 high band and
    // the 5 mm bottom margin.
    QCOMPARE(page.size.height(), 535.0 + 20 + 5);
}

QTEST_MAIN(TestPageFooter)
#include "tst_pagefooter.moc"
