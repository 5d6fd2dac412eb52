// A big shop after some years, and the statements that search it by a
// condition of few values beside a selective one: 100 000 phones in stock
// and 1 000 000 sold; 30 000 goods rows (10 000 codes in 3 store rooms) with
// 1 000 000 stock-ins and 1 000 000 sale lines; 100 000 SIM cards with
// 500 000 stock-ins and 500 000 sales; 50 000 members with 500 000
// points-ledger rows, 50 000 repairs and 300 000 cash-book rows. Each
// statement runs through the program's connection (target 100 ms each; a
// list's first page with its footers 200 ms):
// - the lists of phone sale lines, goods stock-ins, goods sales, SIM sales
//   and SIM stock-ins by store room, salesperson, category or carrier and a
//   month, up to the first page with their footers;
// - the goods sales' value lists (names, salespeople, categories, rooms);
// - the look-up of a goods and a SIM stock-in's stored row (undo of one);
// - the stock summary by model, the points of a sale slip, the SIM record
//   edit, the repair history of one serial, the customer telephone list;
// then, once each, the undo of every goods stock-in ("删除全部商品入库记录")
// and the deletion of the history before 2023 ("历史数据删除").
//
//   QT_QPA_PLATFORM=offscreen ./bench_indexes [scale] [runs] [before] [noundo]
//
// `scale` multiplies every count (1 is the big shop, 0.1 a tenth). "before"
// takes the file back to the release before: no statistics, none of the
// indexes added with them, the summary along the model index, the history
// deleted with the connection's usual page cache. "noundo" leaves the undo of
// every goods stock-in out (it takes hours on the big file before).
#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "admin/zhenglifrm.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "bench/benchfolder.h"
#include "common/liststatement.h"
#include "common/operator.h"
#include "goods_sim/peijianrukuchaxunfrm.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/rowdelete.h"
#include "platform/db/transaction.h"
#include "platform/ui/seam.h"
#include "quietseam.h"

namespace {

db::Connection* connection() { return DM1()->ADOConnection1; }

double g_scale = 1;

int scaled(int count) { return std::max(1, int(count * g_scale)); }

void run(const QString& sql) {
    try {
        db::exec(connection(), sql);
    } catch (const db::DbError&) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(sql));
        throw;
    }
}

// `sql` over the numbers 1 to `count` (as i).
void fill(int count, const QString& sql) {
    run(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < "
                       "%1) ")
            .arg(count) +
        sql);
}

// A day of the four years 2021 to 2024, spread evenly over `count` rows.
QString dayOf(int count) {
    return QStringLiteral("date('2021-01-01', '+' || (i * 1460 / %1) || ' days')").arg(count);
}

const QString kRoom = QStringLiteral(
    "case i / 7 % 3 when 0 then '门店' when 1 then '一分店' "
    "else '仓库' end");
const QString kPerson = QStringLiteral("'业务员' || (i / 11 % 6)");
const QString kCarrier = QStringLiteral(
    "case i % 3 when 0 then '移动' when 1 then '联通' else "
    "'电信' end");

void fillPhones() {
    const int sold = scaled(1000000);
    fill(scaled(100000),
         "insert into 库存资料 (串码, 机型, 进价, 底价, 售价, 当前库, 入库日期) select '35' || "
         "i, '机型' || (i % 150), 1000 + i % 900, 1100 + i % 900, 1500 + i % 1000, " +
             kRoom + ", date('2024-01-01', '+' || (i % 365) || ' days') from n");
    fill(sold,
         "insert into 出库明细 (出库单号, 出库日期, 串码, 机型, 进价, 售价, 当前库, 业务员, "
         "出库原因, 顾客名称, 联系电话, 会员卡号) select 'D' || (i / 2), " +
             dayOf(sold) + ", '86' || i, '机型' || (i % 150), 1000, 1500, " + kRoom + ", " +
             kPerson +
             ", case when i % 20 = 0 then '退货' else '销售' end, '顾客' || (i % 99991), "
             "'138' || (i % 99991), case when i % 3 = 0 then 'K' || (i % 50000) else '' end "
             "from n");
}

const int kCodes = 10000;

// An item of `codes` and one of the three store rooms, picked by i.
QString itemOf(int codes) { return QStringLiteral("'G' || (i % %1)").arg(codes); }
QString itemRoomOf(int codes) {
    return QStringLiteral("case i / %1 % 3 when 0 then '门店' when 1 then '一分店' else '仓库' end")
        .arg(codes);
}
QString itemNameOf(int codes) { return QStringLiteral("'商品' || (i % %1)").arg(codes); }
QString categoryOf(int codes) { return QStringLiteral("'类别' || (i % %1 % 20)").arg(codes); }

