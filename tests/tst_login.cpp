// The login window: the operator list, the password check, the rights that
// enable the main window's commands, the operator fields and the tip.
#include <QtTest>

#include "admin/xiugaimimafrm.h"
#include "app/denglufrm.h"
#include "app/mainfrm.h"
#include "app/startup.h"
#include "base/forms.h"
#include "common/operator.h"
#include "common/operatorfields.h"
#include "common/passwords.h"
#include "common/rights.h"
#include "common/settings.h"
#include "phones/rukudanfrm.h"
#include "shopfixture.h"

namespace {

// The refusal text is compared whole, so any change to its wording must be made here as well.
const QString kLoginError = QStringLiteral(
    "用户名或密码错误，请选择正确的操作人员、填写正确的密码后重新登录("
    "注意：系统管理员初始密码为：1，"
    "如果系统管理员密码忘记，请联系软件开发公司找回密码)！");

// The 50 controls that the rights govern.
QStringList rightControls() {
    QStringList names;
    // Gathers the control names listed by every right, in Rights() order.
    for (const Right& right : Rights()) names << right.controls;
    return names;
}

// Looks for an action with the name first, then a widget. An unknown name aborts the whole run
// through qFatal instead of failing a single check.
bool enabledOnMain(const QString& name) {
    if (auto* action = forms().main->findChild<QAction*>(name)) return action->isEnabled();
    auto* widget = forms().main->findChild<QWidget*>(name);
    if (!widget) qFatal("no control %s", qPrintable(name));
    return widget->isEnabled();
}

// Stores the given password value as is (a hash, clear text or a null QVariant) and adds one 权限清单
// row per right name, keyed by the operator name in bianhao.
void addOperator(ShopFixture& shop, const QString& name, const QVariant& password,
                 const QStringList& rights = {}) {
    shop.exec("insert into 操作员 (操作员, 密码) values (:n, :p)", {{"n", name}, {"p", password}});
    for (const QString& right : rights)
        shop.exec("insert into 权限清单 (bianhao, quanxianming) values (:n, :r)",
                  {{"n", name}, {"r", right}});
}

// The login window as the program shows it after start-up.
TForm1* showLogin() {
    forms().Form1->show();
    return forms().Form1;
}

// The empty band under the buttons, down to the window's lower edge.
int spaceBelowButtons(const TForm1* window) {
    return window->height() - (window->BitBtn1->y() + window->BitBtn1->height());
}

void login(TForm1* window, const QString& name, const QString& password) {
    // findText gives -1 for a name not in the list, which the "nobody chosen" row relies on to
    // leave no operator selected.
    window->DBLookupComboBox1->setCurrentIndex(window->DBLookupComboBox1->findText(name));
    window->Edit1->setText(password);
    window->BitBtn1->click();
}

}  // namespace

// Each test builds its own ShopFixture on the stack, so its database and settings last only for
// that function.
class TestLogin : public QObject {
    Q_OBJECT

  private slots:
    void administratorGetsEveryCommand();
    void rightsEnableTheirControls_data();
    void rightsEnableTheirControls();
    void operatorFieldsReceiveTrimmedName();
    void wrongPasswordIsRefused_data();
    void wrongPasswordIsRefused();
    void clearTextPasswordIsStoredHashed();
    void databaseErrorKeepsLoginOpen();
    void listHoldsOperatorsAndPreselectsAdministrator();
    void enterMovesToPasswordThenLogsIn();
    void noMoreTipCollapsesNowAndLater();
    void exitButtonEndsProgram();
};

