#include "store/sqlite/SqliteStore.h"

#include "store/sqlite/SqliteSchema.h"
#include "store/sqlite/SqliteTransaction.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velmira {

SqliteStore::SqliteStore(std::string path, std::size_t connections, Use use)
    : path_(std::move(path)), maxConnections_(std::max<std::size_t>(connections, 1)) {
    auto connection = std::make_unique<SqliteConnection>(path_);
    if (use == Use::Sole) {
        claimSoleUse(*connection);
    }
    SqliteSchema::migrate(*connection);
    if (auto version = SqliteTransaction::readListsVersion(*connection); version && use == Use::Sole) {
        listsVersion_.trust(*version);
    }
    open_ = 1;
    returnConnection(std::move(connection));
}

SqliteStore::~SqliteStore() {
    idle_.clear();
    // Closed last: closing any descriptor of the file drops SQLite's own
    // record locks on it, so none of its connections may be open then.
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

// An flock on the database file itself: independent of the record locks
// SQLite takes, released by the kernel when the process ends however it ends.
void SqliteStore::claimSoleUse(SqliteConnection& connection) {
    const char* file = sqlite3_db_filename(connection.handle(), "main");
    lockFd_ = ::open(file && *file ? file : path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (lockFd_ < 0) {
        throw StoreError("sqlite: cannot open " + path_ + ": " + std::strerror(errno));
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(lockFd_);
        lockFd_ = -1;
        throw StoreError(error == EWOULDBLOCK ? "sqlite: " + path_ + " is in use by another velmira-server"
                                              : "sqlite: cannot lock " + path_ + ": " + std::strerror(error));
    }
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
