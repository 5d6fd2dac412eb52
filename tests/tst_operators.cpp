// Operators and their rights, and the own-password change.
#include <QtTest>

#include "admin/caozuorenyuanfrm.h"
#include "admin/xincaozuofrm.h"
#include "admin/xiugaimimafrm.h"
#include "app/denglufrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/operator.h"
#include "common/passwords.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"
#include "shopfixture.h"

namespace {

// Differs from kModifiedText only in its opening word, so each test can tell an add from a modify.
const QString kAddedText = QStringLiteral(
    "新增操作人员成功！请该操作人员登陆软件后，点“系统设置”→“修改操作人员登陆密码”来修改自己的登陆"
    "密码！");
const QString kModifiedText = QStringLiteral(
    "修改操作人员成功！请该操作人员登陆软件后，点“系统设置”→“修改操作人员登陆密码”来修改自己的登陆"
    "密码！");

// The window comes from forms() and is shared by all tests; it is shown on each call before its
// grid and boxes are read.
QWidget* operatorList() {
    auto* window = static_cast<QWidget*>(forms().caozuorenyuan);
    window->show();
    return window;
}

// Defaults to QLineEdit. qFatal ends the whole test run, not only the current test, when a control
// name is missing.
template <class T = QLineEdit>
T* child(QWidget* window, const QString& name) {
    T* found = window->findChild<T*>(name);
    if (!found) qFatal("no control %s", qPrintable(name));
    return found;
}

// In the add and modify dialogs Edit1 holds the name, Edit2 the password and Edit3 its repeat.
// Text is set directly, so no focus change or Enter runs the field checks.
void fill(QWidget* window, const QString& name, const QString& password, const QString& again) {
    child(window, "Edit1")->setText(name);
    child(window, "Edit2")->setText(password);
    child(window, "Edit3")->setText(again);
}

// Only checks boxes, never clears them; the order given does not matter, since rights are saved in
// box order.
void tick(QWidget* window, std::initializer_list<int> boxes) {
    for (int box : boxes)
        child<QCheckBox>(window, QStringLiteral("CheckBox%1").arg(box))->setChecked(true);
}

// Ordered by xuhao, so a comparison also checks the order rights were saved in; only the first
// column is kept.
QStringList rightsOf(ShopFixture& shop, const QString& name) {
    QStringList rights;
    for (const QStringList& row : shop.rows(
             "select quanxianming from 权限清单 where bianhao = :n order by xuhao", {{"n", name}}))
        rights << row.first();
    return rights;
}

// Returns the raw stored value, which the tests expect to be a hash.
QString storedPassword(ShopFixture& shop, const QString& name) {
    return shop.scalar("select 密码 from 操作员 where 操作员 = :n", {{"n", name}}).toString();
}

// Writes straight to the tables with HashPassword, bypassing the form, so each test starts from a
// known stored hash and known rights.
void addOperator(ShopFixture& shop, const QString& name, const QString& password,
                 const QStringList& rights) {
    shop.exec("insert into 操作员 (操作员, 密码) values (:n, :p)",
              {{"n", name}, {"p", HashPassword(password)}});
    for (const QString& right : rights)
        shop.exec("insert into 权限清单 (bianhao, quanxianming) values (:n, :r)",
                  {{"n", name}, {"r", right}});
}

// Matches column 0 text exactly and makes that row current; a name not listed ends the run.
void selectOperator(QWidget* list, const QString& name) {
    auto* grid = child<ui::DataGrid>(list, "DBGridEh1");
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 0).data().toString() == name) {
            grid->setCurrentIndex(grid->model()->index(row, 0));
            return;
        }
    qFatal("operator not listed: %s", qPrintable(name));
}

// Reads the list window's query rather than the table, so it shows what the form reloaded after a
// save or delete.
QStringList listedOperators() {
    QStringList names;
    for (int row = 0; row < DM1()->ADOQuery4->recordCount(); ++row)
        names << DM1()->ADOQuery4->value(row, QStringLiteral("操作员")).toString();
    return names;
}

}  // namespace

