// Saves cut off by a kill, and the open that follows, on databases with the
// 4096-byte pages of new files and the 1024-byte pages of a shop upgraded
// from the earlier release.
//
// First the folder of a save cut off in a shop (a database with its journal
// and settings) is opened again and again, each time from a fresh copy. Then
// a writer process saves sale lines in a loop on a shop database of each
// page size and is killed at a random moment; a fresh process opens the file
// as the program does, checks it and counts the rows. Every open must start
// (no crash), leave a whole file and keep every committed save.
//
// Last, journals that are not the file's own are put beside a whole file:
// a journal of a killed save with its header's page size or its count of
// pages before the save changed, with a byte of a page changed, and the
// journal of a killed save of another shop's database. The open must not
// crash and must leave the file whole: played back or refused, the file then
// opens (once a refused journal is moved away) with every row it had.
//
// Then journals of another state of the same file (same key, same salt): the
// journal a kill left, put beside an earlier backup (made as the program
// makes it) copied over the file, and put back beside the file after saves
// made since. And journals whose playback SQLite would stop part-way, each
// made from a genuine journal of several segments by changing one field.
// Refused, both files must be left as they were; played, the file must be
// whole with the rows it had. The genuine journals beside their own files
// must all be played.
//
// Then genuine journals of saves killed before their commit, cut off at
// random places: every cut inside the records their stamped segments promise
// must be refused as damaged. Last, journals made of genuine pieces of the
// same file, as no crash makes them (a page swapped for an earlier save's,
// another save's records behind the genuine page 1, another save's segments
// appended): counted as refused, played whole, or played into a file that
// is not as the genuine journal leaves it (which the check cannot always
// tell).
//
//   QT_QPA_PLATFORM=offscreen ./bench_cutsaves [kills] [folder of a cut-off save]
#include <sqlcipher/sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "admin/maintenance.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "schema/shopdatabase.h"

namespace {

const char* const kPassword = "bench-database-key";
constexpr db::KeyCost kKeyCost = db::kMinimumKeyCost;
constexpr int kLinesPerSave = 200;

QString setting(const QString& folder, const QString& key) {
    QFile file(folder + "/shouji.conf");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key.toUtf8() + '=')) return QString::fromUtf8(line.mid(key.size() + 1));
    return {};
}

// Child: saves sale lines until killed, printing the count after each commit.
// With `spilling`, the saves outgrow a small page cache, so their journals
// are synced in several segments and pages are written before the commit.
int saveUntilKilled(const QString& path, bool spilling = false) {
    db::Connection database;
    QString error;
    if (!database.open(path, kPassword, &error, kKeyCost)) return 3;
    if (spilling) database.execScript(QStringLiteral("PRAGMA cache_size = 4"));
    for (;;) {
        db::SaveInTransaction save(&database);
        database.execScript(
            QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where "
                           "i < ") +
            QString::number(kLinesPerSave) +
            QStringLiteral(") insert into 出库明细 (串码, 出库单号, 出库日期, 机型, 进价, 售价, "
                           "备注) select printf('86%013d', abs(random()) % 1000000000000), "
                           "'0000000001', '2026-12-17', '机型', 800, 1000, hex(randomblob(60)) "
                           "from n"));
        // Rows spread over the file, so the save touches many pages.
        database.execScript(
            QStringLiteral("update 出库明细 set 提成 = coalesce(提成, 0) + 1 where rowid % 7 = 0 "
                           "and rowid > (select max(rowid) from 出库明细) - 3000"));
        save.commit();
        std::printf("%d\n", db::scalar(&database, "select count(*) from 出库明细").toInt());
        std::fflush(stdout);
    }
}

// Child: opens the file as the program does and reports its state.
int openAndCheck(const QString& path, const QString& password, db::KeyCost cost) {
    db::Connection database;
    QString error;
    if (!database.open(path, password, &error, cost)) {
        std::printf("open failed: %s\n", qPrintable(error));
        return 2;
    }
    const QString check = db::scalar(&database, "PRAGMA quick_check").toString();
    // The commissions of the rows, weighted by their place: any row of
    // another state changes it.
    std::printf("%s %d %d %s\n", qPrintable(check),
                db::scalar(&database, "select count(*) from 出库明细").toInt(),
                db::scalar(&database, "PRAGMA page_size").toInt(),
                qPrintable(db::scalar(&database,
                                      "select total(coalesce(提成, 0) * (rowid % 997 + 1)) "
                                      "from 出库明细")
                               .toString()));
    return check == "ok" ? 0 : 4;
}

