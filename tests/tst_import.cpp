// The common frame of the worksheet imports, driven through small import
// dialogs of its own against real .xls workbooks: the path and sheet checks,
// the workbook errors, the two key checks, and the row-by-row writing.
#include <QtTest>
#include <optional>

#include "base/dm1frm.h"
#include "base/forms.h"
#include "common/excelimport.h"
#include "common/importtemplates.h"
#include "platform/db/query.h"
#include "platform/db/values.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"
#include "platform/xls/workbookwriter.h"
#include "readingconnection.h"
#include "sampleworkbooks.h"
#include "shopfixture.h"

namespace {

// Joins the name onto the fixtures' xls folder without checking that the file exists. The
// missing-file case relies on this: the frame then reports the full path, as in
// 找不到Excel文件“…/none.xls”.
QString fixture(const QString& name) { return QStringLiteral(TEST_FIXTURES_DIR "/xls/") + name; }

// Writers insert through DM1()'s ADOConnection1, the shared connection whose transaction state the
// tests check after each import, so a failed import can be seen to keep none of the rows these
// statements wrote.
void write(const QString& sql, const QVariantMap& params) {
    db::exec(DM1()->ADOConnection1, sql, params);
}

// An import dialog made as the real ones are: it gives the frame its texts,
// columns and key check, and writes each row with its own statements.
class TestImportDialog : public ExcelImportDialog {
  public:
    using Writer = std::function<void(const ExcelRow&)>;
    // The setup is moved into the frame; the writer is kept and called once for each row the frame
    // hands to WriteRow.
    TestImportDialog(ExcelImportSetup setup, Writer writer)
        : ExcelImportDialog(std::move(setup)), m_writer(std::move(writer)) {}
    // Counts of how often the frame called BeforeRows and AfterRows. The tests read 0 as proof
    // that a refusal came before the writing stage, and 1 after a run that reached its end.
    int before = 0, after = 0;
    // Optional hook a test sets to answer AcceptRows; left empty, every sheet is accepted.
    std::function<bool(const QList<ExcelRow>&)> accept;

  protected:
    // With no hook the rows are accepted; a hook returning false stops the import before
    // BeforeRows, as dialogMayRefuseTheRowsBeforeTheFirstWrite checks.
    bool AcceptRows(const QList<ExcelRow>& rows) override { return !accept || accept(rows); }
    void BeforeRows() override { ++before; }
    void WriteRow(const ExcelRow& row) override { m_writer(row); }
    void AfterRows() override { ++after; }

