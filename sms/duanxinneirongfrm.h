#pragma once

#include "platform/ui/form.h"

class QPlainTextEdit;
class QPushButton;

// The message-text dialog ("短信内容"). The caller sets or clears Memo1,
// shows it modally, then reads SendConfirmed and Memo1.
class Tduanxinneirong : public ui::Form {
    Q_OBJECT
  public:
    explicit Tduanxinneirong(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;
    // True only when the dialog was closed with "确定".
    bool SendConfirmed = false;

  protected:
    void FormShow() override;

  private:
    void BitBtn1Click();
};
