#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "store/ListsVersionBoard.h"
#include "store/Store.h"
#include "store/postgres/PostgresListsFeed.h"
#include "store/postgres/PostgresPool.h"
#include "store/postgres/PostgresTransaction.h"

namespace velmira {

// The store on a PostgreSQL cluster, for more load than one machine takes: all state lives in
// the cluster, so any number of server instances may share it.
class PostgresStore : public Store {
public:
    // Connects to a postgresql:// URL, creates or migrates the schema, and keeps at most
    // `connections` connections (one per server thread is enough). Throws StoreError when the
    // cluster cannot be reached or the schema cannot be brought up to date.
    PostgresStore(const std::string& url, std::size_t connections);

    std::unique_ptr<ReadTransaction> beginRead() override;
    std::unique_ptr<WriteTransaction> beginWrite() override;
    std::optional<int64_t> knownListsVersion() const override { return listsVersion_.known(); }
    std::optional<StorePoolUse> poolUse() override { return pool_.use(); }

private:
    std::unique_ptr<PostgresTransaction> begin(PostgresTransaction::Mode mode);

    PostgresPool pool_;
    ListsVersionBoard listsVersion_;
    std::unique_ptr<PostgresListsFeed> feed_;
};

} // namespace velmira
