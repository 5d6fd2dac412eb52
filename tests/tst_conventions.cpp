// The conventions every window shares: the self-closing tip, the three
// questions, the key filters, Enter moving along a chain and typing into a
// clicked date field; and the layers of the source tree.
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

#include "platform/ui/form.h"
#include "platform/ui/keys.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"
#include "scriptedseam.h"

namespace {

// What a feature folder may include of app/: the registry, the data module
// and the installation. The rest of app/ (start-up, main window, login) sits
// on top and includes the features.
const QStringList kBaseOfApp = {"base/forms.h", "base/dm1frm.h", "base/installation.h"};

// The folders on top of the program or outside it, which may include all of app/.
const QStringList kTopFolders = {"app", "tests", "bench", "tools"};

// The trailing slash lets relative paths such as "base/x.h" be appended directly.
QString sourceRoot() { return QDir::cleanPath(QStringLiteral(TEST_SOURCE_DIR "/..")) + '/'; }

// The project's own includes of a source file ("folder/file.h").
QStringList includesOf(const QString& path) {
    // Only quoted includes are captured, so <...> library includes are never checked.
    // MultilineOption lets ^ match at the start of every line.
    static const QRegularExpression include("^\\s*#\\s*include\\s*\"([^\"]+)\"",
                                            QRegularExpression::MultilineOption);
    QFile file(path);
    // A file that cannot be opened contributes no includes.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    QStringList includes;
    for (const QRegularExpressionMatch& match : include.globalMatch(text))
        includes << match.captured(1);
    return includes;
}

// The C++ files of the program below its top, relative to the source root.
// Build folders (any folder holding a CMakeCache.txt) and hidden ones are skipped.
QStringList sourcesBelowTheTop() {
    const QDir root(sourceRoot());
    QStringList files;
    // Only first-level folders are listed. entryList without QDir::Hidden leaves out hidden
    // folders, and top folders and build folders are skipped before any recursion.
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (kTopFolders.contains(folder) ||
            QFile::exists(root.filePath(folder + "/CMakeCache.txt")))
            continue;
        QDirIterator it(root.filePath(folder), {"*.h", "*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) files << root.relativeFilePath(it.next());
    }
    return files;
}

}  // namespace

class TestConventions : public QObject {
    Q_OBJECT

  private slots:
    void tipClosesItselfAndOnlyItself();
    void tipClosedEarlyLeavesTimerIdle();
    void threeQuestions_data();
    void threeQuestions();
    void keyFilters_data();
    void keyFilters();
    void filteredFieldDropsRefusedKeys();
    void filteredFieldKeepsKeysThatTypeNothing_data();
    void filteredFieldKeepsKeysThatTypeNothing();
    void enterMovesAlongChainAndClicksButton();
    void clickedDatePartTakesTypedDigits_data();
    void clickedDatePartTakesTypedDigits();
    void nothingBelowTheShellIncludesIt();
    void baseIncludesNoFeature();
};

void TestConventions::tipClosesItselfAndOnlyItself() {
    // Without a seam, a real message box is shown and the test waits for it.
    ui::setSeam(nullptr);
    QWidget window;
    QTimer* Timerguanbi = ui::MakeTimerguanbi(&window);
    QMessageBox* other = nullptr;
    // While the tip is open, an error box titled "提示" appears.
    QTimer::singleShot(100, [&] {
        other = new QMessageBox(QMessageBox::Critical, "提示", "错误", QMessageBox::Ok);
        other->show();
    });
    QElapsedTimer clock;
    clock.start();
    ui::AutoCloseTip(&window, Timerguanbi, "保存成功！");
    // The tip blocks for at least 1400 ms and returns well before 10 s.
    QVERIFY(clock.elapsed() >= 1400);
    QVERIFY(clock.elapsed() < 10000);
    // Once the tip has closed, its timer is stopped, and the unrelated box is still open.
    QVERIFY(!Timerguanbi->isActive());
    QVERIFY(other && other->isVisible());
    delete other;
}

void TestConventions::tipClosedEarlyLeavesTimerIdle() {
    ui::setSeam(nullptr);
    QWidget window;
    QTimer* Timerguanbi = ui::MakeTimerguanbi(&window);
    // After 50 ms, every visible message box is closed with Ok, which ends the tip early.
    QTimer::singleShot(50, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                box->button(QMessageBox::Ok)->click();
    });
    QElapsedTimer clock;
    clock.start();
    ui::AutoCloseTip(&window, Timerguanbi, "保存成功！");
    // Closing early returns before the 1400 ms mark and leaves the timer stopped, so it cannot
    // fire later on.
    QVERIFY(clock.elapsed() < 1400);
    QVERIFY(!Timerguanbi->isActive());
}

void TestConventions::threeQuestions_data() {
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("asked");
    // `asked` is the number of questions shown up to the first cancel. Only three yeses in a row
    // confirm.
    QTest::newRow("all OK") << QList<bool>{true, true, true} << true << 3;
    QTest::newRow("cancel first") << QList<bool>{false} << false << 1;
    QTest::newRow("cancel second") << QList<bool>{true, false} << false << 2;
    QTest::newRow("cancel third") << QList<bool>{true, true, false} << false << 3;
}