struct Opened {
    bool crashed = false;
    bool whole = false;
    bool refused = false;  // the open stopped at the journal beside the file
    QString refusal;       // what it said
    int saleLines = -1;
    QByteArray commissions;
};

Opened openInChild(const QString& path, const QString& folderOfSettings = {}) {
    QProcess child;
    QStringList arguments{"--open", path};
    if (!folderOfSettings.isEmpty()) arguments << folderOfSettings;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(60000);
    Opened opened;
    opened.crashed = child.exitStatus() == QProcess::CrashExit;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    opened.whole = child.exitCode() == 0 && !opened.crashed && fields.value(0) == "ok";
    const QString said = QString::fromUtf8(fields.join(' '));
    opened.refused = child.exitCode() == 2 && said.contains("-journal");
    if (opened.refused) opened.refusal = said;
    opened.saleLines = fields.value(1).toInt();
    opened.commissions = fields.value(3);
    return opened;
}

// A journal that the next open plays back: one whose header has been
// written (a save writes it, first byte zero, when it begins).
bool journalLeft(const QString& path) {
    QFile journal(path + "-journal");
    return journal.open(QIODevice::ReadOnly) && journal.size() > 0 &&
           journal.read(1) != QByteArray(1, '\0');
}

void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
        QFile::remove(to + "/" + name);
        QFile::copy(from + "/" + name, to + "/" + name);
        QFile::setPermissions(to + "/" + name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

int reopenShopFolder(const QString& folder, int opens) {
    QTemporaryDir dir;
    int crashes = 0, notWhole = 0;
    for (int open = 0; open < opens; ++open) {
        copyFolder(folder, dir.path());
        const Opened opened = openInChild(dir.filePath("shouji.mdb"), dir.path());
        crashes += opened.crashed;
        notWhole += !opened.whole;
    }
    std::printf("folder of a cut-off save, %d opens of a fresh copy: crashes %d, not whole %d\n",
                opens, crashes, notWhole);
    return crashes + notWhole;
}

void makeShopDatabase(const QString& path, int pageBytes) {
    QString error;
    sqlite3* made = db::openKeyed(path, kPassword, true, &error, kKeyCost, pageBytes);
    if (!made) qFatal("%s", qPrintable(error));
    const QByteArray script = (schema::CreationScript() + "\n" + schema::SeedScript()).toUtf8();
    if (sqlite3_exec(made, script.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(made));
    sqlite3_close(made);
}

// A shop database of `pageBytes` in a folder of its own, and the name beside
// it under which a trial puts a file and a journal.
struct TrialFolder {
    explicit TrialFolder(int pageBytes) { makeShopDatabase(path, pageBytes); }
    QTemporaryDir dir;
    const QString path = dir.filePath("shouji.mdb");
    const QString trial = dir.filePath("trial.mdb");
};

// Runs the writer on `path` and kills it at a random moment; returns what it
// said it had committed.
QList<QByteArray> killWriter(const QString& path, bool spilling = false) {
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(),
                 {spilling ? "--save-spilling" : "--save", path});
    writer.waitForStarted();
    QThread::msleep(50 + QRandomGenerator::global()->bounded(400));
    writer.kill();
    writer.waitForFinished();
    return writer.readAllStandardOutput().trimmed().split('\n');
}

int killSaves(int kills, int pageBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shouji.mdb");
    makeShopDatabase(path, pageBytes);
    int journals = 0, crashes = 0, notWhole = 0, lost = 0, saleLines = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const QList<QByteArray> committed = killWriter(path);
        // Killed before its first commit, the writer leaves what was there.
        const int lastCommitted = committed.last().isEmpty() ? saleLines : committed.last().toInt();
        journals += journalLeft(path);
        const Opened opened = openInChild(path);
        crashes += opened.crashed;
        notWhole += !opened.whole;
        // The save in flight may have committed before it could say so.
        const bool keptEverySave =
            opened.saleLines == lastCommitted || opened.saleLines == lastCommitted + kLinesPerSave;
        if (!keptEverySave)
            std::printf("kill %d: %d sale lines committed, %d found\n", kill + 1, lastCommitted,
                        opened.saleLines);
        lost += !keptEverySave;
        saleLines = opened.saleLines;
    }
    std::printf(
        "%d kills of a save on %d-byte pages: journals left %d, crashes at the next "
        "open %d, not whole %d, saves lost %d\n",
        kills, pageBytes, journals, crashes, notWhole, lost);
    return crashes + notWhole + lost;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray withBigEndianAt(QByteArray bytes, int at, quint32 value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = char(value >> (8 * (3 - i)));
    return bytes;
}

// A journal left by a killed save of `path`, which is then opened once, so
// that the file is whole again; the writer is killed until it leaves one.
QByteArray journalOfKilledSave(const QString& path) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        killWriter(path);
        const QByteArray journal = journalLeft(path) ? contents(path + "-journal") : QByteArray();
        if (!openInChild(path).whole) qFatal("a killed save is not rolled back");
        if (!journal.isEmpty()) return journal;
    }
    qFatal("no kill left a journal");
}

