/*
 * Draws a picture of a worksheet grid with three sheet tabs below it, the first tab ringed in red,
 * and shows it under a one-line explanation in a dialog. The picture is drawn once, when the
 * dialog is built. On each show the dialog sizes itself to its contents and centres itself on the
 * primary screen.
 */
#include "common/gongzuobiaofrm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A worksheet window with its sheet tabs, the first tab ringed.
QPixmap worksheetPicture() {
    // With these sizes the grid is 36 + 6 × 72 = 468 pixels wide, and its tab strip starts at 20 ×
    // (9 + 1) = 200, below the header row and the nine numbered rows.
    const int rowHeight = 20, headerWidth = 36, columnWidth = 72, columns = 6, rows = 9;
    const int width = headerWidth + columns * columnWidth, tabsTop = rowHeight * (rows + 1);
    // The extra pixel of width keeps the last vertical line, at x = 468, inside the picture. The
    // 34 extra pixels of height hold the tab strip.
    QPixmap picture(width + 1, tabsTop + 34);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.fillRect(0, 0, width, rowHeight, QColor(230, 230, 230));
    p.fillRect(0, 0, headerWidth, tabsTop, QColor(230, 230, 230));
    p.setPen(QColor(200, 200, 200));
    // Draws rows + 2 = 11 horizontal lines, from y = 0 to y = 200. The header row and every
    // numbered row are closed above and below.
    for (int r = 0; r <= rows + 1; ++r) p.drawLine(0, r * rowHeight, width, r * rowHeight);
    for (int c = 0; c <= columns; ++c)
        p.drawLine(headerWidth + c * columnWidth, 0, headerWidth + c * columnWidth, tabsTop);
    p.setPen(Qt::black);
    // The column titles are the letters 'A' + c, so A to F for six columns.
    for (int c = 0; c < columns; ++c)
        p.drawText(QRect(headerWidth + c * columnWidth, 0, columnWidth, rowHeight), Qt::AlignCenter,
                   QString(QChar('A' + c)));
    for (int r = 1; r <= rows; ++r)
        p.drawText(QRect(0, r * rowHeight, headerWidth, rowHeight), Qt::AlignCenter,
                   QString::number(r));
    p.fillRect(0, tabsTop, width + 1, 34, QColor(240, 240, 240));
    const QStringList tabs = {QStringLiteral("Sheet1"), QStringLiteral("Sheet2"),
                              QStringLiteral("Sheet3")};
    for (int i = 0; i < tabs.size(); ++i) {
        // The tabs start at x = 60, 130 and 200, each 66 wide and 22 high. Only the first tab is
        // filled white.
        const QRect tab(60 + i * 70, tabsTop, 66, 22);
        p.fillRect(tab, i == 0 ? Qt::white : QColor(225, 225, 225));
        p.setPen(Qt::gray);
        p.drawRect(tab);
        p.setPen(Qt::black);
        p.drawText(tab, Qt::AlignCenter, tabs[i]);
    }
    p.setPen(QPen(Qt::red, 2));
    // The ring spans x 52 to 134 and y 196 to 228, so it encloses the first tab (x 60 to 126) with
    // a margin on every side.
    p.drawEllipse(QRect(52, tabsTop - 4, 82, 32));
    return picture;
}

}  // namespace

Tgongzuobiao::Tgongzuobiao(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    setObjectName(QStringLiteral("gongzuobiao"));
    setWindowTitle(QStringLiteral("什么是工作表名？"));
    Label1 = ui::Named<QLabel>(
        this, QStringLiteral("Label1"),
        QStringLiteral("打开EXCEL表格文件，表格左下角显示的就是工作表名，如下图："));
    Image1 = ui::Named<QLabel>(this, QStringLiteral("Image1"));
    Image1->setPixmap(worksheetPicture());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Image1);
}

void Tgongzuobiao::FormShow() {
    // Without a primary screen the dialog keeps its size and position. adjustSize runs before move
    // so that rect() is the final size when the window is centred.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
}
