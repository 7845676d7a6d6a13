#include "store/sqlite/SqliteStore.h"

#include "store/sqlite/SqliteSchema.h"
#include "store/sqlite/SqliteTransaction.h"

namespace velmira {

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
    auto connection = std::make_unique<SqliteConnection>(path_);
    SqliteSchema::migrate(*connection);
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
        std::lock_guard lock(poolMutex_);
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    return std::make_unique<SqliteConnection>(path_);
}

void SqliteStore::returnConnection(std::unique_ptr<SqliteConnection> connection) {
    std::lock_guard lock(poolMutex_);
    idle_.push_back(std::move(connection));
}

} // namespace velmira