// With no 权限清单 rows at all, the administrator still gets every rights control enabled. The login
// window hides and the main window shows the operator in its status pane and Edit1.
void TestLogin::administratorGetsEveryCommand() {
    ShopFixture shop;
    QVERIFY(shop.start());
    TForm1* window = showLogin();
    QCOMPARE(shop.count("权限清单"), 0);
    login(window, kAdministrator, ShopFixture::kAdminPassword);

    QCOMPARE(CurrentOperator(), kAdministrator);
    QVERIFY(!window->isVisible());
    QVERIFY(forms().main->isVisible());
    QCOMPARE(forms().main->RzStatusPane1->text(), QStringLiteral("当前用户为:系统管理员"));
    QCOMPARE(forms().main->Edit1->text(), kAdministrator);
    // Pinning the count at 50 catches controls being added to or dropped from Rights().
    QCOMPARE(rightControls().size(), 50);
    for (const QString& name : rightControls()) QVERIFY2(enabledOnMain(name), qPrintable(name));
    QVERIFY(forms().main->N68->isEnabled());
    QVERIFY(shop.seam.messages.isEmpty());
}

// Each row gives a new operator some right names and lists the controls that must then be enabled;
// every other rights control must stay disabled. Names match exactly, so ASCII parentheses enable
// controls, while full-width ones and unknown names enable none.
void TestLogin::rightsEnableTheirControls_data() {
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("no rights") << QStringList{} << QStringList{};
    QTest::newRow("a few rights") << QStringList{"手机入库", "商品销售", "会员积分兑换"}
                                  << QStringList{"N14", "RzToolButton1", "RzBitBtn8",
                                                 "N34", "RzToolButton9", "N69"};
    QTest::newRow("ASCII parentheses match")
        << QStringList{"手机出库(销售)", "出库(销售)灵活查询"}
        << QStringList{"N15", "RzToolButton2", "RzBitBtn9", "N22", "RzToolButton8", "RzBitBtn13"};
    QTest::newRow("full-width parentheses do not")
        << QStringList{"手机出库（销售）"} << QStringList{};
    QTest::newRow("unknown right name") << QStringList{"系统管理", "数据恢复"} << QStringList{};
    QTest::newRow("operator rights")
        << QStringList{"操作人员设置", "数据备份"} << QStringList{"N2", "RzBitBtn1", "N9"};
}

void TestLogin::rightsEnableTheirControls() {
    QFETCH(QStringList, rights);
    QFETCH(QStringList, enabled);
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "张三", HashPassword("abc"), rights);
    TForm1* window = showLogin();
    login(window, "张三", "abc");

    QCOMPARE(CurrentOperator(), QStringLiteral("张三"));
    QVERIFY(forms().main->isVisible());
    // The check runs both ways: listed controls must be enabled, and unlisted ones must not be.
    for (const QString& name : rightControls())
        QVERIFY2(enabledOnMain(name) == enabled.contains(name), qPrintable(name));
    // These actions are outside the rights list and stay enabled whatever rights the operator
    // holds.
    for (QAction* outside : {forms().main->N37, forms().main->N12, forms().main->N68,
                             forms().main->N25, forms().main->N26})
        QVERIFY2(outside->isEnabled(), qPrintable(outside->objectName()));
    QVERIFY(forms().main->RzToolButton7->isEnabled());
}

// The stored name ends with a blank. CurrentOperator keeps it, but every registered operator
// field, the main window, the password-change form and the stock-in form receive it trimmed.
void TestLogin::operatorFieldsReceiveTrimmedName() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "王五 ", HashPassword("7"));
    TForm1* window = showLogin();
    QLineEdit field;
    RegisterOperatorField(&field);
    {
        // This field is destroyed before the login, which must still succeed and fill the field
        // that remains.
        QLineEdit gone;
        RegisterOperatorField(&gone);
    }
    login(window, "王五 ", "7");
    QCOMPARE(CurrentOperator(), QStringLiteral("王五 "));
    QCOMPARE(field.text(), QStringLiteral("王五"));
    QCOMPARE(forms().main->Edit1->text(), QStringLiteral("王五"));
    QCOMPARE(forms().main->RzStatusPane1->text(), QStringLiteral("当前用户为:王五"));
    QCOMPARE(forms().xiugaimima->Edit1->text(), QStringLiteral("王五"));
    QCOMPARE(forms().rukudan->Edit2->text(), QStringLiteral("王五"));
}

