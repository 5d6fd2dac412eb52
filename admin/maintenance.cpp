#include "admin/maintenance.h"

#include <fcntl.h>
#include <unistd.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "admin/beifentishifrm.h"
#include "admin/zhenglifrm.h"
#include "base/dm1frm.h"
#include "base/forms.h"
#include "base/installation.h"
#include "common/operator.h"
#include "common/passwords.h"
#include "common/settings.h"
#include "platform/db/backupmark.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/values.h"
#include "platform/ui/messages.h"
#include "platform/ui/seam.h"
#include "schema/shopdatabase.h"
#include "schema/upgrade.h"

namespace {

// Our own backups end in ".bak"; file names keep their case here, so both spellings are listed.
const QString kBackupFilter = QStringLiteral("BAK文件 (*.BAK *.bak);;所有文件 (*)");

db::Connection* connection() { return DM1()->ADOConnection1; }

// Replaces `target` by `source` in one step (the rename replaces an existing file).
bool replaceFile(const QString& source, const QString& target) {
    return std::rename(QFile::encodeName(source).constData(),
                       QFile::encodeName(target).constData()) == 0;
}

Backup CheckedBackup(const QString& target) { return BackupDatabase(*connection(), target); }

Backup MakeDailyBackup() {
    // When the folder cannot be made, the copy cannot be written into it
    // either, and the backup says so.
    QDir().mkpath(installation::ProgramFolder() + QStringLiteral("backup"));
    return CheckedBackup(DailyBackupPath());
}

const QString kDatabaseDamaged =
    QStringLiteral("数据库文件已损坏，没有进行备份，原有的备份文件保留不变！");

void removeStaleJournals(const QString& database) {
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(database + QLatin1String(suffix));
}

// The name of a temporary copy beside the database (a restore's, the
// upgrade's): the database's name, ".restore-" and six letters or digits.
QString TemporaryCopyTemplate(const QString& database) {
    return database + QStringLiteral(".restore-XXXXXX");
}

// A copy's own journal is left with it when a save on the copy is cut off.
bool IsTemporaryCopyName(const QString& name, const QString& databaseName) {
    static const QRegularExpression suffix(
        QStringLiteral("^\\.restore-[A-Za-z0-9]{6}(-journal)?$"));
    return name.startsWith(databaseName) && suffix.match(name.mid(databaseName.size())).hasMatch();
}

// The objects of a database made by the program's own creation code, which
// a backup must match: made in a temporary folder with a throwaway password,
// read and removed, once a run.
QList<QStringList> ProgramSchema() {
    static QList<QStringList> objects;
    if (!objects.isEmpty()) return objects;
    QTemporaryDir folder;
    if (!folder.isValid()) return {};
    const QString path = folder.filePath(QStringLiteral("reference.mdb"));
    const QString password = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString error;
    db::Connection reference;
    const db::KeyCost keyCost = installation::KeyDerivationCost();
    if (schema::CreateShopDatabase(path, password, password, &error, keyCost) &&
        reference.open(path, password, nullptr, keyCost))
        objects = reference.schema();
    return objects;
}

bool AdministratorExists(db::Connection& database) {
    return db::scalar(&database,
                      QStringLiteral("select count(*) from 操作员 where 操作员 = :操作员"),
                      {{QStringLiteral("操作员"), kAdministrator}})
               .toInt() > 0;
}

// The values that the upgrade of the last backup restored set to 0.
QList<schema::CorrectedValue> g_restoreCorrections;

// A backup of this release or of the earlier one, with the administrator,
// brought to the current schema and no longer marked as a backup (the copy
// only; the caller then compares it exactly with a new database).
bool AcceptAndUpgrade(db::Connection& candidate) {
    if (!schema::HasShopShape(candidate) || !AdministratorExists(candidate) ||
        !db::clearBackupMark(candidate))
        return false;
    g_restoreCorrections = schema::ValuesToCorrect(candidate);
    schema::UpgradeShopDatabase(candidate);
    return true;
}

bool CopyFileInto(const QString& source, QFile* target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() || target->write(chunk) != chunk.size()) return false;
    }
    return target->flush() && ::fsync(target->handle()) == 0;
}

