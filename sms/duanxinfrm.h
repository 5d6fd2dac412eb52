#pragma once

#include "platform/ui/form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// The SMS settings window ("短信功能设置") and the one place that sends a
// message. A sender fills the hidden Edit1 (account), edit2 (password),
// Edit3 (one number, or up to 100 joined by ","), Edit4 (the text) and calls
// Button1Click, which returns when the service has answered and throws
// soap::SoapError when the send failed.
class Tduanxin : public ui::Form {
    Q_OBJECT
  public:
    explicit Tduanxin(QWidget* parent = nullptr);

    void Button1Click();  // the send; throws soap::SoapError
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