  private:
    // Holds the per-kind insert or copy that the factory functions below supply.
    Writer m_writer;
};

// Phones into stock.
TestImportDialog* phoneImport() {
    ExcelImportSetup setup;
    setup.objectName = "daorushj";
    setup.caption = "导入手机信息";
    setup.instructions = {"  1、可以从EXCEL文件中批量导入手机信息。"};
    setup.keyColumn = "串码";
    setup.columns = PhoneImportTemplate().columns;
    setup.keyCheck = ImportKeyCheck{"库存资料", "串码", "串码", "串码"};
    setup.successText = "从EXCEL批量导入手机成功!";
    // The model is the trimmed brand and type joined with nothing between, giving stored values
    // such as 华为Mate60. numberOrZero gives 0 where a price cell has no number, which the second
    // expected phone row shows for 进价.
    return new TestImportDialog(setup, [](const ExcelRow& row) {
        write(
            "insert into 库存资料 (串码, 机型, 进价, 售价, 当前库, 备注) values "
            "(:串码, :机型, :进价, :售价, :当前库, :备注)",
            {{"串码", row.trimmed("串码")},
             {"机型", row.trimmed("品牌") + row.trimmed("型号")},
             {"进价", row.numberOrZero("进价")},
             {"售价", row.numberOrZero("售价")},
             {"当前库", row.trimmed("当前库房")},
             {"备注", row.trimmed("备注")}});
    });
}

// Members: the key word differs in the repeat warning's closing sentence.
TestImportDialog* memberImport() {
    ExcelImportSetup setup;
    setup.objectName = "daoruhy";
    setup.caption = "导入会员档案";
    setup.keyColumn = "会员卡号";
    setup.columns = MemberImportTemplate().columns;
    setup.keyCheck = ImportKeyCheck{"会员卡信息", "会员卡号", "会员卡号", "卡号"};
    setup.successText = "从EXCEL批量导入会员档案成功!";
    return new TestImportDialog(setup, [](const ExcelRow& row) {
        // Member cells go in through text without trimming; an empty 生日 cell reads as a null
        // QVariant and is stored as ui::Today() instead.
        const QVariant birthday = row.value("生日");
        write(
            "insert into 会员卡信息 (会员卡号, 会员姓名, 生日, 积分) values (:会员卡号, :会员姓名, "
            ":生日, :积分)",
            {{"会员卡号", row.text("会员卡号")},
             {"会员姓名", row.text("会员姓名")},
             {"生日", birthday.isNull() ? QVariant(ui::Today()) : birthday},
             {"积分", row.numberOrZero("积分")}});
    });
}

// SIM cards keyed by their number.
TestImportDialog* simImport() {
    // The key check here compares 号码 cells, and a refusal case shows that 13800138000, typed once
    // as a number and once as text, counts as one repeated key.
    ExcelImportSetup setup;
    setup.objectName = "daoru";
    setup.keyColumn = "号码";
    setup.columns = SimImportTemplate().columns;
    setup.keyCheck = ImportKeyCheck{"号卡管理", "号码", "号码", "号码"};
    setup.successText = "从EXCEL批量导入号卡成功!";
    return new TestImportDialog(setup, [](const ExcelRow& row) {
        write("insert into 号卡管理 (号码, 卡号) values (:号码, :卡号)",
              {{"号码", row.text("号码")}, {"卡号", row.text("卡号")}});
    });
}

// Serial numbers copied into a list: no key checks, nothing stored.
TestImportDialog* serialCopy(QStringList* serials) {
    // Sets no keyCheck, so no key is checked against stored rows. The caller's list must outlive
    // the dialog, because the writer appends to it through the pointer.
    ExcelImportSetup setup;
    setup.objectName = "daoruchuanma";
    setup.startCaption = "开始复制";
    setup.helpLinkText = "如何复制用EXCEL2007(2010)等编辑的表格?";
    setup.keyColumn = "串码";
    setup.columns = SerialImportTemplate().columns;
    setup.successText = "从EXCEL批量复制串码成功!";
    return new TestImportDialog(
        setup, [serials](const ExcelRow& row) { *serials << row.trimmed("串码"); });
}

// Outcome of one click of the start button.
struct Run {
    // True only when the dialog ended Accepted and is no longer visible.
    bool accepted;
    // The last message the seam recorded during the click.
    RecordedMessage message;
};

// Shows the dialog, fills its fields and clicks its start button.
Run startImport(ShopFixture& shop, TestImportDialog* dialog, const QString& path,
                const QString& sheet = {}) {
    // The dialog is shown before its fields are filled, because showing it empties Edit2 and
    // resets Edit1 to sheet1, as dialogControls checks; filled first, the path would be lost.
    dialog->show();
    dialog->findChild<QLineEdit*>("Edit2")->setText(path);
    // A null sheet leaves Edit1 as show() set it, so the frame reads the default sheet name.
    if (!sheet.isNull()) dialog->findChild<QLineEdit*>("Edit1")->setText(sheet);
    // Clearing the seam makes last() and the message count cover this click only.
    shop.seam.clear();
    // The whole import runs inside the click, so its result and messages are there when click
    // returns.
    dialog->findChild<QPushButton*>("BitBtn1")->click();
    return {dialog->result() == QDialog::Accepted && !dialog->isVisible(), shop.seam.last()};
}

// A workbook with `columns` as titles and three rows keyed K1, K2, K3; the
// cell of `column` in the second row holds `value`, the others are empty.
QString workbookWithCell(const QString& folder, const QStringList& columns, const QString& key,
                         const QString& column, const QVariant& value) {
    // The first row, holding the titles, starts empty and is filled below.
    QVector<QVector<QVariant>> rows = {{}};
    for (const QString& title : columns) rows[0] << title;
    for (int r = 1; r <= 3; ++r) {
        QVector<QVariant> row;
        // The key column gets K1, K2, K3, and only the second data row holds the value under
        // column. With the title row first, that cell is sheet row 3, which is why the refusal
        // message names 表格第3行.
        for (const QString& title : columns)
            row << (title == key                ? QVariant(QString("K%1").arg(r))
                    : title == column && r == 2 ? value
                                                : QVariant());
        rows << row;
    }
    const QString path = folder + "/cells.xls";
    // An empty path signals that the workbook could not be written; callers check for it before
    // importing.
    return xls::WriteWorkbook(path, {{"Sheet1", rows, {}}}) ? path : QString();
}

// Expected warning for phones_repeated_serial.xls, whose repeated serial is 123.
const QString kRepeatedSerial =
    "请您认真核对，表格中串码重复的是：123。请把重复的删除，只保留一个，保证串码没有重复，然后重新"
    "导入。";

}  // namespace