// A copy of `source` under a new, unique name beside `database`, with the
// database's permissions (a read-only backup must not leave a read-only
// database); empty when it cannot be made.
QString CopyBesideDatabase(const QString& source, const QString& database) {
    QTemporaryFile copy(TemporaryCopyTemplate(database));
    copy.setAutoRemove(false);
    if (!copy.open()) return {};
    const QString name = copy.fileName();
    const bool copied =
        QFileInfo(source).canonicalFilePath() != QFileInfo(name).canonicalFilePath() &&
        CopyFileInto(source, &copy) && copy.setPermissions(QFile::permissions(database));
    copy.close();
    if (copied) return name;
    QFile::remove(name);
    return {};
}

// Replaces the database by `source` when it is a database this program
// makes, now or in its earlier release: once brought up to date, the same
// tables, columns, indexes and triggers as a new one, and the administrator
// among the operators. The connection is closed only to
// put the checked copy in place, and opened again on the database that is in
// place afterwards (the restored one, or the old one).
bool RestoreDatabaseFrom(const QString& source) {
    const QString password = installation::DatabasePassword();
    const db::KeyCost keyCost = installation::KeyDerivationCost();
    const QString database = connection()->path();
    const QList<QStringList> expected = ProgramSchema();
    if (expected.isEmpty()) return false;
    const QString copy = CopyBesideDatabase(source, database);
    if (copy.isEmpty()) return false;
    if (!db::Connection::isShopDatabase(copy, password, expected, AcceptAndUpgrade, keyCost)) {
        QFile::remove(copy);
        return false;
    }
    connection()->close();
    const bool restored = replaceFile(copy, database);
    if (restored)
        removeStaleJournals(database);
    else
        QFile::remove(copy);
    connection()->open(database, password, nullptr, keyCost);
    return restored;
}

// The save dialog's name is preset to the day the main window was shown.
QString PresetBackupName() {
    if (desk() && !desk()->BackupFileName().isEmpty()) return desk()->BackupFileName();
    return db::dateText(ui::Today());
}

bool RefuseNonAdministrator(QWidget* parent, const QString& what, const QString& action) {
    if (IsAdministrator()) return false;
    ui::ShowError(
        parent,
        QStringLiteral("对不起！只有\"系统管理员\"有%1的权限,请用\"系统管理员\"登陆后进行%2!")
            .arg(what, action));
    return true;
}

bool ConfirmDestructive(QWidget* parent, const QString& question, const QString& title) {
    return ui::ConfirmThreeTimes(parent, question, title, QStringLiteral("再次询问："),
                                 QStringLiteral("第三次询问："));
}

void run(const QString& sql, const QVariantMap& params = {}) {
    db::exec(connection(), sql, params);
}

void deleteAll(std::initializer_list<const char*> tables) {
    for (const char* table : tables)
        run(QStringLiteral("delete from %1").arg(QString::fromUtf8(table)));
}

void insertValues(const QString& table, const QString& column, const QStringList& values) {
    for (const QString& value : values)
        run(QStringLiteral("insert into %1 (%2) values (:%2)").arg(table, column),
            {{column, value}});
}

void ResetSmsSettings() {
    QStringList sets = {QStringLiteral("签名 = :签名"), QStringLiteral("用户帐户 = :用户帐户"),
                        QStringLiteral("用户密码 = :用户密码")};
    for (const char* flag :
         {"充值发", "消费发", "生日发", "欠费发", "备发1", "备发2", "备发3", "备发4", "备发5"})
        sets << QString::fromUtf8(flag) + QStringLiteral(" = 0");
    for (const char* text : {"充值短信", "消费短信", "生日短信", "欠费短信", "短信1", "短信2",
                             "短信3", "短信4", "短信5"})
        sets << QString::fromUtf8(text) + QStringLiteral(" = :无");
    run(QStringLiteral("update 短信设置 set ") + sets.join(QStringLiteral(", ")),
        {{QStringLiteral("签名"), QStringLiteral("您的签名")},
         {QStringLiteral("用户帐户"), QStringLiteral("账户")},
         {QStringLiteral("用户密码"), QStringLiteral("0")},
         {QStringLiteral("无"), QStringLiteral("无")}});
}

