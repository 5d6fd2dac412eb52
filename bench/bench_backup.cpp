// The exit backup of a large database: a consistent copy of the open
// database, checked (opened with the key, quick check, tables) before it
// replaces the day's backup. Target: a 200 MB database in under 2 s, and
// within 3 times a plain copy of the same file that is synced to disk too.
//
//   QT_QPA_PLATFORM=offscreen ./bench_backup [megabytes]
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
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

// Milliseconds of a plain copy of `source` to `target`, synced or not.
double plainCopy(const QString& source, const QString& target, bool sync) {
    QElapsedTimer timer;
    timer.start();
    QFile::remove(target);
    QFile in(source), out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        qFatal("cannot copy the database file");
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (qint64 read; (read = in.read(chunk.data(), chunk.size())) > 0;)
        if (out.write(chunk.constData(), read) != read) qFatal("cannot write the copy");
    if (sync && ::fsync(out.handle()) != 0) qFatal("cannot sync the copy");
    return timer.nsecsElapsed() / 1e6;
}

double backup(db::Connection& connection, const QString& target) {
    QElapsedTimer timer;
    timer.start();
    if (BackupDatabase(connection, target) != Backup::Made) qFatal("the backup was not made");
    return timer.nsecsElapsed() / 1e6;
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

    // The best of three rounds of each, taken in turns, so that both find
    // the file in the page cache alike.
    double copied = 1e300, synced = 1e300, backedUp = 1e300;
    for (int round = 0; round < 3; ++round) {
        copied = std::min(copied, plainCopy(path, dir.filePath("plain.copy"), false));
        synced = std::min(synced, plainCopy(path, dir.filePath("plain.copy"), true));
        backedUp = std::min(backedUp, backup(connection, dir.filePath("backup.bak")));
    }
    std::printf("database: %.0f MB\n", QFileInfo(path).size() / 1048576.0);
    std::printf("plain copy: %.0f ms, with a sync: %.0f ms\n", copied, synced);
    std::printf("exit backup: %.0f ms (target 2000 ms)\n", backedUp);
    std::printf("ratio to a plain copy with a sync: %.2f (target 3), without: %.2f\n",
                backedUp / synced, backedUp / copied);
    return 0;
}
