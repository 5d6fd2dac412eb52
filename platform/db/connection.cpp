#include "platform/db/connection.h"

#include <sodium.h>
#include <sqlcipher/sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

#include "platform/db/dberror.h"
#include "platform/db/hotjournal.h"
#include "platform/db/journalview.h"
#include "platform/db/sqlerrors.h"

namespace db {

namespace {

// SQLCipher keeps a file's 16-byte salt in the clear at its start.
constexpr int kSaltBytes = 16;
static_assert(kSaltBytes == crypto_pwhash_SALTBYTES);
static_assert(kStandardKeyCost.passes == crypto_pwhash_OPSLIMIT_INTERACTIVE &&
              kStandardKeyCost.memoryBytes == crypto_pwhash_MEMLIMIT_INTERACTIVE);
static_assert(kMinimumKeyCost.passes == crypto_pwhash_argon2id_OPSLIMIT_MIN &&
              kMinimumKeyCost.memoryBytes == crypto_pwhash_argon2id_MEMLIMIT_MIN);

bool execRaw(sqlite3* db, const char* sql, QString* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    return false;
}

QByteArray readSalt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray salt = file.read(kSaltBytes);
    return salt.size() == kSaltBytes ? salt : QByteArray();
}

QByteArray newSalt() {
    QByteArray salt(kSaltBytes, '\0');
    randombytes_buf(salt.data(), salt.size());
    return salt;
}

// "x'<key><salt>'" in hex, written in place: no temporary copy of the key is
// left behind in freed memory.
QByteArray rawKeySpec(const QByteArray& key, const QByteArray& salt) {
    const qsizetype keyHex = 2 * key.size(), saltHex = 2 * salt.size();
    QByteArray spec(2 + keyHex + saltHex + 1, '\'');
    spec[0] = 'x';
    sodium_bin2hex(spec.data() + 2, keyHex + 1,
                   reinterpret_cast<const unsigned char*>(key.constData()), key.size());
    sodium_bin2hex(spec.data() + 2 + keyHex, saltHex + 1,
                   reinterpret_cast<const unsigned char*>(salt.constData()), salt.size());
    spec[spec.size() - 1] = '\'';
    return spec;
}

// The key is derived with Argon2id from the password and the file's salt and
// handed to SQLCipher as a raw key with that salt ("x'key salt'"), so
// SQLCipher's own, weaker PBKDF2 step is not used. Empty when it failed.
QByteArray deriveKeySpec(const QString& password, const QByteArray& salt, KeyCost cost) {
    QByteArray secret = password.toUtf8();
    QByteArray key(32, '\0');
    const bool derived =
        sodium_init() >= 0 && salt.size() == kSaltBytes &&
        crypto_pwhash(reinterpret_cast<unsigned char*>(key.data()), key.size(), secret.constData(),
                      secret.size(), reinterpret_cast<const unsigned char*>(salt.constData()),
                      cost.passes, cost.memoryBytes, crypto_pwhash_ALG_ARGON2ID13) == 0;
    QByteArray spec = derived ? rawKeySpec(key, salt) : QByteArray();
    sodium_memzero(secret.data(), secret.size());
    sodium_memzero(key.data(), key.size());
    return spec;
}

bool applyKey(sqlite3* db, const QByteArray& spec, int pageBytes, QString* error) {
    const QByteArray pageSize = "PRAGMA cipher_page_size = " + QByteArray::number(pageBytes);
    if (spec.isEmpty() || sqlite3_key(db, spec.constData(), spec.size()) != SQLITE_OK ||
        !execRaw(db, pageSize.constData(), nullptr)) {
        if (error) *error = QStringLiteral("无法设置数据库密钥");
        return false;
    }
    return execRaw(db, "PRAGMA foreign_keys = OFF", error);
}

QString keyNotProven() { return unreadableFileReason(); }

// SQLCipher accepts any key until the first read: reading the schema proves
// it. A file that another program holds locked proves nothing either way.
bool proveKey(sqlite3* db, QString* error) {
    if (execRaw(db, "SELECT count(*) FROM sqlite_master", error)) return true;
    const int code = sqlite3_errcode(db);
    if (error)
        *error = code == SQLITE_BUSY || code == SQLITE_LOCKED ? lockedFileReason() : keyNotProven();
    return false;
}

// The value a pragma answers with, as text; empty when it gives none.
QByteArray pragmaText(sqlite3* db, const char* pragma) {
    sqlite3_stmt* statement = nullptr;
    QByteArray text;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return text;
}

// "PRAGMA quick_check" reports damage as result rows, not as an error.
bool quickCheckPasses(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    const bool ok =
        sqlite3_step(statement) == SQLITE_ROW &&
        qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok") == 0;
    sqlite3_finalize(statement);
    return ok;
}

}  // namespace

