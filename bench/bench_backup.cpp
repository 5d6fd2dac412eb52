// The exit backup of a large database: a consistent copy of the open
// database, checked (opened with the key, quick check, tables) before it
// replaces the day's backup. Target: a 200 MB database in under 2 s.
//
//   QT_QPA_PLATFORM=offscreen ./bench_backup [megabytes]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "admin/maintenance.h"
#include "bench/benchfolder.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/shopdatabase.h"

namespace {

// Sale lines of realistic width until the file reaches `megabytes`.
void fill(db::Connection& connection, const QString& path, int megabytes) {
    const QString insert = QStringLiteral(
        "insert into 出库明细 (经手人, 收款账户, 会员卡号, 当前库, 顾客名称, 联系电话, 备注, "
        "出库单号, 出库日期, 串码, 机型, 进价, 售价, 底价, 配件, 颜色, 供应商, 出库原因, 业务员, "
        "提成) "
        "values ('张三', '现金', :卡, '门店', '李四', '13800138000', '', :单, '2024-03-07', :串, "
        "'华为Mate60 Pro', 4999, 5999, 5500, '双电双充', '雅川青', '天音通信', '销售', '王五', "
        "50)");
    int serial = 0;
    while (QFileInfo(path).size() < qint64(megabytes) * 1024 * 1024) {
        db::SaveInTransaction batch(&connection);
        for (int i = 0; i < 20000; ++i, ++serial)
            db::exec(&connection, insert,
                     {{"卡", QString::number(serial % 5000)},
                      {"单", QString::asprintf("%010d", serial / 3)},
                      {"串", QString::asprintf("86%013d", serial)}});
        batch.commit();
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::atoi(argv[1]) : 200;
    QTemporaryDir dir;
    const QString path = dir.filePath("shouji.mdb");
    QString error;
    if (!schema::CreateShopDatabase(path, kBenchPassword, "1", &error))
        qFatal("%s", qPrintable(error));
    db::Connection connection;
    if (!connection.open(path, kBenchPassword, &error)) qFatal("%s", qPrintable(error));
    fill(connection, path, megabytes);

    QElapsedTimer timer;
    timer.start();
    if (BackupDatabase(connection, dir.filePath("backup.bak"), kBenchPassword,
                       db::kStandardKeyCost) != Backup::Made)
        qFatal("the backup was not made");
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("exit backup of a %.0f MB database: %.0f ms (target 2000 ms)\n",
                QFileInfo(path).size() / 1048576.0, ms);
    return 0;
}