class TestOperators : public QObject {
    Q_OBJECT
  private slots:
    void listShowsOthersAndTheSelectedRights();
    void addOperatorWithHashedPasswordAndRights();
    void addRefusals_data();
    void addRefusals();
    void addChecksTheNameWhenLeavingTheField();
    void addClearsRightsLeftUnderTheName();
    void selectAllToggles();
    void modifyRenamesAndMovesRights();
    void modifyKeepsOrReplacesThePassword();
    void modifyRefusesAnotherOperatorsName();
    void modifyEnterChainStopsOnSave();
    void deleteAsksThreeTimes();
    void ownPassword_data();
    void ownPassword();
    void newPasswordHoldsAtTheNextLogin();
};

void TestOperators::listShowsOthersAndTheSelectedRights() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "张三", "a", {"手机入库", "号卡销售"});
    addOperator(shop, "李四", "b", {"数据备份"});
    QWidget* list = operatorList();
    // The table also holds the administrator (addRefusals counts two operator rows after adding
    // one), but the list shows only the added operators.
    QCOMPARE(listedOperators(), (QStringList{"张三", "李四"}));
    auto* grid = child<ui::DataGrid>(list, "DBGridEh1");
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("操作人员"));
    // The grid's first heading differs from the field name, and the password field is not shown.
    QVERIFY(!grid->isFieldShown("密码"));

    // The first listed operator is current on opening, so its two rights' boxes are checked and
    // the other operator's box is not.
    QVERIFY(child<QCheckBox>(list, "RzCheckBox6")->isChecked());
    QVERIFY(child<QCheckBox>(list, "RzCheckBox22")->isChecked());
    QVERIFY(!child<QCheckBox>(list, "RzCheckBox3")->isChecked());
    selectOperator(list, "李四");
    // Selecting a row moves ComboBox1 and the right boxes to that operator.
    QCOMPARE(child<QComboBox>(list, "ComboBox1")->currentText(), QStringLiteral("李四"));
    QVERIFY(child<QCheckBox>(list, "RzCheckBox3")->isChecked());
    QVERIFY(!child<QCheckBox>(list, "RzCheckBox6")->isChecked());
    QCOMPARE(child<QCheckBox>(list, "RzCheckBox7")->text(), QStringLiteral("手机出库(销售)"));
    QCOMPARE(list->findChildren<QCheckBox*>().size(), 35);
}

// The password is stored as a hash of the trimmed text; rights in box order.
void TestOperators::addOperatorWithHashedPasswordAndRights() {
    ShopFixture shop;
    QVERIFY(shop.start());
    QWidget* list = operatorList();
    bool ran = false;
    shop.seam.modalScripts << [&](QDialog* d) {
        ran = true;
        // Name and password carry spaces and the repeat has none; the save passing shows both are
        // trimmed before they are compared.
        fill(d, " 王五 ", " pw1 ", "pw1");
        // Ticked as 6 then 1, yet stored as box 1's right before box 6's right, in box order.
        tick(d, {6, 1});
        QTest::keyClick(child(d, "Edit3"), Qt::Key_Return);  // Enter at the end saves
        // Immediately called lambda: a failing QCOMPARE returns only from it, so the script still
        // returns a dialog code and the dialog closes.
        [&] {
            QCOMPARE(shop.seam.last().text, kAddedText);
            QVERIFY(child(d, "Edit1")->text().isEmpty());
            QVERIFY(child<QCheckBox>(d, "CheckBox6")->isChecked());  // ticks stay
        }();
        // After a save the add dialog clears the name and stays open, so the script closes it.
        return int(QDialog::Rejected);
    };
    child<QPushButton>(list, "BitBtn3")->click();
    QVERIFY(ran);
    const QString stored = storedPassword(shop, "王五");
    QVERIFY(IsPasswordHash(stored));
    QVERIFY(PasswordMatches("pw1", stored));
    QCOMPARE(rightsOf(shop, "王五"), (QStringList{"操作人员设置", "手机入库"}));
    QVERIFY(listedOperators().contains("王五"));
}

void TestOperators::addRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("message");

    // A blank-only name counts as empty, so the name is trimmed before the check.
    QTest::newRow("no name") << "  "
                             << "a"
                             << "a"
                             << "操作人员不能为空！";
    // The leading space is trimmed, so the name matches the existing operator.
    QTest::newRow("existing name") << " 张三"
                                   << "a"
                                   << "a"
                                   << "该操作人员已经存在！请重新设定一个新的操作人员！";
    // The administrator's name is refused although it is not in the list.
    QTest::newRow("administrator") << "系统管理员"
                                   << "a"
                                   << "a"
                                   << "该操作人员已经存在！请重新设定一个新的操作人员！";
    QTest::newRow("passwords differ") << "王五"
                                      << "a"
                                      << "b"
                                      << "两次密码不一致！";
    // Both fields trim to empty, so they agree and the empty-password check answers, not the
    // mismatch check.
    QTest::newRow("no password") << "王五"
                                 << " "
                                 << ""
                                 << "密码不能为空！";
}