void TestConventions::threeQuestions() {
    QFETCH(QList<bool>, answers);
    QFETCH(bool, confirmed);
    QFETCH(int, asked);
    ScriptedSeam seam;
    ui::setSeam(&seam);
    seam.answers = answers;
    QCOMPARE(ui::ConfirmThreeTimes(nullptr, "确实删除？", "删除询问", "再次询问：", "第三次询问："),
             confirmed);
    QCOMPARE(seam.messages.size(), asked);
    // The second and third questions put their prefix in front of the same text. Title and kind
    // stay the same for all three.
    const QStringList expected = {"确实删除？", "再次询问：确实删除？", "第三次询问：确实删除？"};
    for (int i = 0; i < asked; ++i) {
        QCOMPARE(seam.messages[i].text, expected[i]);
        QCOMPARE(seam.messages[i].title, QString("删除询问"));
        QCOMPARE(seam.messages[i].kind, ui::MessageKind::Question);
    }
    // The seam lives on this function's stack, so it is removed before it is destroyed.
    ui::setSeam(nullptr);
}

void TestConventions::keyFilters_data() {
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("signedPasses");
    QTest::addColumn<bool>("unsignedPasses");
    QTest::addColumn<bool>("strictPasses");
    // The signed filter alone among the first two takes the minus. The strict filter also takes
    // the minus, and backspace, but refuses tab, Enter and Escape. None of the three takes a
    // letter, plus, space, a CJK character or a full-width digit.
    QTest::newRow("digit") << QChar('7') << true << true << true;
    QTest::newRow("point") << QChar('.') << true << true << true;
    QTest::newRow("minus") << QChar('-') << true << false << true;
    QTest::newRow("letter") << QChar('a') << false << false << false;
    QTest::newRow("plus") << QChar('+') << false << false << false;
    QTest::newRow("space") << QChar(' ') << false << false << false;
    QTest::newRow("backspace") << QChar(8) << true << true << true;
    QTest::newRow("tab") << QChar(9) << true << true << false;
    QTest::newRow("enter") << QChar(13) << true << true << false;
    QTest::newRow("escape") << QChar(27) << true << true << false;
    QTest::newRow("chinese") << QChar(0x4E00) << false << false << false;
    QTest::newRow("full-width digit") << QChar(0xFF11) << false << false << false;
}

void TestConventions::keyFilters() {
    QFETCH(QChar, key);
    QFETCH(bool, signedPasses);
    QFETCH(bool, unsignedPasses);
    QFETCH(bool, strictPasses);
    QCOMPARE(ui::SignedNumberKeyFilter(key), signedPasses);
    QCOMPARE(ui::UnsignedNumberKeyFilter(key), unsignedPasses);
    QCOMPARE(ui::StrictNumberKeyFilter(key), strictPasses);
}

void TestConventions::filteredFieldDropsRefusedKeys() {
    QLineEdit price, change;
    ui::InstallKeyFilter(&price, ui::UnsignedNumberKeyFilter);
    ui::InstallKeyFilter(&change, ui::SignedNumberKeyFilter);
    // The unsigned field drops "-" and "a" from "-12a.5" and keeps "12.5".
    QTest::keyClicks(&price, "-12a.5");
    QCOMPARE(price.text(), QString("12.5"));
    QTest::keyClicks(&change, "3-1");
    // The signed filter accepts a minus anywhere, not only in front, so "3-1" is kept as typed.
    QCOMPARE(change.text(), QString("3-1"));
    // Backspace still edits the field, turning "12.5" into "12.".
    QTest::keyClick(&price, Qt::Key_Backspace);
    QCOMPARE(price.text(), QString("12."));
    // Text committed by an input method is refused as well, so "一二" does not reach the field.
    QInputMethodEvent ime;
    ime.setCommitString("一二");
    QApplication::sendEvent(&price, &ime);
    QCOMPARE(price.text(), QString("12."));
}

// Tab, Escape, Enter and Delete do their work before any character is typed
// (focus, closing, EnterToNext, deleting): no filter takes that away, whether
// the filter is installed before or after the field's Enter handler.
void TestConventions::filteredFieldKeepsKeysThatTypeNothing_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("filterFirst");
    // Three filters in two install orders give six rows.
    for (int filter = 0; filter < 3; ++filter)
        for (bool filterFirst : {true, false})
            QTest::addRow("filter %d, %s", filter, filterFirst ? "filter first" : "Enter first")
                << filter << filterFirst;
}