// The journals put beside a whole file of `pageBytes`: its own killed save's,
// changed, and another shop's.
QList<QPair<QString, QByteArray>> journalsNotOfTheFile(const QByteArray& own,
                                                       const QByteArray& otherShops,
                                                       int pageBytes) {
    QList<QPair<QString, QByteArray>> journals;
    for (quint32 claimed : {512, 1024, 4096, 8192, 65536})
        if (int(claimed) != pageBytes)
            journals.append({QString("header says %1-byte pages").arg(claimed),
                             withBigEndianAt(own, 24, claimed)});
    journals.append({"header says 10 pages before the save", withBigEndianAt(own, 16, 10)});
    // A byte of the first record's page that the record's checksum does not cover.
    QByteArray changedPage = own;
    changedPage[512 + 4 + 100] = char(changedPage[512 + 4 + 100] ^ 0x5a);
    journals.append({"a byte of a page changed", changedPage});
    journals.append({"another shop's journal", otherShops});
    return journals;
}

int foreignJournals(int rounds, int pageBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("shouji.mdb");
    const QString other = dir.filePath("other.mdb");
    const QString trial = dir.filePath("trial.mdb");
    makeShopDatabase(path, pageBytes);
    makeShopDatabase(other, db::kPageBytes);
    int opens = 0, refused = 0, crashes = 0, damaged = 0;
    for (int round = 0; round < rounds; ++round) {
        const QByteArray own = journalOfKilledSave(path);
        const QByteArray otherShops = journalOfKilledSave(other);
        const Opened whole = openInChild(path);
        const QByteArray file = contents(path);
        for (const auto& [name, journal] : journalsNotOfTheFile(own, otherShops, pageBytes)) {
            writeFile(trial, file);
            writeFile(trial + "-journal", journal);
            const Opened opened = openInChild(trial);
            ++opens;
            crashes += opened.crashed;
            refused += opened.refused;
            // A refused journal leaves the file as it was.
            const bool untouched = !opened.refused || contents(trial) == file;
            QFile::remove(trial + "-journal");
            const Opened after = opened.refused ? openInChild(trial) : opened;
            const bool intact = untouched && after.whole && after.saleLines == whole.saleLines;
            if (!intact) std::printf("%s: the file is damaged\n", qPrintable(name));
            damaged += !intact;
        }
    }
    std::printf(
        "%d journals of killed saves played back, then %d opens with a journal not the "
        "file's beside a whole file on %d-byte pages: refused %d, crashes %d, databases "
        "damaged %d\n",
        2 * rounds, opens, pageBytes, refused, crashes, damaged);
    return crashes + damaged;
}

const QByteArray kJournalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);

