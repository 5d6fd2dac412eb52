#pragma once

#include <QPointF>

class QPainter;
class QPrinter;

namespace report {

struct PreparedPage;
struct PreparedReport;

// Paints a page with its top-left corner at `origin` (device pixels),
// `pixelsPerMm` device pixels to the millimetre. Fonts follow the same
// scale, so a page looks the same on screen, on paper and in a PDF file.
void PaintPage(QPainter& painter, const PreparedPage& page, QPointF origin, double pixelsPerMm);

// Paper: each page on paper of its own size (a roll page as long as its
// content), or every page on the paper chosen in the page setup.
enum class PaperChoice { EachPage, Printer };

// Prints every page on `printer`. Throws ReportError when the printer
// refuses the job.
void PrintReport(QPrinter& printer, const PreparedReport& report,
                 PaperChoice paper = PaperChoice::EachPage);

}  // namespace report
