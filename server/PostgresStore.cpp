/*
 * Opens the database, brings its schema up to date and hands out transactions on pooled
 * connections. Failures of the migration or of taking a lease surface as `StoreError`, so callers
 * needn't know libpqxx's exceptions.
 */
#include "PostgresStore.h"

#include <pqxx/connection>
#include <pqxx/except>

#include "PostgresSchema.h"
#include "PostgresStatements.h"
#include "PostgresTransaction.h"

namespace velmira {

PostgresStore::PostgresStore(const std::string& url, std::size_t connections)
    : pool_(url, connections, [](pqxx::connection& c) { PostgresStatements::prepare(c); }) {
    try {
        // The migration has a connection of its own, closed when this block ends, and takes none
        // from the pool.
        pqxx::connection connection(url);
        PostgresSchema::migrate(connection);
    } catch (const std::exception& e) {
        throw StoreError(std::string("PostgreSQL: ") + e.what());
    }
}

std::unique_ptr<PostgresPool::Lease> PostgresStore::lease() {
    try {
        return pool_.acquire();
    } catch (const std::exception& e) {
        throw StoreError(std::string("PostgreSQL: ") + e.what());
    }
}

std::unique_ptr<ReadTransaction> PostgresStore::beginRead() {
    // The transaction takes over the lease and holds it for as long as it lives.
    return std::make_unique<PostgresTransaction>(lease(), PostgresTransaction::Mode::Read);
}

std::unique_ptr<WriteTransaction> PostgresStore::beginWrite() {
    return std::make_unique<PostgresTransaction>(lease(), PostgresTransaction::Mode::Write);
}

} // namespace velmira
