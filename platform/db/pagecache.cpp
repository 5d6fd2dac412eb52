#include "platform/db/pagecache.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"

namespace db {

LargerPageCache::LargerPageCache(Connection& connection, int megabytes)
    : m_connection(connection),
      m_pages(scalar(&connection, QStringLiteral("PRAGMA cache_size")).toLongLong()) {
    // A negative size is in kibibytes.
    connection.execScript(QStringLiteral("PRAGMA cache_size = -%1").arg(megabytes * 1024));
}

LargerPageCache::~LargerPageCache() {
    // A destructor must not throw, so a failed restore is ignored and leaves the connection's
    // cache as it is.
    try {
        m_connection.execScript(QStringLiteral("PRAGMA cache_size = %1").arg(m_pages));
    } catch (const DbError&) {
    }
}

}  // namespace db
