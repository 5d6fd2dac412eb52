#pragma once

namespace db {

class Connection;

// One save as one transaction: begins on construction and rolls back on
// destruction unless commit() was reached.
//
//     SaveInTransaction save(connection);
//     ... statements ...
//     save.commit();
class SaveInTransaction {
  public:
    explicit SaveInTransaction(Connection* connection);
    ~SaveInTransaction();
    SaveInTransaction(const SaveInTransaction&) = delete;
    SaveInTransaction& operator=(const SaveInTransaction&) = delete;

    void commit();

  private:
    Connection* m_connection;
    bool m_done = false;
};

}  // namespace db