quint32 bigEndianAt(const QByteArray& bytes, int at) {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// The places of the journal's stamped segment headers, as SQLite reaches them.
QList<int> stampedHeaders(const QByteArray& journal) {
    if (journal.size() < 28) return {};
    const int sectorBytes = int(bigEndianAt(journal, 20));
    const int recordBytes = int(bigEndianAt(journal, 24)) + 8;
    QList<int> headers;
    for (int at = 0; sectorBytes > 0 && at + sectorBytes <= journal.size() &&
                     journal.mid(at, 8) == kJournalMagic;) {
        headers << at;
        const qint64 end = at + sectorBytes + qint64(bigEndianAt(journal, at + 8)) * recordBytes;
        at = int((end + sectorBytes - 1) / sectorBytes * sectorBytes);
    }
    return headers;
}

// The disk as a kill left it: the file and the journal beside it.
struct KilledSave {
    QByteArray file;
    QByteArray journal;
};

// Kills the writer on `path` until it leaves a journal with at least
// `segments` stamped segments; `path` is then opened, which plays it back.
KilledSave killedSave(const QString& path, bool spilling, int segments) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        killWriter(path, spilling);
        KilledSave left;
        if (journalLeft(path)) left = {contents(path), contents(path + "-journal")};
        if (!openInChild(path).whole) qFatal("a killed save is not rolled back");
        if (stampedHeaders(left.journal).size() >= segments) return left;
    }
    qFatal("no kill left a journal of %d segments", segments);
}

// Tallies of trial opens with a journal beside a file.
struct Trials {
    int opens = 0, refused = 0, crashes = 0, damaged = 0;
    int genuine = 0, genuinePlayed = 0;

    // `disk.file` with `disk.journal` beside it, opened; `saleLines` are
    // those the file must have once opened. A genuine journal must be played;
    // any other may be refused, leaving both files as they were, and a file
    // that is whole alone then opens with its rows once the journal is moved
    // away.
    Opened open(const QString& trial, const KilledSave& disk, int saleLines, bool isGenuine,
                bool wholeAlone, const QString& name) {
        writeFile(trial, disk.file);
        writeFile(trial + "-journal", disk.journal);
        const Opened opened = openInChild(trial);
        ++opens;
        crashes += opened.crashed;
        refused += opened.refused;
        bool intact = false;
        if (opened.refused) {
            intact = contents(trial) == disk.file && contents(trial + "-journal") == disk.journal;
            QFile::remove(trial + "-journal");
            if (wholeAlone) {
                const Opened after = openInChild(trial);
                intact = intact && after.whole && after.saleLines == saleLines;
            }
        } else {
            intact = opened.whole && opened.saleLines == saleLines;
        }
        if (isGenuine) {
            ++genuine;
            genuinePlayed += !opened.refused && opened.whole;
        }
        if (!intact) std::printf("%s: the file is damaged\n", qPrintable(name));
        damaged += !intact;
        return opened;
    }
};

bool refusedAsBackupInPlace(const Opened& opened) {
    return opened.refusal.contains(QStringLiteral("是程序做的备份"));
}

bool refusedAsDamaged(const Opened& opened) {
    return opened.refusal.contains(QStringLiteral("已经损坏"));
}

// A backup of `path` as the program makes it at exit.
QByteArray programBackup(const QString& path, const QString& target) {
    db::Connection database;
    if (!database.open(path, kPassword, nullptr, kKeyCost) ||
        BackupDatabase(database, target) != Backup::Made)
        qFatal("no backup was made");
    return contents(target);
}

