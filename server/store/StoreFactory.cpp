#include "store/StoreFactory.h"

#include "store/postgres/PostgresStore.h"
#include "store/sqlite/SqliteStore.h"

#include <algorithm>
#include <filesystem>
#include <thread>

namespace velmira {

namespace {

std::unique_ptr<Store> openSqlite(const std::string& path, std::string& error, std::size_t connections) {
    if (path.empty()) {
        error = "sqlite: no file named";
        return nullptr;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
    }
    try {
        return std::make_unique<SqliteStore>(path, connections);
    } catch (const StoreError& e) {
        error = e.what();
        return nullptr;
    }
}

} // namespace

std::size_t StoreFactory::defaultConnections() {
    return std::max(2u, 2 * std::thread::hardware_concurrency());
}

std::unique_ptr<Store> StoreFactory::open(const std::string& url, std::string& error,
                                          std::size_t connections) {
    if (connections == 0) {
        connections = defaultConnections();
    }
    const std::string sqlitePrefix = "sqlite:";
    if (url.rfind(sqlitePrefix, 0) == 0) {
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
