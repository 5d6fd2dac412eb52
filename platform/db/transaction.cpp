#include "platform/db/transaction.h"

#include "platform/db/connection.h"

namespace db {

SaveInTransaction::SaveInTransaction(Connection* connection) : m_connection(connection) {
    m_connection->beginTrans();
}

SaveInTransaction::~SaveInTransaction() {
    if (!m_done) m_connection->rollbackTrans();
}

// A commit that throws has already rolled the save back: nothing is left
// for the destructor to do.
void SaveInTransaction::commit() {
    m_done = true;
    m_connection->commitTrans();
}

}  // namespace db
