// How the program sits on a new user's desktop: the frames of its windows.
#include <QtTest>

#include "app/forms.h"
#include "platform/ui/form.h"
#include "shopfixture.h"

namespace {

QWidget* topLevelWindow(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name) return window;
    return nullptr;
}

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT

  private slots:
    void windowFrames_data();
    void windowFrames();
};

// ---- window frames ---------------------------------------------------------

void TestDesktop::windowFrames_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("minimise");
    QTest::addColumn<bool>("maximise");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("login: dialog border, no border icons")
        << "Form1" << false << false << false << true;
    QTest::newRow("about: fixed dialog") << "guanyu" << false << false << true << true;
    QTest::newRow("reprint: system menu only") << "rubuda" << false << false << true << false;
    QTest::newRow("sheet name help: system menu only")
        << "gongzuobiao" << false << false << true << false;
    QTest::newRow("password change") << "xiugaimima" << false << false << true << false;
    QTest::newRow("phone import") << "daorushj" << false << false << true << false;
}

void TestDesktop::windowFrames() {
    QFETCH(QString, window);
    QFETCH(bool, minimise);
    QFETCH(bool, maximise);
    QFETCH(bool, close);
    QFETCH(bool, fixed);
    ShopFixture shop;
    QVERIFY(shop.start());
    auto* form = qobject_cast<ui::Form*>(topLevelWindow(window));
    QVERIFY(form);

    const Qt::WindowFlags flags = form->windowFlags();
    QCOMPARE(form->windowType(), Qt::Dialog);
    // Only the buttons named here: the desktop adds none of its own.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimise);
    QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), maximise);
    QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), close);

    bool fixedWhenShown = false;
    shop.seam.modalScripts << [&](QDialog* dialog) {
        fixedWhenShown = dialog->minimumSize() == dialog->maximumSize();
        return int(QDialog::Rejected);
    };
    form->ShowModal();
    QCOMPARE(fixedWhenShown, fixed);
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
