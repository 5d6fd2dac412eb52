// Query lists over a long sale history: 100 000 phones in stock and
// 1 000 000 phone sale lines over four years. Measures the list of every
// sale line up to its first page with its footers (count, sums of 售价 and
// 进价) on a data grid, the same with a date range and a text condition, a
// title sort (targets 100 ms each), the memory of the program after the
// first page (target 200 MB), the two look-ups of the stock-in slip, and the
// stock query over the 100 000 phones: docking it up to its first page, one
// keystroke of the phone search, the filter with three conditions and two
// title sorts (targets 100 ms each); the stock-in detail query and the
// phone history over 1 100 000 stock-in lines (the phones in stock and one
// per sale line) and the sale lines: showing each up to its first page
// (target 100 ms) and one keystroke of the history's serial box; the
// cashier report and the commission report, each shown on the last day's
// rows (a cash-book row for every sale line) up to its first pages (target
// 100 ms each); the member window over 100 000 members and the points
// ledger over 1 000 000 rows: showing each up to its first page with
// footers (target 100 ms) and one keystroke of the member search; the
// flexible sales query over the sale lines, 300 000 goods sale lines and
// 100 000 SIM sales: showing it up to the phone list's first page with its
// lists, footers and totals (target 100 ms); with 100 000 repairs, the
// repair registration's serial look-up and its 机型 and 颜色 drop-downs over
// the sale lines, and the first pages of the pick-up list and of the repair
// history (targets 100 ms each); the goods sales query over 1 000 000 goods
// sale lines and the goods stock-in query over 1 000 000 goods stock-in
// records: showing each up to its first page with its footers (and the
// profit of the sales) (target 100 ms each); the two lists of returns and exchanges:
// the phones in stock and the sale lines, each shown up to its first page
// with its filter lists and footers (target 100 ms each); the reminders over
// the phones in stock, the members and 10 000 goods rows: showing them with
// their three lists up to their first pages (target 100 ms).
//
//   QT_QPA_PLATFORM=offscreen ./bench_queries [sale lines] [runs] [eager]
//
// "eager" reads the lists whole, as slips and short look-ups do, for
// comparison; 0 sale lines times the look-ups only.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <cstdio>
#include <ctime>
#include <functional>

#include "aftersales/baobiaofrm.h"
#include "aftersales/caituihuanfrm.h"
#include "aftersales/qujifrm.h"
#include "aftersales/shengrifrm.h"
#include "aftersales/songxiufrm.h"
#include "aftersales/tichengbaobiaofrm.h"
#include "aftersales/weixiulishifrm.h"
#include "aftersales/xiangxijilufrm.h"
#include "aftersales/xiaoshoutuihuanfrm.h"
#include "aftersales/xinhuiyuanfrm.h"
#include "app/mainfrm.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "bench/benchfolder.h"
#include "common/memberbirthday.h"
#include "goods_sim/haokakucunfrm.h"
#include "goods_sim/haokarukuchaxunfrm.h"
#include "goods_sim/haokaxiaoshouchaxunfrm.h"
#include "goods_sim/peijiankucunfrm.h"
#include "goods_sim/peijianrukuchaxunfrm.h"
#include "goods_sim/peijianxiaoshouchaxunfrm.h"
#include "phones/kucunchaxunfrm.h"
#include "phones/lishiziliaofrm.h"
#include "phones/rukudanfrm.h"
#include "phones/rukumingxifrm.h"
#include "phones/xiaoshoumingxifrm.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/seam.h"
#include "quietseam.h"

