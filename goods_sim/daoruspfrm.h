#pragma once

#include "common/excelimport.h"

// "导入商品信息": a worksheet of goods, one stock-in per row: a new item
// where the store room lacks the code, else more units of the item. Every
// number of every row is checked before the first write.
class Tdaorusp : public ExcelImportDialog {
    Q_OBJECT
  public:
    explicit Tdaorusp(QWidget* parent = nullptr);

  protected:
    bool AcceptRows(const QList<ExcelRow>& rows) override;
    void WriteRow(const ExcelRow& row) override;
    void AfterCommit() override;
};