void TestOperators::addRefusals() {
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, again);
    QFETCH(QString, message);

    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "张三", "a", {});
    QWidget* list = operatorList();
    shop.seam.modalScripts << [&](QDialog* d) {
        fill(d, name, password, again);
        tick(d, {2});
        child<QPushButton>(d, "BitBtn4")->click();
        return int(QDialog::Rejected);
    };
    child<QPushButton>(list, "BitBtn3")->click();
    QCOMPARE(shop.seam.texts(), QStringList{message});
    QCOMPARE(shop.seam.last().title, QStringLiteral("提示"));
    // Two rows: the administrator and the operator added above; the refused save added none.
    QCOMPARE(shop.count("操作员"), 2);
    // Box 2 was ticked, yet no right row was written.
    QCOMPARE(shop.count("权限清单"), 0);
}

// Enter in the name field leaves it: a known name is refused there already.
void TestOperators::addChecksTheNameWhenLeavingTheField() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "张三", "a", {});
    QWidget* list = operatorList();
    shop.seam.modalScripts << [&](QDialog* d) {
        // Making the dialog active lets setFocus and the focus checks take effect.
        QApplication::setActiveWindow(d);
        QLineEdit* edit1 = child(d, "Edit1");
        edit1->setFocus();
        edit1->setText("李四");
        // Enter on a new name moves focus to Edit2 without a message.
        QTest::keyClick(edit1, Qt::Key_Return);
        [&] {
            QVERIFY(shop.seam.messages.isEmpty());
            QCOMPARE(d->focusWidget(), child(d, "Edit2"));
        }();
        edit1->setFocus();
        edit1->setText("张三");
        // Enter on a known name gives the message, empties the field and keeps focus there.
        QTest::keyClick(edit1, Qt::Key_Return);
        [&] {
            QCOMPARE(shop.seam.texts(),
                     QStringList{"该操作员已经存在！请重新设定一个新的操作员名称！"});
            QCOMPARE(shop.seam.last().title, QStringLiteral("提示"));
            QVERIFY(edit1->text().isEmpty());
            QCOMPARE(d->focusWidget(), edit1);
        }();
        return int(QDialog::Rejected);
    };
    child<QPushButton>(list, "BitBtn3")->click();
    QCOMPARE(shop.count("操作员"), 2);
}

void TestOperators::addClearsRightsLeftUnderTheName() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // A right row left under a name that has no operator.
    shop.exec("insert into 权限清单 (bianhao, quanxianming) values ('王五', '数据备份')");
    QWidget* list = operatorList();
    shop.seam.modalScripts << [&](QDialog* d) {
        fill(d, "王五", "x", "x");
        child<QPushButton>(d, "BitBtn4")->click();
        return int(QDialog::Rejected);
    };
    child<QPushButton>(list, "BitBtn3")->click();
    QCOMPARE(shop.count("操作员", "操作员 = '王五'"), 1);
    // No box was ticked, so saving the name removes the leftover right.
    QCOMPARE(rightsOf(shop, "王五"), QStringList{});
}

void TestOperators::selectAllToggles() {
    ShopFixture shop;
    QVERIFY(shop.start());
    // The add window is used without being shown; Button1 switches every box and its own label
    // each time.
    auto* add = static_cast<QWidget*>(forms().xincaozuo);
    auto* button = child<QPushButton>(add, "Button1");
    button->click();
    QCOMPARE(button->text(), QStringLiteral("全清"));
    for (QCheckBox* box : add->findChildren<QCheckBox*>()) QVERIFY(box->isChecked());
    button->click();
    QCOMPARE(button->text(), QStringLiteral("全选"));
    for (QCheckBox* box : add->findChildren<QCheckBox*>()) QVERIFY(!box->isChecked());
}

