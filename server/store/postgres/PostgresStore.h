#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "store/ListsVersionBoard.h"
#include "store/Store.h"
#include "store/postgres/PostgresConnectGate.h"
#include "store/postgres/PostgresListsFeed.h"
#include "store/postgres/PostgresPool.h"
#include "store/postgres/PostgresTransaction.h"

namespace velmira {

// The store on a PostgreSQL cluster, for more load than one machine takes: all state lives in
// the cluster, so any number of server instances may share it. The cluster may come and go:
// while it does not answer, transactions fail at once with StoreError, and the store connects
// again by itself once it answers.
class PostgresStore : public Store {
public:
    // Connects to a postgresql:// URL, creates or migrates the schema, and keeps at most
    // `connections` connections (one per server thread is enough). A cluster that cannot be
    // reached is no error: the schema is then brought up to date on the first connection.
    // Throws StoreError when the cluster answers but the schema cannot be brought up to date.
    PostgresStore(const std::string& url, std::size_t connections);

    std::unique_ptr<ReadTransaction> beginRead() override;
    std::unique_ptr<WriteTransaction> beginWrite() override;
    std::optional<int64_t> knownListsVersion() const override { return listsVersion_.known(); }
    bool answers() override;

    // The URL with the bounds this store puts on a connection attempt, unless it sets them.
    static std::string boundedUrl(const std::string& url);

private:
    std::unique_ptr<PostgresTransaction> begin(PostgresTransaction::Mode mode);
    // Runs on every new connection, the pool's and the lists feed's.
    void setUp(pqxx::connection& connection);

    const std::string url_;
    PostgresConnectGate gate_;
    std::mutex schemaMutex_;
    std::atomic<bool> schemaReady_{false};
    PostgresPool pool_;
    ListsVersionBoard listsVersion_;
    std::unique_ptr<PostgresListsFeed> feed_;
};

} // namespace velmira
