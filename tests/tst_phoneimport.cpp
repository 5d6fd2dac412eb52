// The phone imports of the stock-in slip, driven through the real dialogs
// with real workbooks: a whole stock-in from a sheet ("从EXCEL批量导入") and
// the serial copy into the serial list ("批量从EXCEL复制串码").
#include <QtTest>
#include <optional>

#include "app/mainfrm.h"
#include "base/forms.h"
#include "phones/daoruchuanmafrm.h"
#include "phones/daorushjfrm.h"
#include "phones/rukudanfrm.h"
#include "platform/db/connection.h"
#include "platform/xls/workbookwriter.h"
#include "readingconnection.h"
#include "shopfixture.h"

namespace {

// Appends the name to the xls folder under TEST_FIXTURES_DIR, which must be a string literal
// because it is joined to "/xls/" at compile time.
QString fixture(const QString& name) { return QStringLiteral(TEST_FIXTURES_DIR "/xls/") + name; }

// These are the success texts the two imports show, and tests compare the recorded message texts
// to them exactly.
const QString kImported = "从EXCEL批量导入手机成功!";
const QString kCopied = "从EXCEL批量复制串码成功!";

// A phone sheet of the template's columns whose serials are `serials`.
QString writePhoneSheet(const QTemporaryDir& dir, const QStringList& serials) {
    // The first row repeats the template's header in its column order. Every other row carries one
    // serial with the same brand, model and prices, so sheets written here differ only in their
    // serials.
    xls::SheetData sheet{"Sheet1", {}, {}};
    sheet.rows << QVector<QVariant>{"串码",     "品牌",     "型号", "配件", "颜色",
                                    "供应商",   "入库原因", "进价", "售价", "底价",
                                    "设定提成", "当前库房", "备注"};
    for (const QString& serial : serials)
        sheet.rows << QVector<QVariant>{serial, "华为", "P60",  "",  "",     "", "",
                                        1000.0, 1500.0, 1200.0, 0.0, "门店", ""};
    const QString path = dir.filePath("phones.xls");
    // An empty path comes back when the workbook cannot be written, and the import then fails on
    // that empty path rather than here.
    return xls::WriteWorkbook(path, {sheet}) ? path : QString();
}

}  // namespace

// Each test gets a fresh shop fixture, logged in with the stock-in permission, with the slip
// docked. The fixture's seam answers file prompts, runs scripts in place of modal dialogs and
// records every message instead of showing it.
class TestPhoneImport : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void threePhonesBecomeOneStockIn();
    void numericSerialArrivesAsItsDigits();
    void refusedBeforeAnythingIsWritten_data();
    void refusedBeforeAnythingIsWritten();
    void sheetImportedTwiceNamesEveryStoredSerial();
    void failureInTheWritesKeepsNothing_data();
    void failureInTheWritesKeepsNothing();
    void serialCopyFillsConsecutiveRows_data();
    void serialCopyFillsConsecutiveRows();
    void dialogTexts();

  private:
    // Opens the phone import from the slip's button and starts it on `path`.
    void importPhones(const QString& path);
    // These are the three tables a phone import writes to, so an unchanged total means a refused
    // import kept nothing.
    int storedRows() const {
        return m_shop->count("库存资料") + m_shop->count("入库明细") + m_shop->count("入库单");
    }

    ShopFixture* m_shop = nullptr;
    // The slip belongs to forms(), so cleanup undocks it but does not delete it.
    Trukudan* m_slip = nullptr;
    // The modal script in importPhones sets this flag; it stays false when the dialog never runs.
    bool m_accepted = false;
};

void TestPhoneImport::init() {
    m_shop = new ShopFixture;
    QVERIFY(m_shop->start());
    m_shop->loginAs("张三", {"手机入库"});
    m_slip = forms().rukudan;
    // The slip is opened through the main window's N14 and must end up docked before any test
    // touches it.
    QVERIFY(m_shop->openDocked(forms().main->N14, m_slip));
}

void TestPhoneImport::cleanup() {
    // forms().main is checked first because a failed start may have left no main window to undock
    // from.
    if (forms().main) forms().main->Undock(1);
    delete m_shop;
    m_shop = nullptr;
}

