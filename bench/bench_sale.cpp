// Phone sale cost: saving a slip of 20 phones with three gifts and a member
// (target 20 ms), with 100 000 phones in stock, 1 000 000 sale lines and
// their 50 000 slips, and 100 000 goods sale lines. Then a goods sale of 20
// lines with a member (target 20 ms) in the same shop, and a SIM sale of 20
// cards with a member (target 20 ms), with 100 000 cards in stock and
// 100 000 SIM sale lines. Then an income entry of the daily book
// (target 20 ms), with 100 000 entries and a cash book of 1 000 000 rows,
// and a points redemption (target 20 ms), with 100 000 members and
// 1 000 000 rows in the points ledger. Last a repair registration and a
// pick-up with its cash-book row (target 20 ms each), with 100 000 repairs.
// And a sales return of a phone of a slip with gifts and a member, and a
// sales exchange of such a phone for one in stock (target 20 ms each), in
// the same shop.
//
//   QT_QPA_PLATFORM=offscreen ./bench_sale [runs]
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "aftersales/chichufrm.h"
#include "aftersales/duihuanfrm.h"
#include "aftersales/qujidengjifrm.h"
#include "aftersales/songxiufrm.h"
#include "aftersales/xiaoshouhuanhuofrm.h"
#include "aftersales/xiaoshoutuihuofrm.h"
#include "app/startup.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "bench/benchfolder.h"
#include "common/operator.h"
#include "goods_sim/haokaxiaoshoufrm.h"
#include "goods_sim/peijianxiaoshoufrm.h"
#include "phones/chukufrm.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/dropdownbox.h"
#include "platform/ui/seam.h"
#include "quietseam.h"

