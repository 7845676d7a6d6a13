/*
 * Keeps two levels of counts for each ordered list of looks and uses them to turn a position into
 * a place to seek to. adjust() changes the group count and the slice count together, and locate()
 * walks the groups first and then the slices of one group, relying on both tables adding up to the
 * same numbers. rebuildSql() recreates both from the looks table and has to follow the same keys
 * as adjust().
 */
#include "store/sqlite/SqliteRankBuckets.h"

#include "store/Store.h"

namespace velmira {

// A look must be taken out with the same k1, k2 and sequence it was put in with. When its k1 or k2
// changes, it leaves under the old values and enters under the new ones.
void SqliteRankBuckets::adjust(Kind kind, const std::string& member, int64_t goodsNo, int64_t k1, int64_t k2,
                               int64_t sequence, int64_t delta) {
    // Both tables begin with the same five key columns, so ?1 to ?5 mean the same in all four
    // statements; only the later parameters differ.
    auto key = [&](SqliteStatement& stmt) -> SqliteStatement& {
        return stmt.bind(1, static_cast<int64_t>(kind))
            .bind(2, member)
            .bind(3, goodsNo)
            .bind(4, k1)
            .bind(5, k2);
    };
    // With 9 bits a slice spans 512 sequence numbers: 1300 >> 9 is 2, the slice of 1024 to 1535.
    int64_t slice = sequence >> kSliceBits;
    key(connection_.prepare("INSERT INTO rank_groups (kind, member_id, goods_no, k1, k2, n) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                            "ON CONFLICT (kind, member_id, goods_no, k1, k2) DO UPDATE SET n = n + ?6"))
        .bind(6, delta)
        .run();
    key(connection_.prepare(
            "INSERT INTO rank_buckets (kind, member_id, goods_no, k1, k2, slice, n) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
            "ON CONFLICT (kind, member_id, goods_no, k1, k2, slice) DO UPDATE SET n = n + ?7"))
        .bind(6, slice)
        .bind(7, delta)
        .run();
    // Counts that have dropped to zero are removed, so locate() does not walk over empty groups
    // and slices.
    if (delta < 0) {
        key(connection_.prepare(
                "DELETE FROM rank_groups WHERE kind = ?1 AND member_id = ?2 AND goods_no = ?3 "
                "AND k1 = ?4 AND k2 = ?5 AND n <= 0"))
            .run();
        key(connection_.prepare(
                "DELETE FROM rank_buckets WHERE kind = ?1 AND member_id = ?2 AND goods_no = ?3 "
                "AND k1 = ?4 AND k2 = ?5 AND slice = ?6 AND n <= 0"))
            .bind(6, slice)
            .run();
    }
}

std::optional<SqliteRankBuckets::Position> SqliteRankBuckets::locate(Kind kind, const std::string& member,
                                                                     int64_t goodsNo, int64_t start) {
    // First the group of equal (k1, k2) that holds position `start`, then
    // the slice inside it.
    auto& groups = connection_.prepare("SELECT k1, k2, n FROM rank_groups "
                                       "WHERE kind = ?1 AND member_id = ?2 AND goods_no = ?3 "
                                       "ORDER BY k1 DESC, k2 DESC");
    groups.bind(1, static_cast<int64_t>(kind)).bind(2, member).bind(3, goodsNo);
    // The number of looks ahead of the current row, carried over from the groups into the slices.
    int64_t before = 0;
    std::optional<Position> found;
    while (groups.step()) {
        int64_t n = groups.integer(2);
        // Positions count from 0, so the test is strict: a first group of 4 holds positions 0 to
        // 3, and position 4 falls into the next.
        if (before + n > start) {
            found = Position{groups.integer(0), groups.integer(1), 0, 0};
            break;
        }
        before += n;
    }
    if (!found) {
        return std::nullopt;
    }
    auto& slices =
        connection_.prepare("SELECT slice, n FROM rank_buckets "
                            "WHERE kind = ?1 AND member_id = ?2 AND goods_no = ?3 AND k1 = ?4 AND k2 = ?5 "
                            "ORDER BY slice DESC");
    slices.bind(1, static_cast<int64_t>(kind))
        .bind(2, member)
        .bind(3, goodsNo)
        .bind(4, found->k1)
        .bind(5, found->k2);
    while (slices.step()) {
        int64_t n = slices.integer(1);
        if (before + n > start) {
            // With start 600, a first group of 4 and a second of 1000 whose slices 5 and 4 hold
            // 300 and 400 looks, `before` is 304 at slice 4. The result is sequenceBelow (4 + 1)
            // << 9 = 2560 and offset 296.
            found->sequenceBelow = (slices.integer(0) + 1) << kSliceBits;
            found->offset = start - before;
            return found;
        }
        before += n;
    }
    // The group promised this position but its slices ran out. Returning null would wrongly tell
    // the caller that the list ends here.
    throw StoreError("rank counts disagree with their groups");
}

std::string SqliteRankBuckets::rebuildSql() {
    const std::string slice = std::to_string(kSliceBits);
    // The literals 0 to 3 are the values of Kind. Only kind 1 sorts by points and votes; the
    // others use 0, 0 and so form a single group. Kind 0 is sliced by the look's number, the rest
    // by entry_seq. The groups are summed from the finished buckets, so the two agree. Files
    // migrated earlier keep slices of the old width if kSliceBits changes, so that needs a
    // recount.
    return "DELETE FROM rank_buckets;"
           "DELETE FROM rank_groups;"
           "INSERT INTO rank_buckets (kind, member_id, goods_no, k1, k2, slice, n) "
           "SELECT 0, member_id, goods_no, 0, 0, no >> " +
           slice +
           ", count(*) FROM looks GROUP BY 2, 3, 6;"
           "INSERT INTO rank_buckets (kind, member_id, goods_no, k1, k2, slice, n) "
           "SELECT 1, '', goods_no, point_sum, vote_count, entry_seq >> " +
           slice +
           ", count(*) FROM looks "
           "WHERE in_show = 1 GROUP BY 3, 4, 5, 6;"
           "INSERT INTO rank_buckets (kind, member_id, goods_no, k1, k2, slice, n) "
           "SELECT 2, '', goods_no, 0, 0, entry_seq >> " +
           slice +
           ", count(*) FROM looks WHERE in_show = 1 "
           "GROUP BY 3, 6;"
           "INSERT INTO rank_buckets (kind, member_id, goods_no, k1, k2, slice, n) "
           "SELECT 3, member_id, goods_no, 0, 0, entry_seq >> " +
           slice +
           ", count(*) FROM looks "
           "WHERE in_show = 1 GROUP BY 2, 3, 6;"
           "INSERT INTO rank_groups (kind, member_id, goods_no, k1, k2, n) "
           "SELECT kind, member_id, goods_no, k1, k2, sum(n) FROM rank_buckets GROUP BY 1, 2, 3, 4, 5;";
}

} // namespace velmira
