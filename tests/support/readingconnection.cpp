/*
 * The reader's shared lock lasts until release() or the destructor rolls its transaction back.
 */
#include "readingconnection.h"

#include <sqlcipher/sqlite3.h>

#include "platform/db/connection.h"
#include "shopfixture.h"

ReadingConnection::ReadingConnection(const QString& path, const QString& password,
                                     db::Connection* writer) {
    QString error;
    m_db = db::openKeyed(path, password, false, &error, ShopFixture::kKeyCost);
    if (!m_db) qFatal("the second connection does not open: %s", qPrintable(error));
    // A deferred BEGIN takes no lock until the SELECT reads; reading() is true only when both ran.
    m_reading = sqlite3_exec(m_db, "BEGIN; SELECT count(*) FROM 库存资料", nullptr, nullptr,
                             nullptr) == SQLITE_OK;
    // A zero busy timeout makes the writer fail at once.
    sqlite3_busy_timeout(writer->handle(), 0);
}

ReadingConnection::~ReadingConnection() {
    release();
    sqlite3_close(m_db);
}

void ReadingConnection::release() {
    if (m_reading) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_reading = false;
}