void TestOperators::modifyRenamesAndMovesRights() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "张三", "old", {"手机入库"});
    addOperator(shop, "李四", "b", {"数据备份"});
    // A leftover right under the name the rename will take.
    shop.exec("insert into 权限清单 (bianhao, quanxianming) values ('张三丰', '号卡销售')");
    QWidget* list = operatorList();
    selectOperator(list, "张三");
    int result = -1;
    shop.seam.modalScripts << [&](QDialog* d) {
        [&] {
            QCOMPARE(child(d, "Edit1")->text(), QStringLiteral("张三"));
            QVERIFY(child(d, "Edit2")->text().isEmpty());  // the stored password is not shown
            QVERIFY(child(d, "Edit3")->text().isEmpty());
            QVERIFY(child<QCheckBox>(d, "CheckBox6")->isChecked());
            QVERIFY(!child<QCheckBox>(d, "CheckBox2")->isChecked());
        }();
        // The new name is padded; it is stored trimmed.
        child(d, "Edit1")->setText(" 张三丰 ");
        tick(d, {2});
        child<QPushButton>(d, "BitBtn4")->click();
        // Records whether the save closed the dialog itself: 1 when it is hidden.
        result = d->isVisible() ? 0 : 1;
        return int(QDialog::Accepted);
    };
    child<QPushButton>(list, "BitBtn1")->click();
    QCOMPARE(shop.seam.last().text, kModifiedText);
    QCOMPARE(result, 1);  // the window closed itself
    QCOMPARE(shop.count("操作员", "操作员 = '张三'"), 0);
    // The stored hash moves with the renamed operator.
    QVERIFY(PasswordMatches("old", storedPassword(shop, "张三丰")));
    // Only the ticked boxes' rights remain: box 2's right plus box 6's right kept from the old
    // name; the leftover right under the new name is gone.
    QCOMPARE(rightsOf(shop, "张三丰"), (QStringList{"手机基本信息设置", "手机入库"}));
    QCOMPARE(rightsOf(shop, "张三"), QStringList{});
    // The other operator's rights are untouched.
    QCOMPARE(rightsOf(shop, "李四"), QStringList{"数据备份"});
    QCOMPARE(listedOperators(), (QStringList{"张三丰", "李四"}));
}

void TestOperators::modifyKeepsOrReplacesThePassword() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "张三", "old", {});
    const QString before = storedPassword(shop, "张三");
    QWidget* list = operatorList();

    // Both fields empty: the stored hash stays.
    shop.seam.modalScripts << [&](QDialog* d) {
        // Saving with both password fields empty keeps the stored hash.
        child<QPushButton>(d, "BitBtn4")->click();
        return int(QDialog::Accepted);
    };
    child<QPushButton>(list, "BitBtn1")->click();
    QCOMPARE(storedPassword(shop, "张三"), before);

    // Only one field typed: the pair differs.
    shop.seam.clear();
    shop.seam.modalScripts << [&](QDialog* d) {
        fill(d, "张三", "new", "");
        child<QPushButton>(d, "BitBtn4")->click();
        return int(QDialog::Rejected);
    };
    child<QPushButton>(list, "BitBtn1")->click();
    QCOMPARE(shop.seam.texts(), QStringList{"两次密码不一致！"});
    QCOMPARE(storedPassword(shop, "张三"), before);

    // A typed pair replaces it, trimmed.
    shop.seam.modalScripts << [&](QDialog* d) {
        // " new " trims to "new", matching the repeat.
        fill(d, "张三", " new ", "new");
        child<QPushButton>(d, "BitBtn4")->click();
        return int(QDialog::Accepted);
    };
    child<QPushButton>(list, "BitBtn1")->click();
    const QString after = storedPassword(shop, "张三");
    QVERIFY(IsPasswordHash(after));
    QVERIFY(PasswordMatches("new", after));
    QVERIFY(!PasswordMatches("old", after));
}

void TestOperators::modifyRefusesAnotherOperatorsName() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "张三", "a", {"手机入库"});
    addOperator(shop, "李四", "b", {});
    QWidget* list = operatorList();
    selectOperator(list, "张三");
    shop.seam.modalScripts << [&](QDialog* d) {
        // Another operator's name is refused and the field is emptied.
        child(d, "Edit1")->setText("李四");
        child<QPushButton>(d, "BitBtn4")->click();
        [&] {
            QCOMPARE(shop.seam.last().text, QStringLiteral("该操作员已经存在！"));
            QVERIFY(child(d, "Edit1")->text().isEmpty());
        }();
        child(d, "Edit1")->setText("张三");  // the unchanged name passes
        child<QPushButton>(d, "BitBtn4")->click();
        return int(QDialog::Accepted);
    };
    child<QPushButton>(list, "BitBtn1")->click();
    // Saved under the unchanged name, with rights left as they were.
    QCOMPARE(shop.seam.last().text, kModifiedText);
    QCOMPARE(listedOperators(), (QStringList{"张三", "李四"}));
    QCOMPARE(rightsOf(shop, "张三"), QStringList{"手机入库"});
}

