#pragma once

#include "platform/ui/form.h"

class QPlainTextEdit;
class QPushButton;
class QTimer;

// The repair slip's note ("说明"): created at start-up, not reached from any menu.
class Tweixiudayinshezhi : public ui::Form {
    Q_OBJECT
  public:
    explicit Tweixiudayinshezhi(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;
    QTimer* Timerguanbi;

  protected:
    void FormShow() override;

  private:
    void BitBtn1Click();
    void KeepMaxLength();
};