class TestImport : public QObject {
    Q_OBJECT

  private slots:
    void importsTheRowsOfTheSheet_data();
    void importsTheRowsOfTheSheet();
    void refusesBeforeWritingAnything_data();
    void refusesBeforeWritingAnything();
    void failingImportKeepsNothing_data();
    void failingImportKeepsNothing();
    void unreadableWorkbookWritesNothing_data();
    void unreadableWorkbookWritesNothing();
    void numbersThatAreNotFiniteRefuseTheSheet_data();
    void numbersThatAreNotFiniteRefuseTheSheet();
    void cellsThatAreNotFiniteReachWritersAsText();
    void dialogMayRefuseTheRowsBeforeTheFirstWrite();
    void serialCopySkipsBlankKeys();
    void emptyPathAndSheetName();
    void dialogControls();
    void templatesAreInTheProgramFolder();
};

// Expected rows are compared as the text the database gives back. The first case shows a sheet
// named Sheet1 found by the name sheet1.
void TestImport::importsTheRowsOfTheSheet_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("phones, sheet1 finds Sheet1")
        << "phones_3.xls"
        << "sheet1"
        << "select 串码, 机型, 进价, 售价, 当前库, 备注 from 库存资料 order by rowid"
        << QList<QStringList>{{"IMEI-A-0001", "华为Mate60", "3999", "4599", "门店", ""},
                              {"IMEI-A-0002", "小米14 Pro", "0", "4599", "门店", "样机"},
                              {"IMEI-A-0003", "苹果iPhone 15", "3999", "5999.5", "门店", ""}};
    // typeof(串码) being text shows that a serial typed as a number in the sheet is stored as its
    // digits, as text, with no decimal part or exponent.
    QTest::newRow("15-digit serials typed as numbers")
        << "phones_numeric_imei.xls"
        << "SHEET1"
        << "select 串码, typeof(串码) from 库存资料 order by rowid"
        << QList<QStringList>{{"861234567890123", "text"}, {"869876543210987", "text"}};
    QTest::newRow("named sheet") << "phones_named_sheet.xls"
                                 << "手机"
                                 << "select 串码 from 库存资料 order by rowid"
                                 << QList<QStringList>{{"IMEI-D-0001"}, {"IMEI-D-0002"}};
    // An empty but non-null sheet name still leads the frame to its default sheet.
    QTest::newRow("members, dates and empty cells")
        << "members_3.xls"
        << ""
        << "select 会员卡号, 会员姓名, 生日, 积分 from 会员卡信息 order by rowid"
        << QList<QStringList>{{"VIP0001", "张三", "1990-3-7", "120"},
                              {"VIP0002", "李四", "1985-8-15", "0"},
                              {"3", "王五", "2024-3-7", "0"}};
}

void TestImport::importsTheRowsOfTheSheet() {
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QString, select);
    QFETCH(QList<QStringList>, rows);
    ShopFixture shop;
    QVERIFY(shop.start());
    // The file name's prefix picks the member or the phone dialog for the case.
    const bool members = file.startsWith("members");
    std::unique_ptr<TestImportDialog> dialog(members ? memberImport() : phoneImport());
    // Spaces around the path check that the frame trims it before opening the file.
    const Run run = startImport(shop, dialog.get(), " " + fixture(file) + " ", sheet);
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(run.message.text, members ? QString("从EXCEL批量导入会员档案成功!")
                                       : QString("从EXCEL批量导入手机成功!"));
    // A success is one auto-closing message rather than one the user must dismiss.
    QVERIFY(run.message.autoClose);
    QVERIFY(run.accepted);
    QCOMPARE(shop.rows(select), rows);
    // Each hook ran once: there is one writing stage for the whole sheet, not one per row.
    QCOMPARE(dialog->before, 1);
    QCOMPARE(dialog->after, 1);
    // The dialog's own connection is closed again after a successful run, and DM1's shared
    // connection is left outside any transaction.
    QVERIFY(!dialog->ADOConnection1.isOpen());
    QVERIFY(!DM1()->ADOConnection1->inTransaction());
}

