#include "store/sqlite/SqliteConnection.h"

#include "store/Store.h"

namespace velmira {

namespace {
constexpr int kBusyTimeoutMs = 10000;
}

SqliteConnection::SqliteConnection(const std::string& path) {
    int rc = sqlite3_open_v2(path.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError("cannot open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    exec("PRAGMA journal_mode=WAL");
    // FULL: a commit that was answered survives a power loss, not only a crash.
    exec("PRAGMA synchronous=FULL");
    exec("PRAGMA foreign_keys=ON");
    // Reads of the database file come from a shared memory map instead of a
    // pread into each connection's own page cache: a store-built list reply
    // took six preads before. Only address space, shared by all connections.
    exec("PRAGMA mmap_size=1073741824");
}

SqliteConnection::~SqliteConnection() {
    statements_.clear();
    sqlite3_close(db_);
}

SqliteStatement& SqliteConnection::prepare(const char* sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        it = statements_.emplace(sql, std::make_unique<SqliteStatement>(db_, sql)).first;
    }
    return it->second->reset();
}

void SqliteConnection::finishStatements() {
    for (auto& [sql, statement] : statements_) {
        statement->reset();
    }
}

void SqliteConnection::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw StoreError("sqlite: " + message);
    }
}

} // namespace velmira
