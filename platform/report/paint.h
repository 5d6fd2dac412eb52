#pragma once

#include <QPointF>
#include <QSizeF>
#include <QStringList>

class QPainter;
class QPrinter;

namespace report {

struct PreparedPage;
struct PreparedText;
struct PreparedReport;

// Paints a page with its top-left corner at `origin` (device pixels),
// `pixelsPerMm` device pixels to the millimetre. Fonts follow the same
// scale, so a page looks the same on screen, on paper and in a PDF file.
void PaintPage(QPainter& painter, const PreparedPage& page, QPointF origin, double pixelsPerMm);

// The lines a text is painted in: a wrapping text broken to its box's width,
// at word boundaries and inside a run too long for a line; any other text at
// its own line breaks. Breaks are found at one fine resolution, so a text
// breaks alike on every device.
QStringList PrintedLines(const PreparedText& text);

// The room a text takes when painted in its box's width, in millimetres: a
// wrapping text is as tall as the lines it breaks into. The glyphs are
// measured unhinted, as they are painted, so the room is the same at every
// scale.
QSizeF PrintedSize(const PreparedText& text);

// The text in the largest font, from its own size down to `smallestSize`,
// in which it fits its box's width on one line; at `smallestSize` and
// wrapping when it does not fit even there.
PreparedText ShrunkToFit(const PreparedText& text, double smallestSize);

// Paper: each page on paper of its own size (a roll page as long as its
// content), or every page on the paper chosen in the page setup.
enum class PaperChoice { EachPage, Printer };

// Prints every page on `printer`. Throws ReportError when the printer
// refuses the job.
void PrintReport(QPrinter& printer, const PreparedReport& report,
                 PaperChoice paper = PaperChoice::EachPage);

}  // namespace report
