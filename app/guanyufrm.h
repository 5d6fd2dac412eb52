#pragma once

#include "platform/ui/form.h"

class QLabel;

// The about box: a click anywhere on it closes it.
class Tguanyu : public ui::Form {
    Q_OBJECT
  public:
    explicit Tguanyu(QWidget* parent = nullptr);

    QLabel* Image2;
    QLabel* Label1;
    QLabel* Label2;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};
