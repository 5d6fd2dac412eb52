#pragma once

#include "platform/ui/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// "修改操作人员登陆密码": the logged-in operator changes their own password.
// `Edit1` holds the operator's name; the login writes it.
class Txiugaimima : public ui::Form {
    Q_OBJECT
  public:
    explicit Txiugaimima(QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QTimer* Timerguanbi = nullptr;

  protected:
    void FormShow() override;

  private:
    void BitBtn1Click();
    bool OldPasswordMatches();
    void refuse(const QString& text, QLineEdit* field);
};