void TestImport::refusesBeforeWritingAnything_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    // Message kinds are carried as ints so they fit a test data column.
    const int warning = int(ui::MessageKind::Warning), error = int(ui::MessageKind::Error);
    const QString app = "手机店进销存管理系统";
    QTest::newRow("repeated serial") << "phone"
                                     << "phones_repeated_serial.xls"
                                     << ""
                                     << "" << warning << "提示" << kRepeatedSerial;
    QTest::newRow("serial already stored")
        << "phone"
        << "phones_3.xls"
        << ""
        << "IMEI-A-0002" << warning << "提示"
        << "请您认真核对，表格中串码在软件中已经存在的是：IMEI-A-"
           "0002。请把重复的删除，保证表格里的串码跟软件原有的串码没有重复，然后重新导入。";
    // The stored key in lower case matches the sheet's cell with spaces around it, so the stored
    // check ignores case and surrounding spaces, while the message lists the cell as read, spaces
    // kept.
    QTest::newRow("stored key found trimmed, listed as read")
        << "phone"
        << "phones_3.xls"
        << ""
        << "imei-a-0003" << warning << "提示"
        << "请您认真核对，表格中串码在软件中已经存在的是：  IMEI-A-0003  "
           "。请把重复的删除，保证表格里的串码跟软件原有的串码没有重复，然后重新导入。";
    QTest::newRow("numeric serial already stored")
        << "phone"
        << "phones_numeric_imei.xls"
        << ""
        << "869876543210987" << warning << "提示"
        << "请您认真核对，表格中串码在软件中已经存在的是：869876543210987。请把重复的删除，保证表格"
           "里的串码跟软件原有的串码没有重复，然后重新导入。";
    QTest::newRow("repeated card") << "member"
                                   << "members_repeated_card.xls"
                                   << ""
                                   << "" << warning << "提示"
                                   << "请您认真核对，表格中会员卡号重复的是：VIP0101。请把重复的删"
                                      "除，只保留一个，保证卡号没有重复，然后重新导入。";
    QTest::newRow("card already stored")
        << "member"
        << "members_3.xls"
        << ""
        << "VIP0002" << warning << "提示"
        << "请您认真核对，表格中会员卡号在软件中已经存在的是：VIP0002。请把重复的删除，保证表格里的"
           "会员卡号跟软件原有的会员卡号没有重复，然后重新导入。";
    // The same number, once as digits and once as text, counts as a repeat within the sheet.
    QTest::newRow("number typed once as digits, once as text")
        << "sim"
        << "sims_repeated_number.xls"
        << ""
        << "" << warning << "提示"
        << "请您认真核对，表格中号码重复的是：13800138000。请把重复的删除，只保留一个，保证号码没有"
           "重复，然后重新导入。";
    QTest::newRow("not a workbook")
        << "phone"
        << "not_a_workbook.xls"
        << ""
        << "" << error << app << "文件“not_a_workbook.xls”不是Excel工作簿(*.xls)，无法打开。";
    QTest::newRow("xlsx named .xls")
        << "phone"
        << "xlsx_saved_as_xls.xls"
        << ""
        << "" << error << app
        << "文件“xlsx_saved_as_xls.xls”是Excel "
           "2007及以后版本的格式，不是.xls工作簿。请用Excel把它另存为“Excel 97-2003 "
           "工作簿(*.xls)”后再导入。";
    // Only the missing file is named by its full path; the other workbook errors name the file
    // alone.
    QTest::newRow("missing file") << "phone"
                                  << "none.xls"
                                  << ""
                                  << "" << error << app
                                  << QString("找不到Excel文件“%1”。").arg(fixture("none.xls"));
    // The default sheet1 is looked up in a workbook without it, and the message lists the sheets
    // the file does have.
    QTest::newRow("missing sheet")
        << "phone"
        << "phones_named_sheet.xls"
        << ""
        << "" << error << app
        << "Excel文件中没有名为“sheet1”的工作表。这个文件的工作表是：说明、手机。";
    // The serials workbook lacks the phone template's 品牌 column, so the phone import is refused,
    // naming that column.
    QTest::newRow("missing column")
        << "phone"
        << "serials_with_blanks.xls"
        << ""
        << "" << error << app
        << "工作表“Sheet1”中没有“品牌”列，请按表格格式文件的格式编辑后再导入。";
}

