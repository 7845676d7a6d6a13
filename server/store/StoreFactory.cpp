/*
 * Picks a backend from the front of a database URL and returns it opened, or null with a message
 * in error. open() first settles the number of connections, then hands sqlite the bare path and
 * PostgreSQL the whole URL. A StoreError from either constructor becomes that message; other
 * exceptions pass through to the caller.
 */
#include "store/StoreFactory.h"

#include "store/postgres/PostgresStore.h"
#include "store/sqlite/SqliteStore.h"

#include <algorithm>
#include <filesystem>
#include <sched.h>
#include <thread>

namespace velmira {

namespace {

std::unique_ptr<Store> openSqlite(const std::string& path, std::string& error, std::size_t connections) {
    if (path.empty()) {
        error = "sqlite: no file named";
        return nullptr;
    }
    std::error_code ec;
    // "data/game.db" gives "data", while a bare "game.db" gives an empty parent and needs no
    // directory.
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
    }
    try {
        return std::make_unique<SqliteStore>(path, connections, SqliteStore::Use::Claim);
    } catch (const StoreError& e) {
        error = e.what();
        return nullptr;
    }
}

} // namespace

std::size_t StoreFactory::defaultConnections() {
    // The cores this process may run on (taskset, a container's CPU set), not all of the machine's.
    std::size_t cores = std::thread::hardware_concurrency();
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        cores = static_cast<std::size_t>(CPU_COUNT(&set));
    }
    // Four usable cores give 8 and one gives 2; hardware_concurrency() may report 0, which also
    // ends as 2.
    return std::max<std::size_t>(2, 2 * cores);
}

std::unique_ptr<Store> StoreFactory::open(const std::string& url, std::string& error,
                                          std::size_t connections) {
    if (connections == 0) {
        connections = defaultConnections();
    }
    const std::string sqlitePrefix = "sqlite:";
    if (url.rfind(sqlitePrefix, 0) == 0) {
        // "sqlite:data/game.db" loses its 7-character prefix and leaves "data/game.db".
        return openSqlite(url.substr(sqlitePrefix.size()), error, connections);
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        try {
            return std::make_unique<PostgresStore>(url, connections);
        } catch (const StoreError& e) {
            error = e.what();
            return nullptr;
        }
    }
    error = "unknown database URL (use sqlite:PATH or postgresql://...)";
    return nullptr;
}

} // namespace velmira