// Every row must be refused. The password is not trimmed, one operator's password does not open
// another's login, a null stored password refuses even an empty entry, and an empty selection is
// refused.
void TestLogin::wrongPasswordIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << kAdministrator << "2";
    QTest::newRow("password not trimmed") << kAdministrator << " 1";
    QTest::newRow("the other operator's password") << "赵六"
                                                   << "1";
    QTest::newRow("no password stored") << "钱七"
                                        << "";
    QTest::newRow("nobody chosen") << ""
                                   << "1";
}

// A refused login shows one error, clears and focuses the password box, and keeps the chosen name.
// The main window stays hidden with an empty status pane.
void TestLogin::wrongPasswordIsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "赵六", HashPassword("6"), {"手机入库"});
    addOperator(shop, "钱七", QVariant());
    TForm1* window = showLogin();
    login(window, name, password);

    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    QCOMPARE(shop.seam.last().title, QStringLiteral("错误"));
    QCOMPARE(shop.seam.last().text, kLoginError);
    QCOMPARE(window->Edit1->text(), QString());
    QCOMPARE(window->focusWidget(), window->Edit1);
    QVERIFY(window->isVisible());
    QVERIFY(!forms().main->isVisible());
    QCOMPARE(window->DBLookupComboBox1->currentText(), name);
    QCOMPARE(forms().main->RzStatusPane1->text(), QString());
    QVERIFY(forms().main->N14->isEnabled());  // rights untouched
}

// A clear-text stored password survives a wrong entry unchanged. The right entry logs in and
// rewrites the row as a hash that matches 8888 and no longer contains the clear text.
void TestLogin::clearTextPasswordIsStoredHashed() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "李四", "8888");
    TForm1* window = showLogin();
    const auto stored = [&] {
        return shop.scalar("select 密码 from 操作员 where 操作员 = '李四'").toString();
    };
    login(window, "李四", "888");
    QCOMPARE(stored(), QStringLiteral("8888"));

    login(window, "李四", "8888");
    QCOMPARE(CurrentOperator(), QStringLiteral("李四"));
    QVERIFY(forms().main->isVisible());
    QVERIFY(IsPasswordHash(stored()));
    QVERIFY(PasswordMatches("8888", stored()));
    QVERIFY(!stored().contains("8888"));
}

// With the rights table dropped, reading rights fails after the password check. The failure shows
// as one error naming the table, and the login does not complete.
void TestLogin::databaseErrorKeepsLoginOpen() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "张三", HashPassword("abc"), {"手机入库"});
    shop.exec("drop table 权限清单");
    TForm1* window = showLogin();
    login(window, "张三", "abc");
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    QVERIFY(shop.seam.last().text.contains(QStringLiteral("权限清单")));
    QVERIFY(window->isVisible());
    QVERIFY(!forms().main->isVisible());
}

// The list is filled when the window is shown, so an operator added while it is open appears only
// after hiding and showing it. Two entries means the administrator plus the one added.
void TestLogin::listHoldsOperatorsAndPreselectsAdministrator() {
    ShopFixture shop;
    QVERIFY(shop.start());
    TForm1* window = showLogin();
    addOperator(shop, "甲", HashPassword("1"));
    window->hide();
    window->show();
    QCOMPARE(window->windowTitle(), QStringLiteral("系统登陆"));
    QCOMPARE(window->Edit1->echoMode(), QLineEdit::Password);
    QCOMPARE(window->Edit1->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr,
                                               window->Edit1),
             int('*'));
    QCOMPARE(window->DBLookupComboBox1->count(), 2);
    QCOMPARE(window->DBLookupComboBox1->currentText(), kAdministrator);
    QCOMPARE(
        window->Label4->text(),
        QStringLiteral("  系统管理员初始密码为：1 。登陆系统\n后可以点菜单“系统设置”→“修改操作\n"
                       "人员登录密码”更改登录密码！"));

    // A later showing keeps the name chosen before it, but the password box is emptied and takes
    // focus each time.
    addOperator(shop, "乙", HashPassword("1"));
    window->DBLookupComboBox1->setCurrentIndex(window->DBLookupComboBox1->findText("甲"));
    window->Edit1->setText("typed");
    window->hide();
    window->show();
    QCOMPARE(window->DBLookupComboBox1->count(), 3);
    QCOMPARE(window->DBLookupComboBox1->currentText(), QStringLiteral("甲"));
    QCOMPARE(window->Edit1->text(), QString());
    QCOMPARE(window->focusWidget(), window->Edit1);
}