int journalsOfAnotherState(int rounds, int pageBytes) {
    const TrialFolder folder(pageBytes);
    const QString &path = folder.path, &trial = folder.trial;
    Trials trials;
    int backups = 0, backupsRefused = 0;
    for (int round = 0; round < rounds; ++round) {
        // The exit backup: a copy of the whole file, with its salt.
        const QByteArray backup = programBackup(path, folder.dir.filePath("backup.bak"));
        const int backupLines = openInChild(path).saleLines;
        const KilledSave crash = killedSave(path, false, 1);
        const int crashLines = openInChild(path).saleLines;
        trials.open(trial, crash, crashLines, true, false, "the journal beside its own file");
        backupsRefused += refusedAsBackupInPlace(
            trials.open(trial, {backup, crash.journal}, backupLines, false, true,
                        "an earlier backup copied over the file after a crash"));
        ++backups;
        // Saves made since the crash, then the journal put back.
        killedSave(path, false, 1);
        const int laterLines = openInChild(path).saleLines;
        trials.open(trial, {contents(path), crash.journal}, laterLines, false, true,
                    "a journal put back after saves made since");
    }
    std::printf(
        "%d journals of another state of the same file on %d-byte pages (%d beside an earlier "
        "backup copied over the file after a crash, %d of them refused as a backup put in place "
        "by hand): refused %d, crashes %d, databases damaged %d; genuine journals played %d of "
        "%d\n",
        trials.opens - trials.genuine, pageBytes, backups, backupsRefused, trials.refused,
        trials.crashes, trials.damaged, trials.genuinePlayed, trials.genuine);
    return trials.crashes + trials.damaged + (trials.genuine - trials.genuinePlayed) +
           (backups - backupsRefused);
}

// One field of a genuine journal of several segments changed, so that
// SQLite's playback would stop part-way or play a page over with another's.
QList<QPair<QString, QByteArray>> partWayJournals(const QByteArray& genuine, int pageBytes) {
    const QList<int> headers = stampedHeaders(genuine);
    const int firstRecord = int(bigEndianAt(genuine, 20));
    int laterHeader = headers.last();
    for (int header : headers)
        if (header > 0 && bigEndianAt(genuine, header + 8) > 0) laterHeader = header;
    const int laterRecord = laterHeader + firstRecord;
    return {
        {"a page number repeated in a later record",
         withBigEndianAt(genuine, laterRecord, bigEndianAt(genuine, firstRecord))},
        {"record count 0xffffffff in a segment not the last",
         withBigEndianAt(genuine, 8, 0xffffffff)},
        {"a record numbered as the lock-byte page",
         withBigEndianAt(genuine, firstRecord, 0x40000000 / pageBytes + 1)},
        {"a record count larger than its segment",
         withBigEndianAt(genuine, 8, bigEndianAt(genuine, 8) + 1)},
        {"sector size 65536 with segments after it", withBigEndianAt(genuine, 20, 0x10000)},
    };
}

int journalsStoppingPartWay(int rounds, int pageBytes) {
    const TrialFolder folder(pageBytes);
    const QString &path = folder.path, &trial = folder.trial;
    Trials trials;
    int segments = 0;
    for (int round = 0; round < rounds; ++round) {
        const KilledSave killed = killedSave(path, true, 3);
        segments = std::max(segments, int(stampedHeaders(killed.journal).size()));
        const int saleLines = openInChild(path).saleLines;
        trials.open(trial, killed, saleLines, true, false, "the genuine journal");
        for (const auto& [name, journal] : partWayJournals(killed.journal, pageBytes))
            trials.open(trial, {killed.file, journal}, saleLines, false, false, name);
    }
    std::printf(
        "%d journals whose playback stops part-way, made from genuine journals of up to %d "
        "segments on %d-byte pages: refused %d, crashes %d, databases damaged %d; genuine "
        "journals played %d of %d\n",
        trials.opens - trials.genuine, segments, pageBytes, trials.refused, trials.crashes,
        trials.damaged, trials.genuinePlayed, trials.genuine);
    return trials.crashes + trials.damaged + (trials.genuine - trials.genuinePlayed);
}

// Where the records of the journal's last stamped segment end.
int endOfStampedRecords(const QByteArray& journal) {
    const QList<int> headers = stampedHeaders(journal);
    if (headers.isEmpty()) return 0;
    const int sectorBytes = int(bigEndianAt(journal, 20));
    const int recordBytes = int(bigEndianAt(journal, 24)) + 8;
    return headers.last() + sectorBytes +
           int(bigEndianAt(journal, headers.last() + 8)) * recordBytes;
}

