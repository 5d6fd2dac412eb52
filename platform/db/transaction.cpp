#include "platform/db/transaction.h"

#include "platform/db/connection.h"

namespace db {

SaveInTransaction::SaveInTransaction(Connection* connection) : m_connection(connection) {
    m_connection->beginTrans();
}

SaveInTransaction::~SaveInTransaction() {
    if (!m_done) m_connection->rollbackTrans();
}

void SaveInTransaction::commit() {
    m_connection->commitTrans();
    m_done = true;
}

}  // namespace db
