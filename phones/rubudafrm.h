#pragma once

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

// Reprints a saved stock-in slip by its number. The stock-in detail query
// also drives it without showing it: it sets Edit1 and clicks BitBtn1.
class Trubuda : public ui::Form {
    Q_OBJECT
  public:
    explicit Trubuda(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void BitBtn1Click();

  protected:
    void FormShow() override;
};