namespace {

sqlite3* openHandle(const QString& path, bool create, QString* error) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) == SQLITE_OK)
        return db;
    if (error) *error = QStringLiteral("数据库文件无法打开");
    sqlite3_close(db);
    return nullptr;
}

// The file opened with the key at one page size, or null.
sqlite3* openWithPageSize(const QString& path, bool create, const QByteArray& spec, int pageBytes,
                          QString* error) {
    sqlite3* db = openHandle(path, create, error);
    if (db && applyKey(db, spec, pageBytes, error) && proveKey(db, error)) return db;
    sqlite3_close(db);
    return nullptr;
}

// The journal left beside a file whose first page a power cut tore may hold
// the file's salt only in its record of page 1: the key is then derived
// again with that salt, and kept in `spec` if the journal proves it.
LeftJournal inspectWithJournalSalt(const QString& path, const QString& password, KeyCost cost,
                                   QByteArray* spec) {
    const LeftJournal journal = inspectLeftJournal(path, *spec);
    if (journal.kind != LeftJournal::Kind::FileUnproven) return journal;
    const QByteArray salt = saltOfLeftJournal(path);
    if (salt.size() != kSaltBytes || salt == readSalt(path)) return journal;
    QByteArray journalSpec = deriveKeySpec(password, salt, cost);
    if (journalSpec.isEmpty()) return journal;
    const LeftJournal withSalt = inspectLeftJournal(path, journalSpec);
    if (withSalt.kind != LeftJournal::Kind::FileUnproven) spec->swap(journalSpec);
    sodium_memzero(journalSpec.data(), journalSpec.size());
    return withSalt.kind != LeftJournal::Kind::FileUnproven ? withSalt : journal;
}

enum class Playback { Whole, NotWhole, NotChecked };

// Where a journal check has come: the pages read through the view of
// `pages` in all.
struct CheckProgress {
    const JournalView* view;
    qint64 pages;
};

// Tells the listener of a journal check how far the check has read, every so
// many of the engine's steps.
void reportCheckProgress(sqlite3* db, CheckProgress* progress) {
    if (!journalCheckListener()) return;
    constexpr int kSteps = 20000;
    sqlite3_progress_handler(
        db, kSteps,
        [](void* data) {
            const auto* progress = static_cast<const CheckProgress*>(data);
            if (JournalCheckListener* listener = journalCheckListener())
                listener->checkAdvanced(progress->view->pagesRead(), progress->pages);
            return 0;
        },
        progress);
}

// For as long as an open spends on the journal left beside its file.
class JournalCheckReport {
  public:
    explicit JournalCheckReport(const QString& path)
        : m_listener(QFileInfo::exists(path + QStringLiteral("-journal")) ? journalCheckListener()
                                                                          : nullptr) {
        if (m_listener) m_listener->checkStarted();
    }
    ~JournalCheckReport() {
        if (m_listener) m_listener->checkEnded();
    }
    JournalCheckReport(const JournalCheckReport&) = delete;
    JournalCheckReport& operator=(const JournalCheckReport&) = delete;

  private:
    JournalCheckListener* m_listener;
};

