#pragma once

#include <functional>

#include "admin/rightboxes.h"
#include "platform/ui/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The layout that adding and modifying an operator share: name, password
// twice, "保存", "退出", and the right boxes with "全选"/"全清".
class OperatorEditForm : public ui::Form {
    Q_OBJECT
  public:
    OperatorEditForm(const QString& rightsTitle, QWidget* parent = nullptr);

    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    RightBoxes CheckBoxes;  // CheckBox1 .. CheckBox38

  protected:
    virtual void BitBtn4Click() = 0;
    void Button1Click();
    // Trims the three fields and writes the trimmed texts back.
    void TrimFields();
    // The name checks of a save: the name is not empty and not `taken`
    // (then `takenText` is shown and the field emptied).
    bool NameAccepted(const std::function<bool(const QString&)>& taken, const QString& takenText);
    // "两次密码不一致！" when the password fields differ; true when they match.
    bool PasswordsAgree();
};
