#pragma once

#include "common/excelimport.h"

// "导入会员档案": a worksheet of members, one new member per row, then the
// month-day 会员生日 of every member rebuilt from 生日. Every 生日 and 积分
// is checked before the first write.
class Tdaoruhy : public ExcelImportDialog {
    Q_OBJECT
  public:
    explicit Tdaoruhy(QWidget* parent = nullptr);

  protected:
    bool AcceptRows(const QList<ExcelRow>& rows) override;
    void WriteRow(const ExcelRow& row) override;
    void AfterRows() override;
    void AfterCommit() override;

  private:
    bool BirthdaysValid(const QList<ExcelRow>& rows);
};
