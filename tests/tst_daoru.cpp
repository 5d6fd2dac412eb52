// The SIM import, driven through the real dialog with real workbooks: the
// cards of a sheet into stock, numbers repeated in the sheet or already in
// stock refused, numbers stored without blanks and a sheet with a bad
// number refused whole.
#include <QtTest>

#include "base/forms.h"
#include "goods_sim/daorufrm.h"
#include "goods_sim/haokarukufrm.h"
#include "shopfixture.h"

namespace {

// Builds the path of a workbook in the fixtures' xls folder; the folder comes from the build as
// TEST_FIXTURES_DIR, and the name is appended exactly as given.
QString fixture(const QString& name) { return QStringLiteral(TEST_FIXTURES_DIR "/xls/") + name; }

// The whole text shown after a successful import; tests compare the full list of shown texts with
// it, so any other message shown on the way makes them fail.
const QString kImported = "从EXCEL批量导入号卡成功!";

}  // namespace

class TestDaoru : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void threeCardsOfTheSampleSheet();
    void refusedBeforeAnythingIsWritten_data();
    void refusedBeforeAnythingIsWritten();
    void numberWithBlanksStoredWithout();
    void dialogTexts();

  private:
    // Opens the import from the stock-in window's button and starts it on `path`.
    bool import(const QString& path);
    // Adds up the card table and its stock-in history, so a refused import that wrote to either
    // table changes the total.
    int storedRows() const { return m_shop->count("号卡管理") + m_shop->count("号卡入库记录"); }

    // Made in init and deleted in cleanup, so every test function works on a new shop folder and
    // database.
    ShopFixture* m_shop = nullptr;
};

void TestDaoru::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    // Logs in with the card stock-in permission; the same name later appears as the handler in the
    // history rows and in the dialog's hidden field.
    m_shop->loginAs("李四", {"号卡入库"});
    forms().haokaruku->show();
    QVERIFY(QTest::qWaitForWindowActive(forms().haokaruku));
    // Drops the messages of the login and of showing the window, so the tests see only what the
    // import shows.
    m_shop->seam.clear();
}

void TestDaoru::cleanup() {
    if (forms().haokaruku) forms().haokaruku->hide();
    delete m_shop;
    m_shop = nullptr;
}

bool TestDaoru::import(const QString& path) {
    // Set by the script below while the dialog is open; the script runs inside the click on
    // BitBtn3, so the value is known before this method returns.
    bool accepted = false;
    // The answer the file chooser gives: the one path the dialog's select button receives.
    m_shop->seam.openFiles = {path};
    m_shop->seam.modalScripts = {[&accepted](QDialog* dialog) {
        dialog->findChild<QPushButton*>("SpeedButton1")->click();  // "选择EXCEL表格"
        dialog->findChild<QPushButton*>("BitBtn1")->click();
        accepted = dialog->result() == QDialog::Accepted;
        // Handed back to the seam as the result of the modal run.
        return dialog->result();
    }};
    forms().haokaruku->BitBtn3->click();
    return accepted;
}

// A number typed as a number arrives as its digits; empty prices are 0.
void TestDaoru::threeCardsOfTheSampleSheet() {
    QVERIFY(import(fixture("sims_3.xls")));

    // Exactly one modal dialog was shown, the import.
    QCOMPARE(m_shop->seam.modalShown, QStringList{"daoru"});
    QCOMPARE(m_shop->seam.texts(), QStringList{kImported});
    // The success message closes by itself instead of waiting for a click.
    QVERIFY(m_shop->seam.last().autoClose);
    QCOMPARE(
        m_shop->rows("select 号码, 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库, 备注 "
                     "from 号卡管理 order by rowid"),
        (QList<QStringList>{
            {"13800138000", "89860012345678901234", "中国移动", "20", "50", "30", "10", "门店", ""},
            {"18612345678", "89860198765432109876", "中国联通", "10", "30", "15", "5", "门店",
             "靓号"},
            {"19912345678", "", "中国电信", "0", "20", "0", "0", "仓库", ""}}));
    // One history row per card, with the sheet's prices, the date as unpadded text and the
    // logged-in operator as handler.
    QCOMPARE(m_shop->rows("select 号码, 进价, 售价, 佣金, 当前库, 日期, 经手人 from 号卡入库记录 "
                          "order by rowid"),
             (QList<QStringList>{{"13800138000", "20", "50", "30", "门店", "2024-3-7", "李四"},
                                 {"18612345678", "10", "30", "15", "门店", "2024-3-7", "李四"},
                                 {"19912345678", "0", "20", "0", "仓库", "2024-3-7", "李四"}}));
}

