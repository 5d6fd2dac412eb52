#pragma once

namespace db {

class Connection;

// One save as one transaction: begins on construction and rolls back on
// destruction unless commit() was reached.
//
//     SaveInTransaction save(connection);
//     ... statements ...
//     save.commit();
//
// Scopes nest, so a window's save may call helpers that open scopes of
// their own: only the outermost scope begins, commits and rolls back. An
// inner scope left without its commit (an exception passing through it)
// spoils the save: the transaction stays open, so later statements still
// belong to it, and the outermost commit() then rolls everything back and
// throws DbError ("保存没有完成：…本次数据没有保存。") instead of committing
// half a save. When the COMMIT itself fails (the file locked by a reader,
// a full disk), the save is rolled back and commit() throws the DbError of
// the failure, saying that nothing was saved; either way the connection is
// out of its transaction afterwards.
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
