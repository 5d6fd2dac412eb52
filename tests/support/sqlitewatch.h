#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

// SQLite's file layer, watched: while a watch lives it is SQLite's default
// file system, over the one that was, and its hooks run before each read and
// write of a file opened through it and before a file is deleted. `name` is
// the file's path; `database` tells a database file from journals and
// temporary files. A read that `beforeRead` refuses fails as a disk's would;
// a write that `writeFails` answers with an engine's error code (SQLITE_FULL:
// a full disk) is not made and fails with it. One watch at a time.
class SqliteFileWatch {
  public:
    SqliteFileWatch();
    ~SqliteFileWatch();
    SqliteFileWatch(const SqliteFileWatch&) = delete;
    SqliteFileWatch& operator=(const SqliteFileWatch&) = delete;

    std::function<bool(const QByteArray& name, bool database)> beforeRead;
    std::function<void(const QByteArray& name, bool database)> beforeWrite;
    std::function<int(const QByteArray& name, bool database)> writeFails;
    std::function<void(const QByteArray& name)> beforeDelete;

    struct System;

  private:
    std::unique_ptr<System> m_system;
};

// The disk as a kill inside the next commit on a database leaves it: just
// before the commit's `write`-th write into the database file (its first is
// page 1), or just before the journal is deleted when `write` is 0, the file
// and its journal are copied to `into` and `into`-journal; the save itself
// goes on. Pages written before the commit count too: keep the save's pages
// within SQLite's page cache.
class CommitCut {
  public:
    CommitCut(const QString& into, int write);
    bool taken() const { return m_taken; }

  private:
    void take(const QString& database);

    SqliteFileWatch m_watch;
    QString m_into;
    int m_write = 0;
    int m_writes = 0;
    bool m_taken = false;
};
