#include "store/sqlite/SqliteBackup.h"

#include "store/Store.h"
#include "store/sqlite/SqliteConnection.h"
#include "store/sqlite/SqliteSchema.h"
#include "store/sqlite/SqliteStatement.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace velmira {

namespace {

namespace fs = std::filesystem;

// As long as a server waits for a lock: longer, and its writes would fail.
constexpr auto kLockDeadline = std::chrono::seconds(10);
constexpr int kBusyTimeoutMs = 10000;

// A bare handle: no pragmas of the store's own, so that opening a backup or a
// stranger's file changes nothing in it.
class Handle {
public:
    Handle(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("cannot open " + path + ": " + message);
        }
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    }
    ~Handle() { sqlite3_close(db_); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    sqlite3* get() const { return db_; }

    // The first column of the first row, if there is a row.
    std::optional<int64_t> integer(const char* sql) const {
        SqliteStatement stmt(db_, sql);
        return stmt.step() ? std::optional<int64_t>(stmt.integer(0)) : std::nullopt;
    }
    std::string text(const char* sql) const {
        SqliteStatement stmt(db_, sql);
        return stmt.step() ? stmt.text(0) : "";
    }
    void exec(const char* sql) const {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw StoreError("sqlite: " + message);
        }
    }

private:
    sqlite3* db_ = nullptr;
};

// A file name beside `near` that no other file has.
std::string uniqueNameBeside(const std::string& near, const char* tag) {
    std::string pattern = near + tag + "XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw StoreError("cannot create a file beside " + near + ": " + std::strerror(errno));
    }
    ::close(fd);
    return pattern;
}

void removeWithCompanions(const std::string& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        std::error_code ignored;
        fs::remove(path + suffix, ignored);
    }
}

void syncPath(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        std::string message = std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        throw StoreError("cannot sync " + path + ": " + message);
    }
    ::close(fd);
}

