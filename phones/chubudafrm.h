#pragma once

#include "common/reprintform.h"

// Reprints a saved phone sale slip by its number; the sales query drives it
// too.
class Tchubuda : public ReprintForm {
    Q_OBJECT
  public:
    explicit Tchubuda(QWidget* parent = nullptr);

  protected:
    bool SlipExists(const QString& number) override;
    void PrintSlipNumber(const QString& number) override;
};
