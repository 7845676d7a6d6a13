#pragma once

#include "store/sqlite/SqliteStatement.h"

#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace velmira {

// One open database handle with the pragmas every connection needs and a
// cache of its prepared statements, keyed by their SQL text.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // The cached statement for this SQL, reset and ready to bind.
    SqliteStatement& prepare(const char* sql);
    void exec(const char* sql);
    // Ends every statement that is part way through its rows. A statement
    // left on a row keeps its read snapshot open past COMMIT or ROLLBACK,
    // and a later BEGIN IMMEDIATE on that stale snapshot fails at once.
    void finishStatements();
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::map<const char*, std::unique_ptr<SqliteStatement>> statements_;
};

} // namespace velmira
