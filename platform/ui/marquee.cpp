/*
 * Draws its text moving leftwards, two pixels per 50 ms timer tick, re-entering from the right
 * edge.
 */
#include "platform/ui/marquee.h"

#include <QPainter>
#include <QTimer>

namespace ui {

Marquee::Marquee(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this)) {
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, &Marquee::step);
    m_timer->start();
}

void Marquee::setText(const QString& text) {
    m_text = text;
    m_offset = 0;
    update();
}

QSize Marquee::sizeHint() const { return {300, fontMetrics().height() + 4}; }

void Marquee::step() {
    // A hidden pane keeps its offset; the timer still fires.
    if (!isVisible()) return;
    const int span = width() + fontMetrics().horizontalAdvance(m_text);
    // The offset wraps at width plus text width: with a width of 300 and a text 100 wide, it runs
    // 0, 2, … 398, then returns to 0.
    m_offset = span > 0 ? (m_offset + 2) % span : 0;
    update();
}

void Marquee::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int x = width() - m_offset;
    painter.drawText(QRect(x, 0, fontMetrics().horizontalAdvance(m_text) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

}  // namespace ui
