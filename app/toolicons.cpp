/*
 * Draws the tool bar's pictures in code: ToolIcon asks drawPicture for a 1× and a 2× pixmap and
 * keeps the resulting icon for the rest of the process. drawPicture scales a painter so every
 * shape is given on a 32-unit grid. It paints a shaded rounded tile in the picture's group colour,
 * then switches to a white round-capped pen with no brush, so drawSign's routines draw outlines
 * only.
 */
#include "app/toolicons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// The signs are drawn on a 32 × 32 grid; the painter scales them.
constexpr qreal kGrid = 32;

// Pictures share a tile colour by group: the two stock movements, the two sales, the three
// queries, then one each for takings, help and exit. The gray return is reached only by a value
// outside the named cases.
QColor tileColour(ToolPicture picture) {
    switch (picture) {
        case ToolPicture::StockIn:
        case ToolPicture::StockOut:
            return QColor(0x2f, 0x6f, 0xb5);
        case ToolPicture::GoodsSale:
        case ToolPicture::SimSale:
            return QColor(0x2e, 0x8b, 0x57);
        case ToolPicture::StockQuery:
        case ToolPicture::StockInLines:
        case ToolPicture::SalesQuery:
            return QColor(0x1f, 0x8f, 0xa8);
        case ToolPicture::Takings:
            return QColor(0xe0, 0x7b, 0x1f);
        case ToolPicture::Help:
            return QColor(0x6a, 0x4c, 0xa8);
        case ToolPicture::Exit:
            return QColor(0xc0, 0x39, 0x2b);
    }
    return Qt::gray;
}

void drawTile(QPainter& p, const QColor& colour) {
    // The shade runs over the tile's height, lighter at the top and darker at the bottom.
    QLinearGradient shade(0, 1, 0, kGrid - 1);
    shade.setColorAt(0, colour.lighter(125));
    shade.setColorAt(1, colour.darker(115));
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(1.5, 1.5, kGrid - 3, kGrid - 3), 6, 6);
}

void drawArrow(QPainter& p, qreal x, qreal fromY, qreal toY) {
    // The barbs sit 5 units back from the tip, toward the line's start: drawArrow(p, 23, 8, 24)
    // gives head -5 and barbs at (18, 19) and (28, 19), pointing down since y grows downward.
    const qreal head = toY > fromY ? -5 : 5;
    p.drawLine(QPointF(x, fromY), QPointF(x, toY));
    p.drawPolyline(QPolygonF{{x - 5, toY + head}, {x, toY}, {x + 5, toY + head}});
}

// A phone with an arrow beside it: into stock or out of it.
void drawPhone(QPainter& p, bool in) {
    p.drawRoundedRect(QRectF(7, 6, 11, 20), 2, 2);
    p.drawLine(QPointF(11, 22), QPointF(14, 22));
    if (in)
        drawArrow(p, 23, 8, 24);
    else
        drawArrow(p, 23, 24, 8);
}

void drawBag(QPainter& p) {
    p.drawRect(QRectF(8, 12, 16, 13));
    // Angles count in sixteenths of a degree, so 0 to 180 × 16 draws the upper half of the ellipse
    // as the handle.
    p.drawArc(QRectF(12, 6, 8, 10), 0, 180 * 16);
}

void drawSimCard(QPainter& p) {
    p.drawPolygon(QPolygonF{{9, 6}, {19, 6}, {24, 11}, {24, 26}, {9, 26}});
    p.drawRect(QRectF(12.5, 14, 8, 8));
    p.drawLine(QPointF(16.5, 14), QPointF(16.5, 22));
}

void drawMagnifier(QPainter& p) {
    p.drawEllipse(QPointF(14, 14), 6, 6);
    p.drawLine(QPointF(18.5, 18.5), QPointF(25, 25));
}

void drawList(QPainter& p) {
    for (qreal y : {10.0, 16.0, 22.0}) {
        p.drawPoint(QPointF(9, y));
        p.drawLine(QPointF(13, y), QPointF(24, y));
    }
}

void drawFunnel(QPainter& p) {
    p.drawPolygon(QPolygonF{{7, 8}, {25, 8}, {18, 16}, {18, 24}, {14, 26}, {14, 16}});
}

// The sign of the yuan.
void drawYuan(QPainter& p) {
    p.drawPolyline(QPolygonF{{9, 6}, {16, 15}, {23, 6}});
    p.drawLine(QPointF(16, 15), QPointF(16, 26));
    p.drawLine(QPointF(10, 17), QPointF(22, 17));
    p.drawLine(QPointF(10, 21.5), QPointF(22, 21.5));
}

void drawQuestionMark(QPainter& p) {
    QPainterPath hook;
    hook.moveTo(11, 12);
    hook.cubicTo(11, 5, 22, 5, 21, 12);
    hook.cubicTo(20.5, 16, 16, 16, 16, 20);
    p.drawPath(hook);
    p.drawPoint(QPointF(16, 25));
}

void drawPowerSign(QPainter& p) {
    // Starting at 125° and sweeping 290° leaves a 70° gap centred on the top, where the vertical
    // stroke stands.
    p.drawArc(QRectF(8, 9, 16, 16), 125 * 16, 290 * 16);
    p.drawLine(QPointF(16, 6), QPointF(16, 16));
}

void drawSign(QPainter& p, ToolPicture picture) {
    switch (picture) {
        case ToolPicture::StockIn:
            return drawPhone(p, true);
        case ToolPicture::StockOut:
            return drawPhone(p, false);
        case ToolPicture::GoodsSale:
            return drawBag(p);
        case ToolPicture::SimSale:
            return drawSimCard(p);
        case ToolPicture::StockQuery:
            return drawMagnifier(p);
        case ToolPicture::StockInLines:
            return drawList(p);
        case ToolPicture::SalesQuery:
            return drawFunnel(p);
        case ToolPicture::Takings:
            return drawYuan(p);
        case ToolPicture::Help:
            return drawQuestionMark(p);
        case ToolPicture::Exit:
            return drawPowerSign(p);
    }
}

QPixmap drawPicture(ToolPicture picture, int scale) {
    QPixmap pixmap(kToolIconSize * scale, kToolIconSize * scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on the signs use grid units: at scale 2 the pixmap is 64 pixels, so one unit is 2
    // pixels and the 2.4-unit pen is 4.8 pixels wide.
    p.scale(pixmap.width() / kGrid, pixmap.height() / kGrid);
    drawTile(p, tileColour(picture));
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    drawSign(p, picture);
    p.end();
    // The painter is ended first; the ratio then makes the 64-pixel pixmap count as 32 logical
    // pixels, so the icon can offer it on high-density screens.
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

}  // namespace

QIcon ToolIcon(ToolPicture picture) {
    // Each picture is drawn on its first request only; later calls return the stored icon, and
    // insert hands back the stored copy.
    static QHash<ToolPicture, QIcon> drawn;
    auto found = drawn.constFind(picture);
    if (found != drawn.constEnd()) return *found;
    QIcon icon;
    icon.addPixmap(drawPicture(picture, 1));
    icon.addPixmap(drawPicture(picture, 2));
    return drawn.insert(picture, icon).value();
}
