/*
 * Runs the SMS settings window and also the send point that the rest of the program sends through.
 * The visible fields hold the stored account, password, signature, service telephone, WeChat id
 * and the two automatic-send switches. Opening the window loads them and asks the service for the
 * balance, and saving writes them back to 短信设置 and asks again. The hidden Edit1, edit2, Edit3 and
 * Edit4 carry one send: Button1Click sends them and waits, while SendWithoutWaiting starts a send
 * of fields taken earlier. A balance query copies the settings' account and password into Edit1
 * and edit2, so it also sets the send point's account.
 */
#include "sms/duanxinfrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/soap/soapclient.h"
#include "platform/ui/messages.h"
#include "sms/infoporttype.h"
#include "sms/smssettings.h"
#include "sms/smstexts.h"

namespace {

// Compared with Cp936Length of the signature, which is refused at 13 or more. In CP936 a Chinese
// character takes two bytes, so six characters (12) pass and seven (14) are refused. Thirteen
// ASCII characters are refused as well.
constexpr int kSignatureBytesRefused = 13;  // more than six Chinese characters

const char* const kNotes =
    "1、使用短信功能时，电脑必须连接互联网。\n"
    "2、短信条数请向本软件的供应商购买充值。\n"
    "3、给一个或多个会员发送短信，请在“会员管理”→“会员档案信息管理”中操作。\n"
    "4、自动发送短信默认关闭，需在本窗口中开启后才会发送。";

// Password echo hides the text, and the style sheet property picks, by Unicode code point, the
// character shown in place of each one.
void maskWithStars(QLineEdit* edit) {
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

void trimInPlace(QLineEdit* edit) { edit->setText(edit->text().trimmed()); }

// in0..in9 of sendSMS.
QStringList sendParameters(const SmsMessage& message) {
    // Both send paths build their arguments here, so the waiting send and the non-waiting send
    // give the service the same ten values in the same order. Only the text is escaped, and only
    // at send time; positions 4, 6 and 8 stay empty.
    return {message.account, message.password,    message.numbers, EscapeSmsText(message.text),
            QString(),       QStringLiteral("1"), QString(),       QStringLiteral("1"),
            QString(),       QStringLiteral("4")};
}

// Gives a send-point field its object name but keeps it out of the layout and out of sight, since
// senders fill it by code.
QLineEdit* hiddenEdit(QWidget* parent, const QString& name) {
    auto* edit = ui::Named<QLineEdit>(parent, name);
    edit->hide();
    return edit;
}

QGroupBox* group(const QString& title, QLayout* content) {
    auto* box = new QGroupBox(title);
    box->setLayout(content);
    return box;
}

}  // namespace

Tduanxin::Tduanxin(QWidget* parent) : ui::Form(parent, ui::WindowKind::Dialog) {
    KeepEntriesOnEscape();
    setObjectName(QStringLiteral("duanxin"));
    setWindowTitle(QStringLiteral("短信功能设置"));
    Edit1 = hiddenEdit(this, QStringLiteral("Edit1"));
    edit2 = hiddenEdit(this, QStringLiteral("edit2"));
    maskWithStars(edit2);
    Edit3 = hiddenEdit(this, QStringLiteral("Edit3"));
    Edit4 = hiddenEdit(this, QStringLiteral("Edit4"));
    Button1 = ui::Named<QPushButton>(this, QStringLiteral("Button1"), QStringLiteral("发送"));
    Button1->hide();
    Button2 = ui::Named<QPushButton>(this, QStringLiteral("Button2"), QStringLiteral("查询"));
    Button2->hide();
    // The settings fields and BitBtn1/BitBtn2 are created in buildLayout, so the connections below
    // must come after it; connecting first would pass null pointers.
    buildLayout();

    // A click on the (hidden) button itself has no sender to raise to.
    connect(Button1, &QPushButton::clicked, this, [this] {
        // The error is shown only for a click; direct callers of Button1Click get the
        // soap::SoapError themselves.
        try {
            Button1Click();
        } catch (const soap::SoapError& e) {
            ui::ShowError(this, e.message());
        }
    });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

void Tduanxin::buildLayout() {
    Edit7 = ui::Named<QLineEdit>(this, QStringLiteral("Edit7"));
    Edit6 = ui::Named<QLineEdit>(this, QStringLiteral("Edit6"));
    maskWithStars(Edit6);
    Edit8 = ui::Named<QLineEdit>(this, QStringLiteral("Edit8"));
    Edit9 = ui::Named<QLineEdit>(this, QStringLiteral("Edit9"));
    Edit10 = ui::Named<QLineEdit>(this, QStringLiteral("Edit10"));
    Edit5 = ui::Named<QLineEdit>(this, QStringLiteral("Edit5"));
    Edit5->setReadOnly(true);
    CheckBox1 = ui::Named<QCheckBox>(this, QStringLiteral("CheckBox1"),
                                     QStringLiteral("会员消费后自动发送提醒短信"));
    CheckBox2 = ui::Named<QCheckBox>(this, QStringLiteral("CheckBox2"),
                                     QStringLiteral("自动发送生日祝福短信"));
    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("保存"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));

    auto* account = new QGridLayout;
    account->addWidget(new QLabel(QStringLiteral("账号")), 0, 0);
    account->addWidget(Edit7, 0, 1);
    account->addWidget(new QLabel(QStringLiteral("密码")), 1, 0);
    account->addWidget(Edit6, 1, 1);
    auto* signature = new QVBoxLayout;
    signature->addWidget(Edit8);
    auto* service = new QGridLayout;
    service->addWidget(new QLabel(QStringLiteral("电话")), 0, 0);
    service->addWidget(Edit9, 0, 1);
    service->addWidget(new QLabel(QStringLiteral("微信")), 1, 0);
    service->addWidget(Edit10, 1, 1);
    auto* automatic = new QVBoxLayout;
    automatic->addWidget(CheckBox1);
    automatic->addWidget(CheckBox2);
    auto* balance = new QHBoxLayout;
    balance->addWidget(new QLabel(QStringLiteral("剩余短信")));
    balance->addWidget(Edit5);
    balance->addWidget(new QLabel(QStringLiteral(" 条")));
    auto* notes = new QVBoxLayout;
    notes->addWidget(new QLabel(QString::fromUtf8(kNotes)));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group(QStringLiteral("账户信息"), account));
    layout->addWidget(group(QStringLiteral("短信签名(比如写:快乐手机店)"), signature));
    layout->addWidget(group(QStringLiteral("本店服务电话/微信(选填)"), service));
    layout->addWidget(group(QStringLiteral("自动发送短信设置"), automatic));
    layout->addWidget(group(QStringLiteral("本账户剩余短信条数"), balance));
    layout->addWidget(group(QStringLiteral("说明"), notes));
    layout->addLayout(buttons);
}

