// How the program tells a scanner's read from a person's typing: a burst of
// keys back to back ended by Enter goes to the window, whatever field has
// the focus, and the field keeps what it held; keys at a person's pace are
// the field's own.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/ui/entrygrid.h"
#include "platform/ui/keys.h"
#include "platform/ui/scanreader.h"

namespace {

// A person's keys come this far apart; a scanner's come back to back.
const int kPersonKeyGapMs = 150;

// Each key goes to the window's focus field of the moment: the first key
// into a grid opens its cell's editor, which takes the rest.
void typeKeys(QWidget* window, const QString& keys, int gapMs) {
    for (const QChar c : keys)
        QTest::keyClick(window->focusWidget(), c.toLatin1(), Qt::NoModifier, gapMs);
}

void pressEnter(QWidget* window, int gapMs = 0) {
    QTest::keyClick(window->focusWidget(), Qt::Key_Return, Qt::NoModifier, gapMs);
}

// A scanner's read into whatever has the focus of the program.
void scanIntoFocus(const QString& code) {
    QTest::qWait(kPersonKeyGapMs);
    for (const QChar c : code)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1(), Qt::NoModifier, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// A dialog over no area that takes reads: a remark, an amount, a search
// field and the button "确定退货", its default button.
struct ReturnDialog {
    QDialog dialog;
    QLineEdit* remark = new QLineEdit(&dialog);
    QLineEdit* amount = new QLineEdit(QStringLiteral("1999"), &dialog);
    QLineEdit* search = new QLineEdit(&dialog);
    QPushButton* find = new QPushButton(QStringLiteral("检索"), &dialog);
    QPushButton* confirm = new QPushButton(QStringLiteral("确定退货"), &dialog);
    int confirmed = 0;
    int searched = 0;

    ReturnDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{remark, amount, search, find, confirm})
            layout->addWidget(w);
        ui::InstallKeyFilter(amount, ui::UnsignedNumberKeyFilter);
        ui::EnterToNext(remark, confirm);
        ui::EnterToSearch(search, find);
        confirm->setDefault(true);
        QObject::connect(confirm, &QPushButton::clicked, [this] { ++confirmed; });
        QObject::connect(find, &QPushButton::clicked, [this] { ++searched; });
        dialog.show();
    }
};

}  // namespace

class TestScanReader : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void readGoesToTheWindow_data();
    void readGoesToTheWindow();
    void readIntoAGridCellLeavesTheCell();
    void readAfterAPersonsNumberKeepsIt();
    void fieldThatLetsScansType();
    void innermostAreaTakesTheRead();
    void windowWithoutTakerKeepsItsKeys();
    void dialogOverTheWindowKeepsItsKeys();
    void lateEnterStillEndsARead_data();
    void lateEnterStillEndsARead();
    void capitalsComeWithShift();
    void readPressesNoButton();
    void readIntoANumberFieldIsDropped();
    void searchFieldRunsItsSearch();
    void messageBoxStaysOpenUnderReads();
    void cellsOfCodesKeepReads();

  private:
    QWidget* field(const QString& name) const { return m_window->findChild<QWidget*>(name); }
    QString textOf(const QString& name) const;

    QWidget* m_window = nullptr;
    ui::EntryGrid* m_grid = nullptr;
    QStringList m_reads;
    int m_enters = 0;
};

