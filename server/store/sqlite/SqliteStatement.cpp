/*
 * Compiles its SQL once in the constructor, then serves each use as bind, step and column reads,
 * turning prepare, bind and step failures into StoreError. reset() and bind() return the statement
 * so that calls chain. Column reads are valid only while the last step() returned true.
 */
#include "store/sqlite/SqliteStatement.h"

#include "store/Store.h"

namespace velmira {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    check(sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_,
                             nullptr),
          "prepare");
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::reset() {
    // Returns the last step's error again, which step() has already thrown, so it is not checked.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value) {
    check(sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view value) {
    // SQLite copies the bytes, so the view may point at a temporary string.
    check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT),
          "bind");
    return *this;
}

bool SqliteStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    check(rc, "step");
    return false;
}

void SqliteStatement::run() {
    while (step()) {
    }
}

int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string SqliteStatement::text(int column) const {
    // Fetched before the byte count, which then measures the UTF-8 form; NULL reads as empty.
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

void SqliteStatement::check(int rc, const char* what) const {
    if (rc != SQLITE_OK) {
        throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
    }
}

} // namespace velmira