void Tduanxin::Button1Click() {
    // The fields are trimmed in place, so they keep the trimmed text afterwards. The call blocks
    // until the service answers, and the text it returns is dropped.
    const QStringList in = sendParameters(TakeFields());
    infoPortType().sendSMS(in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7], in[8], in[9]);
}

SmsMessage Tduanxin::TakeFields() {
    for (QLineEdit* edit : {Edit1, edit2, Edit3, Edit4}) trimInPlace(edit);
    return {Edit1->text(), edit2->text(), Edit3->text(), Edit4->text()};
}

void Tduanxin::SendWithoutWaiting(const SmsMessage& message, QObject* owner,
                                  std::function<void(bool sent)> sent) {
    // With no owner, the reply is tied to this window. When `sent` is empty the reply is ignored,
    // and only reply.answered reaches the caller.
    infoPortType().startSendSMS(sendParameters(message), owner ? owner : this,
                                [sent = std::move(sent)](const soap::Reply& reply) {
                                    if (sent) sent(reply.answered);
                                });
}

bool Tduanxin::Button2Click() {
    // The query uses the settings form's account and password, which are copied into the send
    // point's fields first.
    Edit1->setText(Edit7->text());
    edit2->setText(Edit6->text());
    // Cleared first, so that a failed query leaves no earlier answer behind.
    Edit5->clear();
    try {
        const QString reply = infoPortType().getbalance(Edit1->text(), edit2->text());
        Edit5->setText(reply);
        bool isNumber = false;
        // A numeric reply other than -1 is shown ten times over, so a reply of 12.5 becomes 125 as
        // numberText writes it. A non-numeric reply, or -1, stays as the service sent it, and
        // BitBtn1Click looks for that -1.
        const double units = db::toNumber(reply, &isNumber);
        if (reply != QLatin1String("-1") && isNumber) Edit5->setText(db::numberText(units * 10));
        return true;
    } catch (const soap::SoapError& e) {
        ui::ShowError(this, e.message());
        return false;
    }
}

