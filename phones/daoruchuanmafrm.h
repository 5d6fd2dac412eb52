#pragma once

#include "common/excelimport.h"

// Copies a worksheet's serial numbers into the serial list of the stock-in
// slip's batch entry, where the slip's add checks them.
class Tdaoruchuanma : public ExcelImportDialog {
    Q_OBJECT
  public:
    explicit Tdaoruchuanma(QWidget* parent = nullptr);

  protected:
    void BeforeRows() override;
    void WriteRow(const ExcelRow& row) override;

  private:
    int m_nextRow = 0;
};
