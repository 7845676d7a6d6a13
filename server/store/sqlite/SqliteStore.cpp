#include "store/sqlite/SqliteStore.h"

#include "store/sqlite/SqliteSchema.h"
#include "store/sqlite/SqliteTransaction.h"

#include <algorithm>

namespace velmira {

SqliteStore::SqliteStore(std::string path, std::size_t connections)
    : path_(std::move(path)), maxConnections_(std::max<std::size_t>(connections, 1)) {
    auto connection = std::make_unique<SqliteConnection>(path_);
    SqliteSchema::migrate(*connection);
    open_ = 1;
    returnConnection(std::move(connection));
}

std::unique_ptr<ReadTransaction> SqliteStore::beginRead() {
    return std::make_unique<SqliteTransaction>(*this, false);
}

std::unique_ptr<WriteTransaction> SqliteStore::beginWrite() {
    return std::make_unique<SqliteTransaction>(*this, true);
}

std::unique_ptr<SqliteConnection> SqliteStore::takeConnection() {
    {
        std::unique_lock lock(poolMutex_);
        returned_.wait(lock, [this] { return !idle_.empty() || open_ < maxConnections_; });
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
        ++open_;
    }
    try {
        return std::make_unique<SqliteConnection>(path_);
    } catch (...) {
        returnConnection(nullptr);
        throw;
    }
}

void SqliteStore::returnConnection(std::unique_ptr<SqliteConnection> connection) {
    {
        std::lock_guard lock(poolMutex_);
        if (connection) {
            idle_.push_back(std::move(connection));
        } else {
            --open_;
        }
    }
    returned_.notify_one();
}

} // namespace velmira