void TestImport::refusesBeforeWritingAnything() {
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QString, stored);
    QFETCH(int, icon);
    QFETCH(QString, title);
    QFETCH(QString, message);
    ShopFixture shop;
    QVERIFY(shop.start());
    // Any kind other than phone or member is taken as sim.
    const QString table = kind == "phone"    ? "库存资料"
                          : kind == "member" ? "会员卡信息"
                                             : "号卡管理";
    const QString key = kind == "phone" ? "串码" : kind == "member" ? "会员卡号" : "号码";
    // Only the key column is given a value; the table's other columns take whatever the schema
    // gives them.
    if (!stored.isEmpty())
        shop.exec(QString("insert into %1 (%2) values (:k)").arg(table, key), {{"k", stored}});
    // The count before the click, so the check after it shows the import added nothing even when a
    // key was stored first.
    const int before = shop.count(table);
    std::unique_ptr<TestImportDialog> dialog(kind == "phone"    ? phoneImport()
                                             : kind == "member" ? memberImport()
                                                                : simImport());

    const Run run = startImport(shop, dialog.get(), fixture(file), sheet);
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(run.message.text, message);
    QCOMPARE(int(run.message.kind), icon);
    QCOMPARE(run.message.title, title);
    QVERIFY(!run.accepted);
    // A refusal leaves the dialog open for another try, with BeforeRows never run and the dialog's
    // own connection closed.
    QVERIFY(dialog->isVisible());
    QCOMPARE(shop.count(table), before);
    QCOMPARE(dialog->before, 0);
    QVERIFY(!dialog->ADOConnection1.isOpen());
}

// after records where each failure falls: a refused row stops before AfterRows, while a refused
// commit comes after it.
void TestImport::failingImportKeepsNothing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("readerHoldsTheFile");
    QTest::addColumn<int>("after");  // how often AfterRows ran
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("detail");
    QTest::newRow("second of three rows refused")
        << "phones_bad_price.xls" << false << 0
        << "保存失败：“进价”必须是数字，“三千”不是数字。本次数据没有保存。"
        << "CHECK constraint failed: 数字_进价";
    // A second connection reading the database file keeps the commit from going through, which the
    // engine reports as database is locked.
    QTest::newRow("commit refused while another connection reads")
        << "phones_3.xls" << true << 1 << "数据库正忙，请稍后再试。本次数据没有保存。"
        << "database is locked";
}

// The rows are one save: whatever fails, nothing of the sheet stays and the
// connection is out of its transaction.
void TestImport::failingImportKeepsNothing() {
    QFETCH(QString, file);
    QFETCH(bool, readerHoldsTheFile);
    QFETCH(int, after);
    QFETCH(QString, message);
    QFETCH(QString, detail);
    ShopFixture shop;
    QVERIFY(shop.start());
    // The reader exists only for the commit case and is opened before the import, so that it holds
    // the file while the frame commits.
    std::optional<ReadingConnection> reader;
    if (readerHoldsTheFile)
        reader.emplace(shop.databasePath(), ShopFixture::kDatabasePassword, shop.connection());
    std::unique_ptr<TestImportDialog> dialog(phoneImport());
    const Run run = startImport(shop, dialog.get(), fixture(file));
    // The reader is dropped as soon as the click returns, so the checks below read a database no
    // other connection holds.
    reader.reset();
    QCOMPARE(shop.seam.messages.size(), 1);
    QCOMPARE(run.message.text, message);
    QCOMPARE(run.message.detail, detail);
    QCOMPARE(run.message.kind, ui::MessageKind::Error);
    QVERIFY(!run.accepted);
    QVERIFY(dialog->isVisible());
    QCOMPARE(shop.count("库存资料"), 0);
    QCOMPARE(dialog->after, after);
    // Unlike the refusals, a failure while writing leaves the dialog's connection open; either
    // way, DM1's shared connection is out of its transaction.
    QVERIFY(dialog->ADOConnection1.isOpen());
    QVERIFY(!DM1()->ADOConnection1->inTransaction());
}