void TestConventions::filteredFieldKeepsKeysThatTypeNothing() {
    QFETCH(int, filter);
    QFETCH(bool, filterFirst);
    const ui::KeyFilter filters[] = {ui::SignedNumberKeyFilter, ui::UnsignedNumberKeyFilter,
                                     ui::StrictNumberKeyFilter};
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* next = new QLineEdit(&window);
    if (filterFirst) ui::InstallKeyFilter(field, filters[filter]);
    ui::EnterToNext(field, next);
    if (!filterFirst) ui::InstallKeyFilter(field, filters[filter]);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    field->setFocus();
    QTest::keyClicks(field, "12.5");
    // Home followed by Delete removes the leading "1", so "12.5" becomes "2.5".
    QTest::keyClick(field, Qt::Key_Home);
    // The desktop gives the Delete key the character 127.
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    QCOMPARE(field->text(), QString("2.5"));
    // Return moves focus to the next field, and Tab moves it as well, leaving the text as it was.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(next->hasFocus());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QCOMPARE(field->text(), QString("2.5"));
}

void TestConventions::enterMovesAlongChainAndClicksButton() {
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* save = new QPushButton("保存", &window);
    int clicks = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++clicks; });
    // Enter on each widget of the chain moves focus on to the next one.
    ui::EnterChain({first, second, save});
    ui::EnterToNext(save, [] {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QVERIFY(second->hasFocus());
    // The keypad Enter on the last field before the button clicks the button once.
    QTest::keyClick(second, Qt::Key_Enter);
    QCOMPARE(clicks, 1);
    // A disabled button is not clicked, so the count stays at 1.
    save->setEnabled(false);
    QTest::keyClick(second, Qt::Key_Return);
    QCOMPARE(clicks, 1);
}

void TestConventions::clickedDatePartTakesTypedDigits_data() {
    QTest::addColumn<int>("position");  // of the click in "2024-3-7"
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::newRow("year") << 2 << 1 << "2025" << QDate(2025, 3, 7);
    // Position 0 lies before the year's first digit, 4 right after the year, 6 after the month's
    // "3", and 8 after the day's "7".
    QTest::newRow("year clicked before its first digit") << 0 << 1 << "2023" << QDate(2023, 3, 7);
    QTest::newRow("year clicked twice") << 2 << 2 << "2025" << QDate(2025, 3, 7);
    QTest::newRow("month") << 6 << 1 << "12" << QDate(2024, 12, 7);
    QTest::newRow("day") << 8 << 1 << "15" << QDate(2024, 3, 15);
    // Typing "202311" fills the year with 2023 and moves on to put 11 in the month.
    QTest::newRow("year, then on to the month") << 4 << 1 << "202311" << QDate(2023, 11, 7);
}

// Digits typed right after a click replace the part of the date clicked.
void TestConventions::clickedDatePartTakesTypedDigits() {
    QFETCH(int, position);
    QFETCH(int, clicks);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    QWidget window;
    QDateEdit* picker = ui::NamedDatePicker(&window, "DateTimePicker1");
    picker->setMinimumWidth(160);
    picker->setDate(QDate(2024, 3, 7));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* line = picker->findChild<QLineEdit*>();
    QVERIFY(line);
    QCOMPARE(line->text(), QString("2024-3-7"));
    // The scan runs left to right at mid height and takes the first x that puts the cursor at
    // `position`. It fails if no x does.
    QPoint at(-1, line->height() / 2);
    for (int x = 0; x < line->width() && at.x() < 0; ++x)
        if (line->cursorPositionAt(QPoint(x, at.y())) == position) at.setX(x);
    QVERIFY(at.x() >= 0);

    for (int i = 0; i < clicks; ++i) QTest::mouseClick(line, Qt::LeftButton, {}, at);
    // The click must have given the picker focus, or the digits would go elsewhere.
    QVERIFY(picker->hasFocus());
    QTest::keyClicks(picker, typed);

    QCOMPARE(picker->date(), date);
}

// app/ includes every feature: a feature that included app/ would close the
// circle. The base every window includes (registry, data module,
// installation) lives in base/.
void TestConventions::nothingBelowTheShellIncludesIt() {
    const QStringList files = sourcesBelowTheTop();
    // Finding this known feature file shows that the walk reached the sources.
    QVERIFY(files.contains("phones/rukudanfrm.cpp"));
    int baseIncludes = 0;
    QStringList offending;
    for (const QString& file : files) {
        for (const QString& include : includesOf(sourceRoot() + file)) {
            // Counting base/ includes shows that include lines were actually read, so an empty
            // result cannot pass for a clean one.
            baseIncludes += include.startsWith("base/");
            if (include.startsWith("app/")) offending << file + " includes " + include;
        }
    }
    QVERIFY(baseIncludes > 0);  // the includes were read
    QVERIFY2(offending.isEmpty(), qPrintable(offending.join('\n')));
}

void TestConventions::baseIncludesNoFeature() {
    const QStringList files = QDir(sourceRoot() + "base").entryList({"*.h", "*.cpp"}, QDir::Files);
    // The count pins base/ at six files, so adding or removing one fails here.
    QCOMPARE(files.size(), 6);
    for (const QString& file : files)
        for (const QString& include : includesOf(sourceRoot() + "base/" + file))
            QVERIFY2(include.startsWith("base/") || include.startsWith("platform/"),
                     qPrintable(file + " includes " + include));
}

QTEST_MAIN(TestConventions)
#include "tst_conventions.moc"
