#include "platform/db/transaction.h"

#include "platform/db/connection.h"

namespace db {

SaveInTransaction::SaveInTransaction(Connection* connection) : m_connection(connection) {
    m_connection->beginTrans();
}

SaveInTransaction::~SaveInTransaction() {
    if (!m_done) m_connection->rollbackTrans();
}

// A commit that throws has already ended the scope's part in the save.
void SaveInTransaction::commit() {
    m_done = true;
    m_connection->commitTrans();
}

}  // namespace db