void TestScanReader::init() {
    m_reads.clear();
    m_enters = 0;
    m_window = new QWidget;
    auto* layout = new QVBoxLayout(m_window);
    auto* amount = new QLineEdit(QStringLiteral("12"));
    amount->setObjectName(QStringLiteral("amount"));
    ui::InstallKeyFilter(amount, ui::UnsignedNumberKeyFilter);
    ui::EnterToNext(amount, [this] { ++m_enters; });
    auto* remark = new QComboBox;
    remark->setObjectName(QStringLiteral("remark"));
    remark->setEditable(true);
    remark->setEditText(QStringLiteral("备注"));
    m_grid = new ui::EntryGrid(m_window, QStringLiteral("grid"));
    m_grid->setColumns({{QString(), 30},
                        {QStringLiteral("编号"), 80},
                        ui::EntryGrid::SignedNumberColumn("数量", 60)});
    m_grid->setEntryRowCount(3);
    m_grid->writeTitles();
    m_grid->setCell(1, 2, QStringLiteral("1"));
    for (QWidget* w : {static_cast<QWidget*>(amount), static_cast<QWidget*>(remark),
                       static_cast<QWidget*>(m_grid)})
        layout->addWidget(w);
    ui::TakeScans(m_window, [this](const QString& read) { m_reads << read; });
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestScanReader::cleanup() {
    delete m_window;
    m_window = nullptr;
}

QString TestScanReader::textOf(const QString& name) const {
    if (auto* line = qobject_cast<QLineEdit*>(field(name))) return line->text();
    if (auto* box = qobject_cast<QComboBox*>(field(name))) return box->currentText();
    return {};
}

void TestScanReader::readGoesToTheWindow_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QString>("text");  // the field's text afterwards

    const int scanner = 0, person = kPersonKeyGapMs;
    QTest::newRow("code into a number field")
        << "amount"
        << "6901234567892" << scanner << QStringList{"6901234567892"} << "12";
    QTest::newRow("short code") << "amount"
                                << "10086" << scanner << QStringList{"10086"} << "12";
    QTest::newRow("leading zeros") << "amount"
                                   << "00123" << scanner << QStringList{"00123"} << "12";
    QTest::newRow("label with letters") << "amount"
                                        << "SJX-2002" << scanner << QStringList{"SJX-2002"} << "12";
    QTest::newRow("into a text box") << "remark"
                                     << "G2002" << scanner << QStringList{"G2002"} << "备注";
    QTest::newRow("two keys are no read") << "amount"
                                          << "34" << scanner << QStringList{} << "1234";
    QTest::newRow("a person's number") << "amount"
                                       << "10086" << person << QStringList{} << "1210086";
    QTest::newRow("a person's text") << "remark"
                                     << "abc" << person << QStringList{} << "备注abc";
}

void TestScanReader::readGoesToTheWindow() {
    QFETCH(QString, fieldName);
    QFETCH(QString, keys);
    QFETCH(int, gapMs);
    QFETCH(QStringList, reads);
    QFETCH(QString, text);

    QWidget* target = field(fieldName);
    target->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(target)) line->end(false);
    if (auto* box = qobject_cast<QComboBox*>(target)) box->lineEdit()->end(false);
    typeKeys(m_window, keys, gapMs);
    pressEnter(m_window, gapMs);

    QCOMPARE(m_reads, reads);
    QCOMPARE(textOf(fieldName), text);
    // A read's Enter reaches no Enter chain; a person's does.
    if (fieldName == QLatin1String("amount")) QCOMPARE(m_enters, reads.isEmpty() ? 1 : 0);
}

// A read that opens the editor of a cell leaves the cell as it was.
void TestScanReader::readIntoAGridCellLeavesTheCell() {
    m_grid->setFocus();
    m_grid->setCurrentCell(1, 2);
    typeKeys(m_window, QStringLiteral("8848"), 0);
    pressEnter(m_window);
    QCOMPARE(m_reads, QStringList{"8848"});
    QCOMPARE(m_grid->cell(1, 2), QStringLiteral("1"));
}

// "3" typed by hand, then a code read before Enter: the cell keeps the 3.
void TestScanReader::readAfterAPersonsNumberKeepsIt() {
    m_grid->setFocus();
    m_grid->setCurrentCell(1, 2);
    typeKeys(m_window, QStringLiteral("3"), kPersonKeyGapMs);
    QVERIFY(m_window->focusWidget() != m_grid);  // the cell's editor is open
    QTest::qWait(kPersonKeyGapMs);
    typeKeys(m_window, QStringLiteral("8848"), 0);
    pressEnter(m_window);
    QCOMPARE(m_reads, QStringList{"8848"});
    QCOMPARE(m_grid->cell(1, 2), QStringLiteral("3"));
}

void TestScanReader::fieldThatLetsScansType() {
    auto* card = new QLineEdit(m_window);
    card->setObjectName(QStringLiteral("card"));
    ui::LetScansType(card);
    int enters = 0;
    ui::EnterToNext(card, [&] { ++enters; });
    card->show();
    card->setFocus();
    typeKeys(m_window, QStringLiteral("8001"), 0);
    pressEnter(m_window);
    QVERIFY(m_reads.isEmpty());
    QCOMPARE(card->text(), QStringLiteral("8001"));
    QCOMPARE(enters, 1);
}

