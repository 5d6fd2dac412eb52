// Stock-in cost with 100 000 phones in stock and 1 000 000 sale lines:
// saving a slip of 20 phones (target 20 ms) and importing a 10 000-row
// workbook (target 1 s), each beside a plain program that runs the same
// statements through the engine's C interface, on the same encrypted file
// and on a file whose tables have no type checks (each write should stay
// within 1.2x of it); then the goods and SIM stock-ins: a 10 000-row goods
// workbook (target 2 s), a batch of 20 SIM cards from the grid (target
// 20 ms) and a 10 000-row SIM workbook into 100 000 cards in stock (2 s);
// last a 10 000-row member workbook into 100 000 members, with the rebuild
// of every member's month-day (2 s).
//
//   QT_QPA_PLATFORM=offscreen ./bench_stockin [runs]
#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "aftersales/daoruhyfrm.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "bench/benchfolder.h"
#include "common/importtemplates.h"
#include "common/memberbirthday.h"
#include "goods_sim/daorufrm.h"
#include "goods_sim/daoruspfrm.h"
#include "goods_sim/haokarukufrm.h"
#include "phones/daorushjfrm.h"
#include "phones/rukudanfrm.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/seam.h"
#include "platform/xls/workbookwriter.h"
#include "quietseam.h"
#include "schema/shopdatabase.h"

namespace {

// Puts `phones` phones in stock, with a matching stock-in line for each, using a recursive counter
// from 1 to `phones`. Serials are '86' plus the counter padded to 13 digits, taken with substr
// from twelve zeros followed by the number, so i = 7 gives 860000000000007. Models cycle through
// 50 names by i % 50.
void fillStock(db::Connection* connection, int phones) {
    // QString::arg returns a new string, so this template stays unchanged and serves both inserts.
    const QString rows = QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ");
    db::exec(
        connection,
        rows.arg(phones) +
            QStringLiteral("insert into 库存资料 (串码, 机型, 进价, 售价, 底价, 提成标准, 当前库, "
                           "入库日期) select '86' || substr('000000000000' || i, -13), "
                           "'华为P' || (i % 50), 1000, 1500, 1200, 20, '门店', '2023-05-01' "
                           "from n"));
    // Slip numbers are i / 20 + 1 padded to 10 digits, so consecutive phones share a slip: i =
    // 1..19 fall in slip 1 and i = 20..39 in slip 2.
    db::exec(
        connection,
        rows.arg(phones) +
            QStringLiteral("insert into 入库明细 (串码, 机型, 进价, 售价, 底价, 当前库, 入库日期, "
                           "入库单号, 经手人) select '86' || substr('000000000000' || i, -13), "
                           "'华为P' || (i % 50), 1000, 1500, 1200, '门店', '2023-05-01', "
                           "substr('0000000000' || (i / 20 + 1), -10), '张三' from n"));
}

// Sale lines of four years, enough to make the file as large as a shop's.
void fillSaleLines(db::Connection* connection, int lines) {
    // Each sale slip takes two lines (i / 2 + 1). Dates spread evenly over 1461 days from
    // 2021-01-01: with a million lines, i = 500 000 gives 500000 * 1461 / 1000000 = 730 days in.
    // Serials start with '85', so they never match the '86' serials in stock.
    db::exec(connection,
             QStringLiteral(
                 "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                 "insert into 出库明细 (出库单号, 出库日期, 串码, 机型, 进价, 售价, 底价, 当前库, "
                 "经手人, 收款账户) select substr('0000000000' || (i / 2 + 1), -10), "
                 "date('2021-01-01', '+' || (i * 1461 / %1) || ' days'), "
                 "'85' || substr('0000000000000' || i, -13), '华为P' || (i % 50), 1000, 1500, "
                 "1200, '门店', '张三', '现金' from n")
                 .arg(lines));
}

// Cards are numbered '139' plus the counter in 8 digits, e.g. 13900100000 for card 100 000, all in
// the store 门店.
void fillSimStock(db::Connection* connection, int cards) {
    db::exec(connection,
             QStringLiteral(
                 "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                 "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库) "
                 "select '139' || substr('00000000' || i, -8), '8986' || i, '中国移动', 10, 30, "
                 "15, 5, '门店' from n")
                 .arg(cards));
}

// Only the save click is timed, not the filling of the grid before it. Numbers are 1370, then the
// run in three digits, then the row in four, so run 2 row 5 gives 13700020005. That never matches
// a stocked '139' number and stays distinct across runs below 1000.
double saveSimBatchOf20(Thaokaruku* window, int run) {
    ui::EntryGrid* grid = window->AdvStringGrid1;
    for (int i = 0; i < 20; ++i) {
        const int row = grid->firstEntryRow() + i;
        const QStringList cells = {QStringLiteral("1370%1%2")
                                       .arg(run, 3, 10, QLatin1Char('0'))
                                       .arg(i, 4, 10, QLatin1Char('0')),
                                   QStringLiteral("8986%1").arg(i),
                                   "10",
                                   "30",
                                   "15",
                                   "5",
                                   "中国移动",
                                   ""};
        // Column 0 is left alone; the eight cells go into grid columns 1 to 8.
        for (int c = 0; c < cells.size(); ++c) grid->setCell(row, c + 1, cells[c]);
    }
    QElapsedTimer timer;
    timer.start();
    window->BitBtn1Click();
    return timer.nsecsElapsed() / 1e6;
}

// Serials BENCH<run>-<row> are what main later counts with like 'BENCH%' to confirm each run saved
// all 20 phones; only the save click is timed.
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
        // Column 0 is left alone; the thirteen cells go into columns 1 to 13.
        for (int c = 0; c < cells.size(); ++c) grid->setCell(row, c + 1, cells[c]);
    }
    QElapsedTimer timer;
    timer.start();
    slip->BitBtn1Click();
    return timer.nsecsElapsed() / 1e6;
}

