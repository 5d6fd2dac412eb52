/*
 * Turns a template and its data sets into laid-out pages in a single pass of one Layout object.
 * run() places the titles, then the page header, then each master data row, master footer and
 * summary in template order. Each of these goes through place(): the band is laid out, the page
 * breaks if the band will not fit, and the cursor m_y moves down. Laying out evaluates
 * "[kind:arg]" fields, shrinks or wraps texts, and grows the band to hold wrapped lines. Page
 * numbers stand as marks until finish() knows the page count; all sizes are millimetres, relative
 * to the band until place() moves them onto the page.
 */
#include "platform/report/engine.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/db/values.h"
#include "platform/report/dataset.h"
#include "platform/report/paint.h"
#include "platform/report/reporterror.h"
#include "platform/ui/seam.h"

namespace report {

namespace {

// Page numbers are known only when every page is laid out: they stand in
// the texts as these marks until then.
const QString kPageMark = QStringLiteral("\x01P\x01");
const QString kPagesMark = QStringLiteral("\x01N\x01");

// Slack for floating-point error when heights and edges are compared.
constexpr double kTolerance = 0.001;  // mm
// A grown row keeps some room above and below its lines, so that they do not
// touch the row's lines.
constexpr double kGrownPadding = 1.2;  // mm
// A text that shrinks to fit its box keeps two thirds of its size at least.
constexpr double kSmallestShrink = 2.0 / 3.0;

class Layout {
  public:
    // When a template has several page header or page footer bands, the last of each kind is used.
    Layout(const Template& report, const ReportInput& input) : m_report(report), m_input(input) {
        m_now =
            input.printTime.isValid() ? input.printTime : QDateTime(ui::Today(), ui::TimeOfDay());
        for (const Band& band : report.bands) {
            if (band.kind == BandKind::PageHeader) m_pageHeader = &band;
            if (band.kind == BandKind::PageFooter) m_pageFooter = &band;
        }
    }

    PreparedReport run() {
        // The title is placed before the page header, so on the first page it stands above the
        // header.
        startPage();
        for (const Band& band : m_report.bands)
            if (band.kind == BandKind::Title) place(band, {});
        printPageHeader();
        for (const Band& band : m_report.bands) {
            if (band.kind == BandKind::MasterData) {
                const DataSet* data = dataSet(band.dataSet);
                // An unknown data set name gives zero rows, so the band is not placed at all.
                const int rows = data ? data->rowCount() : 0;
                for (int row = 0; row < rows; ++row) place(band, {band.dataSet, row});
            } else if (band.kind == BandKind::MasterFooter || band.kind == BandKind::Summary) {
                place(band, {});
            }
        }
        return finish();
    }

  private:
    struct Row {
        QString dataSet;
        int row = -1;
    };

    const Paper& paper() const { return m_report.paper; }
    // The page being filled is always the last one; startPage() runs before anything is placed, so
    // the list is never empty here.
    PreparedPage& page() { return m_result.pages.last(); }

    void startPage() {
        PreparedPage page;
        page.size = QSizeF(paper().width, paper().height);
        m_result.pages.append(page);
        m_y = paper().top;
        // A new page has no body yet, so the first band placed on it never causes another break,
        // even when it is taller than the page.
        m_bodyStarted = false;
    }

    void printPageHeader() {
        if (m_pageHeader) place(*m_pageHeader, {}, false);
        // The header does not count as body, so the band after it is placed even when it
        // overflows, and an oversized band cannot loop through empty pages.
        m_bodyStarted = false;
    }

    double pageFooterHeight() const { return m_pageFooter ? m_pageFooter->height : 0; }

    // Room ends above the bottom margin and the page footer, and on a roll every band fits. With
    // height 297, bottom 10, footer 15 and m_y 260, a 12 mm band fits (272 ≤ 272.001) but a 13 mm
    // band does not.
    bool fits(double height) const {
        return paper().roll ||
               m_y + height <= paper().height - paper().bottom - pageFooterHeight() + kTolerance;
    }

    // At the foot of a sheet; on a roll, after the content.
    void printPageFooter() {
        if (!m_pageFooter) return;
        // On a sheet the footer is pinned to the bottom margin whatever m_y is; on a roll it
        // follows the last band.
        if (!paper().roll) m_y = paper().height - paper().bottom - m_pageFooter->height;
        place(*m_pageFooter, {}, false);
    }

