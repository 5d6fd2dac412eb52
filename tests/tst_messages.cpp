// A message box fits the shop's screen of 1366×768 with its button in view,
// however long its text: a warning that names many keys says how many there
// are and names the first ones, and a long text shows its start; the whole
// list or text is behind the box's details, where it scrolls.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "platform/ui/messages.h"
#include "platform/ui/seam.h"
#include "shopscreen.h"

namespace {

const QString kLead = QStringLiteral("请您认真核对，表格中串码在软件中已经存在的是：");
const QString kClosing =
    QStringLiteral("请把重复的删除，保证表格里的串码跟软件原有的串码没有重复，然后重新导入。");

QStringList serials(int count) {
    QStringList list;
    for (int n = 1; n <= count; ++n) list << QString("86912345%1").arg(n, 7, 10, QChar('0'));
    return list;
}

QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The box as it is shown: what does not fit the screen (empty when all
// does), its text and its details.
struct ShownBox {
    QString fault;
    QString text;
    QString detail;
};

ShownBox readBox(QMessageBox* box) {
    ShownBox shown{{}, box->text(), box->detailedText()};
    const QRect screen = box->screen()->availableGeometry();
    const QRect frame = box->frameGeometry();
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    const QRect button(ok->mapToGlobal(QPoint(0, 0)), ok->size());
    if (!screen.contains(frame))
        shown.fault =
            QStringLiteral("box %1 on a screen of %2").arg(describe(frame), describe(screen));
    else if (!screen.contains(button) || ok->visibleRegion() != QRegion(ok->rect()))
        shown.fault = QStringLiteral("its button %1 is not whole in view").arg(describe(button));
    return shown;
}

// Shows the message through the program's own message boxes and reads the
// box while it is open, then presses its button.
ShownBox showAndRead(const std::function<void(QWidget*)>& show) {
    ui::setSeam(nullptr);
    QWidget window;
    window.resize(1366, 768);
    window.show();
    ShownBox shown{QStringLiteral("no box was shown"), {}, {}};
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (!QTest::qWaitForWindowExposed(box)) return;
        shown = readBox(box);
        box->button(QMessageBox::Ok)->click();
    });
    // Should the first look miss the box, it is closed all the same.
    QTimer::singleShot(5000, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                box->done(QMessageBox::Ok);
    });
    show(&window);
    return shown;
}

}  // namespace

class TestMessages : public QObject {
    Q_OBJECT

  private slots:
    void screenIsTheShops();
    void boxFitsTheScreen_data();
    void boxFitsTheScreen();
};

void TestMessages::screenIsTheShops() {
    QCOMPARE(QApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
}

void TestMessages::boxFitsTheScreen_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("300 serials named as keys") << "keys";
    QTest::newRow("300 serials in one text") << "text";
    QTest::newRow("300 lines") << "lines";
}

void TestMessages::boxFitsTheScreen() {
    QFETCH(QString, kind);
    const QStringList keys = serials(300);
    QString whole;
    for (const QString& key : keys) whole += key + "。";
    whole = kLead + whole + kClosing;
    if (kind == "lines") whole = keys.join('\n');

    const ShownBox shown = showAndRead([&](QWidget* window) {
        if (kind == "keys")
            ui::ShowKeysWarning(window, kLead, keys, kClosing);
        else
            ui::ShowWarning(window, whole);
    });

    QVERIFY2(shown.fault.isEmpty(), qPrintable(shown.fault));
    if (kind == "keys") {
        QVERIFY(shown.text.startsWith(kLead + keys[0] + "。"));
        QVERIFY(shown.text.contains("共300个"));
        QVERIFY(shown.text.endsWith(kClosing));
        QCOMPARE(shown.detail.split('\n'), keys);
    } else {
        QVERIFY(shown.text.startsWith(whole.left(100)));
        QVERIFY(shown.detail.startsWith(whole));
    }
}

SHOP_SCREEN_TEST_MAIN(TestMessages)
#include "tst_messages.moc"
