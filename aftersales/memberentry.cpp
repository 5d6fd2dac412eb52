/*
 * A base window for the fields of one member. The constructor creates the widgets and connects the
 * birthday choice and the exit button. A subclass must then call buildFields with its own address
 * widget, which lays the fields out and chains Enter through them, and must supply addressText.
 * The other helpers serve the subclass's save: mapping the radio item to a stored birthday type
 * and back, counting members that hold a value, refusing a card, asking about a shared identity
 * number, and collecting the fields into one value map.
 */
#include "aftersales/memberentry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/liststatement.h"
#include "common/memberbirthday.h"
#include "common/slipnumbers.h"
#include "platform/db/query.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/radiogroup.h"

namespace {

// Index i matches radio item i: 0 "不管理生日" is stored as "无", 1 as "公历" and 2 as "农历".
const QStringList kBirthdayTypes = {QStringLiteral("无"), QStringLiteral("公历"),
                                    QStringLiteral("农历")};

const QString kSharedIdentityQuestion = QStringLiteral(
    "该身份证号码已经存在，继续用此身份证号码请点“确定”！否则请点“取消”后重新输入身份证号码！");

// Enter only moves focus to `next`, for fields that need nothing done when Enter is pressed.
void focusOnly(QWidget* field, QWidget* next) {
    ui::EnterToNext(field, [next] { next->setFocus(Qt::OtherFocusReason); });
}

}  // namespace