// What the journal's playback would leave, checked through a read-only view
// of the file with the journal's pages laid over it: nothing is copied or
// written, so it needs no room anywhere. A page that does not decrypt under
// the key is one the check reports; a read that fails, or memory running
// out, leaves the playback unchecked.
Playback checkPlayback(const QString& path, const QByteArray& spec, const LeftJournal& journal) {
    const JournalView view(path, journal);
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    Playback playback = Playback::NotChecked;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY,
                        view.vfsName()) == SQLITE_OK &&
        applyKey(db, spec, journal.pageBytes, nullptr) &&
        execRaw(db, "PRAGMA temp_store = MEMORY", nullptr)) {
        CheckProgress progress{&view, journal.pagesBefore};
        reportCheckProgress(db, &progress);
        int step = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
        if (step == SQLITE_OK) step = sqlite3_step(statement);
        if (step == SQLITE_ROW)
            playback =
                qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok") == 0
                    ? Playback::Whole
                    : Playback::NotWhole;
        else if (const int code = sqlite3_errcode(db);
                 code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
            playback = Playback::NotWhole;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return playback;
}

// The refusal of an own journal whose playback would not leave a whole
// database: beside a page 1 of another state of the file, or damaged.
QString playbackRefusal(const QString& path, const LeftJournal& journal, Playback playback) {
    if (playback == Playback::NotChecked)
        return leftJournalRefusal(path, LeftJournal::Kind::Unchecked);
    return leftJournalRefusal(
        path, journal.pageOneRewritten ? LeftJournal::Kind::NotOwn : LeftJournal::Kind::Damaged);
}

// The page sizes to try an existing file at; none when the journal left
// beside it must not be played back (see hotjournal.h), with the reason in
// `error`. The page size is not kept in the clear: a file of an earlier
// release proves the key only at its own, smaller page size.
QList<int> pageSizesToTry(const QString& path, const QString& password, KeyCost cost,
                          QByteArray* spec, QString* error) {
    if (spec->isEmpty()) return {kPageBytes, kEarlierPageBytes};  // refused at the key
    const LeftJournal journal = inspectWithJournalSalt(path, password, cost, spec);
    switch (journal.kind) {
        case LeftJournal::Kind::None:
            return {kPageBytes, kEarlierPageBytes};
        case LeftJournal::Kind::Own: {
            if (!journalPlayableInPlace(path)) {
                if (error) *error = leftJournalRefusal(path, LeftJournal::Kind::NotWritable);
                return {};
            }
            const Playback playback =
                journal.checkPlayback ? checkPlayback(path, *spec, journal) : Playback::Whole;
            if (playback == Playback::Whole) return {journal.pageBytes};
            if (error) *error = playbackRefusal(path, journal, playback);
            return {};
        }
        case LeftJournal::Kind::FileUnproven:
            if (error) *error = keyNotProven();
            return {};
        default:
            if (error) *error = leftJournalRefusal(path, journal.kind);
            return {};
    }
}

}  // namespace

sqlite3* openKeyed(const QString& path, const QString& password, bool create, QString* error,
                   KeyCost keyCost, int newPageBytes, QByteArray* keySpec) {
    if (!create && !QFile::exists(path)) {
        if (error) *error = QStringLiteral("数据库文件不存在");
        return nullptr;
    }
    const bool newFile = create && !QFile::exists(path);
    const JournalCheckReport report(path);
    QByteArray spec = deriveKeySpec(password, newFile ? newSalt() : readSalt(path), keyCost);
    const QList<int> pageSizes =
        newFile ? QList<int>{newPageBytes} : pageSizesToTry(path, password, keyCost, &spec, error);
    sqlite3* db = nullptr;
    for (int pageBytes : pageSizes)
        if ((db = openWithPageSize(path, create, spec, pageBytes, error))) break;
    if (db && keySpec) keySpec->swap(spec);
    sodium_memzero(spec.data(), spec.size());
    if (!db) return nullptr;
    sqlite3_busy_timeout(db, 2000);
    // Scratch tables (the grid checks' 重复) and statement journals never
    // touch the disk.
    execRaw(db, "PRAGMA temp_store = MEMORY", nullptr);
    return db;
}

QString unreadableFileReason() {
    return QStringLiteral("数据库文件无法打开（文件损坏或密码不对）");
}

QString lockedFileReason() {
    return QStringLiteral(
        "数据库文件正被另一个程序使用（已被锁定），请关闭那个程序后重新启动本程序。");
}

Connection::Connection(QObject* parent) : QObject(parent) {}

Connection::~Connection() { close(); }

bool Connection::open(const QString& path, const QString& password, QString* error,
                      KeyCost keyCost) {
    close();
    m_db = openKeyed(path, password, false, error, keyCost, kPageBytes, &m_keySpec);
    if (!m_db) return false;
    m_path = path;
    return true;
}

bool Connection::openInMemory() {
    close();
    m_path.clear();
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK)
        return true;
    sqlite3_close(m_db);
    m_db = nullptr;
    return false;
}

void Connection::close() {
    if (!m_db) return;
    dropStatements();
    // A statement still held elsewhere (a paged list part-way through) keeps
    // the closed handle alive until it is finalized; reset, it no longer holds
    // its read lock on the file, so a connection opened on the same file
    // again can write.
    for (sqlite3_stmt* held = sqlite3_next_stmt(m_db, nullptr); held;
         held = sqlite3_next_stmt(m_db, held))
        sqlite3_reset(held);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    sodium_memzero(m_keySpec.data(), m_keySpec.size());
    m_keySpec.clear();
}