void fillGoodsStockIns() {
    const int codes = scaled(kCodes);
    const int records = scaled(1000000);
    fill(records,
         "insert into 商品入库记录 (商品编号, 当前库, 商品名称, 商品类别, 单位, 进价, "
         "售价, 数量, 总进价, 总售价, 日期, 经手人) select " +
             itemOf(codes) + ", " + itemRoomOf(codes) + ", " + itemNameOf(codes) + ", " +
             categoryOf(codes) + ", '个', 10, 20, 1 + i % 5, 10 * (1 + i % 5), 20 * (1 + i % 5), " +
             dayOf(records) + ", '张三' from n");
}

void fillGoods() {
    const int codes = scaled(kCodes);
    const int records = scaled(1000000);
    fill(3 * codes,
         QStringLiteral("insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, "
                        "进价, 售价, 数量) select 'G' || (i % %1), case (i - 1) / %1 when 0 "
                        "then '门店' when 1 then '一分店' else '仓库' end, '商品' || (i "
                        "% %1), '类别' || (i % %1 % 20), 10, 20, 500 from n")
             .arg(codes));
    fillGoodsStockIns();
    fill(records,
         "insert into 商品销售记录 (编号, 单号, 类别, 商品编号, 商品名称, 商品类别, 进价, "
         "售价, 数量, 总进价, 总售价, 当前库, 会员姓名, 日期, 业务员) select 'X' || (i / "
         "3), '', case when i % 5 = 0 then '赠送' else '正常销售' end, " +
             itemOf(codes) + ", " + itemNameOf(codes) + ", " + categoryOf(codes) +
             ", 10, 20, 1, 10, 20, " + itemRoomOf(codes) + ", '', " + dayOf(records) + ", " +
             kPerson + " from n");
}

void fillSims() {
    const int records = scaled(500000);
    fill(scaled(100000),
         "insert into 号卡管理 (号码, 运营商, 进价, 售价, 当前库) select '139' || "
         "i, " +
             kCarrier + ", 30, 50, " + kRoom + " from n");
    fill(records,
         "insert into 号卡入库记录 (号码, 卡号, 运营商, 进价, 售价, 佣金, 当前库, 日期, "
         "经手人) select '139' || i, 'K' || i, " +
             kCarrier + ", 30, 50, 5, " + kRoom + ", " + dayOf(records) + ", '张三' from n");
    fill(records,
         "insert into 号卡销售记录 (编号, 号码, 运营商, 进价, 售价, 佣金, 当前库, 日期, "
         "业务员) select 'H' || i, '137' || i, " +
             kCarrier + ", 30, 50, 5, " + kRoom + ", " + dayOf(records) + ", " + kPerson +
             " from n");
}

void fillMembersAndBooks() {
    const int ledger = scaled(500000);
    const int repairs = scaled(50000);
    const int cash = scaled(300000);
    fill(scaled(50000),
         "insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分) select 'K' || i, "
         "'会员' || i, '136' || i, 0 from n");
    fill(ledger,
         "insert into 流水记录 (会员卡号, 增减积分, 增减原因, 日期, 出库单号) select 'K' || "
         "(i % 50000), 10, '消费', " +
             dayOf(ledger) + ", 'D' || i from n");
    fill(repairs,
         "insert into 返修记录 (编号, 标志, 串码, 机型, 送修日期, 维修费) select 'R' || i, "
         "case when i % 50 = 0 then 'N' else 'Y' end, '86' || (i * 7), '机型' || (i % "
         "150), " +
             dayOf(repairs) + ", 50 from n");
    fill(cash, "insert into 收支记录 (日期, 类别, 金额) select " + dayOf(cash) +
                   ", '手机销售', 1500 from n");
}

// The indexes that came with the statistics.
const QStringList kNewIndexes = {"索引_出库明细_联系电话",   "索引_商品销售记录_商品名称",
                                 "索引_商品销售记录_业务员", "索引_商品销售记录_商品类别",
                                 "索引_商品销售记录_当前库", "索引_号卡入库记录_号码",
                                 "索引_流水记录_出库单号"};