// A phone sheet of the template's columns, one phone per row.
QString writePhoneWorkbook(QTemporaryDir& dir, int rows) {
    // The first row holds the template's column titles, and the data rows follow them in the same
    // order.
    xls::SheetData sheet{QStringLiteral("Sheet1"), {}, {}};
    QVector<QVariant> titles;
    for (const QString& title : PhoneImportTemplate().columns) titles << title;
    sheet.rows << titles;
    // Serials are IMPORT plus nine digits, matching main's like 'IMPORT%' count. Purchase prices
    // of 1000 + i make every row's price different, and the last cell is left empty.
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

// The default argument is evaluated at each call, so forms() must already exist when it is used;
// after CreateForms it is the phone import dialog. Only ImportFromExcel is timed, and a refused
// import stops the program after the timing.
double importWorkbook(const QString& path, ExcelImportDialog* dialog = forms().daorushj) {
    dialog->show();
    dialog->Edit2->setText(path);
    QElapsedTimer timer;
    timer.start();
    const bool done = dialog->ImportFromExcel();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!done) qFatal("the import was refused");
    return ms;
}

// ---- The same writes by a plain program ----------------------------------

// The statements of a stock-in as a plain program runs them: prepared once,
// values bound by position, one transaction per slip. Before it, as the
// windows do, every serial is looked up in stock, and a slip's serials go
// through the scratch table of the duplicate check.
class PlainStockIn {
  public:
    // The scratch table is created before the statements naming it are prepared, because preparing
    // against a missing table fails and prepare() then stops the program. NOCASE makes serials
    // that differ only in letter case count as repeats.
    explicit PlainStockIn(sqlite3* db) : m_db(db) {
        exec("create temp table if not exists 重复 (重复 TEXT COLLATE NOCASE)");
        m_clearScratch = prepare("delete from temp.重复");
        m_scratch = prepare("insert into 重复 (重复) values (?1)");
        m_repeated =
            prepare("select 重复 from 重复 where 重复 is not null group by 重复 having COUNT(*)>1");
        m_scratchKeys = prepare("select 重复 from 重复");
        m_inStock = prepare("select count(*) from 库存资料 where 串码 = ?1");
        m_lastNumber = prepare("select max(编号) from 入库单");
        m_slip = prepare("insert into 入库单 (编号, 进货日期, 经手人) values (?1, ?2, '张三')");
        m_stock = prepare(
            "insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 入库原因, 进价, 售价, 底价, "
            "提成标准, 当前库, 入库日期, 备注) values (?1, ?2, '双电双充', '黑', '供应商', '进货', "
            "?3, 1500, 1400, 20, '门店', ?4, '')");
        m_line = prepare(
            "insert into 入库明细 (串码, 机型, 配件, 颜色, 供应商, 入库原因, 进价, 售价, 底价, "
            "当前库, 入库日期, 备注, 入库单号, 经手人) values (?1, ?2, '双电双充', '黑', '供应商', "
            "'进货', ?3, 1500, 1400, '门店', ?4, '', ?5, '张三')");
    }
    // Finalizes every prepared statement; plainStockIn lets this run before sqlite3_close, which
    // would otherwise find statements still open on the connection.
    ~PlainStockIn() {
        for (sqlite3_stmt* statement : {m_clearScratch, m_scratch, m_repeated, m_scratchKeys,
                                        m_inStock, m_lastNumber, m_slip, m_stock, m_line})
            sqlite3_finalize(statement);
    }