namespace {

db::Connection* connection() { return DM1()->ADOConnection1; }

// A numbered list of `count` rows, 1 to count.
QString numbers(int count) {
    return QStringLiteral(
               "with recursive n(i) as (select 1 union all select i + 1 from n "
               "where i < %1) ")
        .arg(count);
}

// `values` picked by `i` modulo their count, as a SQL case expression.
QString pick(const QString& index, const QStringList& values) {
    QString sql = QStringLiteral("case (%1) % %2").arg(index).arg(values.size());
    for (int k = 0; k < values.size(); ++k)
        sql += QStringLiteral(" when %1 then '%2'").arg(k).arg(values[k]);
    return sql + QStringLiteral(" end");
}

const QStringList kRooms = {"门店", "一分店", "二分店", "仓库"};
const QStringList kModels = {"华为Mate60", "华为P60",  "华为nova12", "小米14",     "小米13",
                             "红米K70",    "苹果15",   "苹果15Pro",  "苹果14",     "OPPOReno11",
                             "OPPOFindX7", "vivoX100", "vivoS18",    "荣耀Magic6", "荣耀90"};
const QStringList kPeople = {"王五", "赵六", "钱七", "孙八", "周九", "吴十"};
const QStringList kColours = {"黑", "白", "蓝", "金", "绿"};
const QStringList kAccounts = {"现金", "现金", "微信", "支付宝", "刷卡"};
const QStringList kNotes = {"展示机", "预定", "二手", "样机", "待检", "赠品机", "返厂换新"};

// Sale lines over four years (2021 to 2024), newest last; one line in three
// names a member; prices by model with some spread.
void fillSales(int lines) {
    const QString sql =
        numbers(lines) +
        QStringLiteral(
            "insert into 出库明细 (经手人, 收款账户, 会员卡号, 当前库, 顾客名称, 联系电话, 备注, "
            "出库单号, 出库日期, 串码, 机型, 进价, 售价, 底价, 配件, 颜色, 供应商, 出库原因, "
            "业务员, 提成) select %1, %2, case when i % 3 = 0 then 'VIP' || substr('00000' "
            "|| (abs(random()) % 20000), -5) else '' end, %3, '顾客' || (i % 7919), '138' || "
            "substr('00000000' || ((i * 7) % 100000000), -8), '', substr('0000000000' || (i / 2 + "
            "1), -10), "
            "date('2021-01-01', '+' || (i * 1461 / %4) || ' days'), '86' || substr('0000000000000' "
            "|| ("
            "i), -13), %5, 1000 + (i % 15) * 300 + abs(random()) % 200, 1500 + (i % 15) * 300 + "
            "abs(random()) % 400, 1300 + (i % 15) * 300, '双电双充', %6, '天音通信', '销售', "
            "%7, 20 + i % 31 from n")
            .arg(pick("i % 3", {"张三", "李四", "店长"}), pick("i", kAccounts),
                 pick("i / 7", kRooms))
            .arg(lines)
            .arg(pick("i", kModels), pick("i / 3", kColours), pick("i / 11", kPeople));
    db::exec(connection(), sql);
}

// Phones in stock with their stock-in lines; a few carry a note.
void fillStock(int phones) {
    const QString values =
        QStringLiteral(
            "select '35' || substr('0000000000000' || (i), -13), %1, 1000 + (i % 15) * 300, 1500 + "
            "(i % 15) * 300, "
            "1300 + (i % 15) * 300, 20, %2, date('2024-01-01', '+' || (i % 365) || ' days'), "
            "case when i % 10 = 0 then %3 else null end from n")
            .arg(pick("i", kModels), pick("i / 5", kRooms), pick("i / 10", kNotes));
    db::exec(connection(), numbers(phones) +
                               QStringLiteral("insert into 库存资料 (串码, 机型, 进价, 售价, 底价, "
                                              "提成标准, 当前库, 入库日期, 备注) ") +
                               values);
    db::exec(connection(), numbers(phones) +
                               QStringLiteral("insert into 入库明细 (串码, 机型, 进价, 售价, 底价, "
                                              "入库单号, 当前库, 入库日期, 备注) ") +
                               values);
}

// One stock-in line for every phone sold: the same serials, models and
// prices, a day to a month before the sale.
void fillSoldStockIns(int lines) {
    const QString sql =
        numbers(lines) +
        QStringLiteral(
            "insert into 入库明细 (串码, 机型, 进价, 售价, 底价, 配件, 颜色, 供应商, 入库原因, "
            "经手人, 入库单号, 当前库, 入库日期) select '86' || substr('0000000000000' || (i), "
            "-13), %1, 1000 + (i % 15) * 300, 1500 + (i % 15) * 300, 1300 + (i % 15) * 300, "
            "'双电双充', %2, '天音通信', '进货', %3, substr('0000000000' || (i / 20 + 1), -10), "
            "%4, date('2021-01-01', '+' || (i * 1461 / %5 - 1 - i % 30) || ' days') from n")
            .arg(pick("i", kModels), pick("i / 3", kColours), pick("i / 11", kPeople),
                 pick("i / 7", kRooms))
            .arg(lines);
    db::exec(connection(), sql);
}

// The cash-book row of every sale line, as the sale booked it.
void fillCashBook() {
    db::exec(connection(),
             QStringLiteral("insert into 收支记录 (日期, 时间, 类别, 金额, 收款账户, 顾客姓名, "
                            "经手人) select 出库日期, '10:00:00', '手机销售', 售价, 收款账户, "
                            "顾客名称, 经手人 from 出库明细"));
}

// Goods sale lines over the same four years, one in five a gift.
void fillGoodsSales(int lines) {
    const QString sql =
        numbers(lines) +
        QStringLiteral(
            "insert into 商品销售记录 (编号, 单号, 类别, 商品编号, 商品名称, 商品类别, 单位, 进价, "
            "售价, 数量, 总进价, 总售价, 当前库, 收款账户, 会员卡号, 会员姓名, 联系电话, 日期, "
            "时间, 经手人, 业务员, 提成) select substr('0000000000' || (i / 2 + 1), -10), '', "
            "case when i % 5 = 0 then '赠送' else '正常销售' end, 'G' || (i % 500), '商品' || (i "
            "% 500), '配件', '个', 10, case when i % 5 = 0 then 0 else 20 end, 1 + i % 3, 10 * "
            "(1 + i % 3), case when i % 5 = 0 then 0 else 20 * (1 + i % 3) end, %1, %2, '', "
            "'顾客' || (i % 7919), '', date('2021-01-01', '+' || (i * 1461 / %3) || ' days'), "
            "'10:00:00', '张三', %4, 1 from n")
            .arg(pick("i / 7", kRooms), pick("i", kAccounts))
            .arg(lines)
            .arg(pick("i / 11", kPeople));
    db::exec(connection(), sql);
}

// Goods stock-in records over the same four years, by five operators.
void fillGoodsStockIns(int records) {
    const QString sql =
        numbers(records) +
        QStringLiteral(
            "insert into 商品入库记录 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, "
            "数量, "
            "总进价, 总售价, 日期, 经手人) select 'G' || (i % 500), %1, '商品' || (i % 500), "
            "case when i % 4 = 0 then '耳机' else '配件' end, '个', 10, 20, 1 + i % 20, 10 * (1 + "
            "i % 20), 20 * (1 + i % 20), date('2021-01-01', '+' || (i * 1461 / %2) || ' days'), "
            "%3 from n")
            .arg(pick("i / 7", kRooms))
            .arg(records)
            .arg(pick("i / 11", kPeople));
    db::exec(connection(), sql);
}

// SIM sales over the same four years, with commission.
void fillSimSales(int sales) {
    const QString sql =
        numbers(sales) +
        QStringLiteral(
            "insert into 号卡销售记录 (编号, 号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, "
            "会员姓名, 收款账户, 日期, 经手人, 业务员, 提成) select substr('0000000000' || i, "
            "-10), '139' || substr('00000000' || i, -8), 'K' || i, %1, 30, 50, 5, %2, '顾客' || "
            "(i % 7919), %3, date('2021-01-01', '+' || (i * 1461 / %4) || ' days'), '张三', %5, 1 "
            "from n")
            .arg(pick("i", {"移动", "联通", "电信"}), pick("i / 7", kRooms), pick("i", kAccounts))
            .arg(sales)
            .arg(pick("i / 11", kPeople));
    db::exec(connection(), sql);
}

// Repairs over four years, one in fifty still in repair; the serials are
// those of the sale lines.
void fillRepairs(int repairs) {
    const QString sql =
        numbers(repairs) +
        QStringLiteral(
            "insert into 返修记录 (编号, 标志, 送修日期, 串码, 机型, 颜色, 供应商, 配件, 顾客姓名, "
            "联系电话, 故障现象, 维修费, 送修经手人, 取机日期, 取机经手人, 收款账户) select "
            "substr('0000000000' || i, -10), case when i % 50 = 0 then 'N' else 'Y' end, "
            "date('2021-01-01', '+' || (i * 1461 / %1) || ' days'), '86' || "
            "substr('0000000000000' || (i * 7), -13), %2, %3, '天音通信', '双电双充', '顾客' || "
            "(i % 7919), '139' || substr('00000000' || i, -8), '不开机', 50 + i % 200, %4, case "
            "when i % 50 = 0 then null else date('2021-01-05', '+' || (i * 1461 / %1) || ' days') "
            "end, case when i % 50 = 0 then null else %4 end, case when i % 50 = 0 then null else "
            "%5 end from n")
            .arg(repairs)
            .arg(pick("i", kModels), pick("i / 3", kColours),
                 pick("i % 3", {"张三", "李四", "店长"}), pick("i", kAccounts));
    db::exec(connection(), sql);
}

double rssMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ')[0].toDouble() / 1024;
    return 0;
}

double cpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Elapsed time and the program's own processor time (the machine may be busy).
struct Cost {
    double ms = 0;
    double cpu = 0;

    Cost& operator+=(const Cost& other) {
        ms += other.ms;
        cpu += other.cpu;
        return *this;
    }
    Cost operator+(const Cost& other) const { return Cost(*this) += other; }
    Cost operator/(int runs) const { return {ms / runs, cpu / runs}; }
};

Cost measure(const std::function<void()>& work) {
    QElapsedTimer timer;
    const double cpuStart = cpuMs();
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e6, cpuMs() - cpuStart};
}

// The sale list as a query window shows it: a grid with footers.
struct SaleList {
    QWidget host;
    ui::DataGrid* grid;
    db::Query* query = DM1()->ADOQuery45;

    explicit SaleList(bool paged) : grid(new ui::DataGrid(&host)) {
        query->setPaged(paged);
        (new QVBoxLayout(&host))->addWidget(grid);
        grid->setDataSource(DM1()->DataSource45);
        grid->setColumns({{"出库单号", {}},
                          {"出库日期", {}},
                          {"串码", {}},
                          {"机型", "型号"},
                          {"进价", {}},
                          {"售价", {}},
                          {"会员卡号", {}},
                          {"业务员", {}},
                          {"当前库", "当前库房"}});
        grid->setTitleSort(true);
        grid->setFooterText("出库日期", "合计数量");
        grid->setFooterCount("串码");
        grid->setFooterSum("进价");
        grid->setFooterSum("售价");
        host.resize(1200, 700);
        host.show();
        QCoreApplication::processEvents();
    }

    // Opens the list: its first page (the rows read, the grid laid out).
    void open(const QString& sql, const QVariantMap& params) {
        query->close();
        query->setSql(sql);
        for (auto it = params.begin(); it != params.end(); ++it) query->bind(it.key(), it.value());
        query->open();
        if (grid->model()->rowCount() == 0) qFatal("no rows");
        grid->doItemsLayout();
    }

    // The footers worked out and everything painted.
    void showFooters() {
        if (grid->footerText("串码").isEmpty()) qFatal("no footer");
        QCoreApplication::processEvents();
    }

    void clickTitle(const QString& field) {
        QHeaderView* header = grid->horizontalHeader();
        for (int column = 0; column < header->count(); ++column)
            if (grid->fieldOfColumn(column) == field) {
                header->setSortIndicator(column, header->sortIndicatorSection() == column
                                                     ? Qt::DescendingOrder
                                                     : Qt::AscendingOrder);
                showFooters();
                return;
            }
        qFatal("no column %s", qPrintable(field));
    }

    void clearSort() { grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); }
};

const QString kAllLines = QStringLiteral("select * from 出库明细 order by 出库日期");
const QString kSomeLines = QStringLiteral(
    "select * from 出库明细 where 出库日期 between :从 and :到 and 机型 like :机型 "
    "order by 出库日期");
const QVariantMap kSomeParams = {
    {"从", QDate(2023, 4, 1)}, {"到", QDate(2023, 6, 30)}, {"机型", "%华为%"}};

void printFigure(const char* what, const Cost& cost, const char* target) {
    std::printf("%-46s %9.1f ms (cpu %8.1f ms)  %s\n", what, cost.ms, cost.cpu, target);
}

void measureLists(int runs, bool paged) {
    SaleList list(paged);
    Cost first, footers, filtered, filteredFooters, sortIndexed, sortPlain;
    for (int run = 0; run < runs; ++run) {
        first += measure([&] { list.open(kAllLines, {}); });
        footers += measure([&] { list.showFooters(); });
        if (run == 0) {
            std::printf("%-44s %9.0f MB  (target 200 MB)\n", "memory after the first page (RSS)",
                        rssMegabytes());
            std::printf("  %d rows read, footers %s / %s / %s\n", list.query->recordCount(),
                        qPrintable(list.grid->footerText("串码")),
                        qPrintable(list.grid->footerText("进价")),
                        qPrintable(list.grid->footerText("售价")));
        }
        sortIndexed += measure([&] { list.clickTitle("机型"); });
        list.clearSort();
        filtered += measure([&] { list.open(kSomeLines, kSomeParams); });
        filteredFooters += measure([&] { list.showFooters(); });
        if (run == 0)
            std::printf("  filtered: %s lines\n", qPrintable(list.grid->footerText("串码")));
        list.query->close();
    }
    // Last: a sort without an index reads and sorts every line, and what is
    // measured after it would pay for the memory it leaves behind.
    list.open(kAllLines, {});
    sortPlain = measure([&] { list.clickTitle("售价"); });
    printFigure("all sale lines: first page", first / runs, "");
    printFigure("all sale lines: footers", footers / runs, "");
    printFigure("all sale lines: first page with footers", (first + footers) / runs,
                "(target 100 ms)");
    printFigure("date range and text: first page", filtered / runs, "");
    printFigure("date range and text: first page with footers", (filtered + filteredFooters) / runs,
                "(target 100 ms)");
    printFigure("title sort on 机型", sortIndexed / runs, "(target 100 ms)");
    printFigure("title sort on 售价 (no index, one run)", sortPlain, "");
}

// The look-ups that showing the stock-in slip and entering its purchase
// price run: the distinct notes of the stock and the last prices of a model;
// the statements as the slip runs them, then as they ran before their
// indexes (and, for the prices, before reading one row only).
const QString kNoteList = QStringLiteral("Select distinct 备注 from 库存资料 ");
const QString kLastPrices = QStringLiteral(
    "select 进价, 底价, 售价 from 入库明细 where 机型 = :机型 order by 入库日期 desc limit 1");
