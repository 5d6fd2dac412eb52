// Phone stock-in cost with 100 000 phones in stock: saving a slip of 20
// phones (target 20 ms) and importing a 10 000-row workbook (target 2 s).
//
//   QT_QPA_PLATFORM=offscreen ./bench_stockin [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "app/dm1frm.h"
#include "app/forms.h"
#include "app/startup.h"
#include "bench/benchfolder.h"
#include "common/importtemplates.h"
#include "phones/daorushjfrm.h"
#include "phones/rukudanfrm.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/seam.h"
#include "platform/xls/workbookwriter.h"
#include "schema/shopdatabase.h"

namespace {

// Answers every question with Cancel (so nothing is printed) and records nothing.
class QuietSeam : public ui::Seam {
  public:
    int messages = 0;
    bool message(QWidget*, const ui::Message&) override {
        ++messages;
        return false;
    }
    void autoCloseTip(QWidget*, QTimer*, const QString&) override { ++messages; }
    int execModal(QDialog*) override { return 0; }
    bool inputText(QWidget*, const QString&, const QString&, QString*) override { return false; }
    void shellOpen(const QString&) override {}
    QString m_file;

  protected:
    QString showOpenDialog(QWidget*, const QString&, const QString&, const QString&) override {
        return m_file;
    }
    QString showSaveDialog(QWidget*, const QString&, const QString&, const QString&, const QString&,
                           QString*) override {
        return {};
    }
};

void fillStock(int phones) {
    db::Connection* connection = DM1()->ADOConnection1;
    const QString rows = QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ");
    db::exec(
        connection,
        rows.arg(phones) +
            QStringLiteral("insert into 库存资料 (串码, 机型, 进价, 售价, 底价, 提成标准, 当前库, "
                           "入库日期) select '86' || substr('000000000000' || i, -13), "
                           "'华为P' || (i % 50), 1000, 1500, 1200, 20, '门店', '2023-05-01' "
                           "from n"));
    db::exec(
        connection,
        rows.arg(phones) +
            QStringLiteral("insert into 入库明细 (串码, 机型, 进价, 售价, 底价, 当前库, 入库日期, "
                           "入库单号, 经手人) select '86' || substr('000000000000' || i, -13), "
                           "'华为P' || (i % 50), 1000, 1500, 1200, '门店', '2023-05-01', "
                           "substr('0000000000' || (i / 20 + 1), -10), '张三' from n"));
}

double saveSlipOf20(Trukudan* slip, int run) {
    ui::EntryGrid* grid = slip->AdvStringGrid1;
    for (int i = 0; i < 20; ++i) {
        const int row = grid->firstEntryRow() + i;
        const QStringList cells = {QStringLiteral("BENCH%1-%2").arg(run).arg(i),
                                   "华为",
                                   "P60",
                                   "全套",
                                   "黑",
                                   "供应商",
                                   "进货",
                                   "1000",
                                   "1500",
                                   "1200",
                                   "20",
                                   "2024-3-7",
                                   ""};
        for (int c = 0; c < cells.size(); ++c) grid->setCell(row, c + 1, cells[c]);
    }
    QElapsedTimer timer;
    timer.start();
    slip->BitBtn1Click();
    return timer.nsecsElapsed() / 1e6;
}

// A phone sheet of the template's columns, one phone per row.
QString writePhoneWorkbook(QTemporaryDir& dir, int rows) {
    xls::SheetData sheet{QStringLiteral("Sheet1"), {}, {}};
    QVector<QVariant> titles;
    for (const QString& title : PhoneImportTemplate().columns) titles << title;
    sheet.rows << titles;
    for (int i = 0; i < rows; ++i)
        sheet.rows << QVector<QVariant>{QStringLiteral("IMPORT%1").arg(i, 9, 10, QLatin1Char('0')),
                                        QStringLiteral("华为"),
                                        QStringLiteral("M%1").arg(i % 50),
                                        QStringLiteral("双电双充"),
                                        QStringLiteral("黑"),
                                        QStringLiteral("供应商"),
                                        QStringLiteral("进货"),
                                        1000.0 + i,
                                        1500.0,
                                        1400.0,
                                        20.0,
                                        QStringLiteral("门店"),
                                        QVariant()};
    const QString path = dir.filePath(QStringLiteral("phones.xls"));
    QString error;
    if (!xls::WriteWorkbook(path, {sheet}, &error)) qFatal("%s", qPrintable(error));
    return path;
}

double importWorkbook(const QString& path) {
    Tdaorushj* dialog = forms().daorushj;
    dialog->show();
    dialog->Edit2->setText(path);
    QElapsedTimer timer;
    timer.start();
    const bool done = dialog->ImportFromExcel();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!done) qFatal("the import was refused");
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    QuietSeam seam;
    ui::setSeam(&seam);
    QTemporaryDir dir;
    const QString folder = MakeProgramFolder(dir);
    if (!CreateForms(folder)) qFatal("start-up failed");
    fillStock(100000);

    Trukudan* slip = forms().rukudan;
    slip->show();
    double total = 0, worst = 0;
    for (int run = 0; run < runs; ++run) {
        const double ms = saveSlipOf20(slip, run);
        total += ms;
        worst = qMax(worst, ms);
    }
    const int saved =
        db::scalar(DM1()->ADOConnection1, "select count(*) from 库存资料 where 串码 like 'BENCH%'")
            .toInt();
    if (saved != runs * 20) qFatal("the slips were not saved (%d phones)", saved);
    std::printf("save a 20-phone slip:      %8.1f ms (mean of %d, worst %.1f, target 20 ms)\n",
                total / runs, runs, worst);
    slip->hide();

    const int importRows = 10000;
    const double importMs = importWorkbook(writePhoneWorkbook(dir, importRows));
    const int imported =
        db::scalar(DM1()->ADOConnection1, "select count(*) from 库存资料 where 串码 like 'IMPORT%'")
            .toInt();
    if (imported != importRows) qFatal("the import stored %d phones", imported);
    std::printf("import a %d-row workbook:  %8.1f ms (target 2000 ms)\n", importRows, importMs);
    DestroyForms();
    ui::setSeam(nullptr);
    return 0;
}