// Whether a journal cut after `kept` bytes ends inside a stamped segment: in
// its header's sector or among the records it counts (not in the padding
// before the next header, where the journal ends as one of fewer segments).
bool endsInsideAStampedSegment(const QByteArray& journal, int kept) {
    const int sectorBytes = int(bigEndianAt(journal, 20));
    const int recordBytes = int(bigEndianAt(journal, 24)) + 8;
    for (int header : stampedHeaders(journal))
        if (kept > header &&
            kept < header + sectorBytes + int(bigEndianAt(journal, header + 8)) * recordBytes)
            return true;
    return false;
}

int cutJournals(int rounds, int pageBytes) {
    const TrialFolder folder(pageBytes);
    const QString &path = folder.path, &trial = folder.trial;
    Trials trials;
    int segments = 0, inside = 0, insideRefused = 0;
    for (int round = 0; round < rounds; ++round) {
        const KilledSave killed = killedSave(path, true, 3);
        segments = std::max(segments, int(stampedHeaders(killed.journal).size()));
        const int saleLines = openInChild(path).saleLines;
        for (int cut = 0; cut < 10; ++cut) {
            const int kept =
                512 + QRandomGenerator::global()->bounded(int(killed.journal.size()) - 512);
            const Opened opened =
                trials.open(trial, {killed.file, killed.journal.left(kept)}, saleLines, false,
                            false, QString("a journal cut at byte %1").arg(kept));
            if (endsInsideAStampedSegment(killed.journal, kept)) {
                ++inside;
                insideRefused += refusedAsDamaged(opened);
            }
        }
    }
    std::printf(
        "%d cuts of journals of killed saves of up to %d segments on %d-byte pages, %d inside "
        "their stamped segments (%d of these refused as damaged): refused %d, crashes %d, "
        "databases damaged %d\n",
        trials.opens, segments, pageBytes, inside, insideRefused, trials.refused, trials.crashes,
        trials.damaged);
    return trials.crashes + trials.damaged + (inside - insideRefused);
}

// The records of a journal's stamped segments: where each starts, and the
// nonce of its segment's checksums.
QList<QPair<int, quint32>> recordsOf(const QByteArray& journal) {
    const int sectorBytes = int(bigEndianAt(journal, 20));
    const int recordBytes = int(bigEndianAt(journal, 24)) + 8;
    QList<QPair<int, quint32>> records;
    for (int header : stampedHeaders(journal))
        for (quint32 record = 0; record < bigEndianAt(journal, header + 8); ++record)
            records.append({header + sectorBytes + int(record) * recordBytes,
                            bigEndianAt(journal, header + 12)});
    return records;
}

// SQLite's checksum of a record's page under the segment's nonce.
QByteArray withChecksum(QByteArray journal, int record, int pageBytes, quint32 nonce) {
    quint32 sum = nonce;
    for (int i = pageBytes - 200; i > 0; i -= 200) sum += quint8(journal[record + 4 + i]);
    return withBigEndianAt(journal, record + 4 + pageBytes, sum);
}

// Journals made of genuine pieces of two journals of the same file, `later`
// beside the file and `earlier` of an earlier save.
QList<QPair<QString, QByteArray>> craftedJournals(const QByteArray& later,
                                                  const QByteArray& earlier, int pageBytes) {
    QList<QPair<QString, QByteArray>> crafted;
    const int recordBytes = pageBytes + 8;
    const quint32 nonce = bigEndianAt(later, 12);
    const auto laterRecords = recordsOf(later), earlierRecords = recordsOf(earlier);
    QHash<quint32, int> earlierPages;
    for (const auto& [record, _] : earlierRecords)
        earlierPages.insert(bigEndianAt(earlier, record), record);
    for (const auto& [record, recordNonce] : laterRecords) {
        const quint32 number = bigEndianAt(later, record);
        if (number == 1 || !earlierPages.contains(number)) continue;
        QByteArray swapped = later;
        swapped.replace(record + 4, pageBytes, earlier.mid(earlierPages[number] + 4, pageBytes));
        crafted.append({"a page swapped for an earlier save's",
                        withChecksum(swapped, record, pageBytes, recordNonce)});
        break;
    }
    const int sectorBytes = int(bigEndianAt(later, 20));
    if (!laterRecords.isEmpty() && bigEndianAt(later, laterRecords.first().first) == 1) {
        QByteArray behind = later.left(sectorBytes + recordBytes);
        int count = 1;
        for (const auto& [record, _] : earlierRecords) {
            if (bigEndianAt(earlier, record) == 1) continue;
            behind += earlier.mid(record, recordBytes);
            behind = withChecksum(behind, sectorBytes + count * recordBytes, pageBytes, nonce);
            ++count;
        }
        crafted.append({"another save's records behind the genuine page 1",
                        withBigEndianAt(behind, 8, quint32(count))});
    }
    QByteArray appended = later.left(endOfStampedRecords(later));
    appended += QByteArray((sectorBytes - appended.size() % sectorBytes) % sectorBytes, '\0');
    crafted.append({"another save's segments appended",
                    appended + earlier.left(endOfStampedRecords(earlier))});
    return crafted;
}