const QString kFormerLastPrices = QStringLiteral(
    "select 进价, 底价, 售价 from 入库明细 where 机型 = :机型 order by 入库日期 desc");

Cost timeLookUp(const QString& sql, int runs) {
    db::Query* query = DM1()->ADOall;
    Cost cost;
    for (int run = 0; run < runs; ++run) {
        cost += measure([&] {
            query->close();
            query->setSql(sql);
            if (sql.contains(QStringLiteral(":机型"))) query->bind("机型", "华为P60");
            query->open();
        });
        if (query->isEmpty()) qFatal("the look-up found nothing");
    }
    query->close();
    return cost / runs;
}

void measureLookUps(int runs) {
    Trukudan* slip = forms().rukudan;
    Cost show;
    for (int run = 0; run < runs; ++run) {
        show += measure([&] { slip->show(); });
        // The notes and the empty note of the phones without one.
        if (slip->ComboBox8->count() != kNotes.size() + 1) qFatal("the note list is wrong");
        slip->hide();
    }
    printFigure("show the stock-in slip (all its lists)", show / runs, "");
    printFigure("note list", timeLookUp(kNoteList, runs), "");
    printFigure("last prices of a model", timeLookUp(kLastPrices, runs), "");
    db::exec(connection(), QStringLiteral("drop index 索引_库存资料_备注"));
    db::exec(connection(), QStringLiteral("drop index 索引_入库明细_机型_入库日期"));
    printFigure("note list, as before", timeLookUp(kNoteList, runs), "");
    printFigure("last prices of a model, as before", timeLookUp(kFormerLastPrices, runs), "");
}

// The phone list of the stock query with its footers worked out and painted.
void showPhoneList(Tkucunchaxun* window) {
    if (window->DBGridEh1->model()->rowCount() == 0) qFatal("no phones listed");
    window->DBGridEh1->doItemsLayout();
    if (window->DBGridEh1->footerText("机型").isEmpty()) qFatal("no footer");
    QCoreApplication::processEvents();
}

void clickPhoneTitle(Tkucunchaxun* window, const QString& field) {
    ui::DataGrid* grid = window->DBGridEh1;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        if (grid->fieldOfColumn(column) == field) {
            grid->horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
            showPhoneList(window);
            grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
            return;
        }
    qFatal("no column %s", qPrintable(field));
}

void measureStockQuery(int runs) {
    Tkucunchaxun* window = forms().kucunchaxun;
    forms().main->resize(1200, 800);
    forms().main->show();
    // The main window's start-up jobs (reminders) are no part of the figures.
    forms().main->Timer1->stop();
    forms().main->Timer2->stop();
    QCoreApplication::processEvents();
    Cost dock, keystroke, filter, sortModel, sortPrice;
    for (int run = 0; run < runs; ++run) {
        dock += measure([&] {
            forms().main->Dock(3, window);
            showPhoneList(window);
        });
        keystroke += measure([&] {
            window->Edit5->insert(QStringLiteral("8"));
            showPhoneList(window);
        });
        if (run == 0)
            std::printf("  search \"8\": %s phones\n",
                        qPrintable(window->DBGridEh1->footerText("机型")));
        window->ComboBox3->setCurrentIndex(0);
        window->ComboBox4->setEditText(QStringLiteral("华为P60"));
        window->CheckBox2->setChecked(false);
        window->ComboBox1->setEditText(QStringLiteral("门店"));
        window->CheckBox1->setChecked(false);
        window->DateTimePicker1->setDate(QDate(2024, 3, 1));
        window->DateTimePicker2->setDate(QDate(2024, 8, 31));
        filter += measure([&] {
            window->BitBtn1->click();
            showPhoneList(window);
        });
        if (run == 0)
            std::printf("  model, room and dates: %s phones\n",
                        qPrintable(window->DBGridEh1->footerText("机型")));
        window->CheckBox1->setChecked(true);
        window->CheckBox2->setChecked(true);
        window->ComboBox1->setCurrentIndex(0);
        window->BitBtn1->click();
        sortModel += measure([&] { clickPhoneTitle(window, QStringLiteral("机型")); });
        sortPrice += measure([&] { clickPhoneTitle(window, QStringLiteral("售价")); });
        forms().main->Undock(3);
    }
    printFigure("stock query: docked, first page with footers", dock / runs, "(target 100 ms)");
    printFigure("stock query: one phone-search keystroke", keystroke / runs, "(target 100 ms)");
    printFigure("stock query: filter with three conditions", filter / runs, "(target 100 ms)");
    printFigure("stock query: title sort on 机型", sortModel / runs, "(target 100 ms)");
    printFigure("stock query: title sort on 售价", sortPrice / runs, "(target 100 ms)");
    // The open lists hold read locks that the look-ups' index changes would wait for.
    for (db::Query* list : {DM1()->ADOQuery26, DM1()->ADOQuery2, DM1()->ADOQuery6}) list->close();
}

// A list up to its first page: rows read, the grid laid out and painted.
void showFirstPage(ui::DataGrid* grid) {
    if (grid->model()->rowCount() == 0) qFatal("nothing listed");
    grid->doItemsLayout();
    QCoreApplication::processEvents();
}

// Goods in stock: one row per code, spread over the store rooms.
void fillGoodsStock(int rows) {
    const QString sql =
        numbers(rows) +
        QStringLiteral(
            "insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, 售价, "
            "提成标准, 数量, 备注) select 'G' || substr('000000' || i, -6), %1, '商品' || (i % "
            "5000), %2, '个', 10 + i % 90, 20 + i % 150, 1, 1 + i % 50, '' from n")
            .arg(pick("i", kRooms), pick("i / 3", QStringList{"配件", "贴膜", "耳机", "充电器"}));
    db::exec(connection(), sql);
}

