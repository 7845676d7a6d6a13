/*
 * Checks that reserving an id also deletes a limited number of expired reservations. The test
 * writes through the store and, after each commit, counts the rows over a separate read-only
 * connection to the same file.
 */
#include "store/sqlite/SqliteStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace velmira {
namespace {

// Asks the file itself, beside the store.
class Probe {
public:
    explicit Probe(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~Probe() { sqlite3_close(db_); }
    // A query that fails, finds no row or yields NULL gives an empty string, which then fails the
    // comparison. The text is copied before sqlite3_finalize, because SQLite's pointer does not
    // outlive the statement.
    std::string firstColumn(const char* sql, int column = 0) const {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            auto text = sqlite3_column_text(stmt, column);
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(ReservationSweep, EachNewReservationTakesAFewExpiredOnesAlong) {
    auto path =
        std::filesystem::temp_directory_path() / ("velmira-sweep-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(path);
    constexpr int kExpired = 150;
    constexpr int64_t kAtOnce = WriteTransaction::kReservationsSweptAtOnce;
    {
        SqliteStore store(path.string());
        for (int i = 0; i < kExpired; ++i) {
            auto tx = store.beginWrite();
            // These run from 0 to 100: none has expired while the others are being made, but all
            // have by 1000.
            ASSERT_TRUE(tx->reserveId("old" + std::to_string(i), 0, 100));
            tx->commit();
        }
        Probe probe(path.string());
        ASSERT_EQ(probe.firstColumn("SELECT count(*) FROM reservations"), std::to_string(kExpired));
        for (int64_t k = 1; k <= 4; ++k) {
            auto later = store.beginWrite();
            ASSERT_TRUE(later->reserveId("new" + std::to_string(k), 1000, 1900));
            later->commit();
            // If 64 were swept at once, the counts would be 87, 24, 3 and 4: 150 less 64 for each
            // new reservation, never below zero, plus the new ones themselves.
            EXPECT_EQ(probe.firstColumn("SELECT count(*) FROM reservations"),
                      std::to_string(std::max<int64_t>(kExpired - k * kAtOnce, 0) + k))
                << "after new reservation " << k;
        }
        // The expired ones are found through an index, not by reading every reservation.
        EXPECT_NE(probe
                      .firstColumn("EXPLAIN QUERY PLAN SELECT id FROM reservations WHERE expires_at <= 5 "
                                   "ORDER BY expires_at LIMIT 64",
                                   3)
                      .find("reservations_expiry"),
                  std::string::npos);
    }
    // Store and probe are closed by now, so the database and its two side files can go.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path.string() + suffix);
    }
}

} // namespace
} // namespace velmira
