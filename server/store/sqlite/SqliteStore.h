#pragma once

#include "store/ListsVersionBoard.h"
#include "store/Store.h"
#include "store/sqlite/SqliteConnection.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
        // Claims the file with a lock that other claiming stores respect. The
        // store that holds it keeps the lists version in memory, moved by its
        // own commits and read again every second for writers that claim
        // nothing (a second server, an operator's sqlite3). A store that finds
        // the file claimed works as Shared does.
        Claim,
    };

    // Throws StoreError when the file cannot be opened.
    explicit SqliteStore(std::string path, std::size_t connections = 16, Use use = Use::Shared);
    ~SqliteStore() override;

    std::unique_ptr<ReadTransaction> beginRead() override;
    std::unique_ptr<WriteTransaction> beginWrite() override;
    std::optional<int64_t> knownListsVersion() const override { return listsVersion_.known(); }
    bool answers() override;

    // Called by a write transaction once its change to the lists is committed.
    void listsCommitted(int64_t version) { listsVersion_.raise(version); }
    // What a transaction's reading of the lists version is cached under.
    int64_t listsStamp(int64_t version) const { return listsVersion_.stamp(version); }

    std::unique_ptr<SqliteConnection> takeConnection();
    void returnConnection(std::unique_ptr<SqliteConnection> connection);
    std::mutex& writeMutex() { return writeMutex_; }

private:
    // True when this store now holds the file's claim.
    bool claim();
    void rereadListsVersion();

    std::string path_;
    std::size_t maxConnections_;
    std::mutex poolMutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
    std::size_t open_ = 0;
    std::mutex writeMutex_;
    ListsVersionBoard listsVersion_;
    int lockFd_ = -1;
    std::mutex stopMutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread reread_;
};

} // namespace velmira
