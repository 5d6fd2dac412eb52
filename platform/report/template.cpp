/*
 * Turns template XML into a Template with Qt's stream reader in a single depth-first pass. The
 * root report element supplies a default font family and size, and these pass down to every text
 * that does not set its own. Helpers read the paper and band elements and leave the reader past
 * their end tags; other elements are skipped. An unknown band kind does not throw at once: it
 * raises a reader error that stops further reading, and ParseTemplate then throws ReportError with
 * the reader's message.
 */
#include "platform/report/template.h"

#include <QFile>
#include <QXmlStreamReader>

#include "platform/report/reporterror.h"

namespace report {

namespace {

struct Defaults {
    QString fontFamily;
    double fontSize = 10;
};

// A missing or non-numeric attribute gives the fallback: "12.5" gives 12.5, while "" or "abc"
// gives 0 unless another fallback is passed.
double number(const QXmlStreamAttributes& a, const char* name, double fallback = 0) {
    const QString text = a.value(QLatin1String(name)).toString();
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : fallback;
}

// Only the exact texts "1" and "true" count; "yes" or "TRUE" read as false.
bool flag(const QXmlStreamAttributes& a, const char* name) {
    const QString text = a.value(QLatin1String(name)).toString();
    return text == QLatin1String("1") || text == QLatin1String("true");
}

// Any value other than center or right, a missing one included, aligns left; vertical centring is
// always added.
int alignmentOf(const QString& align) {
    int horizontal = Qt::AlignLeft;
    if (align == QLatin1String("center")) horizontal = Qt::AlignHCenter;
    if (align == QLatin1String("right")) horizontal = Qt::AlignRight;
    return horizontal | Qt::AlignVCenter;
}

// Any kind other than roll is a sheet, whose missing width and height default to 210 x 297; a
// roll's width defaults to 120 and its height is 0. Missing margins keep Paper's own defaults.
Paper readPaper(const QXmlStreamAttributes& a) {
    Paper paper;
    const QString kind = a.value(QLatin1String("kind")).toString();
    paper.roll = kind == QLatin1String("roll");
    if (paper.roll) {
        paper.width = number(a, "width", 120);
        paper.height = 0;
    } else {
        paper.width = number(a, "width", 210);
        paper.height = number(a, "height", 297);
    }
    paper.left = number(a, "left", paper.left);
    paper.top = number(a, "top", paper.top);
    paper.right = number(a, "right", paper.right);
    paper.bottom = number(a, "bottom", paper.bottom);
    return paper;
}

bool bandKindOf(const QString& name, BandKind* kind) {
    static const QList<std::pair<QString, BandKind>> kinds = {
        {QStringLiteral("title"), BandKind::Title},
        {QStringLiteral("pageHeader"), BandKind::PageHeader},
        {QStringLiteral("masterData"), BandKind::MasterData},
        {QStringLiteral("masterFooter"), BandKind::MasterFooter},
        {QStringLiteral("summary"), BandKind::Summary},
        {QStringLiteral("pageFooter"), BandKind::PageFooter},
    };
    for (const auto& [text, value] : kinds)
        if (text == name) {
            *kind = value;
            return true;
        }
    return false;
}

TextItem readText(QXmlStreamReader& xml, const Defaults& defaults) {
    const auto a = xml.attributes();
    TextItem item;
    item.x = number(a, "x");
    item.y = number(a, "y");
    item.width = number(a, "w");
    item.height = number(a, "h");
    item.fontFamily = a.hasAttribute(QLatin1String("font"))
                          ? a.value(QLatin1String("font")).toString()
                          : defaults.fontFamily;
    item.fontSize = number(a, "size", defaults.fontSize);
    item.bold = flag(a, "bold");
    item.italic = flag(a, "italic");
    item.alignment = alignmentOf(a.value(QLatin1String("align")).toString());
    if (flag(a, "wrap")) item.alignment |= Qt::TextWordWrap;
    item.shrink = flag(a, "shrink");
    // Uppercased so that "ltrb" and "LTRB" name the same sides.
    item.frame = a.value(QLatin1String("frame")).toString().toUpper();
    // readElementText consumes the closing tag, so no skip follows as it does for a line; a child
    // element inside the text raises a reader error.
    item.text = xml.readElementText();
    return item;
}

LineItem readLine(const QXmlStreamAttributes& a) {
    LineItem line;
    line.x1 = number(a, "x1");
    line.y1 = number(a, "y1");
    line.x2 = number(a, "x2");
    line.y2 = number(a, "y2");
    line.width = number(a, "width", line.width);
    return line;
}

Band readBand(QXmlStreamReader& xml, const Defaults& defaults) {
    const auto a = xml.attributes();
    Band band;
    const QString kind = a.value(QLatin1String("kind")).toString();
    // After raiseError the reader's next read returns false, so the band is cut short and the
    // error surfaces in ParseTemplate.
    if (!bandKindOf(kind, &band.kind)) xml.raiseError(QStringLiteral("未知的报表区：") + kind);
    band.dataSet = a.value(QLatin1String("dataset")).toString();
    band.height = number(a, "height");
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("text")) {
            band.texts.append(readText(xml, defaults));
        } else if (xml.name() == QLatin1String("line")) {
            band.lines.append(readLine(xml.attributes()));
            // A line's data are all attributes, so its element is skipped to move past its end
            // tag.
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    return band;
}

}  // namespace

QString DefaultFontFamily() { return QStringLiteral("WenQuanYi Micro Hei"); }

Template ParseTemplate(const QByteArray& data, const QString& origin) {
    QXmlStreamReader xml(data);
    Template result;
    // The first element must be report; otherwise nothing else is read.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("report"))
        throw ReportError(QStringLiteral("报表模板格式不正确：") + origin);
    Defaults defaults;
    const auto a = xml.attributes();
    result.name = a.value(QLatin1String("name")).toString();
    defaults.fontFamily = a.hasAttribute(QLatin1String("font"))
                              ? a.value(QLatin1String("font")).toString()
                              : DefaultFontFamily();
    defaults.fontSize = number(a, "size", defaults.fontSize);
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("paper")) {
            result.paper = readPaper(xml.attributes());
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("band")) {
            result.bands.append(readBand(xml, defaults));
        } else {
            xml.skipCurrentElement();
        }
    }
    // Errors raised while reading bands or texts also end up here.
    if (xml.hasError())
        throw ReportError(QStringLiteral("报表模板格式不正确：") + origin + QStringLiteral("（") +
                          xml.errorString() + QStringLiteral("）"));
    return result;
}

Template LoadTemplate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("找不到报表模板：") + path);
    return ParseTemplate(file.readAll(), path);
}

}  // namespace report
