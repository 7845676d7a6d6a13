/*
 * Holds the SQL that builds the database as an ordered list of steps, and runs those that a given
 * file still lacks. The file carries its own position in the list as SQLite's user_version, which
 * is read under the write lock and advanced after each step. One transaction spans the whole
 * upgrade, so a file ends up either at the current version or as it was found. The backup code
 * uses the same version number to judge which files it can accept.
 */
#include "store/sqlite/SqliteSchema.h"

#include "store/Store.h"
#include "store/sqlite/SqliteRankBuckets.h"

#include <string>
#include <vector>

namespace velmira {

namespace {

// Step n brings a file from version n to n + 1. Never edit a step that has
// shipped; add one.
const std::vector<std::string>& steps() {
    // An entry's index is the version it starts from, so entries may only be appended: inserting
    // or reordering would make existing files skip or repeat work. The numbers in the comments
    // below are the versions reached. The second entry takes part of its text from rebuildSql(),
    // so a change there changes that step too.
    static const std::vector<std::string> list = {
        R"sql(
CREATE TABLE accounts (
    id TEXT PRIMARY KEY,
    pass_hash TEXT NOT NULL,
    email TEXT NOT NULL,
    email_lower TEXT NOT NULL,
    flag INTEGER NOT NULL,
    friends TEXT NOT NULL DEFAULT '',
    friend_temp TEXT NOT NULL DEFAULT '',
    friend_request TEXT NOT NULL DEFAULT '',
    temp_pass_hash TEXT NOT NULL DEFAULT '',
    temp_pass_expires INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE INDEX accounts_email ON accounts (email_lower);
CREATE TABLE reservations (id TEXT PRIMARY KEY, expires_at INTEGER NOT NULL);
CREATE TABLE sessions (
    token_hash TEXT PRIMARY KEY,
    player_id TEXT NOT NULL REFERENCES accounts (id),
    created_at INTEGER NOT NULL
);
CREATE TABLE login_failures (player_id TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX login_failures_player ON login_failures (player_id, at);
CREATE TABLE password_mails (email_lower TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX password_mails_email ON password_mails (email_lower, at);
CREATE TABLE looks (
    no INTEGER PRIMARY KEY AUTOINCREMENT,
    member_id TEXT NOT NULL REFERENCES accounts (id),
    member_flag INTEGER NOT NULL,
    goods_no INTEGER NOT NULL,
    goods_title TEXT NOT NULL,
    save_data TEXT NOT NULL,
    mobile INTEGER NOT NULL,
    in_show INTEGER NOT NULL DEFAULT 0,
    entry_seq INTEGER NOT NULL DEFAULT 0,
    point_sum INTEGER NOT NULL DEFAULT 0,
    vote_count INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL
);
CREATE INDEX looks_player ON looks (member_id, goods_no, no DESC);
CREATE INDEX looks_best ON looks (goods_no, point_sum DESC, vote_count DESC, entry_seq DESC) WHERE in_show = 1;
CREATE INDEX looks_newest ON looks (goods_no, entry_seq DESC) WHERE in_show = 1;
CREATE INDEX looks_own ON looks (member_id, goods_no, entry_seq DESC) WHERE in_show = 1;
CREATE TABLE look_counts (
    member_id TEXT NOT NULL,
    goods_no INTEGER NOT NULL,
    saved INTEGER NOT NULL DEFAULT 0,
    shown INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (member_id, goods_no)
);
CREATE TABLE show_counts (goods_no INTEGER PRIMARY KEY, shown INTEGER NOT NULL DEFAULT 0);
CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT INTO counters (name, value) VALUES ('entry_seq', 0);
CREATE TABLE scores (
    player_id TEXT NOT NULL REFERENCES accounts (id),
    look_no INTEGER NOT NULL,
    points INTEGER NOT NULL,
    at INTEGER NOT NULL,
    UNIQUE (player_id, look_no)
);
)sql",
        // 2: slice counts for cheap deep pages.
        "CREATE TABLE rank_buckets (kind INTEGER NOT NULL, member_id TEXT NOT NULL, goods_no INTEGER NOT "
        "NULL, "
        "k1 INTEGER NOT NULL, k2 INTEGER NOT NULL, slice INTEGER NOT NULL, n INTEGER NOT NULL, "
        "PRIMARY KEY (kind, member_id, goods_no, k1, k2, slice)) WITHOUT ROWID;"
        "CREATE TABLE rank_groups (kind INTEGER NOT NULL, member_id TEXT NOT NULL, goods_no INTEGER NOT "
        "NULL, "
        "k1 INTEGER NOT NULL, k2 INTEGER NOT NULL, n INTEGER NOT NULL, "
        "PRIMARY KEY (kind, member_id, goods_no, k1, k2)) WITHOUT ROWID;" +
            SqliteRankBuckets::rebuildSql(),
        // 3: the version of the look lists, for cached list replies.
        "INSERT INTO counters (name, value) VALUES ('lists_version', 0)",
        // 4: sessions end after disuse, and an account keeps only its newest ones.
        "ALTER TABLE sessions ADD COLUMN last_used_at INTEGER NOT NULL DEFAULT 0;"
        "UPDATE sessions SET last_used_at = created_at;"
        "CREATE INDEX sessions_player ON sessions (player_id, created_at);",
        // 5: expired reservations are found without reading the live ones.
        "CREATE INDEX reservations_expiry ON reservations (expires_at);",
    };
    return list;
}

// A file that never had a version set reads as 0, which starts it at the first step. The statement
// stays on its row afterwards, so callers of migrate() end it with finishStatements().
int userVersion(SqliteConnection& connection) {
    auto& stmt = connection.prepare("PRAGMA user_version");
    stmt.step();
    return static_cast<int>(stmt.integer(0));
}

} // namespace

// Grows by itself with each appended step; the five above make it 5.
int SqliteSchema::currentVersion() {
    return static_cast<int>(steps().size());
}

void SqliteSchema::migrate(SqliteConnection& connection) {
    // Takes the write lock before the version is read: of two processes opening an old file
    // together, the second waits, then finds the steps already done. It stands outside the try
    // because a failed BEGIN leaves nothing to roll back.
    connection.exec("BEGIN IMMEDIATE");
    try {
        int found = userVersion(connection);
        if (found > currentVersion()) {
            throw StoreError("the database was written by a newer velmira-server (schema " +
                             std::to_string(found) + ")");
        }
        // A file at version 3 runs entries 3 and 4 and ends at 5; one already at 5 runs none.
        for (int version = found; version < currentVersion(); ++version) {
            connection.exec(steps()[static_cast<size_t>(version)].c_str());
            connection.exec(("PRAGMA user_version=" + std::to_string(version + 1)).c_str());
        }
        connection.exec("COMMIT");
    } catch (...) {
        connection.exec("ROLLBACK");
        throw;
    }
}

} // namespace velmira