void backToTheReleaseBefore() {
    for (const QString& index : kNewIndexes) run(QStringLiteral("drop index \"%1\"").arg(index));
    connection()->execScript(QStringLiteral("delete from sqlite_stat1; ANALYZE sqlite_master"));
}

double msOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

int g_runs = 5;

// The best and the mean of the runs after one to warm up.
void timeEach(const char* what, const std::function<void()>& work) {
    work();
    double best = 1e300;
    double sum = 0;
    for (int run = 0; run < g_runs; ++run) {
        const double ms = msOf(work);
        best = std::min(best, ms);
        sum += ms;
    }
    std::printf("%-44s %9.1f ms best %9.1f ms mean\n", what, best, sum / g_runs);
    std::fflush(stdout);
}

// A list of the last month as its window shows it: the first page, then
// the footers over the same statement.
void firstPageWithFooters(const QString& table, const QList<QPair<QString, QString>>& equals,
                          const QStringList& sums) {
    db::Query list(connection(), QStringLiteral("list"));
    list.setPaged(true);
    ListStatement statement(table);
    for (const auto& [column, value] : equals) statement.equals(column, value);
    const QString day =
        table == QStringLiteral("出库明细") ? QStringLiteral("出库日期") : QStringLiteral("日期");
    statement.between(day, QDate(2024, 12, 1), QDate(2024, 12, 31));
    statement.orderBy(day);
    statement.runOn(&list);
    list.totals(sums);
}

// The look-up of the stored row of one record in the middle of `table`.
void storedRowOf(const QString& table) {
    db::Query record(connection(), QStringLiteral("record"));
    record.setSql(QStringLiteral("select * from [%1] where rowid = (select max(rowid) / 2 from "
                                 "[%1])")
                      .arg(table));
    record.open();
    if (!db::CurrentRowId(&record, table)) qFatal("no stored row in %s", qPrintable(table));
}

void readWhole(const QString& sql, const QVariantMap& params = {}) {
    db::Query query(connection(), QStringLiteral("whole"));
    query.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) query.bind(it.key(), it.value());
    query.open();
    ReadWholeList(&query);
}

void measureStatements(bool before) {
    timeEach("phone sale lines by room, month", [] {
        firstPageWithFooters("出库明细", {{"当前库", "门店"}}, {"售价", "进价"});
    });
    timeEach("goods stock-ins by category, room, month", [] {
        firstPageWithFooters("商品入库记录", {{"商品类别", "类别3"}, {"当前库", "门店"}},
                             {"数量", "总进价", "总售价"});
    });
    timeEach("goods sales by salesperson, month", [] {
        firstPageWithFooters("商品销售记录", {{"业务员", "业务员2"}}, {"总售价", "总进价", "数量"});
    });
    timeEach("SIM sales by carrier, month", [] {
        firstPageWithFooters("号卡销售记录", {{"运营商", "移动"}}, {"售价", "进价"});
    });
    timeEach("SIM stock-ins by room, carrier, month", [] {
        firstPageWithFooters("号卡入库记录", {{"当前库", "门店"}, {"运营商", "移动"}},
                             {"进价", "售价"});
    });
    for (const char* column : {"商品名称", "业务员", "商品类别", "当前库"})
        timeEach(qPrintable(QStringLiteral("goods sales' list of %1").arg(column)),
                 [column] { DistinctValues("商品销售记录", column); });
    timeEach("stored row of a goods stock-in", [] { storedRowOf("商品入库记录"); });
    timeEach("stored row of a SIM stock-in", [] { storedRowOf("号卡入库记录"); });
    const QString summary = QStringLiteral(
        "select COUNT(*) as 总数量,机型,sum(进价) as 总进价,sum(底价) as 总底价,sum(售价) as "
        "总售价 from 库存资料 group by %1机型");
    timeEach("stock summary by model",
             [&] { readWhole(summary.arg(before ? QString() : QStringLiteral("+"))); });
    timeEach("points of a sale slip", [] {
        readWhole("select * from 流水记录 where 出库单号 = :出库单号", {{"出库单号", "D4321"}});
    });
    // In a save that is not committed: the statement, not the disk's sync.
    timeEach("SIM record edit", [] {
        db::SaveInTransaction save(connection());
        db::exec(connection(), "update 号卡入库记录 set 备注 = :备注 where 号码 = :号码",
                 {{"备注", "改"}, {"号码", "1394321"}});
    });
    timeEach("repair history of a serial", [] {
        readWhole("select * from 返修记录 where 标志 = :标志 and 串码 = :串码",
                  {{"标志", "Y"}, {"串码", "8630247"}});
    });
    timeEach("customer telephone list",
             [] { FirstColumnValues("select distinct 联系电话 from 出库明细"); });
}