namespace {
// Enough for the statements a window runs again and again (saves, imports).
constexpr int kMaxIdleStatements = 64;
}  // namespace

sqlite3_stmt* Connection::takeStatement(const QByteArray& sql) {
    if (!m_db) return nullptr;
    if (sqlite3_stmt* idle = m_idleStatements.take(sql)) return idle;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), sql.size(), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

void Connection::giveBack(const QByteArray& sql, sqlite3_stmt* statement) {
    if (!statement) return;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (!m_db || m_idleStatements.contains(sql) || m_idleStatements.size() >= kMaxIdleStatements) {
        sqlite3_finalize(statement);
        return;
    }
    m_idleStatements.insert(sql, statement);
}

void Connection::dropStatements() {
    for (sqlite3_stmt* statement : std::as_const(m_idleStatements)) sqlite3_finalize(statement);
    m_idleStatements.clear();
}

namespace {
// A save that an inner failure or the engine has already ended.
DbError spoiledSave() {
    return DbError(QStringLiteral("保存没有完成：其中一步出错。") + nothingSaved());
}
}  // namespace

// A scope that opens in a save the engine has already rolled back (after a
// failure the window went on from) refuses, so its statements do not run
// outside any transaction.
void Connection::beginTrans() {
    if (m_saveDepth == 0) {
        execScript(QStringLiteral("BEGIN"));
        m_saveSpoiled = false;
    } else if (!inTransaction()) {
        throw spoiledSave();
    }
    ++m_saveDepth;
}

void Connection::commitTrans() {
    if (m_saveDepth == 0) throw DbError(QStringLiteral("数据库操作出错：没有开始的保存不能提交。"));
    if (--m_saveDepth > 0) return;
    commitOutermost();
}

// A spoiled save, or one the engine has already rolled back itself (a full
// disk, say), commits nothing. A COMMIT that fails (the file locked by a
// reader) leaves the transaction open in the engine: roll it back here.
void Connection::commitOutermost() {
    if (m_saveSpoiled || !inTransaction()) {
        rollbackTrans();
        throw spoiledSave();
    }
    QString error;
    if (execRaw(m_db, "COMMIT", &error)) return;
    const int code = sqlite3_extended_errcode(m_db);
    rollbackTrans();
    throw DbError(withNothingSaved(translateEngineError(code, error, {})), error);
}

void Connection::rollbackTrans() {
    if (m_saveDepth > 1) {
        --m_saveDepth;
        m_saveSpoiled = true;
        return;
    }
    m_saveDepth = 0;
    m_saveSpoiled = false;
    if (inTransaction()) execRaw(m_db, "ROLLBACK", nullptr);
}

bool Connection::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

void Connection::execScript(const QString& sql) {
    if (!m_db) throw DbError(QStringLiteral("数据库没有连接。"));
    QString error;
    if (!execRaw(m_db, sql.toUtf8().constData(), &error))
        throw engineError(sqlite3_extended_errcode(m_db), error, {});
}

bool Connection::createDatabase(const QString& path, const QString& password, const QString& script,
                                QString* error, KeyCost keyCost) {
    if (QFile::exists(path)) {
        if (error) *error = QStringLiteral("数据库文件已经存在");
        return false;
    }
    sqlite3* db = openKeyed(path, password, true, error, keyCost);
    if (!db) return false;
    // One transaction: the file is written and synced once, not once per
    // statement of the script.
    const bool ok = execRaw(db, "BEGIN", error) &&
                    execRaw(db, script.toUtf8().constData(), error) && execRaw(db, "COMMIT", error);
    sqlite3_close(db);
    if (!ok) QFile::remove(path);
    return ok;
}

int Connection::pageBytes() const { return pragmaText(m_db, "PRAGMA page_size").toInt(); }

namespace {

// The database file as this connection has it open: reads from it are the
// file's bytes as they stand, still encrypted.
sqlite3_file* openedFile(sqlite3* db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK)
        return nullptr;
    return file && file->pMethods ? file : nullptr;
}

bool copyBytes(sqlite3_file* source, qint64 bytes, QFile& target) {
    constexpr qint64 kChunk = qint64(1) << 20;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (qint64 offset = 0; offset < bytes; offset += kChunk) {
        const int length = int(std::min(kChunk, bytes - offset));
        if (source->pMethods->xRead(source, buffer.data(), length, offset) != SQLITE_OK ||
            target.write(buffer.constData(), length) != length)
            return false;
    }
    return true;
}

}  // namespace