// The whole initialisation is one transaction: it empties the operators
// early and adds the administrator late, and must never stop in between.
void InitialiseData() {
    db::SaveInTransaction save(connection());
    deleteAll({"生日短信记录"});
    run(QStringLiteral("update 积分比例 set 积分比例 = 1"));
    deleteAll({"退换记录", "会员卡信息", "流水记录"});
    deleteAll({"库房名称"});
    insertValues(QStringLiteral("库房名称"), QStringLiteral("库房名称"),
                 {QStringLiteral("门店"), QStringLiteral("仓库")});
    deleteAll({"操作员"});
    deleteAll({"出库明细", "出库单"});
    deleteAll({"出库原因"});
    insertValues(QStringLiteral("出库原因"), QStringLiteral("出库原因"),
                 {QStringLiteral("销售"), QStringLiteral("调拨")});
    deleteAll({"机型", "库存资料"});
    deleteAll({"配件类型"});
    insertValues(QStringLiteral("配件类型"), QStringLiteral("配件类型"),
                 {QStringLiteral("双电双充"), QStringLiteral("单电单充")});
    deleteAll({"入库明细", "入库单"});
    deleteAll({"入库原因"});
    insertValues(QStringLiteral("入库原因"), QStringLiteral("入库原因"),
                 {QStringLiteral("进货"), QStringLiteral("调拨")});
    deleteAll({"商家"});
    insertValues(QStringLiteral("商家"), QStringLiteral("供应商家"), {QStringLiteral("供应商")});
    deleteAll({"颜色"});
    insertValues(
        QStringLiteral("颜色"), QStringLiteral("颜色"),
        {QStringLiteral("黑"), QStringLiteral("红"), QStringLiteral("白"), QStringLiteral("透明")});
    deleteAll({"商品管理", "商品销售记录", "号卡管理", "号卡销售记录", "日常支出记录", "收支记录",
               "权限清单"});
    run(QStringLiteral("insert into 操作员 (操作员, 密码) values (:操作员, :密码)"),
        {{QStringLiteral("操作员"), kAdministrator},
         {QStringLiteral("密码"), HashPassword(installation::InitialAdminPassword())}});
    deleteAll({"商品入库记录", "号卡入库记录", "返修记录", "业务员", "赠送配件"});
    ResetSmsSettings();
    save.commit();
}

}  // namespace

namespace {

// The database as read through `database` is whole: every page reads and it
// holds the program's tables.
bool DatabaseSound(db::Connection& database) {
    return database.quickCheck() && database.schema() == schema::CurrentSchema();
}

// The copy opens with the key the database opened with (the same pages
// under the same salt), carries the mark of a backup, and is whole.
bool MarkedCopySound(db::Connection& database, const QString& copy) {
    db::Connection opened;
    return opened.openCopyOf(database, copy) && db::markAsBackup(opened) && DatabaseSound(opened);
}

}  // namespace

// The copy is written beside `target` and put in its place only once it
// opens with the database's key, carries the mark of a backup (see
// backupmark.h), passes the quick check and holds the program's tables: a
// backup that opens is never replaced by one that does not. Then a copy that could not be made is
// told apart from a database that is itself damaged (its whole file is read here anyway, so this is
// where damage outside the schema shows).
Backup BackupDatabase(db::Connection& database, const QString& target) {
    const QString partial = target + QStringLiteral(".part");
    const bool checked = database.backupTo(partial) && MarkedCopySound(database, partial);
    if (checked && replaceFile(partial, target)) return Backup::Made;
    QFile::remove(partial);
    return DatabaseSound(database) ? Backup::NotWritten : Backup::DatabaseDamaged;
}

