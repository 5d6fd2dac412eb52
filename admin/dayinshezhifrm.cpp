/*
 * A settings dialog for shop-wide values, read when the dialog is shown and written back on save.
 * FormShow maps each stored string to a control: text goes into the edits, radio buttons get an
 * index and check boxes a checked state. WriteKeys maps the controls back to the same keys in one
 * call. Save requires a shop name and writes the keys. It then has the main window reapply its
 * titles and closes the dialog.
 */
#include "admin/dayinshezhifrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/forms.h"
#include "common/settings.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/radiogroup.h"

namespace {

// The stored paper value for the second radio choice; reading and writing both compare against it.
const QString kPaperA4 = QStringLiteral("A4");

// Turns a check box state into the stored yes or no string.
QString yesNo(bool yes) { return yes ? setting::kYes : setting::kNo; }

}  // namespace

Tdayinshezhi::Tdayinshezhi(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("dayinshezhi"));
    setWindowTitle(QStringLiteral("店铺名称、单据打印、提示设置"));
    Edit1 = ui::Named<QLineEdit>(this, QStringLiteral("Edit1"));
    Edit2 = ui::Named<QLineEdit>(this, QStringLiteral("Edit2"));
    Edit3 = ui::Named<QLineEdit>(this, QStringLiteral("Edit3"));
    RadioGroup1 = ui::Named<ui::RadioGroup>(
        this, QStringLiteral("RadioGroup1"), QStringLiteral("销售、维修单规格"),
        QStringList{QStringLiteral("120毫米连续打印纸"), QStringLiteral("A4单页纸")});
    RadioGroup2 = ui::Named<ui::RadioGroup>(
        this, QStringLiteral("RadioGroup2"), QStringLiteral("是否预览"),
        QStringList{QStringLiteral("预览后打印"), QStringLiteral("不预览直接打印")});
    CheckBox1 = ui::Named<QCheckBox>(this, QStringLiteral("CheckBox1"),
                                     QStringLiteral("显示登陆界面“登陆后修改密码”的提示"));
    CheckBox2 = ui::Named<QCheckBox>(this, QStringLiteral("CheckBox2"),
                                     QStringLiteral("显示退出时”再次手动备份“的提示"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));
    Timerguanbi = ui::MakeTimerguanbi(this);

    auto* shop = new QGroupBox(QStringLiteral("店铺信息"), this);
    auto* shopGrid = new QGridLayout(shop);
    shopGrid->addWidget(new QLabel(QStringLiteral("店铺名称"), shop), 0, 0);
    shopGrid->addWidget(Edit1, 0, 1);
    shopGrid->addWidget(new QLabel(QStringLiteral("滚动字幕"), shop), 1, 0);
    shopGrid->addWidget(Edit2, 1, 1);
    auto* slips = new QGroupBox(QStringLiteral("单据打印设置"), this);
    auto* slipGrid = new QGridLayout(slips);
    slipGrid->addWidget(new QLabel(QStringLiteral("票据尾部文字"), slips), 0, 0);
    slipGrid->addWidget(Edit3, 0, 1);
    slipGrid->addWidget(RadioGroup1, 1, 0, 1, 2);
    slipGrid->addWidget(RadioGroup2, 2, 0, 1, 2);
    auto* tips =
        new QGroupBox(QStringLiteral("登陆和退出时的提示设置（把要显示的提示勾选）"), this);
    auto* tipBox = new QVBoxLayout(tips);
    tipBox->addWidget(CheckBox1);
    tipBox->addWidget(CheckBox2);
    auto* buttons = ui::ButtonRow({BitBtn1, BitBtn2});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shop);
    layout->addWidget(slips);
    layout->addWidget(tips);
    layout->addLayout(buttons);

    // Enter moves through the three edits and then to the save button.
    ui::EnterChain({Edit1, Edit2, Edit3, BitBtn1});
    connect(BitBtn1, &QPushButton::clicked, this, &Tdayinshezhi::BitBtn1Click);
    // Exit rejects, while a successful save accepts.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tdayinshezhi::FormShow() {
    using namespace setting;
    Edit1->setText(ReadSetting(kShopName, kShopNameDefault));
    Edit2->setText(ReadSetting(kSlogan, kSloganDefault));
    Edit3->setText(ReadSetting(kAddressPhone, kAddressPhoneDefault));
    // Only the exact value "A4" selects the second choice; any other stored value, including an
    // unknown one, selects the first.
    RadioGroup1->setItemIndex(ReadSetting(kPaper, kPaperDefault) == kPaperA4 ? 1 : 0);
    // Only the stored no value selects direct printing; any other value selects preview.
    RadioGroup2->setItemIndex(ReadSetting(kPreview, kPreviewDefault) == kNo ? 1 : 0);
    // A tip box is checked only when its setting equals the yes value exactly.
    CheckBox1->setChecked(ReadSetting(kLoginTip, kLoginTipDefault) == kYes);
    CheckBox2->setChecked(ReadSetting(kBackupTip, kBackupTipDefault) == kYes);
    Edit1->setFocus();
}

void Tdayinshezhi::BitBtn1Click() {
    // Trimmed text is written back, so what is saved is what the fields show.
    Edit1->setText(Edit1->text().trimmed());
    Edit2->setText(Edit2->text().trimmed());
    Edit3->setText(Edit3->text().trimmed());
    // Only the shop name is required; the scrolling text and the slip foot may be empty.
    if (Edit1->text().isEmpty()) {
        ui::ShowError(this, QStringLiteral("请填写您的店铺名称！"));
        Edit1->setFocus();
        return;
    }
    // All keys go through one WriteSettings call, and a false result stops before the tip and
    // before the main window is touched.
    if (!WriteKeys()) {
        ui::ShowError(this, QStringLiteral("保存失败！"));
        return;
    }
    ui::AutoCloseTip(this, Timerguanbi, QStringLiteral("保存成功！"));
    // The main window reads the keys just written, as at its creation.
    if (desk()) desk()->ApplyTitles();
    accept();
}

bool Tdayinshezhi::WriteKeys() {
    using namespace setting;
    return WriteSettings({
        {kShopName, Edit1->text()},
        {kSlogan, Edit2->text()},
        {kAddressPhone, Edit3->text()},
        {kPaper, RadioGroup1->itemIndex() == 1 ? kPaperA4 : kPaperDefault},
        {kPreview, RadioGroup2->itemIndex() == 1 ? kNo : kYes},
        {kLoginTip, yesNo(CheckBox1->isChecked())},
        {kBackupTip, yesNo(CheckBox2->isChecked())},
    });
}