// The goods stock list docked: its first page with the totals of every row.
void measureGoodsStockList(int runs) {
    {
        db::SaveInTransaction save(connection());
        fillGoodsStock(100000);
        save.commit();
    }
    Tpeijiankucun* window = forms().peijiankucun;
    Cost dock;
    for (int run = 0; run < runs; ++run) {
        dock += measure([&] {
            forms().main->Dock(4, window);
            showFirstPage(window->DBGridEh1);
            if (window->Edit1->text().isEmpty()) qFatal("no totals");
        });
        if (run == 0)
            std::printf("  100000 goods rows: totals %s / %s\n", qPrintable(window->Edit1->text()),
                        qPrintable(window->Edit2->text()));
        forms().main->Undock(4);
    }
    printFigure("goods stock list: docked, first page with totals", dock / runs, "(target 100 ms)");
    DM1()->ADOQuery2->close();
}

void measureHistoryWindows(int runs) {
    Trukumingxi* detail = forms().rukumingxi;
    Tlishiziliao* history = forms().lishiziliao;
    Cost showDetail, showHistory, keystroke;
    for (int run = 0; run < runs; ++run) {
        showDetail += measure([&] {
            detail->show();
            showFirstPage(detail->DBGridEh1);
            if (detail->DBGridEh1->footerText("当前库").isEmpty()) qFatal("no footer");
        });
        if (run == 0)
            std::printf("  stock-in lines: %s\n",
                        qPrintable(detail->DBGridEh1->footerText("当前库")));
        detail->hide();
        showHistory += measure([&] {
            history->show();
            showFirstPage(history->DBGridEh1);
            showFirstPage(history->DBGridEh2);
        });
        keystroke += measure([&] {
            history->Edit1->insert(QStringLiteral("8"));
            showFirstPage(history->DBGridEh1);
            showFirstPage(history->DBGridEh2);
        });
        history->hide();
    }
    printFigure("stock-in detail: shown, first page with footers", showDetail / runs,
                "(target 100 ms)");
    printFigure("phone history: shown, both first pages", showHistory / runs, "(target 100 ms)");
    printFigure("phone history: one serial keystroke", keystroke / runs, "");
    for (db::Query* list : {DM1()->ADOQuery44, DM1()->ADOQuery46, DM1()->ADOQuery47}) list->close();
}

// The report windows open on today's rows: the clock stands on a day of
// the sales.
class SaleDay : public ui::Clock {
  public:
    QDate day;
    QDate today() const override { return day; }
    QTime timeOfDay() const override { return QTime(18, 0); }
};

void measureReportWindows(int runs) {
    SaleDay clock;
    // The very last day holds one line; the day before it a full day's sales.
    clock.day = db::scalar(connection(), QStringLiteral("select max(出库日期) from 出库明细"))
                    .toDate()
                    .addDays(-1);
    ui::setClock(&clock);
    Tbaobiao* cashier = forms().baobiao;
    Ttichengbaobiao* commission = forms().tichengbaobiao;
    Cost showCashier, showCommission;
    for (int run = 0; run < runs; ++run) {
        showCashier += measure([&] {
            cashier->show();
            showFirstPage(cashier->DBGridEh1);
            showFirstPage(cashier->DBGridEh2);
            if (cashier->DBGridEh2->footerText("金额").isEmpty()) qFatal("no footer");
        });
        if (run == 0)
            std::printf("  cashier on %s: %s rows, %s\n", qPrintable(db::dateText(clock.day)),
                        qPrintable(cashier->DBGridEh2->footerText("类别")),
                        qPrintable(cashier->DBGridEh2->footerText("金额")));
        cashier->hide();
        showCommission += measure([&] {
            commission->show();
            showFirstPage(commission->DBGridEh1);
            if (commission->DBGridEh1->footerText("提成").isEmpty()) qFatal("no footer");
        });
        if (run == 0)
            std::printf("  commissions: %d salespeople, %s\n", DM1()->ADOQuery42->recordCount(),
                        qPrintable(commission->DBGridEh1->footerText("提成")));
        commission->hide();
    }
    printFigure("cashier report: shown, both first pages", showCashier / runs, "(target 100 ms)");
    printFigure("commission report: shown with its sums", showCommission / runs, "(target 100 ms)");
    for (int n : {9, 10, 11, 42, 43, 53, 54, 55, 56}) DM1()->ADOQuery(n)->close();
    ui::setClock(nullptr);
}

// Members VIP00001 on, with a birthday, points and a start date over the years.
void fillMembers(int members) {
    db::exec(connection(),
             numbers(members) +
                 QStringLiteral(
                     "insert into 会员卡信息 (会员卡号, 卡类别, 会员姓名, 性别, 生日类型, 生日, "
                     "会员生日, 地址, 手机, 积分, 起用日期) select 'VIP' || substr('00000' || i, "
                     "-5), '会员卡', '会员' || i, %1, '公历', date('1960-01-01', '+' || (i % "
                     "15000) || ' days'), '1-1', %2, '139' || substr('00000000' || i, -8), i % "
                     "500, date('2021-01-01', '+' || (i % 1400) || ' days') from n")
                     .arg(pick("i", {"男", "女"}), pick("i / 3", kRooms)));
}

// Ledger rows of the members' sales and redemptions over four years.
void fillLedger(int rows, int members) {
    db::exec(connection(),
             numbers(rows) +
                 QStringLiteral(
                     "insert into 流水记录 (会员卡号, 会员姓名, 电话, 增减积分, 增减原因, 备注, "
                     "日期, 时间, 经手人, 出库单号) select 'VIP' || substr('00000' || (1 + (i * "
                     "7919) % %1), -5), '会员', '13900000000', case when i % 10 = 0 then -20 "
                     "else 15 end, case when i % 10 = 0 then '兑换积分' else '购物消费' end, '', "
                     "date('2021-01-01', '+' || (i * 1461 / %2) || ' days'), '10:00:00', %3, "
                     "substr('0000000000' || i, -10) from n")
                     .arg(members)
                     .arg(rows)
                     .arg(pick("i", kPeople)));
}