void TestPhoneImport::importPhones(const QString& path) {
    m_accepted = false;
    // The dialog's file prompt takes this path instead of asking.
    m_shop->seam.openFiles = {path};
    // The script runs in place of the dialog's modal loop. It presses the choose-file button,
    // which takes the seam's path, then the start button, records whether the dialog accepted, and
    // returns the result as the dialog's own.
    m_shop->seam.modalScripts = {[this](QDialog* dialog) {
        dialog->findChild<QPushButton*>("SpeedButton1")->click();  // "选择EXCEL表格"
        dialog->findChild<QPushButton*>("BitBtn1")->click();
        m_accepted = dialog->result() == QDialog::Accepted;
        return dialog->result();
    }};
    // The slip's SpeedButton1 must open exactly one modal, the one named "daorushj".
    m_slip->SpeedButton1->click();
    QCOMPARE(m_shop->seam.modalShown, QStringList{"daorushj"});
}

void TestPhoneImport::threePhonesBecomeOneStockIn() {
    // Before any import, Label8 shows the number the next slip will get.
    QCOMPARE(m_slip->Label8->text(), QString("0000000001"));
    importPhones(fixture("phones_3.xls"));

    QVERIFY(m_accepted);
    QCOMPARE(m_shop->seam.texts(), QStringList{kImported});
    QVERIFY(m_shop->seam.last().autoClose);
    // The header row is written with both totals left empty. Each of the fixture's three rows
    // becomes one stock row and one stock-in line, and prices keep their decimals, for example
    // 5999.5 and 5799.25.
    QCOMPARE(m_shop->rows("select 编号, 合计进价, 合计底价, 进货日期, 经手人 from 入库单"),
             (QList<QStringList>{{"0000000001", "", "", "2024-3-7", "张三"}}));
    QCOMPARE(
        m_shop->rows("select 串码, 机型, 配件, 颜色, 供应商, 入库原因, 进价, 售价, 底价, "
                     "提成标准, 当前库, 入库日期, 备注 from 库存资料 order by rowid"),
        (QList<QStringList>{{"IMEI-A-0001", "华为Mate60", "双电双充", "黑", "供应商", "进货",
                             "3999", "4599", "4299", "50", "门店", "2024-3-7", ""},
                            {"IMEI-A-0002", "小米14 Pro", "双电双充", "白", "供应商", "进货", "0",
                             "4599", "4299", "50", "门店", "2024-3-7", "样机"},
                            {"IMEI-A-0003", "苹果iPhone 15", "双电双充", "黑", "供应商", "进货",
                             "3999", "5999.5", "5799.25", "0", "门店", "2024-3-7", ""}}));
    QCOMPARE(m_shop->rows("select 串码, 机型, 进价, 售价, 底价, 当前库, 入库日期, 入库单号, 经手人 "
                          "from 入库明细 order by 编号"),
             (QList<QStringList>{{"IMEI-A-0001", "华为Mate60", "3999", "4599", "4299", "门店",
                                  "2024-3-7", "0000000001", "张三"},
                                 {"IMEI-A-0002", "小米14 Pro", "0", "4599", "4299", "门店",
                                  "2024-3-7", "0000000001", "张三"},
                                 {"IMEI-A-0003", "苹果iPhone 15", "3999", "5999.5", "5799.25",
                                  "门店", "2024-3-7", "0000000001", "张三"}}));
    // New brand and model pairs are not added to the models.
    QCOMPARE(m_shop->count("机型"), 0);
    // The slip keeps the number it showed; its next save takes the one after the import's.
    QCOMPARE(m_slip->Label8->text(), QString("0000000001"));
    // One entry row is filled with serial N1 and with 1 in every column from kPurchase through
    // kCommission. The slip is then saved, with the save's question answered no. The line lands on
    // 0000000002, so the import used 0000000001 even though Label8 still shows it.
    m_slip->AdvStringGrid1->setCell(m_slip->AdvStringGrid1->firstEntryRow(), Trukudan::kSerial,
                                    "N1");
    for (int column = Trukudan::kPurchase; column <= Trukudan::kCommission; ++column)
        m_slip->AdvStringGrid1->setCell(m_slip->AdvStringGrid1->firstEntryRow(), column, "1");
    m_shop->seam.answers = {false};
    m_slip->BitBtn1->click();
    QCOMPARE(m_shop->rows("select 入库单号 from 入库明细 where 串码 = 'N1'"),
             (QList<QStringList>{{"0000000002"}}));
}