void TestScanReader::innermostAreaTakesTheRead() {
    auto* panel = new QWidget(m_window);
    auto* filter = new QLineEdit(panel);
    QStringList panelReads;
    ui::TakeScans(panel, [&](const QString& read) { panelReads << read; });
    panel->show();
    filter->setFocus();
    typeKeys(m_window, QStringLiteral("G2002"), 0);
    pressEnter(m_window);
    QCOMPARE(panelReads, QStringList{"G2002"});
    QVERIFY(m_reads.isEmpty());
    QVERIFY(filter->text().isEmpty());
}

void TestScanReader::windowWithoutTakerKeepsItsKeys() {
    QWidget other;
    auto* line = new QLineEdit(&other);
    int enters = 0;
    ui::EnterToNext(line, [&] { ++enters; });
    other.show();
    line->setFocus();
    typeKeys(&other, QStringLiteral("G2002"), 0);
    pressEnter(&other);
    QCOMPARE(line->text(), QStringLiteral("G2002"));
    QCOMPARE(enters, 1);
    QVERIFY(m_reads.isEmpty());
}

// A dialog opened over the window (a message box, a picker of its own) is no
// part of it: a read there is typed into the dialog's field, and its Enter
// is the dialog's.
void TestScanReader::dialogOverTheWindowKeepsItsKeys() {
    QDialog dialog(m_window);
    auto* line = new QLineEdit(&dialog);
    int enters = 0;
    ui::EnterToNext(line, [&] { ++enters; });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    line->setFocus();
    typeKeys(&dialog, QStringLiteral("G2002"), 0);
    pressEnter(&dialog);
    QVERIFY(m_reads.isEmpty());
    QCOMPARE(line->text(), QStringLiteral("G2002"));
    QCOMPARE(enters, 1);
}

// "8848" read back to back with its Enter late (a scanner's pause before its
// suffix, a busy computer): still a read, never a typed quantity. Keys at a
// person's pace are typing, however soon the Enter follows.
void TestScanReader::lateEnterStillEndsARead_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<QString>("between");  // typed at a person's pace before the Enter
    QTest::addColumn<int>("enterAfterMs");
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QString>("text");

    QTest::newRow("Enter 80 ms late") << "8848" << 0 << "" << 80 << QStringList{"8848"} << "12";
    QTest::newRow("Enter 300 ms late") << "8848" << 0 << "" << 300 << QStringList{"8848"} << "12";
    QTest::newRow("Enter past the bound")
        << "8848" << 0 << "" << kPersonKeyGapMs + ui::kReadEnterGapMs << QStringList{} << "128848";
    QTest::newRow("a person's key before the Enter")
        << "8848" << 0 << "5" << 0 << QStringList{} << "1288485";
    QTest::newRow("a person's number")
        << "100" << kPersonKeyGapMs << "" << kPersonKeyGapMs << QStringList{} << "12100";
}

void TestScanReader::lateEnterStillEndsARead() {
    QFETCH(QString, keys);
    QFETCH(int, gapMs);
    QFETCH(QString, between);
    QFETCH(int, enterAfterMs);
    QFETCH(QStringList, reads);
    QFETCH(QString, text);

    auto* amount = qobject_cast<QLineEdit*>(field(QStringLiteral("amount")));
    amount->setFocus();
    amount->end(false);
    QTest::qWait(kPersonKeyGapMs);
    typeKeys(m_window, keys, gapMs);
    typeKeys(m_window, between, kPersonKeyGapMs);
    pressEnter(m_window, enterAfterMs);

    QCOMPARE(m_reads, reads);
    QCOMPARE(amount->text(), text);
    QCOMPARE(m_enters, reads.isEmpty() ? 1 : 0);
}

// A scanner types a capital with Shift held, as a keyboard does.
void TestScanReader::capitalsComeWithShift() {
    field(QStringLiteral("amount"))->setFocus();
    QTest::qWait(kPersonKeyGapMs);
    for (const QChar c : QStringLiteral("SJX-2002")) {
        QWidget* focus = m_window->focusWidget();
        const bool capital = c.isUpper();
        if (capital) QTest::keyPress(focus, Qt::Key_Shift, Qt::NoModifier);
        QTest::keyClick(focus, c.toLatin1(), capital ? Qt::ShiftModifier : Qt::NoModifier);
        if (capital) QTest::keyRelease(focus, Qt::Key_Shift, Qt::ShiftModifier);
    }
    pressEnter(m_window);
    QCOMPARE(m_reads, QStringList{"SJX-2002"});
}

