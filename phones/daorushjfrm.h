#pragma once

#include "common/excelimport.h"

// Imports a whole stock-in from a worksheet, one phone per row, straight
// into stock as a new stock-in slip.
class Tdaorushj : public ExcelImportDialog {
    Q_OBJECT
  public:
    explicit Tdaorushj(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;  // hidden: the import's slip number

  protected:
    bool AcceptRows(const QList<ExcelRow>& rows) override;
    void BeforeRows() override;
    void WriteRow(const ExcelRow& row) override;
};
