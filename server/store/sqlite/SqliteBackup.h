#pragma once

#include <cstdint>
#include <string>

namespace velmira {

// Copies of a store's file made and put back through SQLite's online backup,
// so that servers on the file go on reading and writing meanwhile: a copy is
// one read snapshot of the file, and a restore is one write transaction on it,
// taken through the same locks the servers take. Both throw StoreError.
class SqliteBackup {
public:
    struct Summary {
        int schemaVersion = 0;
        int64_t accounts = 0;
        int64_t looks = 0;
        int64_t bytes = 0;
    };

    // Writes a copy of the database at `dbPath` to `file`: under a temporary
    // name in the same folder, synced, then renamed into place. Refuses an
    // existing `file` unless `overwrite`.
    static Summary backup(const std::string& dbPath, const std::string& file, bool overwrite);

    // Puts the copy in `file` back into the database at `dbPath`, once it has
    // passed the integrity check and its schema is one this build knows (an
    // older one is brought up to date first). The lists version moves past
    // both the file's and the database's, so that every server on the
    // database sees the lists change.
    static Summary restore(const std::string& dbPath, const std::string& file);
};

} // namespace velmira
