#pragma once

namespace db {

class Connection;

// A larger page cache for the connection while the scope lives: a statement
// that goes through many pages of a large table and its indexes (an upgrade,
// a deletion of years of rows) then keeps them in memory instead of writing
// them out and reading them back before its commit. The cache size the
// connection had comes back at the end of the scope.
class LargerPageCache {
  public:
    // What the long maintenance saves of a big shop take.
    static constexpr int kMaintenanceMegabytes = 256;

    explicit LargerPageCache(Connection& connection, int megabytes = kMaintenanceMegabytes);
    ~LargerPageCache();
    LargerPageCache(const LargerPageCache&) = delete;
    LargerPageCache& operator=(const LargerPageCache&) = delete;

  private:
    Connection& m_connection;
    long long m_pages;
};

}  // namespace db