// Return in the name list only moves focus to the password box; Return in the password box logs
// in.
void TestLogin::enterMovesToPasswordThenLogsIn() {
    ShopFixture shop;
    QVERIFY(shop.start());
    TForm1* window = showLogin();
    window->DBLookupComboBox1->setFocus();
    QTest::keyClick(window->DBLookupComboBox1, Qt::Key_Return);
    QCOMPARE(window->focusWidget(), window->Edit1);
    QCOMPARE(CurrentOperator(), QString());

    QTest::keyClicks(window->Edit1, ShopFixture::kAdminPassword);
    QTest::keyClick(window->Edit1, Qt::Key_Return);
    QCOMPARE(CurrentOperator(), kAdministrator);
    QVERIFY(forms().main->isVisible());
    QVERIFY(!window->isVisible());
}

// Clicking Label16 hides the tip and itself and shrinks GroupBox1 from 145 to 103. Both buttons
// move up from 200 to 161, and the window loses the same 39 pixels, so the margin below the
// buttons is unchanged.
void TestLogin::noMoreTipCollapsesNowAndLater() {
    ShopFixture shop;
    QVERIFY(shop.start());
    TForm1* window = showLogin();
    QVERIFY(window->Label4->isVisible());
    QCOMPARE(window->GroupBox1->height(), 145);
    QCOMPARE(window->BitBtn1->y(), 200);
    // The window ends a margin below its buttons, with or without the tip.
    QVERIFY(spaceBelowButtons(window) > 0 && spaceBelowButtons(window) <= 20);
    const int withTip = window->height();
    const int margin = spaceBelowButtons(window);

    QTest::mouseClick(window->Label16, Qt::LeftButton);
    QVERIFY(!window->Label4->isVisible());
    QVERIFY(!window->Label16->isVisible());
    QCOMPARE(window->GroupBox1->height(), 103);
    QCOMPARE(window->BitBtn1->y(), 161);
    QCOMPARE(window->BitBtn2->y(), 161);
    QCOMPARE(spaceBelowButtons(window), margin);
    QCOMPARE(window->height(), withTip - (200 - 161));
    const int withoutTip = window->height();
    // The choice is stored as "否" under 登陆提示, so later showings start without the tip; writing "是"
    // brings back the tip and the full height.
    QCOMPARE(ReadSetting("登陆提示", ""), QStringLiteral("否"));

    window->hide();
    window->show();
    QVERIFY(!window->Label4->isVisible());
    QCOMPARE(window->height(), withoutTip);

    QVERIFY(WriteSetting("登陆提示", "是"));
    window->hide();
    window->show();
    QVERIFY(window->Label4->isVisible());
    QCOMPARE(window->height(), withTip);
}

// The exit button hides the window and requests termination with no operator logged in.
void TestLogin::exitButtonEndsProgram() {
    ShopFixture shop;
    QVERIFY(shop.start());
    TForm1* window = showLogin();
    QVERIFY(!TerminateRequested());
    window->BitBtn2->click();
    QVERIFY(!window->isVisible());
    QVERIFY(TerminateRequested());
    QCOMPARE(CurrentOperator(), QString());
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
