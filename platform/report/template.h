#pragma once

#include <QList>
#include <QString>

namespace report {

// A report template: its paper, its bands and their items, in millimetres.
// One XML file per template (see LoadTemplate for the format).

enum class BandKind { Title, PageHeader, MasterData, MasterFooter, Summary, PageFooter };

struct TextItem {
    double x = 0, y = 0, width = 0, height = 0;  // within the band
    QString text;                                // literal text with [..] fields
    QString fontFamily;
    double fontSize = 0;  // points
    bool bold = false;
    bool italic = false;
    int alignment = 0;    // Qt::Alignment
    QString frame;        // sides drawn: any of "LTRB"
    bool shrink = false;  // shrink="1"
};

struct LineItem {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.2;
};

struct Band {
    BandKind kind = BandKind::Summary;
    QString dataSet;  // master data bands: the data set they run over
    double height = 0;
    QList<TextItem> texts;
    QList<LineItem> lines;
};

struct Paper {
    double width = 210, height = 297;  // a roll's height is that of its content
    bool roll = false;
    double left = 10, top = 10, right = 10, bottom = 10;
};

struct Template {
    QString name;
    Paper paper;
    QList<Band> bands;  // in the order they print
};

// The engine's font when a template names none: a CJK font, so Chinese
// texts render on screen, on paper and in PDF files.
QString DefaultFontFamily();

// Reads a template file (a path or a resource ":/reports/..."). Throws
// ReportError when it is missing or malformed.
//
//   <report name="RMReport1" font="WenQuanYi Micro Hei" size="10">
//     <paper kind="A4" left="10" top="10" right="10" bottom="10"/>
//        kind: "A4" (210 x 297), "roll" with width="120" or "241"
//     <band kind="title|pageHeader|masterData|masterFooter|summary|pageFooter"
//           height="10" dataset="RMDBDataSet1">
//       <text x="0" y="0" w="40" h="6" size="12" bold="1" align="left|center|right"
//             frame="LTRB" wrap="1" shrink="1">单号:[field:入库单号]</text>
//       <line x1="0" y1="0" x2="190" y2="0" width="0.3"/>
//     </band>
//   </report>
//
// wrap="1" breaks a text too long for its box onto further lines, and its
// band grows to hold them: the boxes of its row stretch with it and what lies
// below, lines too, moves down.
// shrink="1" prints a text too wide for its box in a smaller font, down to
// two thirds of its size, so that it fits on one line; one that does not fit
// even then wraps, as wrap="1" does.
// Fields inside a text: [field:名] (the band's data set, or
// [field:数据集.名]; outside a data band the first row), [window:名] (a
// field handed in by the caller), [sum:名] or [sum:数据集.名], [line] (the
// line number within the data band), [date], [time], [now:format],
// [page], [pages]. Any other bracketed text is printed as it stands.
Template LoadTemplate(const QString& path);
Template ParseTemplate(const QByteArray& xml, const QString& origin);

}  // namespace report
