#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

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

    // Opens an existing database. On failure the connection stays closed and
    // `error` (if given) says why, without the password.
    bool open(const QString& path, const QString& password, QString* error = nullptr);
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
                               QString* error = nullptr);
    // Writes a consistent copy of the open database to `target` (same key).
    bool backupTo(const QString& target, QString* error = nullptr);
    // Checks that `path` opens with `password` and holds the shop's tables.
    static bool isShopDatabase(const QString& path, const QString& password,
                               const QStringList& requiredTables);

    void execScript(const QString& sql);

    // Prepared statements are kept for reuse: `takeStatement` returns a ready
    // statement for `sql` (null with the engine's error on the connection
    // when it does not prepare); `giveBack` resets it for the next use.
    sqlite3_stmt* takeStatement(const QByteArray& sql);
    void giveBack(const QByteArray& sql, sqlite3_stmt* statement);

  private:
    void dropStatements();
    void commitOutermost();

    int m_saveDepth = 0;         // save scopes open on the connection
    bool m_saveSpoiled = false;  // an inner scope ended without its commit

    QHash<QByteArray, sqlite3_stmt*> m_idleStatements;
    sqlite3* m_db = nullptr;
    QString m_path;
    QString m_password;
};

// Opens `path` with `password` without creating it; returns null on failure.
sqlite3* openKeyed(const QString& path, const QString& password, bool create, QString* error);

}  // namespace db
