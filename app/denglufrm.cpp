/*
 * Runs the login window: an operator is picked from the operator table and the typed password is
 * checked against the stored one. On a match, a password still stored in the clear is hashed, the
 * name goes to the main window's status bar, and the main window's commands are enabled by right
 * before it is shown maximized. BindData reloads the list each time the window is shown and keeps
 * the previous choice in m_keyValue. CheckLogin must run before BitBtn1Click reads ADOQuery1's
 * row. Closing the window ends the program.
 */
#include "app/denglufrm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/mainfrm.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "base/installation.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/passwords.h"
#include "common/rights.h"
#include "common/settings.h"
#include "platform/db/datasource.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/waitcursor.h"

namespace {

// The window's fixed width. With the button height and bottom margin it sets the window height in
// ShowTip: with the tip, 200 + 30 + 20 = 250; without it, 161 + 30 + 20 = 211.
constexpr int kWidth = 380;
constexpr int kButtonHeight = 30;
constexpr int kBottomMargin = 20;

QString tipText() {
    return QStringLiteral("  系统管理员初始密码为：") + installation::InitialAdminPassword() +
           QStringLiteral(
               " 。登陆系统\n后可以点菜单“系统设置”→“修改操作\n人员登录密码”更改登录密码！");
}

QString loginErrorText() {
    return QStringLiteral(
               "用户名或密码错误，请选择正确的操作人员、填写正确的密码后重新登录("
               "注意：系统管理员初始密码为：") +
           installation::InitialAdminPassword() +
           QStringLiteral("，如果系统管理员密码忘记，请联系软件开发公司找回密码)！");
}

// An action of that object name wins over a widget of the same name; a name that matches neither
// is passed over silently.
void setControlEnabled(QObject* root, const QString& name, bool enabled) {
    if (auto* action = root->findChild<QAction*>(name))
        action->setEnabled(enabled);
    else if (auto* widget = root->findChild<QWidget*>(name))
        widget->setEnabled(enabled);
}

void setAllRightControls(QObject* root, bool enabled) {
    for (const Right& right : Rights())
        for (const QString& control : right.controls) setControlEnabled(root, control, enabled);
}

// Reuses the data module's shared query, so it is closed and re-prepared first and its earlier
// result is lost. True when at least one row pairs the current operator with the right's name.
bool holdsRight(const QString& rightName) {
    db::Query* query = DM1()->ADOall;
    query->close();
    query->setSql(QStringLiteral(
        "select xuhao from 权限清单 where bianhao = :bianhao and quanxianming = :quanxianming"));
    query->bind(QStringLiteral(":bianhao"), CurrentOperator());
    query->bind(QStringLiteral(":quanxianming"), rightName);
    query->open();
    return !query->isEmpty();
}

}  // namespace

// Every right's controls are disabled first, so a control ends up enabled only by a right granted
// in this call, never by an earlier login.
void ApplyRights() {
    QObject* main = forms().main;
    setAllRightControls(main, false);
    // The administrator is recognised by name alone, with no query.
    if (CurrentOperator() == kAdministrator) {
        setAllRightControls(main, true);
        setControlEnabled(main, QStringLiteral("N68"), true);
        return;
    }
    // Runs one query per right for any other operator.
    for (const Right& right : Rights()) {
        if (!holdsRight(right.name)) continue;
        for (const QString& control : right.controls) setControlEnabled(main, control, true);
    }
}

