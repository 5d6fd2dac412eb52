// The reprint windows: a slip found by its whole number or by its number
// without the leading zeros, and a number that finds no slip.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "base/forms.h"
#include "common/operator.h"
#include "common/settings.h"
#include "phones/chubudafrm.h"
#include "phones/rubudafrm.h"
#include "platform/report/prepared.h"
#include "shopfixture.h"

// Each test builds a new ShopFixture in init and deletes it in cleanup, so the rows one data row
// inserts never reach the next.
class TestReprints : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void slipByNumber_data();
    void slipByNumber();

  private:
    ShopFixture* m_shop = nullptr;
};

// The stock-in and the stock-out table both use the slip numbers 0000000001 and 0000000012, so a
// number typed into either window must find its own table's serial. 预览 set to 否 sends the print to
// the printer fixture.
void TestReprints::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    m_shop->loginAs(kAdministrator);
    WriteSetting("预览", "否");
    m_shop->exec(
        "insert into 入库明细 (串码, 入库单号, 进价) values ('IN-A', '0000000001', 100), "
        "('IN-B', '0000000012', 200)");
    m_shop->exec(
        "insert into 出库明细 (出库单号, 出库日期, 串码, 售价, 会员卡号) values "
        "('0000000001', '2024-03-07', 'OUT-A', 300, ''), "
        "('0000000012', '2024-03-07', 'OUT-B', 400, '')");
    // The seam is emptied after setup so that the later comparison sees only what the Enter press
    // raised.
    m_shop->seam.clear();
}

void TestReprints::cleanup() {
    delete m_shop;
    m_shop = nullptr;
}

// Every case is added once per window, so each is checked against both the stock-in and the
// stock-out reprint. A found number is shown padded to ten digits: "1" becomes 0000000001 and
// finds the A serial. " 12 " and "0012" both become 0000000012. A number that finds no slip, such
// as "99", eleven digits or "1a", stays exactly as typed and brings the not-found message.
void TestReprints::slipByNumber_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("number");   // what the field shows afterwards
    QTest::addColumn<QString>("printed");  // the serial on the printed slip; empty: no print
    QTest::addColumn<QString>("message");

    const struct {
        const char* window;
        const char* slip;
        const char* prefix;
    } windows[] = {{"rubuda", "入库单", "IN"}, {"chubuda", "出库单", "OUT"}};
    for (const auto& w : windows) {
        const QString a = QString(w.prefix) + "-A";
        const QString b = QString(w.prefix) + "-B";
        // Names the row after the window and fills the window column, so each case streams only
        // the other four values.
        const auto row = [&w](const char* name) -> QTestData& {
            return QTest::addRow("%s: %s", w.window, name) << QString(w.window);
        };
        // %1 stays open here and is filled per row with the typed text, and the window's own slip
        // name is built in.
        const QString none = QString("没有找到单号为“%1”的") + w.slip + "。";
        row("whole number") << "0000000012"
                            << "0000000012" << b << QString();
        row("one digit") << "1"
                         << "0000000001" << a << QString();
        row("two digits, blanks around") << " 12 "
                                         << "0000000012" << b << QString();
        row("some leading zeros") << "0012"
                                  << "0000000012" << b << QString();
        row("no such slip") << "99"
                            << "99" << QString() << none.arg("99");
        row("more digits than a slip number")
            << "00000000001"
            << "00000000001" << QString() << none.arg("00000000001");
        row("not a number") << "1a"
                            << "1a" << QString() << none.arg("1a");
    }
}

// Typed into the shown window and Enter pressed, as at the counter.
void TestReprints::slipByNumber() {
    QFETCH(QString, window);
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QFETCH(QString, printed);
    QFETCH(QString, message);
    // Both windows are handled through their common ReprintForm base, so the same Edit1 and
    // BitBtn2 members serve either one.
    ReprintForm* reprint = window == "rubuda" ? static_cast<ReprintForm*>(forms().rubuda)
                                              : static_cast<ReprintForm*>(forms().chubuda);
    reprint->show();
    QVERIFY(QTest::qWaitForWindowExposed(reprint));
    reprint->Edit1->setText(typed);

    QTest::keyClick(reprint->Edit1, Qt::Key_Return);

    QCOMPARE(reprint->Edit1->text(), number);
    // A found slip must raise no message at all, and a missing one exactly the one not-found text.
    QCOMPARE(m_shop->seam.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(m_shop->printer.count(), printed.isEmpty() ? 0 : 1);
    if (!printed.isEmpty()) {
        const QStringList texts = m_shop->printer.last().texts();
        QVERIFY2(texts.contains(printed), qPrintable(texts.join('|')));
        // Only the matched serial may appear; another serial on the page would mean the lookup
        // crossed slips or tables.
        for (const QString other : {"IN-A", "IN-B", "OUT-A", "OUT-B"})
            if (other != printed) QVERIFY(!texts.contains(other));
    }
    // The window stays open after Enter, whether or not it printed.
    QVERIFY(reprint->isVisible());
    reprint->BitBtn2->click();
}

QTEST_MAIN(TestReprints)
#include "tst_reprints.moc"