namespace {

// `folder/name-what-2024-3-7.suffix`, or with "-2", "-3"... where that exists.
QString NamedWithDate(const QString& database, const QString& what, const QString& suffix) {
    const QFileInfo file(database);
    const QString stem = file.dir().filePath(file.completeBaseName() + QLatin1Char('-') + what +
                                             QLatin1Char('-') + db::dateText(ui::Today()));
    QString name = stem + suffix;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = stem + QLatin1Char('-') + QString::number(n) + suffix;
    return name;
}

// Gives `file` the name `name` unless something has it by now. Where the
// file system cannot tell so in the same step, the name was free a moment
// ago, and only this copy of the program works in the folder.
bool RenameWithoutReplacing(const QString& file, const QString& name) {
    const QByteArray from = QFile::encodeName(file), to = QFile::encodeName(name);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    return !QFileInfo::exists(name) && std::rename(from.constData(), to.constData()) == 0;
}

// A name given in the folder stays through a power cut.
bool SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return synced;
}

// The database file as it stands, copied whole beside it under the date;
// empty when the copy cannot be made. The copy is written under a temporary
// name (removed at the next start when the program is ended meanwhile) and
// gets its dated name only once it is whole and on the disk: a file of that
// name is always the whole file.
QString KeepOriginal(const QString& database) {
    const QString copy = CopyBesideDatabase(database, database);
    if (copy.isEmpty()) return {};
    const QString name = NamedWithDate(database, QStringLiteral("升级前"), QStringLiteral(".mdb"));
    if (!RenameWithoutReplacing(copy, name)) {
        QFile::remove(copy);
        return {};
    }
    if (SyncFolder(QFileInfo(name).absolutePath())) return name;
    QFile::remove(name);
    return {};
}

QStringList CorrectionLines(const QList<schema::CorrectedValue>& values) {
    QStringList lines;
    for (const schema::CorrectedValue& value : values)
        lines << QStringLiteral("表“%1”，%2，“%3”").arg(value.table, value.key, value.column);
    return lines;
}

const QString kCorrectionsHead =
    QStringLiteral("以下数值不是有限的数（无穷大），本版本不能使用，升级时已改为 0：");

// The list of the values set to 0, beside the database; empty when it
// cannot be written.
QString WriteCorrections(const QString& database, const QStringList& lines) {
    QFile list(NamedWithDate(database, QStringLiteral("升级更正"), QStringLiteral(".txt")));
    if (!list.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Text)) return {};
    const QByteArray text =
        (kCorrectionsHead + QLatin1Char('\n') + lines.join(QLatin1Char('\n')) + QLatin1Char('\n'))
            .toUtf8();
    if (list.write(text) == text.size() && list.flush()) return list.fileName();
    list.remove();
    return {};
}

// One message for all of them: the first rows, where the values as they
// were are kept (`kept`) and where the whole list is.
void TellCorrections(const QList<schema::CorrectedValue>& values, const QString& database,
                     const QString& kept) {
    const QStringList lines = CorrectionLines(values);
    const QString list = WriteCorrections(database, lines);
    constexpr int kShown = 20;
    QString text =
        kCorrectionsHead + QLatin1Char('\n') + lines.mid(0, kShown).join(QLatin1Char('\n'));
    if (lines.size() > kShown) text += QStringLiteral("\n……共 %1 处").arg(lines.size());
    text += QLatin1Char('\n') + kept;
    text += list.isEmpty()
                ? QStringLiteral("改动的清单无法写入数据库所在的文件夹。")
                : QStringLiteral("改动的清单保存在“%1”。").arg(QDir::toNativeSeparators(list));
    ui::ShowInfo(nullptr, text);
}

}  // namespace

