#pragma once

#include "platform/ui/form.h"

class QLineEdit;
class QPushButton;

// Reprints a saved phone sale slip by its number. The sales query also
// drives it without showing it: it sets Edit1 and clicks BitBtn1.
class Tchubuda : public ui::Form {
    Q_OBJECT
  public:
    explicit Tchubuda(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void BitBtn1Click();

  protected:
    void FormShow() override;
};