std::string folderOf(const std::string& path) {
    auto parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

class Backup {
public:
    Backup(const Handle& to, sqlite3* from)
        : backup_(sqlite3_backup_init(to.get(), "main", from, "main")), to_(to.get()) {
        if (!backup_) {
            throw StoreError(std::string("sqlite backup: ") + sqlite3_errmsg(to_));
        }
    }
    ~Backup() {
        if (backup_) {
            sqlite3_backup_finish(backup_);
        }
    }
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;

    // Copies `pages` more pages (-1: all that are left), waiting out busy
    // locks up to the deadline; true once the copy is complete.
    bool step(int pages) {
        const auto deadline = std::chrono::steady_clock::now() + kLockDeadline;
        for (;;) {
            int rc = sqlite3_backup_step(backup_, pages);
            if (rc == SQLITE_DONE || rc == SQLITE_OK) {
                return rc == SQLITE_DONE;
            }
            if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || std::chrono::steady_clock::now() > deadline) {
                throw StoreError(std::string("sqlite backup: ") + sqlite3_errstr(rc));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    void finish() {
        if (backup_ && sqlite3_backup_finish(backup_) != SQLITE_OK) {
            backup_ = nullptr;
            throw StoreError(std::string("sqlite backup: ") + sqlite3_errmsg(to_));
        }
        backup_ = nullptr;
    }

private:
    sqlite3_backup* backup_;
    sqlite3* to_;
};

void copyWhole(const Handle& to, sqlite3* from) {
    Backup backup(to, from);
    while (!backup.step(-1)) {
    }
    backup.finish();
}

bool hasVelmiraTables(const Handle& db) {
    return db.integer("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                      "name IN ('accounts', 'looks', 'counters')") == 3;
}

// Throws unless `db` is a sound database of a schema this build knows; `what`
// names it in the message.
void checkDatabase(const Handle& db, const std::string& what) {
    std::string integrity;
    int64_t schema = 0;
    bool tables = false;
    try {
        integrity = db.text("PRAGMA integrity_check");
        schema = db.integer("PRAGMA user_version").value_or(0);
        tables = hasVelmiraTables(db);
    } catch (const StoreError& e) {
        // SQLite's "file is not a database", of what is not SQLite at all.
        throw StoreError(what + " is not a Velmira database (" + e.what() + ")");
    }
    if (integrity != "ok") {
        throw StoreError(what + " fails the integrity check: " + integrity);
    }
    if (schema < 1 || !tables) {
        throw StoreError(what + " is not a Velmira database");
    }
    if (schema > SqliteSchema::currentVersion()) {
        throw StoreError(what + " was written by a newer velmira-server (schema " + std::to_string(schema) +
                         "; this one knows up to " + std::to_string(SqliteSchema::currentVersion()) + ")");
    }
}

SqliteBackup::Summary summaryOf(const Handle& db, const std::string& file) {
    SqliteBackup::Summary summary;
    summary.schemaVersion = static_cast<int>(db.integer("PRAGMA user_version").value_or(0));
    summary.accounts = db.integer("SELECT count(*) FROM accounts").value_or(0);
    summary.looks = db.integer("SELECT count(*) FROM looks").value_or(0);
    summary.bytes = static_cast<int64_t>(fs::file_size(file));
    return summary;
}

int64_t listsNumber(const Handle& db) {
    if (!hasVelmiraTables(db)) {
        return 0;
    }
    return db.integer("SELECT value FROM counters WHERE name = 'lists_version'").value_or(0);
}

// Brings the copy to this build's schema and to the database's page size (a
// file in WAL mode takes a restore only of its own page size).
void prepareForRestore(const std::string& workPath, const Handle& into) {
    SqliteConnection work(workPath);
    SqliteSchema::migrate(work);
    const auto pageSize = into.integer("PRAGMA page_size").value_or(4096);
    auto& own = work.prepare("PRAGMA page_size");
    own.step();
    const bool same = own.integer(0) == pageSize;
    work.finishStatements();
    if (!same) {
        work.exec("PRAGMA journal_mode=DELETE");
        work.exec(("PRAGMA page_size=" + std::to_string(pageSize)).c_str());
        work.exec("VACUUM");
    }
}

} // namespace

SqliteBackup::Summary SqliteBackup::backup(const std::string& dbPath, const std::string& file,
                                           bool overwrite) {
    if (!overwrite && fs::exists(file)) {
        throw StoreError(file + " exists (--force overwrites it)");
    }
    const Handle source(dbPath, SQLITE_OPEN_READWRITE);
    const std::string temporary = uniqueNameBeside(file, ".part-");
    try {
        {
            const Handle copy(temporary, SQLITE_OPEN_READWRITE);
            copyWhole(copy, source.get());
            // The copy came with the source's WAL mode; on its own it is one file.
            copy.exec("PRAGMA journal_mode=DELETE");
            checkDatabase(copy, dbPath);
        }
        syncPath(temporary, O_RDONLY);
        const int renamed =
            overwrite ? std::rename(temporary.c_str(), file.c_str())
                      : ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE);
        if (renamed != 0) {
            throw StoreError(errno == EEXIST ? file + " exists (--force overwrites it)"
                                             : "cannot write " + file + ": " + std::strerror(errno));
        }
        syncPath(folderOf(file), O_RDONLY | O_DIRECTORY);
    } catch (...) {
        removeWithCompanions(temporary);
        throw;
    }
    return summaryOf(Handle(file, SQLITE_OPEN_READONLY), file);
}

SqliteBackup::Summary SqliteBackup::restore(const std::string& dbPath, const std::string& file) {
    checkDatabase(Handle(file, SQLITE_OPEN_READONLY), file);
    // The schema's steps run on a working copy beside the database, so the
    // backup itself is never written to.
    std::error_code ignored;
    fs::create_directories(folderOf(dbPath), ignored);
    const std::string work = uniqueNameBeside(dbPath, ".restore-");
    try {
        copyWhole(Handle(work, SQLITE_OPEN_READWRITE), Handle(file, SQLITE_OPEN_READONLY).get());
        const Handle into(dbPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // As the servers keep it (a new file too): then the restore's write
        // lock leaves the file open to readers until the commit.
        into.exec("PRAGMA journal_mode=WAL");
        if (into.integer("PRAGMA user_version").value_or(0) > SqliteSchema::currentVersion()) {
            // Servers of that build run on it, and would find an older schema under them.
            throw StoreError(dbPath + " was written by a newer velmira-server: restore with that one");
        }
        prepareForRestore(work, into);
        const Handle source(work, SQLITE_OPEN_READWRITE);
        Summary summary = summaryOf(source, file);
        Backup backup(into, source.get());
        // The first step takes the database's write lock and copies nothing:
        // from here on no server commits, so the number read now is its last.
        backup.step(0);
        const int64_t next =
            std::max(listsNumber(Handle(dbPath, SQLITE_OPEN_READONLY)), listsNumber(source)) + 1;
        SqliteStatement moved(source.get(), "UPDATE counters SET value = ?1 WHERE name = 'lists_version'");
        moved.bind(1, next).run();
        while (!backup.step(-1)) {
        }
        backup.finish();
        removeWithCompanions(work);
        return summary;
    } catch (...) {
        removeWithCompanions(work);
        throw;
    }
}

} // namespace velmira
