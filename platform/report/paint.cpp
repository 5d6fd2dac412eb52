#include "platform/report/paint.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <cmath>

#include "platform/report/prepared.h"
#include "platform/report/reporterror.h"

namespace report {

namespace {

QRectF toDevice(const QRectF& mm, QPointF origin, double scale) {
    return QRectF(origin.x() + mm.x() * scale, origin.y() + mm.y() * scale, mm.width() * scale,
                  mm.height() * scale);
}

QFont fontOf(const PreparedText& text, double pixelsPerMm, const QPaintDevice* device) {
    QFont font(text.fontFamily);
    // A point is 25.4/72 mm; the device turns points into pixels at its own
    // resolution, so scale the size by how far this page's scale departs
    // from it.
    const double deviceMm = device->logicalDpiY() / 25.4;
    font.setPointSizeF(qMax(0.5, text.fontSize * pixelsPerMm / deviceMm));
    font.setBold(text.bold);
    font.setItalic(text.italic);
    // Unhinted glyphs keep their widths at every scale, so a text breaks
    // into the same lines on screen and on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Texts are broken into lines at one fine resolution, a little narrower
// than their box: glyph widths rounded at a screen's or a printer's own
// resolution would break them elsewhere, into more lines than the row was
// grown for.
constexpr double kMeasuringDotsPerMm = 600 / 25.4;
constexpr double kWrapMargin = 0.2;  // mm

const QImage& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kMeasuringDotsPerMm * 1000));
        image.setDotsPerMeterY(qRound(kMeasuringDotsPerMm * 1000));
        return image;
    }();
    return device;
}

// A wrapping text with its line breaks written in; any other text as it is.
PreparedText withLineBreaks(const PreparedText& text) {
    if (!(text.alignment & Qt::TextWordWrap)) return text;
    PreparedText broken = text;
    broken.text = PrintedLines(text).join(QLatin1Char('\n'));
    broken.alignment &= ~Qt::TextWordWrap;
    return broken;
}

void setPaper(QPrinter& printer, const PreparedPage& page) {
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(
        QPageSize(page.size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
}

}  // namespace

void PaintPage(QPainter& painter, const PreparedPage& page, QPointF origin, double pixelsPerMm) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const PreparedLine& line : page.lines) {
        QPen pen(Qt::black);
        pen.setWidthF(qMax(1.0, line.width * pixelsPerMm));
        painter.setPen(pen);
        painter.drawLine(
            QLineF(origin + line.line.p1() * pixelsPerMm, origin + line.line.p2() * pixelsPerMm));
    }
    painter.setPen(Qt::black);
    for (const PreparedText& text : page.texts) {
        const PreparedText broken = withLineBreaks(text);
        painter.setFont(fontOf(broken, pixelsPerMm, painter.device()));
        painter.drawText(toDevice(broken.rect, origin, pixelsPerMm), broken.alignment, broken.text);
    }
    painter.restore();
}

QStringList PrintedLines(const PreparedText& text) {
    if (!(text.alignment & Qt::TextWordWrap)) return text.text.split(QLatin1Char('\n'));
    const QImage& device = measuringDevice();
    const double width = qMax(0.0, text.rect.width() - kWrapMargin) * kMeasuringDotsPerMm;
    QTextLayout layout(text.text, fontOf(text, kMeasuringDotsPerMm, &device), &device);
    QTextOption option;
    // A run without a word boundary (a serial number in a remark) breaks
    // where it meets the edge rather than run out of its box.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QSizeF PrintedSize(const PreparedText& text) {
    const PreparedText broken = withLineBreaks(text);
    const QImage& device = measuringDevice();
    const QFontMetricsF metrics(fontOf(broken, kMeasuringDotsPerMm, &device), &device);
    const QRectF box(QPointF(0, 0), broken.rect.size() * kMeasuringDotsPerMm);
    return metrics.boundingRect(box, broken.alignment, broken.text).size() / kMeasuringDotsPerMm;
}

PreparedText ShrunkToFit(const PreparedText& text, double smallestSize) {
    constexpr double kStep = 0.1;  // points
    PreparedText shrunk = text;
    shrunk.alignment &= ~Qt::TextWordWrap;
    const double room = qMax(0.0, text.rect.width() - kWrapMargin);
    const auto fits = [&] { return PrintedSize(shrunk).width() <= room; };
    if (fits()) return text;
    // Glyph widths grow with the size: start where the width would just fit
    // and step down from there.
    const double width = PrintedSize(shrunk).width();
    shrunk.fontSize = qMax(smallestSize, std::floor(text.fontSize * room / width / kStep) * kStep);
    while (!fits() && shrunk.fontSize > smallestSize)
        shrunk.fontSize = qMax(smallestSize, shrunk.fontSize - kStep);
    if (!fits()) shrunk.alignment |= Qt::TextWordWrap;
    return shrunk;
}

void PrintReport(QPrinter& printer, const PreparedReport& report, PaperChoice paper) {
    if (report.pages.isEmpty()) return;
    const bool eachPage = paper == PaperChoice::EachPage;
    printer.setFullPage(true);
    if (eachPage) setPaper(printer, report.pages.first());
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(QStringLiteral("打印机不能打印。"));
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            if (eachPage) setPaper(printer, report.pages[i]);
            if (!printer.newPage()) throw ReportError(QStringLiteral("打印机不能打印。"));
        }
        PaintPage(painter, report.pages[i], QPointF(0, 0), printer.resolution() / 25.4);
    }
    if (!painter.end()) throw ReportError(QStringLiteral("打印机不能打印。"));
}

}  // namespace report