// A dialog over no area that takes reads: a read into its remark stays as
// text, but neither its Enter nor the reads after it press "确定退货"; a
// person's Enter on the button does.
void TestScanReader::readPressesNoButton() {
    ReturnDialog d;
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    d.remark->setFocus();
    scanIntoFocus(QStringLiteral("860123000000011"));
    QCOMPARE(d.remark->text(), QStringLiteral("860123000000011"));
    QCOMPARE(QApplication::focusWidget(), d.confirm);  // the chain walked on
    scanIntoFocus(QStringLiteral("860123000000029"));
    scanIntoFocus(QStringLiteral("860123000000037"));
    QCOMPARE(d.confirmed, 0);
    QVERIFY(d.dialog.isVisible());
    QCOMPARE(d.dialog.result(), int(QDialog::Rejected));

    // In a field without a chain of its own the default button stays unpressed.
    QLineEdit plain(&d.dialog);
    plain.show();
    plain.setFocus();
    scanIntoFocus(QStringLiteral("G2002"));
    QCOMPARE(plain.text(), QStringLiteral("G2002"));
    QCOMPARE(d.confirmed, 0);
    QVERIFY(d.dialog.isVisible());

    d.confirm->setFocus();
    QTest::qWait(kPersonKeyGapMs);
    QTest::keyClick(d.confirm, Qt::Key_Return);
    QCOMPARE(d.confirmed, 1);
}

// A money field never takes a read: it keeps its amount, and the Enter
// goes nowhere.
void TestScanReader::readIntoANumberFieldIsDropped() {
    ReturnDialog d;
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    d.amount->setFocus();
    d.amount->end(false);
    scanIntoFocus(QStringLiteral("6901234567892"));
    QCOMPARE(d.amount->text(), QStringLiteral("1999"));
    QCOMPARE(d.confirmed, 0);
    QVERIFY(d.dialog.isVisible());
}

void TestScanReader::searchFieldRunsItsSearch() {
    ReturnDialog d;
    QVERIFY(QTest::qWaitForWindowActive(&d.dialog));
    d.search->setFocus();
    scanIntoFocus(QStringLiteral("860123000000011"));
    QCOMPARE(d.search->text(), QStringLiteral("860123000000011"));
    QCOMPARE(d.searched, 1);
    QCOMPARE(d.confirmed, 0);
}

// A box stays open under reads, whatever they hold; a person's Enter
// closes it.
void TestScanReader::messageBoxStaysOpenUnderReads() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("询问"), QStringLiteral("打印销售单吗？"),
                    QMessageBox::Ok | QMessageBox::Cancel, m_window);
    bool openAfterReads = false;
    QTimer::singleShot(0, &box, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&box));
        scanIntoFocus(QStringLiteral("860123000000011"));
        scanIntoFocus(QStringLiteral("Y1234"));
        openAfterReads = box.isVisible();
        QTest::qWait(kPersonKeyGapMs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    const int answer = box.exec();
    QVERIFY(openAfterReads);
    QCOMPARE(answer, int(QMessageBox::Ok));
    QVERIFY(m_reads.isEmpty());
}

// A cell that holds codes keeps a read, and its Enter walks on as Enter
// does there; a number cell still never takes one.
void TestScanReader::cellsOfCodesKeepReads() {
    ui::LetScansTypeInCells(m_grid, [](const QModelIndex& cell) { return cell.column() == 1; });
    m_grid->setFocus();
    m_grid->setCurrentCell(1, 1);
    typeKeys(m_window, QStringLiteral("13800000001"), 0);
    pressEnter(m_window);
    QVERIFY(m_reads.isEmpty());
    QCOMPARE(m_grid->cell(1, 1), QStringLiteral("13800000001"));
    QCOMPARE(m_grid->currentColumn(), 2);

    QTest::qWait(kPersonKeyGapMs);
    typeKeys(m_window, QStringLiteral("8848"), 0);
    pressEnter(m_window);
    QCOMPARE(m_reads, QStringList{"8848"});
    QCOMPARE(m_grid->cell(1, 2), QStringLiteral("1"));
}

QTEST_MAIN(TestScanReader)
#include "tst_scanreader.moc"