// A fixture name, or damaged for a workbook that DamagedPhoneWorkbook makes in a temporary folder.
void TestImport::unreadableWorkbookWritesNothing_data() {
    QTest::addColumn<QString>("workbook");  // a fixture, or "damaged", made here
    // The value put into SHOUJI_XLSREAD_FAULT for the reader; empty means no fault is asked for.
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("shared string header damaged")
        << "damaged" << QByteArray()
        << "无法读取该Excel文件：工作表“Sheet1”第1行A列的文字没有完整读出，文件可能已损坏。";
    QTest::newRow("reader crashes while reading the sheet")
        << "phones_3.xls" << QByteArray("crash-sheet")
        << "无法读取该Excel文件：读取时出错中止，文件可能已损坏。";
}

// The reader's crash is a message; the program, the dialog and the database
// carry on as before.
void TestImport::unreadableWorkbookWritesNothing() {
    QFETCH(QString, workbook);
    QFETCH(QByteArray, fault);
    QFETCH(QString, message);
    ShopFixture shop;
    QVERIFY(shop.start());
    QTemporaryDir dir;
    const QString path =
        workbook == "damaged" ? DamagedPhoneWorkbook(dir.path()) : fixture(workbook);
    // An empty path means the damaged workbook could not be made, and the case is skipped instead
    // of failing.
    if (path.isEmpty()) QSKIP("the shared sample workbooks are missing");
    // The fault is set for this case only. The guard unsets it when the function returns, even
    // when a failed check returns early.
    qputenv("SHOUJI_XLSREAD_FAULT", fault);
    const auto noFault = qScopeGuard([] { qunsetenv("SHOUJI_XLSREAD_FAULT"); });
    std::unique_ptr<TestImportDialog> dialog(phoneImport());

    const Run run = startImport(shop, dialog.get(), path);

    // texts() holding just this one message shows the crash became a message and nothing else was
    // shown.
    QCOMPARE(shop.seam.texts(), QStringList{message});
    QCOMPARE(run.message.kind, ui::MessageKind::Error);
    QCOMPARE(run.message.title, QString("手机店进销存管理系统"));
    QVERIFY(!run.accepted);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->before, 0);
    QCOMPARE(shop.count("库存资料"), 0);
    QVERIFY(!dialog->ADOConnection1.isOpen());

    // The same dialog imports a sound workbook next.
    qunsetenv("SHOUJI_XLSREAD_FAULT");
    // The fault is unset before the guard runs, so this second import reads the sound workbook.
    // Reusing the dialog shows that a failed read leaves it able to import all three rows.
    QVERIFY(startImport(shop, dialog.get(), fixture("phones_3.xls")).accepted);
    QCOMPARE(shop.count("库存资料"), 3);
}

// name is the word the refusal message gives for the value: NaN, positive infinity or negative
// infinity.
void TestImport::numbersThatAreNotFiniteRefuseTheSheet_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("name");
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("phone purchase price NaN")
        << "phone"
        << "进价" << std::numeric_limits<double>::quiet_NaN() << "非数字";
    QTest::newRow("phone sale price infinite") << "phone"
                                               << "售价" << infinity << "正无穷大";
    // 底价 is not read by the phone writer, so the check covers the sheet's columns, not only the
    // ones that are written.
    QTest::newRow("phone floor price, a column the writer does not read")
        << "phone"
        << "底价" << -infinity << "负无穷大";
    QTest::newRow("member points infinite") << "member"
                                            << "积分" << infinity << "正无穷大";
}

// A number that is not finite is refused before anything is written, with
// the cell's row and column.
void TestImport::numbersThatAreNotFiniteRefuseTheSheet() {
    QFETCH(QString, kind);
    QFETCH(QString, column);
    QFETCH(double, value);
    QFETCH(QString, name);
    ShopFixture shop;
    QVERIFY(shop.start());
    const bool phones = kind == "phone";
    const QString table = phones ? "库存资料" : "会员卡信息";
    QTemporaryDir dir;
    // The value sits in the second data row under column, which the message reports as sheet row
    // 3.
    const QString path = workbookWithCell(
        dir.path(), phones ? PhoneImportTemplate().columns : MemberImportTemplate().columns,
        phones ? "串码" : "会员卡号", column, value);
    QVERIFY(!path.isEmpty());
    std::unique_ptr<TestImportDialog> dialog(phones ? phoneImport() : memberImport());

    const Run run = startImport(shop, dialog.get(), path);

    QCOMPARE(shop.seam.texts(),
             QStringList{QString("表格第3行“%1”列不是有效的数值（%2）。没有导入任何数据，请改正后"
                                 "重新导入。")
                             .arg(column, name)});
    QCOMPARE(run.message.kind, ui::MessageKind::Error);
    // Error kind with the 提示 title, unlike the workbook errors, which carry the program's name as
    // title.
    QCOMPARE(run.message.title, QString("提示"));
    QVERIFY(!run.accepted);
    QCOMPARE(dialog->before, 0);
    QCOMPARE(shop.count(table), 0);
    QVERIFY(!dialog->ADOConnection1.isOpen());
}

