#include "store/postgres/PostgresStore.h"

#include <chrono>

#include <pqxx/connection>
#include <pqxx/except>
#include <pqxx/nontransaction>

#include "store/postgres/PostgresError.h"
#include "store/postgres/PostgresSchema.h"
#include "store/postgres/PostgresStatements.h"
#include "store/postgres/PostgresTransaction.h"

namespace velmira {

namespace {

// libpq waits this long for a connection (its least is 2 s) and, on TCP, for the cluster to
// acknowledge what was sent (a failover that leaves the old address silent); otherwise a
// request would wait for the kernel's timeouts, minutes long.
constexpr const char* kConnectBounds[][2] = {{"connect_timeout", "2"}, {"tcp_user_timeout", "5000"}};

// How long the readiness question waits for a pooled connection when all are in use.
constexpr std::chrono::milliseconds kAnswerPatience{1000};

} // namespace

std::string PostgresStore::boundedUrl(const std::string& url) {
    std::string bounded = url;
    for (const auto& [name, value] : kConnectBounds) {
        if (url.find(std::string(name) + "=") == std::string::npos) {
            bounded += bounded.find('?') == std::string::npos ? '?' : '&';
            bounded += std::string(name) + "=" + value;
        }
    }
    return bounded;
}

PostgresStore::PostgresStore(const std::string& url, std::size_t connections)
    : url_(boundedUrl(url)), pool_(
                                 url_, connections, [this](pqxx::connection& c) { setUp(c); }, gate_) {
    try {
        // Kept idle in the pool for the first request.
        pool_.acquire();
    } catch (const pqxx::broken_connection&) {
        // Down now (the gate has said so): the instance serves failures until it comes back.
    } catch (const std::exception& e) {
        throw PostgresError::from("PostgreSQL: ", e);
    }
    feed_ = std::make_unique<PostgresListsFeed>(
        url_, listsVersion_, [this](pqxx::connection& c) { setUp(c); }, gate_);
}

void PostgresStore::setUp(pqxx::connection& connection) {
    if (!schemaReady_.load(std::memory_order_acquire)) {
        std::lock_guard lock(schemaMutex_);
        if (!schemaReady_.load(std::memory_order_relaxed)) {
            PostgresSchema::migrate(connection);
            schemaReady_.store(true, std::memory_order_release);
        }
    }
    PostgresStatements::prepare(connection);
}

std::unique_ptr<PostgresTransaction> PostgresStore::begin(PostgresTransaction::Mode mode) {
    // A pooled connection may have died while idle (the cluster restarted, an administrator
    // ended it); that shows when the transaction begins, and a fresh connection gets a second go.
    for (int attempt = 0;; ++attempt) {
        try {
            return std::make_unique<PostgresTransaction>(pool_, mode, listsVersion_);
        } catch (const pqxx::broken_connection& e) {
            if (attempt > 0) {
                throw PostgresError::from("PostgreSQL connection lost: ", e);
            }
        } catch (const StoreError&) {
            throw;
        } catch (const std::exception& e) {
            throw PostgresError::from("PostgreSQL: ", e);
        }
    }
}

std::unique_ptr<ReadTransaction> PostgresStore::beginRead() {
    return begin(PostgresTransaction::Mode::Read);
}

std::unique_ptr<WriteTransaction> PostgresStore::beginWrite() {
    return begin(PostgresTransaction::Mode::Write);
}

bool PostgresStore::answers() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            auto lease = pool_.acquire(kAnswerPatience);
            try {
                pqxx::nontransaction(lease->connection()).exec_prepared("lists_version");
                return true;
            } catch (const pqxx::broken_connection&) {
                // Died while idle; a fresh connection gets a second go, as a request's would.
                lease->discard();
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

} // namespace velmira