    void place(const Band& band, const Row& row, bool mayBreak = true) {
        const LaidBand laid = layOut(band, row);
        // Only a body band can break a page: the footer and header pass mayBreak as false.
        if (mayBreak && !fits(laid.height) && m_bodyStarted) {
            printPageFooter();
            startPage();
            printPageHeader();
        }
        // Band coordinates are relative to the band, so every text, frame and line is shifted to
        // the left margin and the current m_y.
        const QPointF at(paper().left, m_y);
        for (int i = 0; i < laid.texts.size(); ++i) {
            PreparedText text = laid.texts[i];
            text.rect.translate(at);
            page().texts.append(text);
            // band.texts[i] matches laid.texts[i] because layOut prepares one text per template
            // text, in the same order; the frame follows the grown box.
            placeFrame(text.rect, band.texts[i].frame);
        }
        for (const PreparedLine& line : laid.lines)
            page().lines.append({line.line.translated(at), line.width});
        m_y += laid.height;
        m_bodyStarted = true;
    }

    // A band's texts and lines within the band, grown to hold its wrapping
    // texts.
    struct LaidBand {
        QList<PreparedText> texts;
        QList<PreparedLine> lines;
        double height = 0;
    };

    LaidBand layOut(const Band& band, const Row& row) const {
        LaidBand laid;
        // The band starts at its template height, and growToFit only ever adds to it.
        laid.height = band.height;
        for (const TextItem& item : band.texts) laid.texts.append(preparedText(item, row));
        for (const LineItem& line : band.lines)
            laid.lines.append({QLineF(line.x1, line.y1, line.x2, line.y2), line.width});
        growToFit(laid);
        return laid;
    }

    PreparedText preparedText(const TextItem& item, const Row& row) const {
        PreparedText text;
        text.rect = QRectF(item.x, item.y, item.width, item.height);
        text.text = evaluate(item.text, row);
        text.fontFamily = item.fontFamily.isEmpty() ? DefaultFontFamily() : item.fontFamily;
        text.fontSize = item.fontSize;
        text.bold = item.bold;
        text.italic = item.italic;
        text.alignment = item.alignment;
        // ShrunkToFit may turn word wrap on for a text that does not fit even at the smallest
        // size; growToFit then treats that text as wrapping.
        return item.shrink ? ShrunkToFit(text, text.fontSize * kSmallestShrink) : text;
    }

    // A wrapping text taller than its box makes its row taller: the boxes of
    // that row stretch with it, and what lies below moves down, lines too.
    static void growToFit(LaidBand& laid) {
        QList<int> wrapping;
        for (int i = 0; i < laid.texts.size(); ++i)
            if (laid.texts[i].alignment & Qt::TextWordWrap) wrapping << i;
        // Wrapping texts are handled from the top down, so a text moved by an earlier growth is
        // measured where it now stands; stable_sort keeps template order among equal bottoms.
        std::stable_sort(wrapping.begin(), wrapping.end(), [&laid](int a, int b) {
            return laid.texts[a].rect.bottom() < laid.texts[b].rect.bottom();
        });
        for (int i : wrapping) {
            const PreparedText& text = laid.texts[i];
            const double needed = neededHeight(text);
            // The band grows by the shortfall plus padding: a 5 mm box that needs 9 mm grows the
            // band by 9 + 1.2 - 5 = 5.2 mm.
            if (needed > text.rect.height() + kTolerance)
                grow(laid, text.rect.bottom(), needed + kGrownPadding - text.rect.height());
        }
    }

    static double neededHeight(const PreparedText& text) { return PrintedSize(text).height(); }

    static void grow(LaidBand& laid, double edge, double extra) {
        // Items at or below the edge move down, items that span it stretch, and items wholly above
        // it stay put. Each line end is checked on its own, so a vertical line beside the text
        // lengthens with it.
        const double from = edge - kTolerance;
        for (PreparedText& text : laid.texts) {
            if (text.rect.top() >= from)
                text.rect.translate(0, extra);
            else if (text.rect.bottom() >= from)
                text.rect.setBottom(text.rect.bottom() + extra);
        }
        for (PreparedLine& line : laid.lines) {
            if (line.line.y1() >= from) line.line.setP1(line.line.p1() + QPointF(0, extra));
            if (line.line.y2() >= from) line.line.setP2(line.line.p2() + QPointF(0, extra));
        }
        laid.height += extra;
    }

    void placeFrame(const QRectF& r, const QString& sides) {
        // Frames are drawn 0.2 mm wide, around the text's final box.
        auto add = [this](QPointF a, QPointF b) { page().lines.append({QLineF(a, b), 0.2}); };
        if (sides.contains(QLatin1Char('L'))) add(r.topLeft(), r.bottomLeft());
        if (sides.contains(QLatin1Char('T'))) add(r.topLeft(), r.topRight());
        if (sides.contains(QLatin1Char('R'))) add(r.topRight(), r.bottomRight());
        if (sides.contains(QLatin1Char('B'))) add(r.bottomLeft(), r.bottomRight());
    }

