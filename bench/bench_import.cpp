// Importing a 10 000-row phone sheet through the worksheet import frame:
// reading the workbook, both key checks and 20 000 inserts. Goal: under 2 s.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "app/dm1frm.h"
#include "app/forms.h"
#include "app/installation.h"
#include "app/startup.h"
#include "common/excelimport.h"
#include "common/importtemplates.h"
#include "platform/db/query.h"
#include "platform/ui/seam.h"
#include "platform/xls/workbookwriter.h"
#include "schema/shopdatabase.h"

namespace {

// Stands in for the UI so the import never waits on a person: every message counts as confirmed,
// modal dialogs return 0 unshown, file pickers return empty and text input is refused.
class SilentSeam : public ui::Seam {
public:
    // Holds only the latest message or tip text, so main can print the import's final word.
    QString lastText;
    bool message(QWidget*, const ui::Message& m) override {
        lastText = m.text;
        return true;
    }
    void autoCloseTip(QWidget*, QTimer*, const QString& text) override { lastText = text; }
    int execModal(QDialog*) override { return 0; }
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&, QString*) override {
        return {};
    }
    bool inputText(QWidget*, const QString&, const QString&, QString*) override { return false; }
    void shellOpen(const QString&) override {}
};

// Sets up the import dialog for the phone sheet, with 串码 as the key column checked against 库存资料.
class PhoneImport : public ExcelImportDialog {
public:
    PhoneImport() : ExcelImportDialog(setup()) {}

private:
    static ExcelImportSetup setup() {
        ExcelImportSetup s;
        s.keyColumn = QStringLiteral("串码");
        s.columns = PhoneImportTemplate().columns;
        s.keyCheck = ImportKeyCheck{QStringLiteral("库存资料"), QStringLiteral("串码"),
                                    QStringLiteral("串码"), QStringLiteral("串码")};
        s.successText = QStringLiteral("从EXCEL批量导入手机成功!");
        return s;
    }
    // Each row gives two inserts with the same values, one into 库存资料 and one into 入库明细, so 10 000
    // rows make 20 000 inserts. 机型 joins 品牌 and 型号, e.g. 华为 and M7 give 华为M7.
    void WriteRow(const ExcelRow& row) override {
        for (const char* table : {"库存资料", "入库明细"})
            db::exec(DM1()->ADOConnection1,
                     QStringLiteral("insert into %1 (串码, 机型, 进价, 售价, 底价, 当前库) values "
                                    "(:串码, :机型, :进价, :售价, :底价, :当前库)")
                         .arg(QString::fromUtf8(table)),
                     {{QStringLiteral("串码"), row.trimmed(QStringLiteral("串码"))},
                      {QStringLiteral("机型"), row.trimmed(QStringLiteral("品牌")) + row.trimmed(QStringLiteral("型号"))},
                      {QStringLiteral("进价"), row.numberOrZero(QStringLiteral("进价"))},
                      {QStringLiteral("售价"), row.numberOrZero(QStringLiteral("售价"))},
                      {QStringLiteral("底价"), row.numberOrZero(QStringLiteral("底价"))},
                      {QStringLiteral("当前库"), row.trimmed(QStringLiteral("当前库房"))}});
    }
};

// The first row holds the template's titles. Data cells are positional, 13 per row, in that title
// order.
xls::SheetData phoneSheet(int rows) {
    xls::SheetData sheet{QStringLiteral("Sheet1"), {}, {}};
    QVector<QVariant> titles;
    for (const QString& t : PhoneImportTemplate().columns) titles << t;
    sheet.rows << titles;
    // Serials are zero-padded to ten digits (i = 42 gives BENCH0000000042), so all 10 000 are
    // distinct and pass the key checks. Purchase price 1000 + i also differs per row.
    for (int i = 0; i < rows; ++i)
        sheet.rows << QVector<QVariant>{QStringLiteral("BENCH%1").arg(i, 10, 10, QLatin1Char('0')),
                                        QStringLiteral("华为"), QStringLiteral("M%1").arg(i % 50),
                                        QStringLiteral("双电双充"), QStringLiteral("黑"),
                                        QStringLiteral("供应商"), QStringLiteral("进货"),
                                        1000.0 + i, 1500.0, 1400.0, 0.0, QStringLiteral("门店"), QVariant()};
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The trailing slash is needed because file paths below are joined to it by plain
    // concatenation.
    const QString folder = dir.path() + QLatin1Char('/');
    QString error;
    // The settings and the program folder are in place before the database is created at the
    // installation's database path.
    if (!installation::WriteNewSettings(folder, &error)) return 1;
    installation::setProgramFolder(folder);
    if (!schema::CreateShopDatabase(installation::DatabasePath(), installation::DatabasePassword(),
                                    installation::InitialAdminPassword(), &error))
        return 1;
    // Installed before CreateForms, so start-up messages are answered silently too.
    SilentSeam seam;
    ui::setSeam(&seam);
    if (!CreateForms(folder)) return 1;
    const QString workbook = folder + QStringLiteral("phones.xls");
    if (!xls::WriteWorkbook(workbook, {phoneSheet(10000)}, &error)) return 1;

    PhoneImport dialog;
    dialog.show();
    dialog.Edit2->setText(workbook);
    // Only ImportFromExcel is timed; writing the workbook and showing the dialog are left out.
    QElapsedTimer timer;
    timer.start();
    dialog.ImportFromExcel();
    const qint64 ms = timer.elapsed();
    const int stored = db::scalar(DM1()->ADOConnection1, QStringLiteral("select count(*) from 库存资料")).toInt();
    std::printf("import of 10000 rows: %lld ms, %d phones stored (%s)\n", ms, stored, qPrintable(seam.lastText));
    // Forms are destroyed while the seam is still installed. Success means exactly 10 000 rows in
    // 库存资料.
    DestroyForms();
    ui::setSeam(nullptr);
    return stored == 10000 ? 0 : 1;
}