// A cell holding a number that is not finite reaches a writer as its text,
// which strict conversions and the number columns refuse.
void TestImport::cellsThatAreNotFiniteReachWritersAsText() {
    // An ExcelRow is built over a hand-made SheetTable, row 0, with no workbook involved.
    const double infinity = std::numeric_limits<double>::infinity();
    xls::SheetTable sheet;
    sheet.titles = {"进价", "售价", "底价", "数量"};
    sheet.rows = {{std::numeric_limits<double>::quiet_NaN(), infinity, -infinity, 2.5}};
    const ExcelRow row(&sheet, 0);
    // Non-finite numbers come through as text: NaN as nan and the infinities as inf and -inf, even
    // through numberOrZero, while the finite 2.5 stays a double.
    QCOMPARE(row.value("进价"), QVariant("nan"));
    QCOMPARE(row.numberOrZero("售价"), QVariant("inf"));
    QCOMPARE(row.text("底价"), QString("-inf"));
    QCOMPARE(row.numberOrZero("数量"), QVariant(2.5));
    bool ok = true;
    // db::toNumber refuses nan, so a writer that converts strictly cannot store it as a number.
    db::toNumber(row.numberOrZero("进价").toString(), &ok);
    QVERIFY(!ok);
}

void TestImport::dialogMayRefuseTheRowsBeforeTheFirstWrite() {
    ShopFixture shop;
    QVERIFY(shop.start());
    std::unique_ptr<TestImportDialog> dialog(phoneImport());
    QStringList offered;
    // The hook sees every row of the sheet before any write, records their serials, and shows its
    // own error before refusing.
    dialog->accept = [&](const QList<ExcelRow>& rows) {
        for (const ExcelRow& row : rows) offered << row.trimmed("串码");
        ui::ShowError(dialog.get(), "不导入");
        return false;
    };
    const Run run = startImport(shop, dialog.get(), fixture("phones_3.xls"));
    QCOMPARE(offered, (QStringList{"IMEI-A-0001", "IMEI-A-0002", "IMEI-A-0003"}));
    // The seam recorded only the hook's message, so the frame adds none of its own on this
    // refusal.
    QCOMPARE(shop.seam.texts(), QStringList{"不导入"});
    QVERIFY(!run.accepted);
    QCOMPARE(dialog->before, 0);
    QCOMPARE(shop.count("库存资料"), 0);
    QVERIFY(!dialog->ADOConnection1.isOpen());
}

void TestImport::serialCopySkipsBlankKeys() {
    ShopFixture shop;
    QVERIFY(shop.start());
    QStringList serials;
    std::unique_ptr<TestImportDialog> dialog(serialCopy(&serials));
    // Rows whose serial is blank are left out rather than copied as empty strings; a serial typed
    // as a number arrives as its digits, 860000000000017.
    const Run run = startImport(shop, dialog.get(), fixture("serials_with_blanks.xls"));
    QVERIFY(run.accepted);
    QCOMPARE(run.message.text, QString("从EXCEL批量复制串码成功!"));
    QCOMPARE(serials, (QStringList{"SN-0001", "SN-0002", "860000000000017", "SN-0004"}));
}