MemberEntryForm::MemberEntryForm(const QString& name, const QString& caption, QWidget* parent)
    : ui::Form(parent, ui::WindowKind::FixedDialog) {
    KeepEntriesOnEscape();
    setObjectName(name);
    setWindowTitle(caption);
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    Edit2 = ui::Named<QLineEdit>(this, QStringLiteral("Edit2"));
    ComboBox2 = ui::NamedEditableBox(this, QStringLiteral("ComboBox2"));
    Edit3 = ui::Named<QLineEdit>(this, QStringLiteral("Edit3"));
    Edit5 = ui::Named<QLineEdit>(this, QStringLiteral("Edit5"));
    Edit6 = ui::Named<QLineEdit>(this, QStringLiteral("Edit6"));
    DateTimePicker2 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker2"));
    Edit7 = ui::Named<QLineEdit>(this, QStringLiteral("Edit7"));
    RadioGroup1 = new ui::RadioGroup(
        QString(),
        {QStringLiteral("不管理生日"), QStringLiteral("公历生日"), QStringLiteral("农历生日")},
        this, 3);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    DateTimePicker1 = ui::NamedDatePicker(this, QStringLiteral("DateTimePicker1"));
    // The birthday picker cannot go below kEarliestBirthday.
    DateTimePicker1->setMinimumDate(kEarliestBirthday);
    ComboBox1 = ui::Named<ui::DropDownBox>(this, QStringLiteral("ComboBox1"));
    // The remark list offers the distinct 备注 values already stored in 会员卡信息.
    ComboBox1->setFill(
        [] { return DistinctValues(QStringLiteral("会员卡信息"), QStringLiteral("备注")); });
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));
    Timerguanbi = ui::MakeTimerguanbi(this);
    // Points take the signed filter, so a negative starting balance can be typed.
    ui::InstallKeyFilter(Edit7, ui::SignedNumberKeyFilter);
    connect(RadioGroup1, &ui::RadioGroup::itemClicked, this, &MemberEntryForm::RadioGroup1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

void MemberEntryForm::buildFields(QWidget* address) {
    // Kept so that addressField() can give subclasses the widget they passed in.
    m_address = address;
    auto* fields = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> rows = {
        {QStringLiteral("会员卡号"), Edit1},     {QStringLiteral("会员姓名"), Edit2},
        {QStringLiteral("会员性别"), ComboBox2}, {QStringLiteral("身份证号"), Edit3},
        {QStringLiteral("地址"), address},       {QStringLiteral("固定电话"), Edit5},
        {QStringLiteral("手机号码"), Edit6},     {QStringLiteral("起用日期"), DateTimePicker2},
        {QStringLiteral("现有积分"), Edit7},
    };
    // Row i puts the label in column 0 and the widget in column 1; the address widget lands in row
    // 4, between the identity number and the fixed telephone.
    for (int i = 0; i < rows.size(); ++i) {
        fields->addWidget(new QLabel(rows[i].first), i, 0);
        fields->addWidget(rows[i].second, i, 1);
    }
    auto* birthday = new QGroupBox(QStringLiteral("会员生日管理"));
    auto* birthdayLayout = new QVBoxLayout(birthday);
    birthdayLayout->addWidget(RadioGroup1);
    auto* picker = new QHBoxLayout;
    picker->addWidget(new QLabel(QStringLiteral("会员生日")));
    picker->addWidget(DateTimePicker1);
    birthdayLayout->addLayout(picker);
    auto* remark = new QHBoxLayout;
    remark->addWidget(new QLabel(QStringLiteral("备注")));
    remark->addWidget(ComboBox1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(birthday);
    layout->addLayout(remark);
    layout->addLayout(ui::ButtonRow({BitBtn1, BitBtn2}));

    // The date picker leaves the plain chain for Edit7, and Edit7 in turn hands Enter to the
    // birthday radio items, which are not one single widget.
    ui::EnterChain({Edit1, Edit2, ComboBox2, Edit3, address, Edit5, Edit6, DateTimePicker2});
    ui::EnterToNext(DateTimePicker2, Edit7);
    ui::EnterToNext(Edit7, [this] { focusBirthdayChoice(); });
    // Enter then goes from the birthday picker to the remark and from the remark to Save.
    focusOnly(DateTimePicker1, ComboBox1);
    focusOnly(ComboBox1, BitBtn1);
}

void MemberEntryForm::focusBirthdayChoice() {
    const QList<QRadioButton*> items = RadioGroup1->findChildren<QRadioButton*>();
    const int checked = RadioGroup1->itemIndex();
    // Focuses the checked item; with nothing checked, index -1, the first item gets focus.
    if (!items.isEmpty()) items.value(checked < 0 ? 0 : checked)->setFocus(Qt::OtherFocusReason);
}

void MemberEntryForm::RadioGroup1Click() {
    // Item 0 means no birthday is managed, which disables the picker and moves on to the remark;
    // items 1 and 2 enable the picker and focus it.
    const bool managed = RadioGroup1->itemIndex() > 0;
    DateTimePicker1->setEnabled(managed);
    if (managed)
        DateTimePicker1->setFocus(Qt::OtherFocusReason);
    else
        ComboBox1->setFocus(Qt::OtherFocusReason);
}

QString MemberEntryForm::birthdayType() const {
    // An index outside the list, such as -1 with nothing checked, gives "无".
    return kBirthdayTypes.value(RadioGroup1->itemIndex(), kBirthdayTypes.first());
}

void MemberEntryForm::showBirthdayType(const QString& type) {
    const int index = kBirthdayTypes.indexOf(type);
    // A type not in kBirthdayTypes leaves both the radio group and the picker as they were.
    if (index < 0) return;
    RadioGroup1->setItemIndex(index);
    DateTimePicker1->setEnabled(index > 0);
}

bool MemberEntryForm::memberHolds(const QString& column, const QString& value,
                                  const std::optional<QString>& shownValue) {
    // The column is one of the window's own names, never typed text.
    QString sql = QStringLiteral("select count(*) from 会员卡信息 where %1 = :value").arg(column);
    QVariantMap params{{QStringLiteral("value"), value}};
    // With a shown value, rows still holding it are left out: on a member shown with card A,
    // checking A counts 0, because the same column cannot equal A and differ from A, while
    // checking B counts every row holding B.
    if (shownValue) {
        sql += QStringLiteral(" and %1 <> :shown").arg(column);
        params.insert(QStringLiteral("shown"), *shownValue);
    }
    // True as soon as at least one row matches.
    return db::scalar(DM1()->ADOConnection1, sql, params).toInt() > 0;
}

void MemberEntryForm::refuseCard(const QString& text) {
    ui::ShowError(this, text);
    Edit1->clear();
    Edit1->setFocus(Qt::OtherFocusReason);
}

bool MemberEntryForm::acceptSharedIdentityNumber() {
    // OK keeps the shared number; Cancel returns false with focus on the identity number so it can
    // be typed again.
    if (ui::Ask(this, kSharedIdentityQuestion)) return true;
    Edit3->setFocus(Qt::OtherFocusReason);
    return false;
}

QVariantMap MemberEntryForm::memberValues() const {
    // The picker's date and its text are stored even when the birthday type is "无".
    const QDate birthday = DateTimePicker1->date();
    return {
        {QStringLiteral("会员卡号"), Edit1->text()},
        {QStringLiteral("会员姓名"), Edit2->text()},
        {QStringLiteral("性别"), ComboBox2->currentText()},
        {QStringLiteral("身份证号"), Edit3->text()},
        {QStringLiteral("生日类型"), birthdayType()},
        {QStringLiteral("生日"), birthday},
        {QStringLiteral("会员生日"), MemberBirthdayText(birthday)},
        {QStringLiteral("地址"), addressText()},
        {QStringLiteral("固定电话"), Edit5->text()},
        {QStringLiteral("手机"), Edit6->text()},
        {QStringLiteral("积分"), FieldNumber({Edit7, QStringLiteral("现有积分")})},
        {QStringLiteral("起用日期"), DateTimePicker2->date()},
        {QStringLiteral("备注"), ComboBox1->currentText()},
    };
}