    QString evaluate(const QString& text, const Row& row) const {
        // A field is "[kind]" or "[kind:arg]" with a lower-case kind. A match whose kind is
        // unknown is skipped without moving last, so it stays in the output as written.
        static const QRegularExpression field(QStringLiteral("\\[([a-z]+)(?::([^\\]]*))?\\]"));
        QString out;
        qsizetype last = 0;
        for (auto it = field.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            QString value;
            if (!valueOf(m.captured(1), m.captured(2), row, &value)) continue;
            out += text.mid(last, m.capturedStart() - last) + value;
            last = m.capturedEnd();
        }
        return out + text.mid(last);
    }

    bool valueOf(const QString& kind, const QString& arg, const Row& row, QString* value) const {
        // "line" gives the 1-based row number, and nothing outside a data band. "now" formats the
        // print time with arg as a QDateTime format. "page" and "pages" give marks that finish()
        // fills in.
        if (kind == QLatin1String("field"))
            *value = fieldText(arg, row);
        else if (kind == QLatin1String("window"))
            *value = m_input.windowFields.value(arg);
        else if (kind == QLatin1String("sum"))
            *value = db::numberText(sum(arg));
        else if (kind == QLatin1String("line"))
            *value = row.row >= 0 ? QString::number(row.row + 1) : QString();
        else if (kind == QLatin1String("date"))
            *value = db::dateText(m_now.date());
        else if (kind == QLatin1String("time"))
            *value = m_now.time().toString(QStringLiteral("H:mm:ss"));
        else if (kind == QLatin1String("now"))
            *value = m_now.toString(arg);
        else if (kind == QLatin1String("page"))
            *value = kPageMark;
        else if (kind == QLatin1String("pages"))
            *value = kPagesMark;
        else
            return false;
        return true;
    }

    // "名" or "数据集.名": the named or the band's data set, else the first
    // band's.
    std::pair<QString, QString> split(const QString& arg, const Row& row) const {
        // A prefix counts as a data set only when the input has a set by that name, so "a.b" with
        // no set "a" looks up the field "a.b". Requiring dot > 0 leaves a leading dot in the field
        // name.
        const qsizetype dot = arg.indexOf(QLatin1Char('.'));
        if (dot > 0 && m_input.dataSets.contains(arg.left(dot)))
            return {arg.left(dot), arg.mid(dot + 1)};
        return {row.dataSet.isEmpty() ? firstDataSet() : row.dataSet, arg};
    }

    QString firstDataSet() const {
        for (const Band& band : m_report.bands)
            if (band.kind == BandKind::MasterData) return band.dataSet;
        // With no master data band, this takes the first input set in key order, as QMap sorts its
        // keys.
        return m_input.dataSets.isEmpty() ? QString() : m_input.dataSets.firstKey();
    }

    const DataSet* dataSet(const QString& name) const { return m_input.dataSets.value(name); }

    QString fieldText(const QString& arg, const Row& row) const {
        const auto [setName, name] = split(arg, row);
        const DataSet* data = dataSet(setName);
        if (!data) return {};
        // A field of the band's own set takes the band's row; any other set gives its first row,
        // so a title or footer shows first-row values.
        const int at = setName == row.dataSet ? row.row : 0;
        return db::displayText(data->value(at, name));
    }

    double sum(const QString& arg) const {
        // Sums every row of the set, whatever band the text stands in; a value that is not a
        // number adds 0.
        const auto [setName, name] = split(arg, {});
        const DataSet* data = dataSet(setName);
        double total = 0;
        for (int r = 0; data && r < data->rowCount(); ++r) total += data->value(r, name).toDouble();
        return total;
    }

    PreparedReport finish() {
        printPageFooter();
        // A roll page ends one bottom margin below its content.
        if (paper().roll) page().size.setHeight(m_y + paper().bottom);
        const QString pages = QString::number(m_result.pages.size());
        for (int p = 0; p < m_result.pages.size(); ++p)
            for (auto& text : m_result.pages[p].texts)
                text.text.replace(kPageMark, QString::number(p + 1)).replace(kPagesMark, pages);
        return m_result;
    }

    const Template& m_report;
    const ReportInput& m_input;
    QDateTime m_now;
    const Band* m_pageHeader = nullptr;
    const Band* m_pageFooter = nullptr;
    PreparedReport m_result;
    double m_y = 0;
    bool m_bodyStarted = false;
};

}  // namespace

PreparedReport Prepare(const Template& report, const ReportInput& input) {
    return Layout(report, input).run();
}

}  // namespace report