    // One slip of `phones` phones named prefix + number, its serials checked
    // through the scratch table when `scratch`; returns its milliseconds.
    double slip(const QByteArray& prefix, int phones, bool scratch) {
        // The timing also covers the duplicate check and the stock lookups, which run outside the
        // transaction.
        QElapsedTimer timer;
        timer.start();
        // For example, prefix "PLAINS3-" with i = 12 gives PLAINS3-000000012.
        const auto serial = [&](int i) {
            return prefix + QByteArray::number(i).rightJustified(9, '0');
        };
        // Rows from the repeat query and the key read-back are stepped through and discarded; only
        // their cost is measured.
        if (scratch) {
            run(m_clearScratch);
            for (int i = 0; i < phones; ++i) {
                bindText(m_scratch, 1, serial(i));
                run(m_scratch);
            }
            run(m_repeated);
            run(m_scratchKeys);
        }
        for (int i = 0; i < phones; ++i) {
            bindText(m_inStock, 1, serial(i));
            run(m_inStock);
        }
        exec("BEGIN");
        // The maximum is read and dropped; the slip's number comes from m_slips instead, so the
        // first slip is P0000000001.
        run(m_lastNumber);
        const QByteArray number = QByteArray::number(++m_slips).rightJustified(10, '0');
        bindText(m_slip, 1, "P" + number);
        bindText(m_slip, 2, kDate);
        run(m_slip);
        for (int i = 0; i < phones; ++i) {
            // Bindings survive sqlite3_reset, so parameters 1 to 4 are set once per phone on both
            // statements, and only the line's slip number is bound apart.
            for (sqlite3_stmt* statement : {m_stock, m_line}) {
                bindText(statement, 1, serial(i));
                bindText(statement, 2, "华为M" + QByteArray::number(i % 50));
                sqlite3_bind_double(statement, 3, 1000.0 + i);
                bindText(statement, 4, kDate);
            }
            bindText(m_line, 5, "P" + number);
            run(m_stock);
            run(m_line);
        }
        exec("COMMIT");
        return timer.nsecsElapsed() / 1e6;
    }

  private:
    // Every plain slip, both its stock rows and its lines, carries this one date.
    static constexpr const char* kDate = "2024-03-07";

    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(m_db));
        return statement;
    }
    void exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(m_db));
    }
    // Steps until the statement yields no more rows. A failed step surfaces through
    // sqlite3_reset's return code, which stops the program.
    void run(sqlite3_stmt* statement) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
        }
        if (sqlite3_reset(statement) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(m_db));
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because callers pass
    // temporaries such as serial(i) that die right after the call.
    static void bindText(sqlite3_stmt* statement, int index, const QByteArray& text) {
        sqlite3_bind_text(statement, index, text.constData(), text.size(), SQLITE_TRANSIENT);
    }

    // Not owned: plainStockIn opens it before construction and closes it after destruction.
    sqlite3* m_db;
    sqlite3_stmt* m_clearScratch;
    sqlite3_stmt* m_scratch;
    sqlite3_stmt* m_repeated;
    sqlite3_stmt* m_scratchKeys;
    sqlite3_stmt* m_inStock;
    sqlite3_stmt* m_lastNumber;
    sqlite3_stmt* m_slip;
    sqlite3_stmt* m_stock;
    sqlite3_stmt* m_line;
    // Counts the slips this object writes, numbering them from 1.
    int m_slips = 0;
};

// Opens the file with the bench password and stops the program with the error text if it cannot.
sqlite3* openPlain(const QString& path) {
    QString error;
    sqlite3* db = db::openKeyed(path, QString::fromLatin1(kBenchPassword), false, &error);
    if (!db) qFatal("%s", qPrintable(error));
    return db;
}

