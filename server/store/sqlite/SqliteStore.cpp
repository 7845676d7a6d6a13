#include "store/sqlite/SqliteStore.h"

#include "store/sqlite/SqliteSchema.h"
#include "store/sqlite/SqliteTransaction.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace velmira {

SqliteStore::SqliteStore(std::string path, std::size_t connections, Use use)
    : path_(std::move(path)), maxConnections_(std::max<std::size_t>(connections, 1)) {
    const bool claimed = use == Use::Claim && claim();
    auto connection = std::make_unique<SqliteConnection>(path_);
    SqliteSchema::migrate(*connection);
    const auto raises = listsVersion_.raises();
    const auto version = SqliteTransaction::readListsVersion(*connection);
    connection->finishStatements();
    if (version && claimed) {
        listsVersion_.trust(*version, raises);
        reread_ = std::thread([this] { rereadListsVersion(); });
    }
    open_ = 1;
    returnConnection(std::move(connection));
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    if (reread_.joinable()) {
        reread_.join();
    }
    idle_.clear();
    // Closed last: closing any descriptor of the file drops SQLite's own
    // record locks on it, so none of its connections may be open then.
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

// An flock on the database file itself, taken before SQLite opens it:
// independent of the record locks SQLite takes, and released by the kernel
// when the process ends however it ends. The descriptor stays open either way
// (see the destructor).
bool SqliteStore::claim() {
    lockFd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lockFd_ < 0) {
        throw StoreError("sqlite: cannot open " + path_ + ": " + std::strerror(errno));
    }
    return ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
}

void SqliteStore::rereadListsVersion() {
    std::unique_lock lock(stopMutex_);
    while (!stop_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) {
        lock.unlock();
        try {
            // Heard rather than raised: a restore (or an operator's own) may
            // have put an older file in place.
            const auto raises = listsVersion_.raises();
            SqliteTransaction tx(*this, false);
            if (auto version = tx.listsNumber()) {
                listsVersion_.heard(*version, raises);
            }
        } catch (const StoreError&) {
            // A busy or failing file: the next second tries again.
        }
        lock.lock();
    }
}

std::unique_ptr<ReadTransaction> SqliteStore::beginRead() {
    return std::make_unique<SqliteTransaction>(*this, false);
}

std::unique_ptr<WriteTransaction> SqliteStore::beginWrite() {
    return std::make_unique<SqliteTransaction>(*this, true);
}

// A read of the file never waits for a writer in WAL mode, so this is as quick as the disk.
bool SqliteStore::answers() {
    try {
        beginRead()->listsVersion();
        return true;
    } catch (const std::exception&) {
        return false;
    }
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