void measureMemberWindows(int runs) {
    Cost fill = measure([] {
        db::SaveInTransaction save(connection());
        fillMembers(100000);
        fillLedger(1000000, 100000);
        save.commit();
    });
    std::printf("made 100000 members and 1000000 ledger rows in %.1f s\n", fill.ms / 1000);
    Txinhuiyuan* members = forms().xinhuiyuan;
    Txiangxijilu* ledger = forms().xiangxijilu;
    Cost showMembers, memberFooters, keystroke, showLedger, ledgerFooters;
    for (int run = 0; run < runs; ++run) {
        showMembers += measure([&] {
            members->show();
            showFirstPage(members->DBGridEh1);
        });
        memberFooters += measure([&] {
            if (members->DBGridEh1->footerText("会员姓名").isEmpty()) qFatal("no footer");
            QCoreApplication::processEvents();
        });
        if (run == 0)
            std::printf("  members: %s, points %s\n",
                        qPrintable(members->DBGridEh1->footerText("会员姓名")),
                        qPrintable(members->DBGridEh1->footerText("积分")));
        members->ComboBox3->setCurrentIndex(1);
        keystroke += measure([&] {
            members->Edit7->insert(QStringLiteral("9"));
            showFirstPage(members->DBGridEh1);
        });
        members->hide();
        showLedger += measure([&] {
            ledger->show();
            showFirstPage(ledger->DBGridEh1);
        });
        ledgerFooters += measure([&] {
            if (ledger->DBGridEh1->footerText("增减积分").isEmpty()) qFatal("no footer");
            QCoreApplication::processEvents();
        });
        if (run == 0)
            std::printf("  ledger rows: %s, points %s\n",
                        qPrintable(ledger->DBGridEh1->footerText("会员姓名")),
                        qPrintable(ledger->DBGridEh1->footerText("增减积分")));
        ledger->hide();
    }
    printFigure("members: shown, first page", showMembers / runs, "");
    printFigure("members: footers", memberFooters / runs, "");
    printFigure("members: shown, first page with footers", (showMembers + memberFooters) / runs,
                "(target 100 ms)");
    printFigure("members: one name-search keystroke", keystroke / runs, "");
    printFigure("points ledger: shown, first page", showLedger / runs, "");
    printFigure("points ledger: footers", ledgerFooters / runs, "");
    printFigure("points ledger: shown, first page with footers",
                (showLedger + ledgerFooters) / runs, "(target 100 ms)");
    for (db::Query* list : {DM1()->ADOQuery34, DM1()->ADOQuery38}) list->close();
}

// Members born over the years, one in four counting the lunar calendar; goods
// of every stock level.
void fillReminderRows(int goods) {
    db::exec(connection(), QStringLiteral("update 会员卡信息 set 会员生日 = %1, 生日类型 = case "
                                          "when rowid % 4 = 0 then '农历' else '公历' end")
                               .arg(MemberBirthdaySql(QStringLiteral("生日"))));
    db::exec(connection(),
             numbers(goods) +
                 QStringLiteral("insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, "
                                "进价, 售价, 数量) select '69' || substr('0000000000' || i, -10), "
                                "%1, %2 || i, '配件', %3, 10, 20 + i % 50, i % 20 from n")
                     .arg(pick("i / 7", kRooms), pick("i", {"充电器", "耳机", "数据线", "手机壳"}),
                          pick("i / 3", {"个", "副", "根"})));
}

// The reminders over 100 000 phones in stock, 100 000 members and 10 000
// goods rows: shown with today's birthdays, the phones in stock for over
// three months and the goods at or below 5, each list up to its first page
// with its footers; then the birthdays of five days.
void measureReminders(int runs) {
    const Cost fill = measure([] {
        db::SaveInTransaction save(connection());
        fillReminderRows(10000);
        save.commit();
    });
    std::printf("gave the members birthdays and made 10000 goods rows in %.1f s\n", fill.ms / 1000);
    SaleDay clock;
    clock.day = QDate(2025, 3, 7);
    ui::setClock(&clock);
    Tshengri* window = forms().shengri;
    Cost show, fiveDays;
    for (int run = 0; run < runs; ++run) {
        show += measure([&] {
            window->show();
            for (ui::DataGrid* grid : {window->DBGridEh1, window->DBGridEh2, window->DBGridEh3})
                showFirstPage(grid);
            if (window->DBGridEh2->footerText("售价").isEmpty()) qFatal("no footer");
            if (window->DBGridEh3->footerText("数量").isEmpty()) qFatal("no footer");
            QCoreApplication::processEvents();
        });
        if (run == 0)
            std::printf("  birthdays today: %d rows read, overdue phones: %s, low stock: %s\n",
                        DM1()->ADOQuery58->recordCount(),
                        qPrintable(window->DBGridEh2->footerText("机型")),
                        qPrintable(window->DBGridEh3->footerText("数量")));
        fiveDays += measure([&] {
            window->BitBtn2->click();
            showFirstPage(window->DBGridEh1);
        });
        window->hide();
    }
    printFigure("reminders: shown, three first pages with footers", show / runs, "(target 100 ms)");
    printFigure("reminders: birthdays of five days", fiveDays / runs, "");
    for (int n : {58, 59, 60}) DM1()->ADOQuery(n)->close();
    ui::setClock(nullptr);
}

void measureSalesQuery(int runs) {
    Tchukulinghuochaxun* window = forms().chukulinghuochaxun;
    Cost show;
    for (int run = 0; run < runs; ++run) {
        show += measure([&] {
            window->show();
            showFirstPage(window->DBGridEh1);
            if (window->DBGridEh1->footerText("串码").isEmpty()) qFatal("no footer");
            if (window->Edit5->text().isEmpty()) qFatal("no totals");
        });
        if (run == 0)
            std::printf("  sale lines %s, takings %s, profit %s, customers listed %d\n",
                        qPrintable(window->DBGridEh1->footerText("串码")),
                        qPrintable(window->Edit5->text()), qPrintable(window->Edit10->text()),
                        window->ComboBox4->count() - 1);
        window->hide();
    }
    printFigure("sales query: shown, first page, lists, totals", show / runs, "(target 100 ms)");
    for (db::Query* list : {DM1()->ADOQuery45, DM1()->ADOQuery3, DM1()->ADOQuery7}) list->close();
}