void TestImport::emptyPathAndSheetName() {
    ShopFixture shop;
    QVERIFY(shop.start());
    std::unique_ptr<TestImportDialog> dialog(phoneImport());
    // The window is made active so focus can move to Edit2. The next check also accepts no focused
    // widget where activation does not take, but the dialog's own focus widget must still be
    // Edit2.
    QApplication::setActiveWindow(dialog.get());
    Run run = startImport(shop, dialog.get(), "   ");
    QCOMPARE(run.message.text, QString("请正确选择相关EXCEL文件的路径！"));
    QCOMPARE(run.message.title, QString("警告"));
    QCOMPARE(run.message.kind, ui::MessageKind::Warning);
    // A path of spaces is cleared from Edit2 as well as refused.
    QCOMPARE(dialog->Edit2->text(), QString());
    QVERIFY(dialog->Edit2->hasFocus() || QApplication::focusWidget() == nullptr);
    QCOMPARE(dialog->focusWidget(), dialog->Edit2);

    // A sheet name of spaces becomes sheet1, and the import goes on with three rows.
    run = startImport(shop, dialog.get(), fixture("phones_3.xls"), "  ");
    QVERIFY(run.accepted);
    QCOMPARE(dialog->Edit1->text(), QString("sheet1"));
    QCOMPARE(shop.count("库存资料"), 3);
}

void TestImport::dialogControls() {
    ShopFixture shop;
    QVERIFY(shop.start());
    QStringList serials;
    std::unique_ptr<TestImportDialog> dialog(serialCopy(&serials));
    // Text set before show is discarded: showing empties the path and resets the sheet to sheet1.
    dialog->Edit2->setText("old.xls");
    dialog->Edit1->setText("其他");
    dialog->show();
    QCOMPARE(dialog->Edit2->text(), QString());
    QCOMPARE(dialog->Edit1->text(), QString("sheet1"));
    QCOMPARE(dialog->BitBtn1->text(), QString("开始复制"));
    QCOMPARE(dialog->Label3->text(), QString("如何复制用EXCEL2007(2010)等编辑的表格?"));
    QCOMPARE(dialog->findChild<QPushButton*>("BitBtn2")->text(), QString("退出"));

    // The seam hands queued file names to the open dialog. The first click takes this one; the
    // second finds the queue empty and changes nothing.
    shop.seam.openFiles << "/data/串码.xls";
    dialog->findChild<QPushButton*>("SpeedButton1")->click();
    QCOMPARE(dialog->Edit2->text(), QString("/data/串码.xls"));
    QCOMPARE(shop.seam.fileDialogFilters, QStringList{"Excel(*.xls)"});
    dialog->findChild<QPushButton*>("SpeedButton1")->click();  // cancelled: the path stays
    QCOMPARE(dialog->Edit2->text(), QString("/data/串码.xls"));

    dialog->findChild<QPushButton*>("SpeedButton2")->click();
    // SpeedButton2 opens the modal named gongzuobiao.
    QCOMPARE(shop.seam.modalShown, QStringList{"gongzuobiao"});

    QTest::mouseClick(dialog->findChild<QLabel*>("Label3"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QLabel*>("Label4"), Qt::LeftButton);
    // Label3 opens the conversion guide and Label4 the program folder, both through the shell.
    QCOMPARE(shop.seam.shellOpened,
             (QStringList{shop.folder() + "转换表格为2003格式.DOC", shop.folder()}));

    dialog->findChild<QPushButton*>("BitBtn2")->click();
    QVERIFY(!dialog->isVisible());
}

void TestImport::templatesAreInTheProgramFolder() {
    const QString folder = qEnvironmentVariable("SHOUJI_BUILD_DIR");
    if (folder.isEmpty()) QSKIP("run through CTest: the build folder is the program folder");
    // Every template workbook must open and carry its template's columns, in order, as the titles
    // of its sheet1.
    for (const ImportTemplate& t : ImportTemplates()) {
        xls::WorkbookReader book;
        QString error;
        QVERIFY2(book.open(folder + "/" + t.fileName, &error), qPrintable(error));
        xls::SheetTable sheet;
        QVERIFY(book.readSheet(book.findSheet("sheet1"), &sheet));
        QCOMPARE(sheet.titles, t.columns);
    }
    QCOMPARE(PhoneImportTemplate().fileName, QString("手机导入格式.xls"));
    QCOMPARE(SerialImportTemplate().fileName, QString("串码信息.xls"));
    // The guide keeps its .DOC name, but its opening bytes must be those of RTF.
    QFile guide(folder + "/转换表格为2003格式.DOC");
    QVERIFY(guide.open(QIODevice::ReadOnly));
    const QByteArray text = guide.readAll();
    QVERIFY(text.startsWith("{\\rtf1"));
    // "另存为" in the document's escapes.
    QVERIFY(text.contains("\\u21478?\\u23384?\\u20026?"));
}

QTEST_MAIN(TestImport)
#include "tst_import.moc"