bool UpgradeOpenedDatabase() {
    const QString database = connection()->path();
    QString original;
    try {
        if (!schema::NeedsUpgrade(*connection())) return true;
        const QList<schema::CorrectedValue> corrected = schema::ValuesToCorrect(*connection());
        original = KeepOriginal(database);
        if (original.isEmpty())
            throw db::DbError(
                QStringLiteral("原来的文件无法在旁边保存一份（文件夹只读或磁盘已满）。"));
        schema::UpgradeShopDatabase(*connection());
        if (!corrected.isEmpty())
            TellCorrections(
                corrected, database,
                QStringLiteral("原来的文件保存为“%1”。").arg(QDir::toNativeSeparators(original)));
        return true;
    } catch (const db::DbError& error) {
        if (!original.isEmpty()) QFile::remove(original);
        connection()->close();
        ui::ShowError(nullptr, QStringLiteral("数据库文件“%1”无法升级为本版本的格式，文件保持原样，"
                                              "程序不能继续运行。\n%2")
                                   .arg(QDir::toNativeSeparators(database), error.message()));
        return false;
    }
}

// A folder "<program name>-XXXXXX" in the temporary folder that holds nothing
// but a trial copy ("trial.mdb" and its journal): the program makes no such
// copy any more, so one that is there was left by a check ended by force.
bool IsLeftTrialFolder(const QDir& folder) {
    const QRegularExpression name(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(QCoreApplication::applicationName()) +
        QStringLiteral("-[A-Za-z0-9]{6}")));
    if (!name.match(folder.dirName()).hasMatch()) return false;
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QStringList trial = {QStringLiteral("trial.mdb"), QStringLiteral("trial.mdb-journal")};
    return !entries.isEmpty() &&
           std::all_of(entries.cbegin(), entries.cend(),
                       [&](const QString& entry) { return trial.contains(entry); });
}

void RemoveStaleTemporaryCopies() {
    const QFileInfo database(installation::DatabasePath());
    const QDir folder = database.dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (IsTemporaryCopyName(name, database.fileName())) QFile::remove(folder.filePath(name));
    const QDir temporary(QDir::tempPath());
    for (const QString& name : temporary.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDir left(temporary.filePath(name));
        if (!QFileInfo(left.path()).isSymLink() && IsLeftTrialFolder(left))
            left.removeRecursively();
    }
}

QString DailyBackupPath() {
    return installation::ProgramFolder() + QStringLiteral("backup/") + db::dateText(ui::Today()) +
           QStringLiteral(".bak");
}

namespace {

QString BackupFolder() { return installation::ProgramFolder() + QStringLiteral("backup"); }

// The backup file made last in the folder "backup"; none when there is none.
QFileInfo NewestBackup() {
    QFileInfoList backups =
        QDir(BackupFolder()).entryInfoList({QStringLiteral("*.bak")}, QDir::Files, QDir::Time);
    return backups.isEmpty() ? QFileInfo() : backups.first();
}

}  // namespace

QString StartFromBackupAdvice() {
    const QString steps = QStringLiteral(
        "关闭程序，把“shouji.mdb”（和旁边的“shouji.mdb-journal”，如果有）移到别的文件夹保留，"
        "把%1复制到程序文件夹并改名为“shouji.mdb”，再启动程序；这份备份之后录入的数据需要重新"
        "录入。");
    const QFileInfo newest = NewestBackup();
    if (!newest.exists())
        return QStringLiteral(
                   "备份文件夹“%1”中没有备份文件。有手动备份的文件（.bak）时，"
                   "可以从它重新开始：")
                   .arg(QDir::toNativeSeparators(BackupFolder())) +
               steps.arg(QStringLiteral("备份文件"));
    return QStringLiteral("备份文件夹“%1”中最新的备份是“%2”（%3保存）。可以从这份备份重新开始：")
               .arg(QDir::toNativeSeparators(BackupFolder()), newest.fileName(),
                    newest.lastModified().toString(QStringLiteral("yyyy-M-d H:mm"))) +
           steps.arg(QStringLiteral("这份备份"));
}

