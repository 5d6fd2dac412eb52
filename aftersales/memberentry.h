#pragma once

#include <QVariantMap>
#include <optional>

#include "platform/ui/form.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimer;

namespace db {
class Query;
}

namespace ui {
class DropDownBox;
class RadioGroup;
}  // namespace ui

// The fields of one member, shared by the new-member and the modify window:
// card, name, sex, identity number, the window's address field, telephones,
// start date, points, the birthday choice with its picker, the remark, and
// "保存" and "退出".
class MemberEntryForm : public ui::Form {
    Q_OBJECT
  public:
    QLineEdit* Edit1;            // 会员卡号
    QLineEdit* Edit2;            // 会员姓名
    QComboBox* ComboBox2;        // 会员性别
    QLineEdit* Edit3;            // 身份证号
    QLineEdit* Edit5;            // 固定电话
    QLineEdit* Edit6;            // 手机号码
    QDateEdit* DateTimePicker2;  // 起用日期
    QLineEdit* Edit7;            // 现有积分
    ui::RadioGroup* RadioGroup1;
    QDateEdit* DateTimePicker1;  // 会员生日
    ui::DropDownBox* ComboBox1;  // 备注
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QTimer* Timerguanbi;

    void RadioGroup1Click();

  protected:
    MemberEntryForm(const QString& name, const QString& caption, QWidget* parent);

    // Lays the fields out around the window's address field and chains Enter
    // through them.
    void buildFields(QWidget* address);
    QWidget* addressField() const { return m_address; }
    virtual QString addressText() const = 0;

    // The birthday type of the radio group: "无", "公历" or "农历".
    QString birthdayType() const;
    // Selects the radio item of a stored type; another value changes nothing.
    void showBirthdayType(const QString& type);
    void focusBirthdayChoice();

    // Whether a member holds `column` = `value`; with `shownValue` given,
    // only a value that differs from it counts (another member's). Throws
    // db::DbError.
    static bool memberHolds(const QString& column, const QString& value,
                            const std::optional<QString>& shownValue = std::nullopt);
    // The card field emptied and focused after `text` told why.
    void refuseCard(const QString& text);
    // Asks whether the identity number may be shared; Cancel focuses it.
    bool acceptSharedIdentityNumber();
    // The member row as the fields give it, points read as a number.
    QVariantMap memberValues() const;

  private:
    QWidget* m_address = nullptr;
};
