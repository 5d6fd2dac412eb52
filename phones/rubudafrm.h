#pragma once

#include "common/reprintform.h"

// Reprints a saved stock-in slip by its number; the stock-in detail query
// drives it too.
class Trubuda : public ReprintForm {
    Q_OBJECT
  public:
    explicit Trubuda(QWidget* parent = nullptr);

  protected:
    bool SlipExists(const QString& number) override;
    void PrintSlipNumber(const QString& number) override;
};