// `spilling`: saves that write pages before their commit, whose journals are
// of several segments and not yet whole when the kill comes.
void craftedJournalsOfTheSameFile(int rounds, int pageBytes, bool spilling) {
    const TrialFolder folder(pageBytes);
    const QString &path = folder.path, &trial = folder.trial;
    int opens = 0, refused = 0, playedWhole = 0, playedOtherwise = 0, crashes = 0;
    for (int round = 0; round < rounds; ++round) {
        const KilledSave earlier = killedSave(path, spilling, 1);
        const KilledSave later = killedSave(path, spilling, 1);
        const Opened genuine = openInChild(path);
        for (const auto& [name, journal] :
             craftedJournals(later.journal, earlier.journal, pageBytes)) {
            writeFile(trial, later.file);
            writeFile(trial + "-journal", journal);
            const Opened opened = openInChild(trial);
            ++opens;
            crashes += opened.crashed;
            if (opened.refused) {
                refused += contents(trial) == later.file;
                continue;
            }
            const bool asGenuine = opened.whole && opened.saleLines == genuine.saleLines &&
                                   opened.commissions == genuine.commissions;
            playedWhole += asGenuine;
            playedOtherwise += !asGenuine;
            if (!asGenuine) std::printf("%s: played into another state\n", qPrintable(name));
        }
    }
    std::printf(
        "%d journals made of genuine pieces of journals of the same file%s on %d-byte pages: "
        "refused with both files kept %d, played as the genuine journal %d, played into another "
        "state %d, crashes %d\n",
        opens, spilling ? " (saves writing pages before their commit)" : "", pageBytes, refused,
        playedWhole, playedOtherwise, crashes);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure out as it comes
    const QStringList arguments = app.arguments();
    if (arguments.value(1) == "--save") return saveUntilKilled(arguments.value(2));
    if (arguments.value(1) == "--save-spilling") return saveUntilKilled(arguments.value(2), true);
    if (arguments.value(1) == "--open") {
        if (arguments.size() < 4) return openAndCheck(arguments.value(2), kPassword, kKeyCost);
        const QString folder = arguments.value(3);
        const db::KeyCost cost = setting(folder, "KeyDerivationCost") == "minimum"
                                     ? db::kMinimumKeyCost
                                     : db::kStandardKeyCost;
        return openAndCheck(arguments.value(2), setting(folder, "DatabasePassword"), cost);
    }
    const int kills = argc > 1 ? std::atoi(argv[1]) : 100;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                    : QStringLiteral(SHARED_FIXTURES_DIR "/hot-journal-1024");
    int faults = 0;
    if (QFile::exists(folder + "/shouji.mdb")) faults += reopenShopFolder(folder, 20);
    for (int pageBytes : {db::kEarlierPageBytes, db::kPageBytes}) {
        faults += killSaves(kills, pageBytes);
        faults += foreignJournals(kills / 10 + 1, pageBytes);
        faults += journalsOfAnotherState(kills / 10 + 1, pageBytes);
        faults += journalsStoppingPartWay(kills / 10 + 1, pageBytes);
        faults += cutJournals(kills / 10 + 1, pageBytes);
        for (bool spilling : {false, true})
            craftedJournalsOfTheSameFile(kills / 10 + 1, pageBytes, spilling);
    }
    return faults == 0 ? 0 : 1;
}
