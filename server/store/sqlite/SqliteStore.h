#pragma once

#include "store/ListsVersionBoard.h"
#include "store/Store.h"
#include "store/sqlite/SqliteConnection.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velmira {

// The embedded store: one SQLite file in WAL mode, a pool of at most
// `connections` connections (a transaction waits for one when all are lent
// out), and one in-process writer at a time (BEGIN IMMEDIATE behind a mutex,
// so writers queue on the mutex instead of polling the busy handler).
class SqliteStore : public Store {
public:
    enum class Use {
        // Other processes may write the file too: the lists version is read
        // from it whenever it is needed.
        Shared,
        // The file is this store's alone while it is open (a lock on it keeps
        // other stores that ask for sole use out), so every change to the
        // lists is one this store made and the version is kept in memory.
        Sole,
    };

    // Throws StoreError when the file cannot be opened or, for sole use, when
    // another process has it.
    explicit SqliteStore(std::string path, std::size_t connections = 16, Use use = Use::Shared);
    ~SqliteStore() override;

    std::unique_ptr<ReadTransaction> beginRead() override;
    std::unique_ptr<WriteTransaction> beginWrite() override;
    std::optional<int64_t> knownListsVersion() const override { return listsVersion_.known(); }

    // Called by a write transaction once its change to the lists is committed.
    void listsCommitted(int64_t version) { listsVersion_.raise(version); }

    std::unique_ptr<SqliteConnection> takeConnection();
    void returnConnection(std::unique_ptr<SqliteConnection> connection);
    std::mutex& writeMutex() { return writeMutex_; }

private:
    void claimSoleUse(SqliteConnection& connection);

    std::string path_;
    std::size_t maxConnections_;
    std::mutex poolMutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
    std::size_t open_ = 0;
    std::mutex writeMutex_;
    ListsVersionBoard listsVersion_;
    int lockFd_ = -1;
};

} // namespace velmira
