/*
 * Builds the dialog shared by adding and modifying an operator: a details group with the name, two
 * masked password fields, save and exit, and a rights group whose check boxes come from
 * MakeRightBoxes. A subclass supplies BitBtn4Click, the save, and can call TrimFields,
 * NameAccepted and PasswordsAgree before writing. Each check shows its own error and puts the
 * focus on the field at fault. Button1 ticks or clears every box at once.
 */
#include "admin/operatoreditform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/messages.h"

// rightsTitle becomes the caption of the rights group, so each subclass labels it for its own use.
OperatorEditForm::OperatorEditForm(const QString& rightsTitle, QWidget* parent)
    : ui::Form(parent, ui::WindowKind::Dialog) {
    KeepEntriesOnEscape();
    GroupBox2 =
        ui::Named<QGroupBox>(this, QStringLiteral("GroupBox2"), QStringLiteral("操作人员详细信息"));
    Label1 = ui::Named<QLabel>(GroupBox2, QStringLiteral("Label1"), QStringLiteral("操作人员"));
    Edit1 = ui::Named<QLineEdit>(GroupBox2, QStringLiteral("Edit1"));
    Label4 = ui::Named<QLabel>(GroupBox2, QStringLiteral("Label4"), QStringLiteral("密码"));
    Edit2 = ui::Named<QLineEdit>(GroupBox2, QStringLiteral("Edit2"));
    Label2 = ui::Named<QLabel>(GroupBox2, QStringLiteral("Label2"), QStringLiteral("重复密码"));
    Edit3 = ui::Named<QLineEdit>(GroupBox2, QStringLiteral("Edit3"));
    Edit2->setEchoMode(QLineEdit::Password);
    Edit3->setEchoMode(QLineEdit::Password);
    BitBtn4 = ui::Named<QPushButton>(GroupBox2, QStringLiteral("BitBtn4"), QStringLiteral("保存"));
    BitBtn5 = ui::Named<QPushButton>(GroupBox2, QStringLiteral("BitBtn5"), QStringLiteral("退出"));
    auto* details = new QGridLayout(GroupBox2);
    details->addWidget(Label1, 0, 0);
    details->addWidget(Edit1, 0, 1);
    details->addWidget(Label4, 1, 0);
    details->addWidget(Edit2, 1, 1);
    details->addWidget(Label2, 2, 0);
    details->addWidget(Edit3, 2, 1);
    details->addWidget(BitBtn4, 3, 0);
    details->addWidget(BitBtn5, 3, 1);

    GroupBox1 = ui::Named<QGroupBox>(this, QStringLiteral("GroupBox1"), rightsTitle);
    auto* rights = new QVBoxLayout(GroupBox1);
    Button1 = ui::Named<QPushButton>(GroupBox1, QStringLiteral("Button1"), QStringLiteral("全选"));
    rights->addWidget(Button1, 0, Qt::AlignLeft);
    // The rights group already has a vertical box layout holding Button1, so MakeRightBoxes
    // appends its grid below the button rather than replacing the layout.
    CheckBoxes = MakeRightBoxes(GroupBox1, QStringLiteral("CheckBox"));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(GroupBox2);
    // Stretch 1 gives any extra width to the rights group; the details group keeps its natural
    // width.
    layout->addWidget(GroupBox1, 1);

    // BitBtn4Click is pure virtual here, so the click always runs the subclass's save.
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, &QDialog::close);
    connect(Button1, &QPushButton::clicked, this, &OperatorEditForm::Button1Click);
}

void OperatorEditForm::Button1Click() {
    // The caption holds the state: while it reads "全选" a click ticks every box and turns it to
    // "全清", and the next click clears them all and turns it back. Ticking boxes one by one leaves
    // the caption as it was.
    const bool selectAll = Button1->text() == QStringLiteral("全选");
    SetAllRights(CheckBoxes, selectAll);
    Button1->setText(selectAll ? QStringLiteral("全清") : QStringLiteral("全选"));
}

void OperatorEditForm::TrimFields() {
    for (QLineEdit* field : {Edit1, Edit2, Edit3}) field->setText(field->text().trimmed());
}

bool OperatorEditForm::NameAccepted(const std::function<bool(const QString&)>& taken,
                                    const QString& takenText) {
    const QString name = Edit1->text();
    if (name.isEmpty()) {
        ui::ShowError(this, QStringLiteral("操作人员不能为空！"));
        Edit1->setFocus();
        return false;
    }
    if (taken(name)) {
        ui::ShowError(this, takenText);
        // Only a taken name empties the field so it is retyped; an empty name just gets the focus.
        Edit1->clear();
        Edit1->setFocus();
        return false;
    }
    return true;
}

bool OperatorEditForm::PasswordsAgree() {
    // The texts are compared as they stand, untrimmed unless TrimFields ran first; two empty
    // fields count as agreeing.
    if (Edit2->text() == Edit3->text()) return true;
    ui::ShowError(this, QStringLiteral("两次密码不一致！"));
    Edit2->setFocus();
    return false;
}