void TestPhoneImport::numericSerialArrivesAsItsDigits() {
    importPhones(fixture("phones_numeric_imei.xls"));
    QVERIFY(m_accepted);
    // typeof shows that serials read from numeric cells are stored as text of their exact digits,
    // for example 861234567890123.
    QCOMPARE(m_shop->rows("select 串码, typeof(串码) from 库存资料 order by rowid"),
             (QList<QStringList>{{"861234567890123", "text"}, {"869876543210987", "text"}}));
    QCOMPARE(m_shop->rows("select 串码 from 入库明细 order by 编号"),
             (QList<QStringList>{{"861234567890123"}, {"869876543210987"}}));
}

void TestPhoneImport::refusedBeforeAnythingIsWritten_data() {
    QTest::addColumn<QString>(
        "file");  // a fixture, or serials joined by "|" for a sheet of our own
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    const int warning = int(ui::MessageKind::Warning);
    QTest::newRow("serial twice in the sheet")
        << "phones_repeated_serial.xls"
        << "" << warning
        << "请您认真核对，表格中串码重复的是：123。请把重复的删除，只保留一个，保证串码没有重复，然"
           "后重新导入。";
    // The sheet written here has the serials A, B and "A ", which are equal once trimmed, so the
    // message names A.
    QTest::newRow("serials equal once trimmed")
        << "|A|B|A "
        << "" << warning
        << "请您认真核对，表格中串码重复的是：A。请把重复的删除，只保留一个，保证串码没有重复，然后"
           "重新导入。";
    QTest::newRow("serial in stock")
        << "phones_3.xls"
        << "IMEI-A-0002" << warning
        << "请您认真核对，表格中串码在软件中已经存在的是：IMEI-A-"
           "0002。请把重复的删除，保证表格里的串码跟软件原有的串码没有重复，然后重新导入。";
    // The bad cell is in the second data row, and the message reports it as sheet row 3 because
    // the header takes row 1.
    QTest::newRow("price that is not a number, in the second of three rows")
        << "phones_bad_price.xls"
        << "" << int(ui::MessageKind::Error)
        << "表格第3行串码“IMEI-C-"
           "0002”的“进价”不是有效的数值：三千。没有导入任何手机，请改正后重新导入。";
}

void TestPhoneImport::refusedBeforeAnythingIsWritten() {
    QFETCH(QString, file);
    QFETCH(QString, stored);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // A leading '|' selects a sheet written here, so mid(1) drops it before splitting.
    const QString path =
        file.startsWith('|') ? writePhoneSheet(dir, file.mid(1).split('|')) : fixture(file);
    // A stock row holding only the serial is enough for the in-stock check to find it.
    if (!stored.isEmpty()) m_shop->exec("insert into 库存资料 (串码) values (:s)", {{"s", stored}});
    const int before = storedRows();

    importPhones(path);

    QVERIFY(!m_accepted);
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(int(m_shop->seam.last().kind), kind);
    QCOMPARE(storedRows(), before);
    // Even after a refusal, the dialog's own connection must be closed.
    QVERIFY(!forms().daorushj->ADOConnection1.isOpen());
}