// The copy is the file's own pages, read through this connection (so a
// file emptied or put in its place on disk meanwhile is not what gets
// copied) in one read transaction, in which no writer can change them.
// In WAL mode the file alone lacks the commits still in the log: the pages
// then come through SQLite's backup API, encrypted with the same key.
bool Connection::backupTo(const QString& target, QString* error) {
    if (!m_db || m_keySpec.isEmpty()) {
        if (error) *error = QStringLiteral("数据库没有连接");
        return false;
    }
    if (inTransaction()) {
        if (error) *error = QStringLiteral("有未完成的保存，不能备份");
        return false;
    }
    // A journal left beside an earlier copy would be played back onto this one.
    QFile::remove(target + QStringLiteral("-journal"));
    QFile::remove(target);
    QFile copy(target);
    bool copied = false;
    if (pragmaText(m_db, "PRAGMA journal_mode") == "wal") {
        copied = copyThroughBackupApi(target, error);
    } else if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        copied = copyPages(copy, error);
        copy.close();
    } else if (error) {
        *error = QStringLiteral("备份文件无法写入");
    }
    if (!copied) QFile::remove(target);
    return copied;
}

bool Connection::copyPages(QFile& target, QString* error) {
    if (!execRaw(m_db, "BEGIN", error)) return false;
    // The first read takes the read lock, which holds until the end.
    const qint64 pages = pragmaText(m_db, "PRAGMA page_count").toLongLong();
    sqlite3_file* source = openedFile(m_db);
    const bool copied = pages > 0 && source && copyBytes(source, pages * pageBytes(), target) &&
                        ::fsync(target.handle()) == 0;
    execRaw(m_db, "COMMIT", nullptr);
    if (!copied && error) *error = QStringLiteral("备份没有完成：数据库文件读取或备份文件写入出错");
    return copied;
}

bool Connection::copyThroughBackupApi(const QString& target, QString* error) {
    sqlite3* copy = openHandle(target, true, nullptr);
    if (!copy || !applyKey(copy, m_keySpec, pageBytes(), nullptr)) {
        if (error) *error = QStringLiteral("备份文件无法写入");
        sqlite3_close(copy);
        return false;
    }
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_db, "main");
    const int stepped = backup ? sqlite3_backup_step(backup, -1) : SQLITE_ERROR;
    const int finished = backup ? sqlite3_backup_finish(backup) : SQLITE_ERROR;
    const bool copied = stepped == SQLITE_DONE && finished == SQLITE_OK;
    if (!copied && error)
        *error = QStringLiteral("备份没有完成：") + QString::fromUtf8(sqlite3_errmsg(copy));
    sqlite3_close(copy);
    return copied;
}

bool Connection::openCopyOf(const Connection& original, const QString& path, QString* error) {
    close();
    if (!original.m_db || original.m_keySpec.isEmpty()) {
        if (error) *error = QStringLiteral("数据库没有连接");
        return false;
    }
    sqlite3* db = openHandle(path, false, error);
    if (!db || !applyKey(db, original.m_keySpec, original.pageBytes(), error) ||
        !proveKey(db, error)) {
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    m_path = path;
    m_keySpec = QByteArray(original.m_keySpec.constData(), original.m_keySpec.size());
    return true;
}

bool Connection::quickCheck() const { return m_db && quickCheckPasses(m_db); }

QList<QStringList> Connection::schema() const {
    QList<QStringList> objects;
    sqlite3_stmt* statement = nullptr;
    if (!m_db || sqlite3_prepare_v2(m_db, "SELECT type, name, tbl_name, sql FROM sqlite_master", -1,
                                    &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return objects;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList object;
        for (int column = 0; column < 4; ++column)
            object << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        objects << object;
    }
    sqlite3_finalize(statement);
    std::sort(objects.begin(), objects.end());
    return objects;
}

bool Connection::isShopDatabase(const QString& path, const QString& password,
                                const QList<QStringList>& expectedSchema,
                                const std::function<bool(Connection&)>& accept, KeyCost keyCost) {
    Connection candidate;
    if (!candidate.open(path, password, nullptr, keyCost)) return false;
    if (!quickCheckPasses(candidate.m_db)) return false;
    try {
        if (accept && !accept(candidate)) return false;
    } catch (const DbError&) {
        return false;
    }
    return candidate.schema() == expectedSchema;
}

}  // namespace db