namespace {

// Prefix for a recursive query that yields the rows i = 1 to %1, so each fill below turns one
// INSERT … SELECT into N rows. For example, kNumbers.arg(3) gives i = 1, 2, 3, and the SELECT that
// follows builds its values from i.
const QString kNumbers =
    QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ");

// Gives the serial "86" plus i padded with zeros to 13 digits, so serialOf(21) is
// "860000000000021". This is the same form the stock fill builds in SQL with '86' ||
// substr('0000000000000' || i, -13), so serial i here names stock phone i.
QString serialOf(int i) { return QStringLiteral("86%1").arg(i, 13, 10, QLatin1Char('0')); }

// Builds the shop that every later measure runs against. It adds the stock phones, the old sale
// lines with their slips, the old goods lines, 300 goods items, one member and one sale reason.
void fillShop(db::Connection* connection, int phones, int saleLines, int goodsLines) {
    // Stock phones 1..phones, all in the 门店 store room. Slips and exchanges later take phones from
    // here by serialOf, so the serials they ask for must stay at or below the phones count.
    db::exec(connection,
             kNumbers.arg(phones) +
                 QStringLiteral("insert into 库存资料 (串码, 机型, 配件, 颜色, 供应商, 进价, 售价, "
                                "底价, 提成标准, 当前库, 入库日期) select '86' || "
                                "substr('0000000000000' || i, -13), '华为P' || (i % 50), '全套', "
                                "'黑', '天音', 1000, 1500, 1200, 20, '门店', '2023-05-01' from n"));
    // Old sale lines use serials 'SOLD' || i, so they never match the '86%' count that main uses
    // to find new lines. 出库单号 is i / 20 + 1 padded to ten digits, which puts about twenty lines on
    // one slip number: i = 1..19 give slip 1, and i = 20..39 give slip 2.
    db::exec(
        connection,
        kNumbers.arg(saleLines) +
            QStringLiteral("insert into 出库明细 (串码, 机型, 进价, 售价, 底价, 当前库, "
                           "出库日期, 出库单号, 经手人, 顾客名称, 会员卡号, 业务员, 提成) "
                           "select 'SOLD' || i, '华为P' || (i % 50), 1000, 1500, 1200, '门店', "
                           "date('2020-01-01', '+' || (i % 1500) || ' days'), "
                           "substr('0000000000' || (i / 20 + 1), -10), '张三', '顾客' || "
                           "(i % 5000), '', '小李', 20 from n"));
    // One header per twenty sale lines, numbered 1..saleLines/20 in the same ten-digit form as the
    // lines' 出库单号.
    db::exec(connection,
             kNumbers.arg(saleLines / 20) +
                 QStringLiteral("insert into 出库单 (编号, 合计进价, 合计售价, 合计底价, 日期, "
                                "经手人) select substr('0000000000' || i, -10), 20000, 30000, "
                                "24000, '2023-01-01', '张三' from n"));
    // The goods lines are old history only. benchGoodsSale counts the table before and after its
    // runs, so these rows don't enter its check.
    db::exec(connection,
             kNumbers.arg(goodsLines) +
                 QStringLiteral("insert into 商品销售记录 (编号, 单号, 类别, 商品编号, 商品名称, "
                                "进价, 售价, 数量, 当前库, 日期) select substr('0000000000' || i, "
                                "-10), '', '销售', 'G' || (i % 300), '配件', 5, 30, 1, '门店', "
                                "'2023-01-01' from n"));
    // Items G1..G300 each hold 1000 units in 门店. The gifts (G1–G3) and the goods sale (G1–G20)
    // draw from these items.
    db::exec(connection,
             kNumbers.arg(300) +
                 QStringLiteral("insert into 商品管理 (商品编号, 当前库, 商品名称, 商品类别, 单位, "
                                "进价, 售价, 数量) select 'G' || i, '门店', '配件' || i, '配件', "
                                "'个', 5, 30, 1000 from n"));
    // The single member card that the slips, the goods sales and the SIM sales type in.
    db::exec(connection,
             QStringLiteral("insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分) values "
                            "('VIP001', '王五', '13900000009', 0)"));
    // The only sale reason. fillSlip's ninth cell uses the same value.
    db::exec(connection, QStringLiteral("insert into 出库原因 (出库原因) values ('零售')"));
}

// Twenty phones of stock typed into the slip, three gifts, the member's card.
void fillSlip(Tchuku* slip, int run) {
    // Each of the twenty rows gets twelve cells from column 1. The last cell is empty, and the
    // fixed prices repeat those of the stock rows.
    ui::EntryGrid* grid = slip->AdvStringGrid1;
    for (int i = 0; i < 20; ++i) {
        // run * 20 + i + 1 gives each run its own twenty stock serials. Run 0 takes 1..20, run 1
        // takes 21..40, and the warm-up run (run = runs) takes the block after the last measured
        // run.
        const int row = grid->firstEntryRow() + i;
        const QStringList cells = {
            serialOf(run * 20 + i + 1), QStringLiteral("华为P1"), QStringLiteral("全套"),
            QStringLiteral("黑"),       QStringLiteral("天音"),   QStringLiteral("1000"),
            QStringLiteral("1200"),     QStringLiteral("1500"),   QStringLiteral("零售"),
            QStringLiteral("门店"),     QStringLiteral("20"),     QString()};
        for (int c = 0; c < cells.size(); ++c) grid->setCell(row, c + 1, cells[c]);
    }
    // Three gift rows, G1..G3, one unit each from 门店. main checks for exactly three 赠送配件 rows per
    // saved slip.
    ui::EntryGrid* gifts = slip->AdvStringGrid2;
    for (int i = 0; i < 3; ++i) {
        const QStringList cells = {QStringLiteral("G%1").arg(i + 1),
                                   QStringLiteral("配件%1").arg(i + 1), QStringLiteral("个"),
                                   QStringLiteral("1"), QStringLiteral("门店")};
        for (int c = 0; c < cells.size(); ++c)
            gifts->setCell(gifts->firstEntryRow() + i, c + 1, cells[c]);
    }
    // Card, member name and salesperson are set last, after the grids are filled.
    slip->Edit11->setText(QStringLiteral("VIP001"));
    slip->ComboBox1->setEditText(QStringLiteral("王五"));
    slip->ComboBox5->setEditText(QStringLiteral("小李"));
}

// Only the save click is timed. Typing the grid happens before the timer starts.
double saveSlip(Tchuku* slip, int run) {
    fillSlip(slip, run);
    QElapsedTimer timer;
    timer.start();
    slip->SpeedButton4Click();
    return timer.nsecsElapsed() / 1e6;
}

// Twenty items of the store room typed into the goods sale, with the member's card.
double saveGoodsSale(Tpeijianxiaoshou* sale) {
    ui::EntryGrid* grid = sale->AdvStringGrid1;
    for (int i = 0; i < 20; ++i) {
        const int row = grid->firstEntryRow() + i;
        // The code, name and unit match stock item i + 1. The fifth cell repeats that item's stock
        // of 1000, and the last cell, 60, is the price 30 times the quantity 2.
        const QStringList cells = {QStringLiteral("G%1").arg(i + 1),
                                   QStringLiteral("配件%1").arg(i + 1),
                                   QStringLiteral("个"),
                                   QStringLiteral("配件"),
                                   QStringLiteral("1000"),
                                   QStringLiteral("30"),
                                   QStringLiteral("2"),
                                   QStringLiteral("60")};
        for (int c = 0; c < cells.size(); ++c) grid->setCell(row, c + 1, cells[c]);
    }
    // Picks the 门店 store room by finding its text in the combo. If no such entry exists, findText
    // returns -1, which leaves the combo with no selection.
    sale->ComboBox3->setCurrentIndex(sale->ComboBox3->findText(QStringLiteral("门店")));
    sale->Edit4->setText(QStringLiteral("VIP001"));
    sale->ComboBox1->setEditText(QStringLiteral("王五"));
    QElapsedTimer timer;
    timer.start();
    sale->BitBtn1Click();
    return timer.nsecsElapsed() / 1e6;
}

// Runs on the shop that main filled, with no fill of its own. Every save must add twenty goods
// lines and raise exactly one message box.
void benchGoodsSale(int runs, QuietSeam& seam) {
    Tpeijianxiaoshou* sale = forms().peijianxiaoshou;
    sale->show();
    seam.messages = 0;
    db::Connection* connection = DM1()->ADOConnection1;
    // The goods table already holds the fill's lines and, possibly, earlier saves. Only the rise
    // over this count is checked.
    const int before = db::scalar(connection, "select count(*) from 商品销售记录").toInt();
    // The untimed first save warms caches. It is still counted, which is why the check expects
    // runs + 1 sales.
    saveGoodsSale(sale);  // warm
    double total = 0, worst = 0;
    for (int run = 0; run < runs; ++run) {
        const double ms = saveGoodsSale(sale);
        total += ms;
        worst = qMax(worst, ms);
    }
    const int sold = db::scalar(connection, "select count(*) from 商品销售记录").toInt() - before;
    // For example, with runs = 10 the check needs 220 new lines and 11 boxes.
    if (sold != (runs + 1) * 20 || seam.messages != runs + 1)
        qFatal("the goods sales were not saved (%d lines, %d boxes)", sold, seam.messages);
    std::printf(
        "save a 20-line goods sale with a member:     %8.1f ms (mean of %d, worst %.1f, "
        "target 20 ms)\n",
        total / runs, runs, worst);
    sale->hide();
}

// Gives "139" plus i padded to eight digits, so simNumberOf(5) is "13900000005". This matches the
// numbers fillSimStock puts in stock.
QString simNumberOf(int i) { return QStringLiteral("139%1").arg(i, 8, 10, QLatin1Char('0')); }

// Card i in stock gets number 139 + eight digits and card number 'C' || i. The old sale lines use
// '138' || i numbers, so the '139%' count in benchSimSale sees only new sales.
void fillSimStock(db::Connection* connection, int cards, int saleLines) {
    db::exec(connection,
             kNumbers.arg(cards) +
                 QStringLiteral("insert into 号卡管理 (号码, 卡号, 运营商, 进价, 售价, 佣金, "
                                "提成标准, 当前库) select '139' || substr('00000000' || i, -8), "
                                "'C' || i, '移动', 20, 50, 5, 3, '门店' from n"));
    // 编号 i / 2 + 1 puts two old lines on each sale number.
    db::exec(connection,
             kNumbers.arg(saleLines) +
                 QStringLiteral("insert into 号卡销售记录 (编号, 号码, 卡号, 运营商, 进价, 售价, "
                                "当前库, 会员姓名, 日期, 经手人) select substr('0000000000' || "
                                "(i / 2 + 1), -10), '138' || i, 'S' || i, '联通', 20, 50, '门店', "
                                "'顾客' || (i % 5000), '2023-01-01', '张三' from n"));
}

// Twenty cards of stock typed into the sale, with the member's card.
double saveSimSale(Thaokaxiaoshou* sale, int run) {
    ui::EntryGrid* grid = sale->AdvStringGrid1;
    for (int i = 0; i < 20; ++i) {
        const int row = grid->firstEntryRow() + i;
        // Only the number, price and store-room columns are filled. The other cells of the row are
        // left as they are.
        grid->setCell(row, Thaokaxiaoshou::kNumber, simNumberOf(run * 20 + i + 1));
        grid->setCell(row, Thaokaxiaoshou::kPrice, QStringLiteral("50"));
        grid->setCell(row, Thaokaxiaoshou::kStoreRoom, QStringLiteral("门店"));
    }
    sale->Edit11->setText(QStringLiteral("VIP001"));
    sale->ComboBox1->setEditText(QStringLiteral("王五"));
    QElapsedTimer timer;
    timer.start();
    sale->BitBtn1Click();
    return timer.nsecsElapsed() / 1e6;
}

// Adds its own card stock and SIM history to the shop, then measures the sale save in the same way
// as the goods sale.
void benchSimSale(int runs, QuietSeam& seam) {
    fillSimStock(DM1()->ADOConnection1, 100000, 100000);
    Thaokaxiaoshou* sale = forms().haokaxiaoshou;
    sale->show();
    seam.messages = 0;
    // The warm-up uses run = runs, so its cards (runs*20+1 onward) never overlap the measured
    // runs' cards.
    saveSimSale(sale, runs);  // warm
    double total = 0, worst = 0;
    for (int run = 0; run < runs; ++run) {
        const double ms = saveSimSale(sale, run);
        total += ms;
        worst = qMax(worst, ms);
    }
    // Old sale lines all start with 138, so this count holds only the cards sold here. It is (runs
    // + 1) * 20 when every save went through.
    const int sold = db::scalar(DM1()->ADOConnection1,
                                "select count(*) from 号卡销售记录 where 号码 like '139%'")
                         .toInt();
    if (sold != (runs + 1) * 20 || seam.messages != runs + 1)
        qFatal("the SIM sales were not saved (%d cards, %d boxes)", sold, seam.messages);
    std::printf(
        "save a 20-card SIM sale with a member:       %8.1f ms (mean of %d, worst %.1f, "
        "target 20 ms)\n",
        total / runs, runs, worst);
    sale->hide();
}

// Cash-book rows spread over 1500 days from 2020-01-01. Their 类别 is '手机销售', so the later counts by
// 类别 '日常收支' and '维修费用' find none of them.
void fillCashBook(db::Connection* connection, int cashRows, int entries) {
    db::exec(connection,
             kNumbers.arg(cashRows) +
                 QStringLiteral("insert into 收支记录 (日期, 时间, 类别, 金额, 收款账户, 顾客姓名, "
                                "经手人) select date('2020-01-01', '+' || (i % 1500) || ' days'), "
                                "'10:00:00', '手机销售', 1500, '现金', '顾客' || (i % 5000), "
                                "'张三' from n"));
    // Old daily-book entries take amounts 100 - i % 200, which run from 100 down to -99. Their
    // payers are the 40 names 交款人0..交款人39.
    db::exec(connection,
             kNumbers.arg(entries) +
                 QStringLiteral("insert into 日常支出记录 (支出金额, 提款人, 支出说明, 日期, 时间, "
                                "经手人) select 100 - i % 200, '交款人' || (i % 40), '房租', "
                                "date('2020-01-01', '+' || (i % 1500) || ' days'), '10:00:00', "
                                "'张三' from n"));
}

// Only the save click is timed. The amount 100 + run makes each entry differ from the last.
double saveIncome(Tchichu* entry, int run) {
    entry->Edit1->setText(QString::number(100 + run));
    // run % 40 keeps the payer among the 40 names the fill already used.
    entry->ComboBox1->setEditText(QStringLiteral("交款人%1").arg(run % 40));
    entry->Memo1->setPlainText(QStringLiteral("房租"));
    QElapsedTimer timer;
    timer.start();
    entry->BitBtn1Click();
    return timer.nsecsElapsed() / 1e6;
}

void benchIncomeEntry(int runs, QuietSeam& seam) {
    fillCashBook(DM1()->ADOConnection1, 1000000, 100000);
    Tchichu* entry = forms().chichu;
    entry->show();
    seam.messages = 0;
    saveIncome(entry, runs);  // warm
    double total = 0, worst = 0;
    for (int run = 0; run < runs; ++run) {
        const double ms = saveIncome(entry, run);
        total += ms;
        worst = qMax(worst, ms);
    }
    // Only new entries carry 类别 '日常收支' in the cash book. One row and one box per save, warm-up
    // included, are expected.
    const int booked =
        db::scalar(DM1()->ADOConnection1, "select count(*) from 收支记录 where 类别 = '日常收支'")
            .toInt();
    if (booked != runs + 1 || seam.messages != runs + 1)
        qFatal("the entries were not saved (%d rows, %d boxes)", booked, seam.messages);
    std::printf(
        "save an income entry of the daily book:      %8.1f ms (mean of %d, worst %.1f, "
        "target 20 ms)\n",
        total / runs, runs, worst);
    entry->hide();
}

// Members M1..members each start with 1000000 points, so a 30-point redemption always has points
// enough.
void fillMembers(db::Connection* connection, int members, int ledgerRows) {
    db::exec(connection,
             kNumbers.arg(members) +
                 QStringLiteral("insert into 会员卡信息 (会员卡号, 会员姓名, 手机, 积分, 起用日期) "
                                "select 'M' || i, '会员' || i, '139' || substr('00000000' || i, "
                                "-8), 1000000, '2024-01-01' from n"));
    // .arg(members) fills the %1 in the literal, and kNumbers.arg fills the row count. 1 + i %
    // members spreads the ledger evenly: with 1000000 rows and 100000 members, each card gets ten
    // rows, and i = 7 goes to M8.
    db::exec(
        connection,
        kNumbers.arg(ledgerRows) +
            QStringLiteral("insert into 流水记录 (会员卡号, 会员姓名, 增减积分, 增减原因, 日期, "
                           "时间, 经手人) select 'M' || (1 + i % %1), '会员', 15, '购物消费', "
                           "date('2021-01-01', '+' || (i % 1400) || ' days'), '10:00:00', "
                           "'张三' from n")
                .arg(members));
}

// Card M(1 + run * 7) is loaded before the points are typed. For run 0 that is M1, for run 1 it is
// M8, and the warm-up uses run = runs.
double saveRedemption(Tduihuan* window, int run) {
    window->Edit1->setText(QStringLiteral("M%1").arg(1 + run * 7));
    // The member is loaded before the timer starts, so only the save click is measured.
    window->LoadRedemptionMember();
    window->Edit5->setText(QStringLiteral("30"));
    window->Memo1->setPlainText(QStringLiteral("换一个充电宝"));
    QElapsedTimer timer;
    timer.start();
    window->BitBtn1Click();
    return timer.nsecsElapsed() / 1e6;
}

// Adds members and ledger rows on top of the shop. Each redemption must leave one ledger row and
// one box.
void benchRedemption(int runs, QuietSeam& seam) {
    fillMembers(DM1()->ADOConnection1, 100000, 1000000);
    Tduihuan* window = forms().duihuan;
    window->show();
    seam.messages = 0;
    saveRedemption(window, runs);  // warm
    double total = 0, worst = 0;
    for (int run = 0; run < runs; ++run) {
        const double ms = saveRedemption(window, run);
        total += ms;
        worst = qMax(worst, ms);
    }
    // Old ledger rows all carry '购物消费', so this count holds only the rows added by the saves here.
    const int redeemed = db::scalar(DM1()->ADOConnection1,
                                    "select count(*) from 流水记录 where 增减原因 = '兑换积分'")
                             .toInt();
    if (redeemed != runs + 1 || seam.messages != runs + 1)
        qFatal("the redemptions were not saved (%d rows, %d boxes)", redeemed, seam.messages);
    std::printf(
        "save a points redemption:                    %8.1f ms (mean of %d, worst %.1f, "
        "target 20 ms)\n",
        total / runs, runs, worst);
    window->hide();
}

// Repairs over four years, one in fifty still in repair.
void fillRepairs(db::Connection* connection, int repairs) {
    // 编号 is i padded to ten digits. Every fiftieth repair (i % 50 = 0) is flagged 'N' and has no
    // pick-up date or account. Every other repair is flagged 'Y', picked up on 2024-01-01 and paid
    // in cash.
    db::exec(
        connection,
        kNumbers.arg(repairs) +
            QStringLiteral("insert into 返修记录 (编号, 标志, 送修日期, 串码, 机型, 顾客姓名, "
                           "联系电话, 故障现象, 维修费, 送修经手人, 取机日期, 收款账户) select "
                           "substr('0000000000' || i, -10), case when i % 50 = 0 then 'N' "
                           "else 'Y' end, date('2021-01-01', '+' || (i % 1400) || ' days'), "
                           "'R' || i, '华为P60', '顾客' || (i % 5000), '139', '不开机', 80, "
                           "'张三', case when i % 50 = 0 then null else '2024-01-01' end, "
                           "case when i % 50 = 0 then null else '现金' end from n"));
}

// Serial NEW + run marks each registration, so the 'NEW%' count sees only these rows. The fill
// uses 'R' || i.
double registerRepair(Tsongxiu* registration, int run) {
    registration->Edit1->setText(QStringLiteral("NEW%1").arg(run));
    registration->ComboBox1->setEditText(QStringLiteral("华为P60"));
    registration->Edit2->setText(QStringLiteral("赵六"));
    registration->ComboBox3->setEditText(QStringLiteral("不开机"));
    registration->Edit7->setText(QStringLiteral("80"));
    QElapsedTimer timer;
    timer.start();
    registration->BitBtn1Click();
    return timer.nsecsElapsed() / 1e6;
}

// The pick-up of the repair numbered `number`, as the list fills the dialog.
double pickUpRepair(Tqujidengji* dialog, int number) {
    // Types the ten-digit number, so 50 becomes "0000000050", which is the 编号 form of fillRepairs.
    dialog->Edit10->setText(QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0')));
    dialog->Edit4->setText(QStringLiteral("赵六"));
    dialog->Edit14->setText(QStringLiteral("120"));
    // The dialog is shown after its fields are typed, and the timer starts after that.
    dialog->show();
    QElapsedTimer timer;
    timer.start();
    dialog->BitBtn1Click();
    return timer.nsecsElapsed() / 1e6;
}

// Measures registration first, then the pick-up, against the same repair table.
void benchRepairs(int runs, QuietSeam& seam) {
    db::Connection* connection = DM1()->ADOConnection1;
    fillRepairs(connection, 100000);
    Tsongxiu* registration = forms().songxiu;
    registration->show();
    seam.messages = 0;
    // The warm-up registration is named NEW + runs, apart from the measured ones
    // NEW0..NEW(runs-1).
    registerRepair(registration, runs);  // warm
    double total = 0, worst = 0;
    for (int run = 0; run < runs; ++run) {
        const double ms = registerRepair(registration, run);
        total += ms;
        worst = qMax(worst, ms);
    }
    // One row and one box per registration, warm-up included.
    const int registered =
        db::scalar(connection, "select count(*) from 返修记录 where 串码 like 'NEW%'").toInt();
    if (registered != runs + 1 || seam.messages != runs + 1)
        qFatal("the repairs were not registered (%d rows, %d boxes)", registered, seam.messages);
    std::printf(
        "register a repair:                           %8.1f ms (mean of %d, worst %.1f, "
        "target 20 ms)\n",
        total / runs, runs, worst);
    registration->hide();

    Tqujidengji* dialog = forms().qujidengji;
    // Set before the pick-ups, which each raise a question, and reset to false once they end.
    seam.answer = true;
    seam.messages = 0;
    // Numbers 50 * k are exactly the repairs that fillRepairs left open. The warm-up takes 50 *
    // (runs + 1), and the measured runs take 50, 100 and so on up to 50 * runs, so no repair is
    // picked up twice.
    pickUpRepair(dialog, 50 * (runs + 1));  // warm
    total = worst = 0;
    for (int run = 0; run < runs; ++run) {
        const double ms = pickUpRepair(dialog, 50 * (run + 1));
        total += ms;
        worst = qMax(worst, ms);
    }
    seam.answer = false;
    // Only pick-ups write 类别 '维修费用' rows.
    const int booked =
        db::scalar(connection, "select count(*) from 收支记录 where 类别 = '维修费用'").toInt();
    // Each pick-up asks once and tips once.
    if (booked != runs + 1 || seam.messages != 2 * (runs + 1))
        qFatal("the pick-ups were not saved (%d rows, %d boxes)", booked, seam.messages);
    std::printf(
        "pick up a repair with its cash-book row:     %8.1f ms (mean of %d, worst %.1f, "
        "target 20 ms)\n",
        total / runs, runs, worst);
}

}  // namespace

// The sale line of `serial` as the current row of the sold-phone list.
void chooseSaleLine(const QString& serial) {
    // Reopens ADOQuery40 on the one sale line of serial. Closing it first lets the new SQL and
    // binding take effect.
    db::Query* lines = DM1()->ADOQuery40;
    lines->close();
    lines->setSql(QStringLiteral("select * from 出库明细 where 串码 = :串码"));
    lines->bind(QStringLiteral("串码"), serial);
    lines->open();
    // Stops the run at once if the serial was never sold, for instance when main saved fewer slips
    // than a return asks for.
    if (lines->isEmpty()) qFatal("no sale line of %s", qPrintable(serial));
}

// The first phone of the slip of `run`: it gives back the slip's three gifts.
double saveSalesReturn(Txiaoshoutuihuo* dialog, int run) {
    // run * 20 + 1 is the first serial of the slip saved by main's run of the same number. Runs
    // 0..runs cover the measured slips and the warm-up slip.
    chooseSaleLine(serialOf(run * 20 + 1));
    dialog->show();
    QElapsedTimer timer;
    timer.start();
    dialog->BitBtn1Click();
    return timer.nsecsElapsed() / 1e6;
}

// The second phone of the slip of `run` for a phone still in stock.
double saveSalesExchange(Txiaoshouhuanhuo* dialog, int run) {
    chooseSaleLine(serialOf(run * 20 + 2));
    dialog->show();
    // Replacement phone serialOf(90000 - run) is typed in and looked up. BitBtn2Click and
    // TakeChosenPhone run before the timer, so only the save is timed.
    dialog->Edit19->setText(serialOf(90000 - run));
    dialog->BitBtn2Click();
    dialog->TakeChosenPhone();
    QElapsedTimer timer;
    timer.start();
    dialog->BitBtn1Click();
    return timer.nsecsElapsed() / 1e6;
}

void benchReturns(int runs, QuietSeam& seam) {
    // The shared loop for both measures. It runs runs + 1 saves, skips run 0 in the figures, and
    // then needs runs + 1 rows of 退换记录 with 类别 done and runs + 1 boxes.
    const auto measure = [runs, &seam](const char* what, const QString& done,
                                       const std::function<double(int)>& save) {
        seam.messages = 0;
        double total = 0, worst = 0;
        // run runs from 0 through runs inclusive, so that each slip main saved is used once.
        for (int run = 0; run <= runs; ++run) {
            const double ms = save(run);
            if (run == 0) continue;  // warm
            total += ms;
            worst = qMax(worst, ms);
        }
        // The category is passed as a bound value. A return and an exchange are told apart by
        // their 类别 alone.
        const int logged =
            db::scalar(DM1()->ADOConnection1, "select count(*) from 退换记录 where 类别 = :类别",
                       {{QStringLiteral("类别"), done}})
                .toInt();
        if (logged != runs + 1 || seam.messages != runs + 1)
            qFatal("the %s were not saved (%d rows, %d boxes)", what, logged, seam.messages);
        // %-38s pads the label to line up the figures with the other measures' output.
        std::printf("save a %-38s %8.1f ms (mean of %d, worst %.1f, target 20 ms)\n", what,
                    total / runs, runs, worst);
    };
    // Returns come first. They take the first phone of each slip, and exchanges take the second,
    // so the two measures never touch the same sale line.
    Txiaoshoutuihuo* giveBack = forms().xiaoshoutuihuo;
    measure("sales return with gifts and a member:", QStringLiteral("销售退货"),
            [giveBack](int run) { return saveSalesReturn(giveBack, run); });
    giveBack->hide();
    Txiaoshouhuanhuo* swap = forms().xiaoshouhuanhuo;
    measure("sales exchange with a member:", QStringLiteral("销售换货"),
            [swap](int run) { return saveSalesExchange(swap, run); });
    swap->hide();
}

// Installs the seam, builds the program folder and forms, and fills the shop. It then measures the
// phone slip and runs the other measures in order; the returns come last because they reuse the
// slips saved here.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Number of timed runs per measure, 10 by default. Each measure also makes one untimed warm-up
    // save.
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    QuietSeam seam;
    // The seam is set before any form is created, and its messages counter is what every check
    // compares.
    ui::setSeam(&seam);
    QTemporaryDir dir;
    // The folder sits inside the temporary directory, so it is removed when dir goes out of scope
    // at the end of main.
    const QString folder = MakeProgramFolder(dir);
    if (!CreateForms(folder)) qFatal("start-up failed");
    setCurrentOperator(QStringLiteral("张三"));
    const int stockPhones = 100000, saleLines = 1000000, goodsLines = 100000;
    QElapsedTimer filling;
    filling.start();
    // The fill takes the bulk of the start-up time, and it is printed apart from the measures.
    fillShop(DM1()->ADOConnection1, stockPhones, saleLines, goodsLines);
    std::printf("shop filled in %.1f s\n", filling.nsecsElapsed() / 1e9);