TForm1::TForm1(QWidget* parent) : ui::Form(parent, ui::WindowKind::BareDialog) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("系统登陆"));

    Label3 = ui::Named<QLabel>(this, QStringLiteral("Label3"), QStringLiteral("系 统 登 陆"));
    QFont titleFont = Label3->font();
    titleFont.setPointSize(20);
    titleFont.setBold(true);
    Label3->setFont(titleFont);
    Label3->setStyleSheet(QStringLiteral("color: blue;"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(0, 10, kWidth, 40);

    GroupBox1 = ui::Named<QGroupBox>(this, QStringLiteral("GroupBox1"));
    Label1 = ui::Named<QLabel>(GroupBox1, QStringLiteral("Label1"), QStringLiteral("操作人员"));
    Label1->setGeometry(16, 26, 70, 24);
    DBLookupComboBox1 = ui::Named<QComboBox>(GroupBox1, QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setGeometry(90, 26, 230, 24);
    Label2 = ui::Named<QLabel>(GroupBox1, QStringLiteral("Label2"), QStringLiteral("登陆密码"));
    Label2->setGeometry(16, 62, 70, 24);
    Edit1 = ui::Named<QLineEdit>(GroupBox1, QStringLiteral("Edit1"));
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // '*'
    Edit1->setGeometry(90, 62, 230, 24);
    Label4 = ui::Named<QLabel>(GroupBox1, QStringLiteral("Label4"), tipText());
    Label4->setStyleSheet(QStringLiteral("color: blue;"));
    Label4->setGeometry(16, 94, 310, 48);
    Label16 = ui::Named<QLabel>(GroupBox1, QStringLiteral("Label16"), QStringLiteral("不再提示"));
    QFont linkFont = Label16->font();
    linkFont.setUnderline(true);
    Label16->setFont(linkFont);
    Label16->setCursor(Qt::PointingHandCursor);
    Label16->setGeometry(262, 124, 64, 18);
    // Makes the label act as a link: eventFilter turns a left-button release on it into
    // Label16Click.
    Label16->installEventFilter(this);

    BitBtn1 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn1"), QStringLiteral("登陆"));
    BitBtn2 = ui::Named<QPushButton>(this, QStringLiteral("BitBtn2"), QStringLiteral("退出"));

    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    // Enter moves from the list to the password, then from the password to the login button.
    ui::EnterToNext(DBLookupComboBox1, Edit1);
    ui::EnterToNext(Edit1, BitBtn1);

    // Must come after the group box and buttons exist, because it places them. FormShow applies
    // the stored setting later.
    ShowTip(true);
    FormCreate();
}

void TForm1::FormCreate() {
    // The administrator is the default choice, so the first BindData selects it whenever it is in
    // the list.
    m_keyValue = kAdministrator;
    Edit1->clear();
}

void TForm1::FormShow() {
    // The tip shows only when the stored setting equals kYes.
    ShowTip(ReadSetting(setting::kLoginTip, setting::kLoginTipDefault) == setting::kYes);
    BindData();
    Edit1->clear();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::ShowTip(bool show) {
    const int groupHeight = show ? 145 : 103;
    const int buttonTop = show ? 200 : 161;
    setFixedSize(kWidth, buttonTop + kButtonHeight + kBottomMargin);
    Label4->setVisible(show);
    Label16->setVisible(show);
    GroupBox1->setGeometry(20, 52, kWidth - 40, groupHeight);
    BitBtn1->setGeometry(80, buttonTop, 90, kButtonHeight);
    BitBtn2->setGeometry(210, buttonTop, 90, kButtonHeight);
}

// The list holds every operator; the choice survives the reopening.
void TForm1::BindData() {
    // The queries are made on the first showing, owned by the form, on the data module's
    // connection.
    if (!ADOTable1) {
        ADOTable1 = new db::Query(DM1()->ADOConnection1, QStringLiteral("ADOTable1"), this);
        ADOTable1->setSql(QStringLiteral("select 操作员 from 操作员"));
        DataSource1 = new db::DataSource(ADOTable1, QStringLiteral("DataSource1"), this);
        ADOQuery1 = new db::Query(DM1()->ADOConnection1, QStringLiteral("ADOQuery1"), this);
    }
    // The current choice is saved before the table is reopened. findText then gives -1 for a name
    // that is gone, leaving nothing selected.
    if (DBLookupComboBox1->currentIndex() >= 0) m_keyValue = DBLookupComboBox1->currentText();
    ui::RunStatements(this, [this] {
        ADOTable1->close();
        ADOTable1->open();
    });
    // The model is set only on the first showing; later showings just reopen the table.
    if (DBLookupComboBox1->model() != DataSource1) DBLookupComboBox1->setModel(DataSource1);
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findText(m_keyValue));
}

void TForm1::BitBtn1Click() {
    // With nothing selected the operator is empty, and CheckLogin refuses a row with an empty
    // name.
    setCurrentOperator(DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentText()
                                                              : QString());
    bool matched = false;
    // When RunStatements fails, the handler returns with no message of its own. The wait cursor
    // lasts only for the check.
    if (!ui::RunStatements(this, [&] {
            ui::WaitCursor busy;
            matched = CheckLogin();
        }))
        return;
    if (!matched) {
        ui::ShowError(this, loginErrorText(), QStringLiteral("错误"));
        Edit1->clear();
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Reads the row CheckLogin left open in ADOQuery1.
    const QString name = ADOQuery1->text(QStringLiteral("操作员")).trimmed();
    // The typed password has just matched the clear one, so its hash can replace it.
    if (!IsPasswordHash(ADOQuery1->text(QStringLiteral("密码"))))
        StoreHashedPassword(Edit1->text());
    forms().main->RzStatusPane1->setText(QStringLiteral("当前用户为:") + name);
    WriteOperatorFields(name);
    // If enabling the rights fails, the main window is not shown and this window stays open.
    if (!ui::RunStatements(this, ApplyRights)) return;
    ShowMainWindow();
}

// The operator's row, and whether the typed password (as typed) matches it.
bool TForm1::CheckLogin() {
    ADOQuery1->close();
    ADOQuery1->setSql(QStringLiteral("select 操作员, 密码 from 操作员 where 操作员 = :操作员"));
    ADOQuery1->bind(QStringLiteral(":操作员"), CurrentOperator());
    ADOQuery1->open();
    // An empty result or an empty name means no such operator. A NULL password never matches
    // either.
    if (ADOQuery1->isEmpty() || ADOQuery1->text(QStringLiteral("操作员")).isEmpty()) return false;
    const QVariant stored = ADOQuery1->field(QStringLiteral("密码"));
    if (stored.isNull()) return false;
    // PasswordMatches receives the stored text, which may still be a clear password or already a
    // hash.
    return PasswordMatches(Edit1->text(), stored.toString());
}

// A password still stored in the clear (an older database) is stored hashed
// from its first login on. Should the update fail, the login goes on and the
// next login tries again.
void TForm1::StoreHashedPassword(const QString& password) {
    ui::WaitCursor busy;
    // Only std::exception is caught; anything else thrown leaves the method.
    try {
        db::exec(DM1()->ADOConnection1,
                 QStringLiteral("update 操作员 set 密码 = :密码 where 操作员 = :操作员"),
                 {{QStringLiteral("密码"), HashPassword(password)},
                  {QStringLiteral("操作员"), CurrentOperator()}});
    } catch (const std::exception&) {
    }
}

void TForm1::ShowMainWindow() {
    // Hidden rather than closed, because closeEvent ends the program.
    hide();
    forms().main->showMaximized();
}

void TForm1::BitBtn2Click() { close(); }

void TForm1::Label16Click() {
    // Writing kNo hides the tip on later showings, and the tip is hidden at once here as well.
    WriteSetting(setting::kLoginTip, setting::kNo);
    ShowTip(false);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Every close, including the exit button's, ends the program.
    event->accept();
    EndProgram();
}

// Escape would hide the window and leave the program running without a window.
void TForm1::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    ui::Form::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the link label is consumed; every other event goes to the base
    // class.
    if (watched == Label16 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Label16Click();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}