void TestDaoru::refusedBeforeAnythingIsWritten_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("inStock");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    // One cell holds the number as a number and another as text; both arrive as the same digits,
    // so the sheet counts as repeating it.
    QTest::newRow("a number as number and as text")
        << "sims_repeated_number.xls" << QString()
        << "请您认真核对，表格中号码重复的是：13800138000。请把重复的删除，只保留一个，保证号码没有"
           "重复，然后重新导入。"
        << int(ui::MessageKind::Warning);
    // Put into stock before the import, so the sample sheet's second card is already there.
    QTest::newRow("a number in stock")
        << "sims_3.xls"
        << "18612345678"
        << "请您认真核对，表格中号码在软件中已经存在的是：18612345678。请把重复的删除，保证表格里的"
           "号码跟软件原有的号码没有重复，然后重新导入。"
        << int(ui::MessageKind::Warning);
    // An invalid price is an error rather than a warning, and the text names the row, the number
    // and the cell.
    QTest::newRow("a bad price in the last row")
        << "sims_bad_price.xls" << QString()
        << "表格第3行号码“13600136001”的“进价”不是有效的数值：二十。没有导入任何号卡，请改正后重新"
           "导入。"
        << int(ui::MessageKind::Error);
}

void TestDaoru::refusedBeforeAnythingIsWritten() {
    QFETCH(QString, file);
    QFETCH(QString, inStock);
    QFETCH(QString, message);
    QFETCH(int, kind);
    if (!inStock.isEmpty())
        m_shop->exec("insert into 号卡管理 (号码) values (:n)", {{"n", inStock}});
    // Counted after the optional insert, so only rows written by the import could change it.
    const int before = storedRows();

    // A refused import leaves the dialog not accepted.
    QVERIFY(!import(fixture(file)));

    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(int(m_shop->seam.last().kind), kind);
    QCOMPARE(m_shop->seam.last().title, QString("提示"));
    QCOMPARE(storedRows(), before);
}

// The number is stored as the stock check looked it up, so the card is
// found by its digits and cannot enter stock a second time.
void TestDaoru::numberWithBlanksStoredWithout() {
    QVERIFY(import(fixture("sims_padded_number.xls")));
    // Blanks in the sheet's numbers are removed before storing, in both the stock and the history.
    QCOMPARE(m_shop->rows("select 号码 from 号卡管理 order by rowid"),
             (QList<QStringList>{{"13700137000"}, {"13700137001"}}));
    QCOMPARE(m_shop->rows("select 号码 from 号卡入库记录 order by rowid"),
             (QList<QStringList>{{"13700137000"}, {"13700137001"}}));

    // Drops the import's success message, so only the stock-in check's answer is compared.
    m_shop->seam.clear();
    ui::EntryGrid* grid = forms().haokaruku->AdvStringGrid1;
    // Types the stored number into the first entry row of the stock-in grid, then tries to book it
    // in.
    grid->setCell(grid->firstEntryRow(), Thaokaruku::kNumber, "13700137000");
    forms().haokaruku->BitBtn1->click();
    QCOMPARE(m_shop->seam.texts(),
             QStringList{"请您认真核对，表格中号码在软件中已经存在的是：13700137000。请把重复的删除"
                         "，保证表格里的号码跟软件原有的号码没有重复，然后重新入库。"});
    // The refused entry adds no second card.
    QCOMPARE(m_shop->count("号卡管理"), 2);
}

void TestDaoru::dialogTexts() {
    Tdaoru* dialog = forms().daoru;
    QCOMPARE(dialog->windowTitle(), QString("导入号卡信息"));
    QVERIFY(dialog->Label1->text().contains("号卡导入格式.xls"));
    QCOMPARE(dialog->BitBtn1->text(), QString("开始导入"));
    // Filled in by the login rather than by the dialog, and kept hidden.
    QCOMPARE(dialog->Edit3->text(), QString("李四"));  // written by the login
    QVERIFY(!dialog->Edit3->isVisibleTo(dialog));
}

QTEST_MAIN(TestDaoru)
#include "tst_daoru.moc"
