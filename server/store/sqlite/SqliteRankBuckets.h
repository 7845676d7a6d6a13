#pragma once

#include "store/sqlite/SqliteConnection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace velmira {

// Counts of looks per slice of each list's order, kept in the same
// transaction as the looks, so that a page deep in a list starts with a
// short walk over the counts and a seek instead of skipping every row
// before it (OFFSET costs one step per skipped row).
//
// A list is (kind, member, collection). Its order is k1 DESC, k2 DESC,
// then a sequence number DESC. A group counts the looks with the same k1
// and k2; a slice, the looks of a group whose sequence numbers share
// `sequence >> kSliceBits`. Finding a position walks the groups, then the
// slices of one group.
class SqliteRankBuckets {
public:
    enum Kind { MyList = 0, Best = 1, Newest = 2, Own = 3 };
    static constexpr int kSliceBits = 9;

    struct Position {
        int64_t k1 = 0;
        int64_t k2 = 0;
        // The list continues with the looks whose (k1, k2, sequence) is
        // below (k1, k2, sequenceBelow), skipping `offset` of them.
        int64_t sequenceBelow = 0;
        int64_t offset = 0;
    };

    explicit SqliteRankBuckets(SqliteConnection& connection) : connection_(connection) {}

    void adjust(Kind kind, const std::string& member, int64_t goodsNo, int64_t k1, int64_t k2,
                int64_t sequence, int64_t delta);
    // Null when the list holds `start` looks or fewer.
    std::optional<Position> locate(Kind kind, const std::string& member, int64_t goodsNo, int64_t start);

    // Builds the counts from the looks table (used when migrating a file).
    static std::string rebuildSql();

private:
    SqliteConnection& connection_;
};

} // namespace velmira