// The same 298 phones imported twice: the warning says how many serials are
// in stock already and names the first ones; its details name every one.
void TestPhoneImport::sheetImportedTwiceNamesEveryStoredSerial() {
    QStringList serials;
    // Serials are 86912345 followed by n padded to seven digits, for example n = 1 gives
    // 869123450000001.
    for (int n = 1; n <= 298; ++n) serials << QString("86912345%1").arg(n, 7, 10, QChar('0'));
    QTemporaryDir dir;
    const QString path = writePhoneSheet(dir, serials);
    importPhones(path);
    QVERIFY(m_accepted);
    // The seam is cleared so that only the second import's message is counted.
    m_shop->seam.clear();
    const int before = storedRows();

    importPhones(path);

    QCOMPARE(storedRows(), before);
    QCOMPARE(m_shop->seam.messages.size(), 1);
    const RecordedMessage warning = m_shop->seam.last();
    QCOMPARE(warning.kind, ui::MessageKind::Warning);
    QString firstTen;
    // In the warning, each of the first ten serials is followed by "。" before the count.
    for (const QString& serial : serials.first(10)) firstTen += serial + "。";
    QCOMPARE(warning.text, "请您认真核对，表格中串码在软件中已经存在的是：" + firstTen +
                               "……共298个，全部列在详细信息中。请把重复的删除，保证表格里的串码"
                               "跟软件原有的串码没有重复，然后重新导入。");
    // The details list all 298 serials, one per line, in sheet order.
    QCOMPARE(warning.detail.split('\n'), serials);
}

void TestPhoneImport::failureInTheWritesKeepsNothing_data() {
    QTest::addColumn<bool>("stockInLineRefused");  // else a reader keeps the commit out
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    QTest::newRow("stock-in line of the second phone refused")
        << true << "保存失败：数据不符合要求。本次数据没有保存。"
        << "磁盘已满";
    QTest::newRow("commit refused while another connection reads")
        << false << "数据库正忙，请稍后再试。本次数据没有保存。"
        << "database is locked";
}

// Every cell was checked before the first write, so a failure in the writes
// comes from the engine: nothing of the sheet stays, not even the slip
// header or a phone without its stock-in line, and once the cause is gone the
// same sheet imports.
void TestPhoneImport::failureInTheWritesKeepsNothing() {
    QFETCH(bool, stockInLineRefused);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    // The reader is an optional so it exists only in the locked case and can be closed at a chosen
    // moment.
    std::optional<ReadingConnection> reader;
    if (stockInLineRefused)
        m_shop->exec(
            "create trigger 磁盘已满 before insert on 入库明细 when new.串码 = 'IMEI-A-0002' "
            "begin select raise(abort, '磁盘已满'); end");
    else
        reader.emplace(m_shop->databasePath(), ShopFixture::kDatabasePassword,
                       m_shop->connection());
    const int before = storedRows();

    importPhones(fixture("phones_3.xls"));
    // The reader is closed right after the failed import so that the retry below can commit.
    reader.reset();

    QVERIFY(!m_accepted);
    QCOMPARE(m_shop->seam.texts(), QStringList{message});
    QCOMPARE(m_shop->seam.last().detail, detail);
    QCOMPARE(storedRows(), before);
    // The failed import must not leave the connection inside an open transaction.
    QVERIFY(!m_shop->connection()->inTransaction());

    // With the cause removed, the same sheet imports and again gets 0000000001, so the failed run
    // used no slip number.
    if (stockInLineRefused) m_shop->exec("drop trigger 磁盘已满");
    m_shop->seam.clear();
    importPhones(fixture("phones_3.xls"));
    QVERIFY(m_accepted);
    QCOMPARE(m_shop->seam.texts(), QStringList{kImported});
    QCOMPARE(m_shop->rows("select 编号 from 入库单"), QList<QStringList>{{"0000000001"}});
    QCOMPARE(m_shop->count("库存资料"), 3);
    QCOMPARE(m_shop->count("入库明细", "入库单号 = '0000000001'"), 3);
}

void TestPhoneImport::serialCopyFillsConsecutiveRows_data() {
    QTest::addColumn<int>("listRows");
    QTest::newRow("list as long as the sheet") << 4;
    QTest::newRow("longer list keeps its last row") << 5;
    QTest::newRow("shorter list is lengthened") << 2;
}