    Tchuku* slip = forms().chuku;
    slip->show();
    // run = runs uses serials runs*20+1..runs*20+20, which no measured run takes.
    saveSlip(slip, runs);  // a warm page cache, as in a shop that has been selling
    double total = 0, worst = 0;
    for (int run = 0; run < runs; ++run) {
        const double ms = saveSlip(slip, run);
        total += ms;
        worst = qMax(worst, ms);
    }
    db::Connection* connection = DM1()->ADOConnection1;
    // Old lines use 'SOLD' serials, so this count sees only the slips saved here.
    const int sold =
        db::scalar(connection, "select count(*) from 出库明细 where 串码 like '86%'").toInt();
    // 赠送配件 is not filled, so each row comes from a saved slip, three per slip.
    const int gifts = db::scalar(connection, "select count(*) from 赠送配件").toInt();
    // For runs = 10, this needs 220 phones, 33 gifts and 11 boxes.
    if (sold != (runs + 1) * 20 || gifts != (runs + 1) * 3 || seam.messages != runs + 1)
        qFatal("the slips were not saved (%d phones, %d gifts, %d boxes)", sold, gifts,
               seam.messages);
    std::printf(
        "save a 20-phone slip with 3 gifts and a member: %8.1f ms (mean of %d, worst %.1f, "
        "target 20 ms)\n",
        total / runs, runs, worst);
    slip->hide();
    // The goods sale runs in the shop as filled above. Each later measure adds its own tables'
    // rows before it starts.
    benchGoodsSale(runs, seam);
    benchSimSale(runs, seam);
    benchIncomeEntry(runs, seam);
    benchRedemption(runs, seam);
    benchRepairs(runs, seam);
    // Must follow the slip measure, because the returns and exchanges read the sale lines it
    // saved.
    benchReturns(runs, seam);
    // The forms are destroyed before the seam is cleared, so any box raised while they close still
    // goes to the seam.
    DestroyForms();
    ui::setSeam(nullptr);
    return 0;
}
