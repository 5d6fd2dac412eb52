// The upgrade of a shop database made by the earlier release (number checks
// as row triggers, fewer indexes) with 1 000 000 phone sale lines and
// 100 000 phones in stock: the time of schema::UpgradeShopDatabase (every
// table made anew, its rows copied, the indexes built) and the file's size
// before and after.
//
//   QT_QPA_PLATFORM=offscreen ./bench_upgrade [sale lines] [runs]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "schema/shopdatabase.h"
#include "schema/upgrade.h"

namespace {

const char* const kPassword = "bench-database-key";

QString earlierScript() {
    QFile file(QStringLiteral(EARLIER_RELEASE_SCRIPT));
    if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", EARLIER_RELEASE_SCRIPT);
    return QString::fromUtf8(file.readAll());
}

QString numbers(int count) {
    return QStringLiteral(
               "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ")
        .arg(count);
}

void fill(db::Connection& database, int saleLines) {
    db::SaveInTransaction save(&database);
    database.execScript(
        numbers(saleLines) +
        QStringLiteral(
            "insert into 出库明细 (串码, 出库单号, 出库日期, 机型, 进价, 售价, 底价, 提成, "
            "会员卡号, 业务员, 当前库, 备注) select printf('86%013d', i), printf('%010d', i / 3), "
            "date('2021-01-01', '+' || (i % 1460) || ' days'), '机型' || (i % 40), 800 + i % 300, "
            "1000 + i % 2999, 900, i % 50, 'VIP' || (i % 5000), '业务员' || (i % 6), "
            "'门店' || (i % 4), null from n"));
    database.execScript(
        numbers(saleLines / 10) +
        QStringLiteral("insert into 库存资料 (串码, 机型, 进价, 售价, 底价, 提成标准, 入库日期, "
                       "当前库) select printf('35%013d', i), '机型' || (i % 40), 800, 1000, "
                       "900, 10, date('2021-01-01', '+' || (i % 1460) || ' days'), '门店' from n"));
    save.commit();
}

double upgradeOnce(const QString& source, const QString& copy) {
    QFile::remove(copy);
    if (!QFile::copy(source, copy)) qFatal("cannot copy the database");
    db::Connection database;
    QString error;
    if (!database.open(copy, kPassword, &error)) qFatal("%s", qPrintable(error));
    QElapsedTimer timer;
    timer.start();
    if (!schema::UpgradeShopDatabase(database)) qFatal("nothing was upgraded");
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (database.schema() != schema::CurrentSchema()) qFatal("the schema differs");
    return seconds;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int saleLines = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir dir;
    const QString source = dir.filePath("earlier.mdb");
    QString error;
    if (!db::Connection::createDatabase(source, kPassword,
                                        earlierScript() + "\n" + schema::SeedScript(), &error))
        qFatal("%s", qPrintable(error));
    {
        db::Connection database;
        if (!database.open(source, kPassword, &error)) qFatal("%s", qPrintable(error));
        fill(database, saleLines);
    }
    const QString copy = dir.filePath("shouji.mdb");
    std::printf("earlier-release database: %d sale lines, %d phones in stock, %.0f MB\n", saleLines,
                saleLines / 10, QFileInfo(source).size() / 1e6);
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        const double seconds = upgradeOnce(source, copy);
        best = std::min(best, seconds);
        std::printf("upgrade run %d: %.2f s\n", run + 1, seconds);
    }
    std::printf("upgrade best of %d: %.2f s, upgraded file %.0f MB\n", runs, best,
                QFileInfo(copy).size() / 1e6);
    return 0;
}