// Enter runs through the fields and stops on "保存"; the next Enter saves.
void TestOperators::modifyEnterChainStopsOnSave() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "张三", "old", {});
    QWidget* list = operatorList();
    bool closed = false;
    shop.seam.modalScripts << [&](QDialog* d) {
        QApplication::setActiveWindow(d);
        child(d, "Edit1")->setFocus();
        [&] {
            // Each Enter moves focus to the next field, ending on the save button without any
            // message.
            for (const char* field : {"Edit1", "Edit2", "Edit3"}) {
                QCOMPARE(d->focusWidget(), child(d, field));
                QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            }
            QCOMPARE(d->focusWidget(), child<QPushButton>(d, "BitBtn4"));
            QVERIFY(shop.seam.messages.isEmpty());
        }();
        child(d, "Edit1")->setText("张三丰");
        // Enter on the save button saves, closing the dialog.
        QTest::keyClick(child<QPushButton>(d, "BitBtn4"), Qt::Key_Return);
        closed = !d->isVisible();
        return int(QDialog::Accepted);
    };
    child<QPushButton>(list, "BitBtn1")->click();
    QCOMPARE(shop.seam.texts(), QStringList{kModifiedText});
    QVERIFY(closed);
    QCOMPARE(listedOperators(), QStringList{"张三丰"});
}

void TestOperators::deleteAsksThreeTimes() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "张三", "a", {"手机入库"});
    addOperator(shop, "李四", "b", {"数据备份"});
    shop.exec("insert into 出库单 (编号, 经手人) values ('CK1', '李四')");
    QWidget* list = operatorList();
    selectOperator(list, "李四");

    // Answers are taken in order: yes, yes, then no at the third question, so nothing is deleted.
    shop.seam.answers = {true, true, false};
    child<QPushButton>(list, "BitBtn4")->click();
    const QString question = QStringLiteral("确实删除选中的操作人员？该操作不可恢复！");
    QCOMPARE(shop.seam.texts(),
             (QStringList{question, "再次核对：" + question, "第三次核对：" + question}));
    for (const RecordedMessage& m : shop.seam.messages) {
        QCOMPARE(m.title, QStringLiteral("删除提示"));
        QCOMPARE(m.kind, ui::MessageKind::Question);
    }
    // Three rows: the administrator and the two operators.
    QCOMPARE(shop.count("操作员"), 3);
    QCOMPARE(shop.count("权限清单"), 2);

    shop.seam.clear();
    child<QAction>(list, "N2")->trigger();  // the grid's pop-up item
    QCOMPARE(shop.seam.last().text, QStringLiteral("删除选中的操作人员成功！"));
    QCOMPARE(listedOperators(), QStringList{"张三"});
    QCOMPARE(rightsOf(shop, "李四"), QStringList{});
    QCOMPARE(rightsOf(shop, "张三"), QStringList{"手机入库"});
    // Deleting an operator leaves rows that name it in other tables.
    QCOMPARE(shop.rows("select 经手人 from 出库单"), QList<QStringList>{{"李四"}});

    // With the list empty the questions come, then the data layer's error.
    child<QPushButton>(list, "BitBtn4")->click();
    shop.seam.clear();
    child<QPushButton>(list, "BitBtn4")->click();
    // With the list empty, the three questions are still asked and a fourth message reports the
    // data layer's error.
    QCOMPARE(shop.seam.messages.size(), 4);
    QCOMPARE(shop.seam.last().kind, ui::MessageKind::Error);
    // Only the administrator remains.
    QCOMPARE(shop.count("操作员"), 1);
}

