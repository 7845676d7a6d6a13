#include "store/postgres/PostgresStore.h"

#include <pqxx/connection>
#include <pqxx/except>

#include "store/postgres/PostgresSchema.h"
#include "store/postgres/PostgresStatements.h"
#include "store/postgres/PostgresTransaction.h"

namespace velmira {

PostgresStore::PostgresStore(const std::string& url, std::size_t connections)
    : pool_(url, connections, [](pqxx::connection& c) { PostgresStatements::prepare(c); }) {
    try {
        pqxx::connection connection(url);
        PostgresSchema::migrate(connection);
    } catch (const std::exception& e) {
        throw StoreError(std::string("PostgreSQL: ") + e.what());
    }
    feed_ = std::make_unique<PostgresListsFeed>(url, listsVersion_);
}

std::unique_ptr<PostgresTransaction> PostgresStore::begin(PostgresTransaction::Mode mode) {
    // A pooled connection may have died while idle (the cluster restarted, an administrator
    // ended it); that shows when the transaction begins, and a fresh connection gets a second go.
    for (int attempt = 0;; ++attempt) {
        try {
            return std::make_unique<PostgresTransaction>(pool_, mode, listsVersion_);
        } catch (const pqxx::broken_connection& e) {
            if (attempt > 0) {
                throw StoreError(std::string("PostgreSQL connection lost: ") + e.what());
            }
        } catch (const std::exception& e) {
            throw StoreError(std::string("PostgreSQL: ") + e.what());
        }
    }
}

std::unique_ptr<ReadTransaction> PostgresStore::beginRead() {
    return begin(PostgresTransaction::Mode::Read);
}

std::unique_ptr<WriteTransaction> PostgresStore::beginWrite() {
    return begin(PostgresTransaction::Mode::Write);
}

} // namespace velmira
