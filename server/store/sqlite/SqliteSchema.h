#pragma once

#include "store/sqlite/SqliteConnection.h"

namespace velmira {

// Creates the schema on a new file and brings an older file up to the
// current version, one numbered step at a time (PRAGMA user_version).
class SqliteSchema {
public:
    static void migrate(SqliteConnection& connection);
    static int currentVersion();
};

} // namespace velmira
