#pragma once

#include "platform/ui/form.h"

class QLabel;

// "什么是工作表名？": shows where a workbook shows its sheet names. Every
// import dialog opens it modally; it is closed with the close button.
class Tgongzuobiao : public ui::Form {
    Q_OBJECT
  public:
    explicit Tgongzuobiao(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;

  protected:
    void FormShow() override;
};
