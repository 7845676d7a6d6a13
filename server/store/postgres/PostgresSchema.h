#pragma once

#include <pqxx/connection>

namespace velmira {

// The PostgreSQL schema, created on first start and brought up to date by version. Several
// server instances may start at once on one cluster: migration runs under an advisory lock.
class PostgresSchema {
public:
    static int latestVersion();
    // Applies every migration above the database's version, up to `target` (tests stop early).
    static void migrate(pqxx::connection& connection, int target = latestVersion());
    static int version(pqxx::connection& connection);
};

} // namespace velmira