void Tduanxin::FormShow() {
    // Every field and switch is reset before loading, so a failed load leaves an empty form rather
    // than the values from the last opening.
    for (QLineEdit* edit : {Edit5, Edit6, Edit7, Edit8, Edit9, Edit10}) edit->clear();
    Edit7->setFocus();
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    const bool loaded = ui::RunStatements(this, [this] {
        const SmsSettings settings = LoadSmsSettings();
        Edit7->setText(settings.account);
        Edit8->setText(settings.signature);
        Edit6->setText(settings.password);
        Edit9->setText(settings.serviceTelephone);
        Edit10->setText(settings.wechatId);
        CheckBox1->setChecked(settings.purchaseSend);
        CheckBox2->setChecked(settings.birthdaySend);
    });
    // The balance is asked for only when the settings loaded, since otherwise the account fields
    // are empty.
    if (loaded) Button2Click();
}

bool Tduanxin::requireFilled(QLineEdit* edit, const QString& message) {
    // Callers trim first, so a field holding only spaces counts as empty.
    if (!edit->text().isEmpty()) return true;
    ui::ShowError(this, message);
    edit->setFocus();
    return false;
}

void Tduanxin::BitBtn1Click() {
    // Checks run in the order of the form. Each one stops at the first empty or too-long field and
    // focuses it, and nothing is saved until all of them pass.
    for (QLineEdit* edit : {Edit6, Edit7, Edit8, Edit9, Edit10}) trimInPlace(edit);
    if (!requireFilled(Edit7, QStringLiteral("请输入用户账户！"))) return;
    if (!requireFilled(Edit6, QStringLiteral("请输入用户密码！"))) return;
    if (!requireFilled(Edit8, QStringLiteral("请输入发送短信的签名！"))) return;
    if (Cp936Length(Edit8->text()) >= kSignatureBytesRefused) {
        ui::ShowError(this, QStringLiteral("短信签名长度不要超过6个汉字！"));
        Edit8->setFocus();
        return;
    }
    // After saving, the balance of the new account is queried. A reply of -1 turns both automatic
    // sends off in the stored settings only, leaving the check boxes on screen as they are. A
    // failed query leaves Edit5 empty, so the switches stay as saved.
    if (!saveSettings()) return;
    ui::ShowInfo(this, QStringLiteral("短信功能设置成功！系统自动显示该账户剩余短信条数！"));
    Button2Click();
    if (Edit5->text() == QLatin1String("-1")) switchAutomaticSendsOff();
}

bool Tduanxin::saveSettings() {
    return ui::RunStatements(this, [this] {
        db::Query* q = DM1()->ADOall;
        q->close();
        // There is no WHERE clause, so every row of 短信设置 gets these values. The shared ADOall
        // query is closed before its SQL is replaced, and the password is stored as
        // ProtectSmsPassword returns it, not as typed.
        q->setSql(QStringLiteral(
            "update 短信设置 set 用户帐户 = :用户帐户, 用户密码 = :用户密码, 签名 = :签名, "
            "消费发 = :消费发, 生日发 = :生日发, 服务电话 = :服务电话, 服务微信 = :服务微信"));
        q->bind(QStringLiteral("用户帐户"), Edit7->text());
        q->bind(QStringLiteral("用户密码"), ProtectSmsPassword(Edit6->text()));
        q->bind(QStringLiteral("签名"), Edit8->text());
        q->bind(QStringLiteral("消费发"), CheckBox1->isChecked());
        q->bind(QStringLiteral("生日发"), CheckBox2->isChecked());
        q->bind(QStringLiteral("服务电话"), Edit9->text());
        q->bind(QStringLiteral("服务微信"), Edit10->text());
        q->execSql();
    });
}

void Tduanxin::switchAutomaticSendsOff() {
    ui::RunStatements(this, [] {
        db::Query* q = DM1()->ADOall;
        q->close();
        // Writes only the two switches, leaving the account, password and signature as just saved.
        q->setSql(QStringLiteral("update 短信设置 set 消费发 = :消费发, 生日发 = :生日发"));
        q->bind(QStringLiteral("消费发"), false);
        q->bind(QStringLiteral("生日发"), false);
        q->execSql();
    });
}
