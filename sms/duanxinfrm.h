#pragma once

#include <functional>

#include "platform/ui/form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// What one send gives the service: the send point's hidden fields as they
// stood when the send was made, trimmed.
struct SmsMessage {
    QString account;   // Edit1
    QString password;  // edit2
    QString numbers;   // Edit3
    QString text;      // Edit4, escaped only when sent
};

// The SMS settings window ("短信功能设置") and the one place that sends a
// message. A sender fills the hidden Edit1 (account), edit2 (password),
// Edit3 (one number, or up to 100 joined by ","), Edit4 (the text) and calls
// Button1Click, which returns when the service has answered and throws
// soap::SoapError when the send failed. The automatic sends (after a sale,
// the birthday greetings) do not wait: they take the fields and send them
// with SendWithoutWaiting.
class Tduanxin : public ui::Form {
    Q_OBJECT
  public:
    explicit Tduanxin(QWidget* parent = nullptr);

    void Button1Click();  // the send; throws soap::SoapError
    // Trims the hidden fields in place and returns them.
    SmsMessage TakeFields();
    // Starts the send of `message` and returns at once; a failure shows
    // nothing. `sent` runs later with whether the service took the message,
    // unless `owner` (this send point when null) is gone by then; the send
    // is dropped with its owner.
    void SendWithoutWaiting(const SmsMessage& message, QObject* owner = nullptr,
                            std::function<void(bool sent)> sent = {});
    // The balance query into Edit5; shows the error's text and returns false
    // when it failed.
    bool Button2Click();

    // Hidden fields of the send point.
    QLineEdit* Edit1;
    QLineEdit* edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* Button1;
    QPushButton* Button2;

    // The settings form.
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QLineEdit* Edit10;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

  protected:
    void FormShow() override;

  private:
    void BitBtn1Click();
    void buildLayout();
    bool requireFilled(QLineEdit* edit, const QString& message);
    bool saveSettings();
    void switchAutomaticSendsOff();
};