// "删除全部商品入库记录" of the goods stock-in query; the release before ran the
// same statements in one save with the connection's usual page cache.
void undoEveryGoodsStockIn(bool before) {
    // The window lists the records when its command runs.
    ListStatement list(QStringLiteral("商品入库记录"));
    list.orderBy(QStringLiteral("日期"));
    list.runOn(DM1()->ADOQuery13);
    const double ms = msOf([before] {
        if (!before) {
            forms().peijianrukuchaxun->N3Click();
            return;
        }
        db::SaveInTransaction save(connection());
        const QString ofTheItem = QStringLiteral(
            "from 商品入库记录 r where r.商品编号 = 商品管理.商品编号 and r.当前库 = "
            "商品管理.当前库");
        run(QStringLiteral("update 商品管理 set 数量 = 数量 - (select total(r.数量) %1) where "
                           "exists (select 1 %1)")
                .arg(ofTheItem));
        run(QStringLiteral("delete from 商品入库记录"));
        save.commit();
    });
    if (db::scalar(connection(), "select count(*) from 商品入库记录").toInt() != 0)
        qFatal("the goods stock-ins were not undone");
    std::printf("%-44s %9.1f ms\n", "undo of every goods stock-in", ms);
    std::fflush(stdout);
}

// The release before ran the same statements without a larger page cache.
void deleteHistoryAsBefore(const QDate& day) {
    const char* const history[][2] = {
        {"入库明细", "入库日期"}, {"入库单", "进货日期"},   {"出库明细", "出库日期"},
        {"出库单", "日期"},       {"商品销售记录", "日期"}, {"返修记录", "送修日期"},
        {"号卡入库记录", "日期"}, {"号卡销售记录", "日期"}, {"流水记录", "日期"},
        {"商品入库记录", "日期"}, {"日常支出记录", "日期"}, {"收支记录", "日期"},
        {"退换记录", "日期"}};
    for (const auto& [table, column] : history)
        db::exec(connection(), QStringLiteral("delete from %1 where %2 < :day").arg(table, column),
                 {{QStringLiteral("day"), day}});
}

void deleteHistory(bool before) {
    const QDate day(2023, 1, 1);
    Tzhengli* window = forms().zhengli;
    window->DateTimePicker1->setDate(day);
    const double ms = msOf([&] {
        if (before)
            deleteHistoryAsBefore(day);
        else
            window->BitBtn1->click();
    });
    std::printf("%-44s %9.1f ms\n", "history before 2023 deleted", ms);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    g_scale = argc > 1 ? std::atof(argv[1]) : 1.0;
    g_runs = argc > 2 ? std::atoi(argv[2]) : 5;
    const bool before = argc > 3 && qstrcmp(argv[3], "before") == 0;
    bool undo = true;
    for (int arg = 3; arg < argc; ++arg)
        if (qstrcmp(argv[arg], "noundo") == 0) undo = false;
    QuietSeam seam;
    seam.answer = true;  // the undo asks three times
    seam.tellBoxes = true;
    ui::setSeam(&seam);
    QTemporaryDir dir;
    const QString folder = MakeProgramFolder(dir);
    if (!CreateForms(folder)) qFatal("start-up failed");
    setCurrentOperator(kAdministrator);
    try {
        const double filled = msOf([] {
            db::SaveInTransaction save(connection());
            fillPhones();
            fillGoods();
            fillSims();
            fillMembersAndBooks();
            save.commit();
        });
        if (before) backToTheReleaseBefore();
        std::printf("scale %g (%s): filled in %.1f s, %.0f MB\n", g_scale,
                    before ? "release before" : "statistics and indexes", filled / 1000,
                    QFileInfo(folder + "shouji.mdb").size() / 1048576.0);
        std::fflush(stdout);
        measureStatements(before);
        if (undo) {
            undoEveryGoodsStockIn(before);
            // The history deletion finds every record again.
            db::SaveInTransaction save(connection());
            fillGoodsStockIns();
            save.commit();
        }
        deleteHistory(before);
    } catch (const db::DbError& error) {
        qFatal("%s %s", qPrintable(error.message()), qPrintable(error.detail()));
    }
    DestroyForms();
    ui::setSeam(nullptr);
    return 0;
}