// A database of the shop's tables as written, without the type checks that
// the program adds, holding the same stock.
QString uncheckedDatabase(QTemporaryDir& dir, int phones) {
    // The creation script is read from the Qt resource file; if it is absent, or the database
    // cannot be created or opened, the program stops.
    QFile script(QStringLiteral(":/schema/shouji.sql"));
    if (!script.open(QIODevice::ReadOnly)) qFatal("no creation script");
    const QString path = dir.filePath(QStringLiteral("unchecked.mdb"));
    QString error;
    if (!db::Connection::createDatabase(path, QString::fromLatin1(kBenchPassword),
                                        QString::fromUtf8(script.readAll()), &error))
        qFatal("%s", qPrintable(error));
    db::Connection connection;
    if (!connection.open(path, QString::fromLatin1(kBenchPassword), &error))
        qFatal("%s", qPrintable(error));
    fillStock(&connection, phones);
    return path;
}

// slipMean is the mean milliseconds of one 20-phone slip; import is the milliseconds of the whole
// import written as a single slip.
struct PlainFigures {
    double slipMean = 0;
    double import = 0;
};

// Uses a fresh connection of its own, beside any connection the program already holds on the same
// file.
PlainFigures plainStockIn(const QString& path, const QByteArray& name, int runs, int importRows) {
    sqlite3* db = openPlain(path);
    PlainFigures figures;
    {
        PlainStockIn plain(db);
        plain.slip(name + "WARM", 20, true);  // a warm page cache, as the program's
        // Each run adds its time divided by runs, so slipMean ends as the mean: 10 runs of 15 ms
        // add 1.5 ms each. The prefixes WARM, S<run>- and IMPORT keep every serial distinct.
        for (int run = 0; run < runs; ++run)
            figures.slipMean +=
                plain.slip(name + "S" + QByteArray::number(run) + "-", 20, true) / runs;
        // The import is one slip of importRows phones, without the scratch check.
        figures.import = plain.slip(name + "IMPORT", importRows, false);
    }
    // The block above closes first, so every statement is finalized before this close.
    sqlite3_close(db);
    return figures;
}

QString sharedWorkbook(const char* name) {
    // SHARED_FIXTURES_DIR is a string literal joined to "/xls/" at compile time.
    const QString path = QStringLiteral(SHARED_FIXTURES_DIR "/xls/") + QString::fromLatin1(name);
    if (!QFile::exists(path)) qFatal("missing sample workbook %s", qPrintable(path));
    return path;
}

// Runs a count on the program's own connection; toInt gives 0 for a non-numeric result.
int count(const char* sql) {
    return db::scalar(DM1()->ADOConnection1, QString::fromUtf8(sql)).toInt();
}

void benchGoodsAndSims(int runs) {
    const double goodsMs = importWorkbook(sharedWorkbook("goods_10000.xls"), forms().daorusp);
    // Expecting exactly 10 000 assumes the goods record table is empty before the import.
    if (count("select count(*) from 商品入库记录") != 10000) qFatal("the goods import failed");
    std::printf("import 10000 goods rows:   %8.1f ms (target 2000 ms)\n", goodsMs);

    const int stockCards = 100000;
    // The cards go in directly through the program's connection, not through any window.
    fillSimStock(DM1()->ADOConnection1, stockCards);
    Thaokaruku* window = forms().haokaruku;
    window->show();
    double total = 0, worst = 0;
    for (int run = 0; run < runs; ++run) {
        const double ms = saveSimBatchOf20(window, run);
        total += ms;
        worst = qMax(worst, ms);
    }
    window->hide();
    // Each batch records 20 cards, so 10 runs must leave 200 records.
    if (count("select count(*) from 号卡入库记录") != runs * 20) qFatal("the SIM batches failed");
    std::printf("save a 20-card SIM batch:  %8.1f ms (mean of %d, worst %.1f, target 20 ms)\n",
                total / runs, runs, worst);

    const double simMs = importWorkbook(sharedWorkbook("sims_10000.xls"), forms().daoru);
    // Stock must end as the 100 000 filled cards, plus 20 per batch, plus the 10 000 imported: 110
    // 200 with 10 runs.
    if (count("select count(*) from 号卡管理") != stockCards + runs * 20 + 10000)
        qFatal("the SIM import failed");
    std::printf("import 10000 SIM rows into %d cards: %8.1f ms (target 2000 ms)\n", stockCards,
                simMs);
}