void TestPhoneImport::serialCopyFillsConsecutiveRows() {
    QFETCH(int, listRows);
    ui::EntryGrid* list = m_slip->AdvStringGrid2;
    // AdvSpinEdit1 sets the list's length. The focus is moved off the list and back, and the test
    // then waits until the list has listRows rows.
    m_slip->AdvSpinEdit1->setValue(listRows);
    m_slip->ComboBox8->setFocus();
    list->setFocus();
    QTRY_COMPARE(list->rowCount(), listRows);
    // Column 1 holds the serials, and each one is marked OLDn so that overwritten rows and kept
    // rows can be told apart.
    for (int row = 0; row < listRows; ++row) list->setCell(row, 1, "OLD" + QString::number(row));
    bool accepted = false;
    m_shop->seam.openFiles = {fixture("serials_with_blanks.xls")};
    // The dialog takes the focus while it is open; when it closes the focus
    // returns to the list, which must keep the copied serials.
    m_shop->seam.modalScripts = {[&accepted](QDialog* dialog) {
        dialog->activateWindow();
        dialog->findChild<QLineEdit*>("Edit2")->setFocus();
        // QTRY_VERIFY returns from the enclosing function when it fails. It is wrapped in a void
        // lambda because the script itself must return the dialog result.
        [&] { QTRY_VERIFY(dialog->findChild<QLineEdit*>("Edit2")->hasFocus()); }();
        dialog->findChild<QPushButton*>("SpeedButton1")->click();
        dialog->findChild<QPushButton*>("BitBtn1")->click();
        accepted = dialog->result() == QDialog::Accepted;
        return dialog->result();
    }};

    // The slip's EXCEL1 action opens the serial copy. The main window is then activated so the
    // focus can return to the list.
    m_slip->EXCEL1->trigger();
    forms().main->activateWindow();
    QTRY_VERIFY(list->hasFocus());

    QCOMPARE(m_shop->seam.modalShown, QStringList{"daoruchuanma"});
    QVERIFY(accepted);
    QCOMPARE(m_shop->seam.texts(), QStringList{kCopied});
    QVERIFY(m_shop->seam.last().autoClose);
    QStringList serials, numbers;
    for (int row = 0; row < list->rowCount(); ++row) {
        serials << list->cell(row, 1);
        numbers << list->cell(row, 0);
    }
    // The fixture yields four serials, written into rows 0 to 3 with no gaps. Its numeric cell
    // arrives as digits. A five-row list keeps OLD4 in its last row, and a two-row list grows to
    // four.
    QStringList expected{"SN-0001", "SN-0002", "860000000000017", "SN-0004"};
    if (listRows == 5) expected << "OLD4";
    QCOMPARE(serials, expected);
    // Column 0 numbers the rows, so after the copy the last number equals the row count.
    QCOMPARE(numbers.last(), QString::number(expected.size()));
    QCOMPARE(storedRows(), 0);  // the copy stores nothing
}

void TestPhoneImport::dialogTexts() {
    // Both dialogs are read straight from forms(), without opening either one.
    Tdaorushj* phones = forms().daorushj;
    Tdaoruchuanma* serials = forms().daoruchuanma;
    QCOMPARE(phones->windowTitle(), QString("导入手机信息"));
    QCOMPARE(serials->windowTitle(), QString("从EXCEL批量复制串码"));
    QCOMPARE(phones->BitBtn1->text(), QString("开始导入"));
    QCOMPARE(serials->BitBtn1->text(), QString("开始复制"));
    QCOMPARE(serials->Label3->text(), QString("如何复制用EXCEL2007(2010)等编辑的表格?"));
    QCOMPARE(phones->Label1->text().split('\n'),
             (QStringList{
                 "  1、可以从EXCEL文件中批量导入手机信息。",
                 "  2、EXCEL文件的格式请严格按照软件安装目录下的“手机导入格式.xls”文件的格",
                 "式编辑，否则格式不正确，无法导入。",
                 "  3、如果导入手机数量比较多，需要几分钟，期间不要关闭软件，请耐心等待导入成功的",
                 "提示出现后就表示导入成功。"}));
    QCOMPARE(serials->Label1->text().split('\n').first(),
             QString("  1、可以从EXCEL文件中批量复制串码。"));
    // The phone dialog's Label2 must stay hidden.
    QVERIFY(phones->Label2->isHidden());
}

QTEST_MAIN(TestPhoneImport)
#include "tst_phoneimport.moc"
