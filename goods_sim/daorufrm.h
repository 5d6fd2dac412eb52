#pragma once

#include "common/excelimport.h"

class QLineEdit;

// "导入号卡信息": a worksheet of SIM cards into stock, one card per row. Numbers
// repeated in the sheet or already in stock, and any cell that is no number,
// refuse the sheet before the first write.
class Tdaoru : public ExcelImportDialog {
    Q_OBJECT
  public:
    explicit Tdaoru(QWidget* parent = nullptr);

    QLineEdit* Edit3 = nullptr;  // hidden: the operator, written as 经手人

  protected:
    bool AcceptRows(const QList<ExcelRow>& rows) override;
    void WriteRow(const ExcelRow& row) override;
};