void TestOperators::ownPassword_data() {
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("changed");

    QTest::newRow("wrong old password") << "2"
                                        << "abc"
                                        << "abc"
                                        << "旧密码不正确！"
                                        << "Edit2" << false;
    // The old password is matched with case, so "Secret" fails against "secret".
    QTest::newRow("old password, other case") << "Secret"
                                              << "abc"
                                              << "abc"
                                              << "旧密码不正确！"
                                              << "Edit2" << false;
    QTest::newRow("new passwords differ") << "secret"
                                          << "abc"
                                          << "abd"
                                          << "两次新密码不一致！"
                                          << "Edit3" << false;
    // Both fields trim to empty, so they agree and the empty-password check fires, leaving focus
    // on Edit3.
    QTest::newRow("empty new password") << "secret"
                                        << " "
                                        << ""
                                        << "密码不能为空！"
                                        << "Edit3" << false;
    // Every field is trimmed, so " secret " matches and " abc" equals "abc "; focus is not checked
    // on success.
    QTest::newRow("success, trimmed") << " secret "
                                      << " abc"
                                      << "abc "
                                      << "操作员登陆密码修改成功！下次请用新密码登陆！"
                                      << "" << true;
}

void TestOperators::ownPassword() {
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, again);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(bool, changed);

    ShopFixture shop;
    QVERIFY(shop.start());
    shop.loginAs(kAdministrator);
    // Sets the administrator's hash so the old password in the data rows is known.
    shop.exec("update 操作员 set 密码 = :p where 操作员 = '系统管理员'",
              {{"p", HashPassword("secret")}});
    auto* window = static_cast<QWidget*>(forms().xiugaimima);
    child(window, "Edit1")->setText(kAdministrator);  // as the login writes it
    // Edit1 is disabled, so the window only changes the logged-in operator's password.
    QVERIFY(!child(window, "Edit1")->isEnabled());
    window->show();
    QApplication::setActiveWindow(window);
    child(window, "Edit2")->setText(old);
    child(window, "Edit3")->setText(fresh);
    child(window, "Edit4")->setText(again);
    QTest::keyClick(child(window, "Edit4"), Qt::Key_Return);  // Enter confirms

    QCOMPARE(shop.seam.texts(), QStringList{message});
    const QString stored = storedPassword(shop, kAdministrator);
    QVERIFY(IsPasswordHash(stored));
    QCOMPARE(PasswordMatches("abc", stored), changed);
    QCOMPARE(PasswordMatches("secret", stored), !changed);
    if (changed) {
        // On success the message closes by itself and the window hides.
        QVERIFY(shop.seam.last().autoClose);
        QVERIFY(!window->isVisible());
    } else {
        QCOMPARE(shop.seam.last().title, QStringLiteral("错误"));
        QVERIFY(window->isVisible());
        // On failure the window stays open with focus on the field to retype.
        QCOMPARE(window->focusWidget(), child(window, focus));
    }
}

// The operator logs in, changes the password, and the next login takes the
// new one only.
void TestOperators::newPasswordHoldsAtTheNextLogin() {
    ShopFixture shop;
    QVERIFY(shop.start());
    addOperator(shop, "张三", "old", {"手机入库"});
    TForm1* login = forms().Form1;
    auto logIn = [&](const QString& password) {
        login->show();
        // The operator is picked by its text in the login's lookup combo.
        login->DBLookupComboBox1->setCurrentIndex(login->DBLookupComboBox1->findText("张三"));
        login->Edit1->setText(password);
        login->BitBtn1->click();
    };
    logIn("old");
    // A good login raises no message and sets the current operator.
    QVERIFY(shop.seam.messages.isEmpty());
    QCOMPARE(CurrentOperator(), QStringLiteral("张三"));

    auto* window = static_cast<QWidget*>(forms().xiugaimima);
    // The login wrote the operator's name into the password window's Edit1.
    QCOMPARE(child(window, "Edit1")->text(), QStringLiteral("张三"));
    window->show();
    child(window, "Edit2")->setText("old");
    child(window, "Edit3")->setText("new");
    child(window, "Edit4")->setText("new");
    child<QPushButton>(window, "BitBtn1")->click();
    QCOMPARE(shop.seam.texts(), QStringList{"操作员登陆密码修改成功！下次请用新密码登陆！"});

    shop.seam.clear();
    logIn("old");
    // The old password is refused with one error and the login stays open.
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(shop.seam.last().title, QStringLiteral("错误"));
    QVERIFY(login->isVisible());

    shop.seam.clear();
    logIn("new");
    QVERIFY(shop.seam.messages.isEmpty());
    // The new password logs in and the login window hides.
    QVERIFY(!login->isVisible());
}

QTEST_MAIN(TestOperators)
#include "tst_operators.moc"