// The two goods queries, each shown up to its first page with its footers:
// the sales with their profit over `lines` goods sale lines (the start made
// three in ten of them), the stock-ins over as many records.
void measureGoodsQueries(int runs, int lines) {
    const Cost fill = measure([&] {
        db::SaveInTransaction save(connection());
        fillGoodsSales(lines - lines * 3 / 10);
        fillGoodsStockIns(lines);
        save.commit();
    });
    std::printf("made %d goods sale lines and %d goods stock-in records in %.1f s\n", lines, lines,
                fill.ms / 1000);
    Tpeijianxiaoshouchaxun* sales = forms().peijianxiaoshouchaxun;
    Tpeijianrukuchaxun* stockIns = forms().peijianrukuchaxun;
    Cost showSales, showStockIns;
    for (int run = 0; run < runs; ++run) {
        showSales += measure([&] {
            sales->show();
            showFirstPage(sales->DBGridEh1);
            if (sales->DBGridEh1->footerText("总售价").isEmpty()) qFatal("no footer");
            if (sales->Edit1->text().isEmpty()) qFatal("no profit");
        });
        if (run == 0)
            std::printf("  goods lines: quantity %s, profit %s, customers listed %d\n",
                        qPrintable(sales->DBGridEh1->footerText("数量")),
                        qPrintable(sales->Edit1->text()), sales->ComboBox5->count());
        sales->hide();
        showStockIns += measure([&] {
            stockIns->show();
            showFirstPage(stockIns->DBGridEh1);
            if (stockIns->DBGridEh1->footerText("数量").isEmpty()) qFatal("no footer");
        });
        if (run == 0)
            std::printf("  goods stock-ins: quantity %s, names listed %d\n",
                        qPrintable(stockIns->DBGridEh1->footerText("数量")),
                        stockIns->ComboBox1->count() - 1);
        stockIns->hide();
    }
    printFigure("goods sales query: shown, first page, profit", showSales / runs,
                "(target 100 ms)");
    printFigure("goods stock-in query: shown, first page", showStockIns / runs, "(target 100 ms)");
    for (db::Query* list : {DM1()->ADOQuery3, DM1()->ADOQuery13}) list->close();
}

// The repair windows over 100 000 repairs and the sale lines: the serial
// look-up of the registration, its two drop-downs over the sale lines, and
// the first pages of the pick-up list and of the history.
void measureRepairs(int runs) {
    const Cost fill = measure([] {
        db::SaveInTransaction save(connection());
        fillRepairs(100000);
        save.commit();
    });
    std::printf("made 100000 repairs in %.1f s\n", fill.ms / 1000);
    Tsongxiu* registration = forms().songxiu;
    registration->show();
    Cost lookUp, models, colours;
    for (int run = 0; run < runs; ++run) {
        registration->Edit1->setText(
            QStringLiteral("86%1").arg(run * 1000 + 7, 13, 10, QLatin1Char('0')));
        lookUp += measure([&] { registration->Edit1Exit(); });
        if (registration->ComboBox1->currentText().isEmpty()) qFatal("the serial was not found");
        models +=
            measure([&] { static_cast<ui::DropDownBox*>(registration->ComboBox1)->refill(); });
        colours +=
            measure([&] { static_cast<ui::DropDownBox*>(registration->ComboBox2)->refill(); });
        if (registration->ComboBox2->count() != kColours.size()) qFatal("the colours are wrong");
    }
    registration->hide();
    printFigure("repair registration: serial look-up", lookUp / runs, "(target 100 ms)");
    printFigure("repair registration: 机型 drop-down", models / runs, "(target 100 ms)");
    printFigure("repair registration: 颜色 drop-down", colours / runs, "(target 100 ms)");

    Tquji* pickUp = forms().quji;
    Tweixiulishi* history = forms().weixiulishi;
    Cost pickUpList, historyLists;
    for (int run = 0; run < runs; ++run) {
        pickUpList += measure([&] {
            pickUp->show();
            showFirstPage(pickUp->DBGridEh1);
            if (pickUp->DBGridEh1->footerText("故障现象").isEmpty()) qFatal("no footer");
        });
        if (run == 0)
            std::printf("  in repair: %s\n", qPrintable(pickUp->DBGridEh1->footerText("故障现象")));
        pickUp->hide();
        historyLists += measure([&] {
            history->show();
            showFirstPage(history->DBGridEh1);
            showFirstPage(history->DBGridEh2);
            if (history->DBGridEh2->footerText("维修费").isEmpty()) qFatal("no footer");
        });
        if (run == 0)
            std::printf("  picked up: %s\n",
                        qPrintable(history->DBGridEh2->footerText("故障现象")));
        history->hide();
    }
    printFigure("pick-up list: shown, first page with footer", pickUpList / runs,
                "(target 100 ms)");
    printFigure("repair history: shown, both first pages with footers", historyLists / runs,
                "(target 100 ms)");
    for (db::Query* list : {DM1()->ADOQuery15, DM1()->ADOQuery16, DM1()->ADOQuery17}) list->close();
}

// The SIM lists: 100 000 cards in stock, 1 000 000 stock-in records (the
// cards in stock among them) and the SIM sales made up to 1 000 000, all over
// the same four years.
const QStringList kCarriers = {"移动", "联通", "电信"};

void fillSimStock(int cards) {
    const QString sql =
        numbers(cards) +
        QStringLiteral(
            "insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 佣金, 提成标准, 当前库, 备注) "
            "select '137' || substr('00000000' || i, -8), 'C' || i, %1, 30, 50, 5, 1, %2, case "
            "when i % 50 = 0 then '靓号' else '' end from n")
            .arg(pick("i", kCarriers), pick("i / 7", kRooms));
    db::exec(connection(), sql);
}

void fillSimStockIns(int records) {
    const QString sql =
        numbers(records) +
        QStringLiteral(
            "insert into 号卡入库记录 (号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 日期, 经手人, "
            "备注) select '137' || substr('00000000' || i, -8), 'C' || i, %1, 30, 50, 5, %2, "
            "date('2021-01-01', '+' || (i * 1461 / %3) || ' days'), '张三', '' from n")
            .arg(pick("i", kCarriers), pick("i / 7", kRooms))
            .arg(records);
    db::exec(connection(), sql);
}

