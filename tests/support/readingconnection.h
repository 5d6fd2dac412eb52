#pragma once

#include <QString>

struct sqlite3;

namespace db {
class Connection;
}

// A second connection to a shop database that holds a read transaction for
// as long as it lives: the writer's COMMIT cannot take the file meanwhile
// and fails with the engine's "database is locked". The writer is told not
// to wait for the reader, which would not let go anyway.
class ReadingConnection {
  public:
    ReadingConnection(const QString& path, const QString& password, db::Connection* writer);
    ~ReadingConnection();
    ReadingConnection(const ReadingConnection&) = delete;
    ReadingConnection& operator=(const ReadingConnection&) = delete;

    bool reading() const { return m_reading; }
    // Ends the read transaction early.
    void release();

  private:
    sqlite3* m_db = nullptr;
    bool m_reading = false;
};
