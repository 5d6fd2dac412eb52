#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/keycost.h"

class QFile;
struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The one connection to the shop database: an SQLCipher file opened with the
// database password. It never creates a missing file, and it proves the key
// by reading the schema before it reports success.
class Connection : public QObject {
    Q_OBJECT
  public:
    explicit Connection(QObject* parent = nullptr);
    ~Connection() override;

    // Opens an existing database made with `keyCost`. On failure the
    // connection stays closed and `error` (if given) says why, without the
    // password.
    bool open(const QString& path, const QString& password, QString* error = nullptr,
              KeyCost keyCost = kStandardKeyCost);
    // Opens a new, empty database in memory, without a key: the place to run
    // a script and read the objects it makes.
    bool openInMemory();
    void close();
    bool connected() const { return m_db != nullptr; }
    QString path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // The transaction of one save; saves nest (see SaveInTransaction). Only
    // the outermost begin issues BEGIN and only the outermost commit
    // COMMIT; an inner rollback leaves the transaction open but spoiled, so
    // that the outermost commit refuses. A commit that fails rolls back and
    // throws: the connection is out of its transaction either way.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const;

    // Creates a new, empty encrypted database file (used by the build and by tests).
    static bool createDatabase(const QString& path, const QString& password, const QString& script,
                               QString* error = nullptr, KeyCost keyCost = kStandardKeyCost);
    // Writes a consistent copy of the open database, read through this
    // connection (whatever file stands at its path meanwhile), to the new
    // file `target`: the file's own pages, so the copy opens with the
    // database's password. An existing file of that name is replaced; on
    // failure nothing is left there.
    bool backupTo(const QString& target, QString* error = nullptr);
    // Opens `path`, a copy that `original` wrote with backupTo(), with the key
    // `original` was opened with: no key is derived again.
    bool openCopyOf(const Connection& original, const QString& path, QString* error = nullptr);
    // Whether the open database passes SQLite's quick check (every page read).
    bool quickCheck() const;
    // Every object of the open database (tables, indexes, triggers, views):
    // its type, name, table and SQL, in sorted order. Two databases with the
    // same list have the same tables, columns, constraints, indexes and
    // triggers.
    QList<QStringList> schema() const;
    // Checks that `path` opens with `password`, passes a quick check, that
    // `accept`, when given, accepts it (it may bring the file up to date) and
    // that it then holds exactly the objects of `expectedSchema` (as schema()
    // lists them); a statement of `accept` that fails counts as a refusal.
    static bool isShopDatabase(const QString& path, const QString& password,
                               const QList<QStringList>& expectedSchema,
                               const std::function<bool(Connection&)>& accept = {},
                               KeyCost keyCost = kStandardKeyCost);

    void execScript(const QString& sql);

    // Prepared statements are kept for reuse: `takeStatement` returns a ready
    // statement for `sql` (null with the engine's error on the connection
    // when it does not prepare); `giveBack` resets it for the next use.
    sqlite3_stmt* takeStatement(const QByteArray& sql);
    void giveBack(const QByteArray& sql, sqlite3_stmt* statement);

  private:
    void dropStatements();
    void commitOutermost();
    int pageBytes() const;
    bool copyPages(QFile& target, QString* error);
    bool copyThroughBackupApi(const QString& target, QString* error);

    int m_saveDepth = 0;         // save scopes open on the connection
    bool m_saveSpoiled = false;  // an inner scope ended without its commit

    QHash<QByteArray, sqlite3_stmt*> m_idleStatements;
    sqlite3* m_db = nullptr;
    QString m_path;
    QByteArray m_keySpec;  // the key the file opened with, for its copies
};

// The page size of the files the program makes: a pass over a long table
// decrypts and checks a quarter of the pages that SQLCipher's former default
// of 1024 bytes needs. Files made with that size still open.
inline constexpr int kPageBytes = 4096;
inline constexpr int kEarlierPageBytes = 1024;

// The reasons an open gives for an existing file whose pages do not read
// under the key (a damaged file, or another password), and for one that
// another program holds locked.
QString unreadableFileReason();
QString lockedFileReason();

// Opens `path` with `password` (creating it when `create`, with pages of
// `newPageBytes`), its key derived at `keyCost`; returns null on failure.
// `keySpec`, when given, receives the key as SQLCipher takes it.
sqlite3* openKeyed(const QString& path, const QString& password, bool create, QString* error,
                   KeyCost keyCost = kStandardKeyCost, int newPageBytes = kPageBytes,
                   QByteArray* keySpec = nullptr);

}  // namespace db