// Members with the month-day as the windows write it; one in a hundred holds
// a wrong one, which the import's rebuild corrects.
void fillMembers(db::Connection* connection, int members) {
    // Birthdays step one day per member from 1960-01-01 and repeat every 15 000 members. Phones
    // are 139 plus eight digits, and points run from 0 to 499.
    db::exec(connection,
             QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where "
                            "i < %1) insert into 会员卡信息 (会员卡号, 会员姓名, 生日类型, 生日, "
                            "手机, 积分, 起用日期) select 'VIP' || i, '会员' || i, '公历', "
                            "date('1960-01-01', '+' || (i % 15000) || ' days'), '139' || "
                            "substr('00000000' || i, -8), i % 500, '2024-01-01' from n")
                 .arg(members));
    // Every member gets the month-day that MemberBirthdaySql computes from 生日, except each
    // hundredth rowid, which gets 1-1.
    db::exec(connection,
             QStringLiteral("update 会员卡信息 set 会员生日 = case when rowid % 100 = 0 "
                            "then '1-1' else %1 end")
                 .arg(MemberBirthdaySql(QStringLiteral("生日"))));
}

void benchMembers() {
    const int members = 100000;
    fillMembers(DM1()->ADOConnection1, members);
    const double ms = importWorkbook(sharedWorkbook("members_10000.xls"), forms().daoruhy);
    // A 1-1 month-day is correct for a January 1 birthday, so only rows whose date does not end in
    // -01-01 count as uncorrected; the total must also be 110 000.
    if (count("select count(*) from 会员卡信息") != members + 10000 ||
        count(
            "select count(*) from 会员卡信息 where 会员生日 = '1-1' and 生日 not like '%-01-01'") >
            0)
        qFatal("the member import failed");
    std::printf("import 10000 members into %d, with the rebuild: %8.1f ms (target 2000 ms)\n",
                members, ms);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    // The quiet seam is installed before any window exists and removed only after DestroyForms.
    QuietSeam seam;
    ui::setSeam(&seam);
    QTemporaryDir dir;
    const QString folder = MakeProgramFolder(dir);
    if (!CreateForms(folder)) qFatal("start-up failed");
    const int stockPhones = 100000;
    // Stock and sale lines go in before the first slip, so every save runs against a full-size
    // file.
    fillStock(DM1()->ADOConnection1, stockPhones);
    fillSaleLines(DM1()->ADOConnection1, 1000000);

    Trukudan* slip = forms().rukudan;
    slip->show();
    // worst keeps the slowest run, printed beside the mean.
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
    // With no dialog given, importWorkbook uses the phone import dialog.
    const double importMs = importWorkbook(writePhoneWorkbook(dir, importRows));
    const int imported =
        db::scalar(DM1()->ADOConnection1, "select count(*) from 库存资料 where 串码 like 'IMPORT%'")
            .toInt();
    if (imported != importRows) qFatal("the import stored %d phones", imported);
    std::printf("import a %d-row workbook:  %8.1f ms (target 1000 ms)\n", importRows, importMs);

    // The plain program reopens the program's own file, so its writes meet the same stock, sale
    // lines and saved slips.
    const PlainFigures same =
        plainStockIn(DM1()->ADOConnection1->path(), "PLAIN", runs, importRows);
    const PlainFigures unchecked =
        plainStockIn(uncheckedDatabase(dir, stockPhones), "BARE", runs, importRows);
    std::printf("plain program, same file:  %8.1f ms a slip, %8.1f ms the import\n", same.slipMean,
                same.import);
    std::printf("plain program, no checks:  %8.1f ms a slip, %8.1f ms the import\n",
                unchecked.slipMean, unchecked.import);
    // These are ratios of the program's mean slip and import time to the plain ones; for example,
    // 18 ms against 15 ms prints 1.20x.
    std::printf("ours / plain on the same file: %.2fx a slip, %.2fx the import\n",
                total / runs / same.slipMean, importMs / same.import);

    // The goods, SIM and member figures run last, on the same folder and file after the phone
    // stock-ins.
    benchGoodsAndSims(runs);
    benchMembers();
    DestroyForms();
    ui::setSeam(nullptr);
    return 0;
}