void ExitBackup(QAction* N9) {
    if (ProgramEnded()) return;
    const bool remind =
        ReadSetting(setting::kBackupTip, setting::kBackupTipDefault) == setting::kYes;
    // The reminder says that the backup was made: without one, it is not
    // shown, and the user is told instead.
    switch (MakeDailyBackup()) {
        case Backup::Made:
            break;
        case Backup::DatabaseDamaged:
            ui::ShowError(nullptr, kDatabaseDamaged, QStringLiteral("错误"));
            return;
        case Backup::NotWritten:
            ui::ShowError(nullptr,
                          QStringLiteral("自动备份失败：“%1”无法写入（文件夹只读或磁盘已满），"
                                         "原有的备份文件保留不变！")
                              .arg(QDir::toNativeSeparators(DailyBackupPath())),
                          QStringLiteral("错误"));
            return;
    }
    if (!remind || !forms().beifentishi) return;
    Tbeifentishi* reminder = forms().beifentishi;
    reminder->ShowModal();
    if (reminder->Answer == Tbeifentishi::kBackup) {
        if (N9 && N9->isEnabled()) N9->trigger();
    } else if (reminder->Answer == Tbeifentishi::kNoReminder) {
        WriteSetting(setting::kBackupTip, setting::kNo);
    }
}

void N9Backup(QWidget* parent) {
    const QString name =
        ui::seam().saveFileName(parent, QString(), PresetBackupName(), kBackupFilter, nullptr);
    if (name.isEmpty()) return;
    switch (CheckedBackup(name + QStringLiteral(".bak"))) {
        case Backup::Made:
            ui::ShowInfo(parent, QStringLiteral("备份数据成功！"));
            break;
        case Backup::DatabaseDamaged:
            ui::ShowError(parent, kDatabaseDamaged, QStringLiteral("错误"));
            break;
        case Backup::NotWritten:
            ui::ShowError(parent, QStringLiteral("备份数据失败，请重试！!"),
                          QStringLiteral("错误"));
            break;
    }
}

void N68Restore(QWidget* parent) {
    if (RefuseNonAdministrator(parent, QStringLiteral("数据恢复"), QStringLiteral("数据恢复")))
        return;
    if (!ConfirmDestructive(parent,
                            QStringLiteral("数据库恢复将要覆盖原来数据库中所有的数据，继续吗？"),
                            QStringLiteral("数据恢复")))
        return;
    const QString name = ui::seam().openFileName(parent, QString(), kBackupFilter);
    if (name.isEmpty()) return;
    g_restoreCorrections.clear();
    if (!RestoreDatabaseFrom(name)) {
        ui::ShowError(parent, QStringLiteral("恢复数据失败，请重试！"), QStringLiteral("错误"));
        return;
    }
    if (!g_restoreCorrections.isEmpty())
        TellCorrections(
            g_restoreCorrections, connection()->path(),
            QStringLiteral("原来的数值仍在备份文件“%1”中。").arg(QDir::toNativeSeparators(name)));
    ui::ShowInfo(parent, QStringLiteral("恢复数据成功！请重新运行软件！"));
    EndProgram();
}

void N10DeleteHistory(QWidget* parent) {
    if (RefuseNonAdministrator(parent, QStringLiteral("删除历史记录"), QStringLiteral("删除")))
        return;
    if (!ConfirmDestructive(parent, QStringLiteral("确实进行历史数据删除？该操作不可恢复！"),
                            QStringLiteral("询问")))
        return;
    forms().zhengli->ShowModal();
}

void N31InitialiseData(QWidget* parent) {
    if (RefuseNonAdministrator(parent, QStringLiteral("数据初始化"), QStringLiteral("数据初始化")))
        return;
    if (!ConfirmDestructive(
            parent, QStringLiteral("确实进行数据初始化？该操作将要清空全部数据！该操作不可恢复！"),
            QStringLiteral("数据初始化")))
        return;
    if (!ui::RunStatements(parent, InitialiseData)) return;
    ui::ShowInfo(parent, QStringLiteral("数据初始化成功！请重新运行软件！"));
    EndProgram();
}
