#pragma once

#include <QWidget>

class QTimer;

namespace ui {

// A status-bar pane whose text scrolls from right to left without end.
class Marquee : public QWidget {
    Q_OBJECT
  public:
    explicit Marquee(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void step();

    QString m_text;
    QTimer* m_timer;
    int m_offset = 0;
};

}  // namespace ui