// SIM sales numbered after those already made, until there are `total`.
void fillMoreSimSales(int total) {
    const int made =
        db::scalar(connection(), QStringLiteral("select count(*) from 号卡销售记录")).toInt();
    if (made >= total) return;
    const QString sql =
        numbers(total - made) +
        QStringLiteral(
            "insert into 号卡销售记录 (编号, 号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, "
            "会员姓名, 收款账户, 日期, 经手人, 业务员, 提成) select substr('0000000000' || (i + "
            "%1), -10), '136' || substr('00000000' || i, -8), 'S' || i, %2, 30, 50, 5, %3, "
            "'顾客' || (i % 7919), %4, date('2021-01-01', '+' || (i * 1461 / %5) || ' days'), "
            "'张三', %6, 1 from n")
            .arg(made)
            .arg(pick("i", kCarriers), pick("i / 7", kRooms), pick("i", kAccounts))
            .arg(total - made)
            .arg(pick("i / 11", kPeople));
    db::exec(connection(), sql);
}

// A query window shown (as its command shows it, without the modal loop) up
// to its first page with the footer of `footerField`.
Cost showQueryWindow(QWidget* window, ui::DataGrid* grid, const QString& footerField) {
    const Cost cost = measure([&] {
        window->show();
        showFirstPage(grid);
        if (grid->footerText(footerField).isEmpty()) qFatal("no footer");
    });
    return cost;
}

void measureSimLists(int runs) {
    const Cost fill = measure([] {
        db::SaveInTransaction save(connection());
        fillSimStock(100000);
        fillSimStockIns(1000000);
        fillMoreSimSales(1000000);
        save.commit();
    });
    std::printf("made 100000 SIM cards in stock, 1000000 SIM stock-ins and SIM sales in %.1f s\n",
                fill.ms / 1000);
    Thaokakucun* stock = forms().haokakucun;
    Thaokaxiaoshouchaxun* sales = forms().haokaxiaoshouchaxun;
    Thaokarukuchaxun* stockIns = forms().haokarukuchaxun;
    Cost showStock, showSales, showStockIns;
    for (int run = 0; run < runs; ++run) {
        showStock += showQueryWindow(stock, stock->DBGridEh1, QStringLiteral("当前库"));
        stock->hide();
        showSales += showQueryWindow(sales, sales->DBGridEh1, QStringLiteral("售价"));
        if (sales->Edit1->text().isEmpty()) qFatal("no profit");
        sales->hide();
        showStockIns += showQueryWindow(stockIns, stockIns->DBGridEh1, QStringLiteral("当前库"));
        stockIns->hide();
        if (run == 0)
            std::printf("  SIM cards %s, SIM sales takings %s and profit %s, SIM stock-ins %s\n",
                        qPrintable(stock->DBGridEh1->footerText("当前库")),
                        qPrintable(sales->DBGridEh1->footerText("售价")),
                        qPrintable(sales->Edit1->text()),
                        qPrintable(stockIns->DBGridEh1->footerText("当前库")));
    }
    printFigure("SIM stock list: shown, first page with footers", showStock / runs,
                "(target 100 ms)");
    printFigure("SIM sales query: shown, first page, footers, profit", showSales / runs,
                "(target 100 ms)");
    printFigure("SIM stock-in query: shown, first page with footers", showStockIns / runs,
                "(target 100 ms)");
    for (db::Query* list : {DM1()->ADOQuery6, DM1()->ADOQuery7, DM1()->ADOQuery14}) list->close();
}

}  // namespace

// The purchase list over the phones in stock and the sales list over the
// sale lines, each shown with its lists up to its first page.
void measureReturnLists(int runs) {
    Tcaituihuan* purchases = forms().caituihuan;
    Txiaoshoutuihuan* sales = forms().xiaoshoutuihuan;
    Cost showPurchases, showSales;
    for (int run = 0; run < runs; ++run) {
        purchases->SetMode(QStringLiteral("采购退货"));
        showPurchases += measure([&] {
            purchases->show();
            showFirstPage(purchases->DBGridEh1);
            if (purchases->DBGridEh1->footerText("机型").isEmpty()) qFatal("no footer");
        });
        if (run == 0)
            std::printf("  phones listed %s, models %d\n",
                        qPrintable(purchases->DBGridEh1->footerText("机型")),
                        purchases->ComboBox4->count());
        purchases->hide();
        sales->SetMode(QStringLiteral("销售退货"));
        showSales += measure([&] {
            sales->show();
            showFirstPage(sales->DBGridEh1);
            if (sales->DBGridEh1->footerText("串码").isEmpty()) qFatal("no footer");
        });
        if (run == 0)
            std::printf("  sale lines listed %s, customers read %d\n",
                        qPrintable(sales->DBGridEh1->footerText("串码")),
                        sales->ComboBox4->count() - 1);
        sales->hide();
    }
    printFigure("purchase returns list: shown, first page", showPurchases / runs,
                "(target 100 ms)");
    printFigure("sales returns list: shown, first page, lists", showSales / runs,
                "(target 100 ms)");
    for (db::Query* list : {DM1()->ADOQuery39, DM1()->ADOQuery40}) list->close();
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const bool paged = !(argc > 3 && qstrcmp(argv[3], "eager") == 0);
    QuietSeam seam;
    seam.tellBoxes = true;
    ui::setSeam(&seam);
    QTemporaryDir dir;
    const QString folder = MakeProgramFolder(dir);
    if (!CreateForms(folder)) qFatal("start-up failed");
    const Cost fill = measure([&] {
        db::SaveInTransaction save(connection());
        fillStock(100000);
        fillSales(lines);
        fillSoldStockIns(lines);
        fillCashBook();
        fillGoodsSales(lines * 3 / 10);
        fillSimSales(lines / 10);
        save.commit();
    });
    std::printf(
        "made 100000 phones in stock, %d sale lines, %d goods lines and %d SIM sales in "
        "%.1f s\n",
        lines, lines * 3 / 10, lines / 10, fill.ms / 1000);
    try {
        measureStockQuery(runs);
        measureGoodsStockList(runs);
        if (lines > 0) measureHistoryWindows(runs);
        if (lines > 0) measureReportWindows(runs);
        measureMemberWindows(runs);
        measureReminders(runs);
        if (lines > 0) measureSalesQuery(runs);
        if (lines > 0) measureRepairs(runs);
        if (lines > 0) measureGoodsQueries(runs, lines);
        measureSimLists(runs);
        if (lines > 0) measureReturnLists(runs);
    } catch (const db::DbError& error) {
        qFatal("%s", qPrintable(error.message()));
    }
    measureLookUps(runs);
    if (lines > 0) measureLists(runs, paged);
    DestroyForms();
    ui::setSeam(nullptr);
    return 0;
}
