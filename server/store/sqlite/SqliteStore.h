#pragma once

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
    explicit SqliteStore(std::string path, std::size_t connections = 16);

    std::unique_ptr<ReadTransaction> beginRead() override;
    std::unique_ptr<WriteTransaction> beginWrite() override;

    std::unique_ptr<SqliteConnection> takeConnection();
    void returnConnection(std::unique_ptr<SqliteConnection> connection);
    std::mutex& writeMutex() { return writeMutex_; }

private:
    std::string path_;
    std::size_t maxConnections_;
    std::mutex poolMutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
    std::size_t open_ = 0;
    std::mutex writeMutex_;
};

} // namespace velmira
