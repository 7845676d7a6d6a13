/*
 * Exercises the SQLite store on real files in the temporary directory. One fixture changes
 * thousands of looks at random, keeps its own model of them and compares every list with that
 * model, also after a migration. The other tests cover rollback, the connection pool and the claim
 * that lets one store keep the lists version in memory.
 */
#include "store/sqlite/SqliteStore.h"
#include "store/sqlite/SqliteConnection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <unistd.h>

using namespace velmira;

namespace {

// What the test itself remembers of a look; the expected lists are computed from this alone and
// never from the store.
struct Reference {
    int64_t no;
    std::string member;
    int64_t entry = 0; // order of entering; 0 when not in the show
    int64_t sum = 0;
    int64_t count = 0;
};

// Files left by an earlier run with the same process id are removed, with the -wal and -shm files
// that SQLite keeps beside a database.
std::filesystem::path freshFile(const char* name) {
    auto path =
        std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()) + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path.string() + suffix);
    }
    return path;
}

std::vector<int64_t> numbers(const std::vector<Look>& looks) {
    std::vector<int64_t> out;
    for (const auto& look : looks) {
        out.push_back(look.no);
    }
    return out;
}

// Enough looks for many slices of every list, entered, withdrawn, re-entered,
// scored and deleted at random, then every list read page by page and
// compared with the order computed here.
class SqliteStorePaging : public ::testing::Test {
protected:
    void SetUp() override {
        auto tx = store_->beginWrite();
        for (const char* id : {"ann1", "bob1", "cat1"}) {
            ASSERT_TRUE(tx->createAccount({id, "h", std::string(id) + "@ex.com", 1}, 0));
        }
        for (int i = 0; i < kScorers; ++i) {
            ASSERT_TRUE(tx->createAccount({scorer(i), "h", scorer(i) + "@ex.com", 1}, 0));
        }
        // A fixed seed, used with plain remainders, gives the same sequence of operations on every
        // run, so a failure can be repeated.
        std::mt19937 random(7);
        int64_t entries = 0;
        for (int i = 0; i < 2500; ++i) {
            std::string member = i % 3 == 0 ? "ann1" : i % 3 == 1 ? "bob1" : "cat1";
            int64_t no = tx->addLook({member, "0#0,0,0,0#0,0,0#0,0,0,0,0", 1, "t", 1}, 0);
            looks_.push_back({no, member});
        }
        for (int round = 0; round < 6000; ++round) {
            auto& look = looks_[random() % looks_.size()];
            switch (random() % 4) {
            case 0:
                // Entering a look that is already in the show leaves its place alone. Only one
                // that was out gets a new entry number, which puts it at the front of the newest.
                tx->setInShow(look.no, true);
                if (look.entry == 0) {
                    look.entry = ++entries;
                }
                break;
            case 1:
                tx->setInShow(look.no, false);
                // Withdrawing clears the place but not the points: sum and count stay and count
                // again when the look comes back.
                look.entry = 0;
                break;
            default:
                if (look.entry != 0) {
                    int points = static_cast<int>(random() % 5) + 1;
                    // The store may refuse a score, so the model adds the points only when
                    // addScore() reports that it took them.
                    if (tx->addScore(scorer(round % kScorers), look.no, points, 0)) {
                        look.sum += points;
                        ++look.count;
                    }
                }
            }
        }
        for (int i = 0; i < 200; ++i) {
            auto it = looks_.begin() + static_cast<long>(random() % looks_.size());
            // The number is used before the erase, which invalidates the iterator.
            tx->deleteLook(it->no);
            looks_.erase(it);
        }
        tx->commit();
    }
    void TearDown() override {
        // The store has to let go of the file before it and its side files are deleted.
        store_.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path_.string() + suffix);
        }
    }

    // `member` matters only for ShowOrder::Own; the other orders list every look in the show.
    std::vector<int64_t> expected(ShowOrder order, const std::string& member) const {
        std::vector<Reference> list;
        for (const auto& look : looks_) {
            if (look.entry != 0 && (order != ShowOrder::Own || look.member == member)) {
                list.push_back(look);
            }
        }
        // Best goes by sum, then by number of scores, then by latest entry: 10 points from 3
        // scores come before 10 points from 2. Entry numbers in the show are unique, so no two
        // looks tie and the order is fully determined.
        std::sort(list.begin(), list.end(), [order](const Reference& a, const Reference& b) {
            if (order == ShowOrder::Best && (a.sum != b.sum || a.count != b.count)) {
                return a.sum != b.sum ? a.sum > b.sum : a.count > b.count;
            }
            return a.entry > b.entry;
        });
        std::vector<int64_t> out;
        for (const auto& look : list) {
            out.push_back(look.no);
        }
        return out;
    }
    std::vector<int64_t> expectedMine(const std::string& member) const {
        std::vector<int64_t> out;
        for (const auto& look : looks_) {
            if (look.member == member) {
                out.push_back(look.no);
            }
        }
        // Sorting through reverse iterators leaves the highest number first.
        std::sort(out.rbegin(), out.rend());
        return out;
    }
    void expectPages(const std::vector<int64_t>& all, const std::function<LookPage(int64_t, int64_t)>& read) {
        // The starts lie on both sides of 512, in the middle of a list, on its last look, just
        // past the end and well beyond it. An empty list would give a start of -1, which is
        // skipped.
        for (int64_t start : {int64_t{0}, int64_t{1}, int64_t{99}, int64_t{511}, int64_t{512}, int64_t{513},
                              int64_t{700}, static_cast<int64_t>(all.size()) - 1,
                              static_cast<int64_t>(all.size()), static_cast<int64_t>(all.size()) + 5}) {
            if (start < 0) {
                continue;
            }
            auto page = read(start, 100);
            EXPECT_EQ(page.total, static_cast<int64_t>(all.size()));
            // Both ends are clamped to the list: with 650 looks, start 649 expects one look and
            // start 700 none, while the total stays 650.
            std::vector<int64_t> want(all.begin() + std::min<long>(start, static_cast<long>(all.size())),
                                      all.begin() +
                                          std::min<long>(start + 100, static_cast<long>(all.size())));
            EXPECT_EQ(numbers(page.looks), want) << "start " << start;
        }
    }

    static constexpr int kScorers = 40;
    static std::string scorer(int i) { return "s" + std::to_string(100 + i); }

    // Must stay above store_: members are initialised in the order of declaration, and the store
    // opens this path.
    std::filesystem::path path_ = freshFile("velmira-paging-");
    std::unique_ptr<SqliteStore> store_ = std::make_unique<SqliteStore>(path_.string());
    std::vector<Reference> looks_;
};

} // namespace

TEST_F(SqliteStorePaging, EveryPageOfEveryListIsInOrder) {
    auto tx = store_->beginRead();
    for (auto order : {ShowOrder::Best, ShowOrder::Newest, ShowOrder::Own}) {
        SCOPED_TRACE(static_cast<int>(order));
        expectPages(expected(order, "bob1"), [&](int64_t start, int64_t limit) {
            return tx->showLooks(order, 1, "bob1", start, limit);
        });
    }
    expectPages(expectedMine("cat1"),
                [&](int64_t start, int64_t limit) { return tx->playerLooks("cat1", 1, start, limit); });
    EXPECT_EQ(tx->showLooks(ShowOrder::Newest, 2, "", 0, 100).total, 0) << "another collection";
}

TEST_F(SqliteStorePaging, MigratingAnOlderFileRebuildsTheCounts) {
    // Closed first, so that the old layout is made with no store holding the file.
    store_.reset();
    {
        SqliteConnection old(path_.string());
        // Takes out what newer layouts have and sets user_version back to 1, so that the next
        // store to open the file has to migrate it.
        old.exec(
            "DROP TABLE rank_buckets; DROP TABLE rank_groups; DELETE FROM counters WHERE name = "
            "'lists_version'; DROP INDEX sessions_player; ALTER TABLE sessions DROP COLUMN last_used_at; "
            "DROP INDEX reservations_expiry; "
            "PRAGMA user_version=1;");
    }
    store_ = std::make_unique<SqliteStore>(path_.string());
    auto tx = store_->beginRead();
    // The tables behind this order were just dropped, so correct pages show that they were rebuilt
    // from the remaining data.
    expectPages(expected(ShowOrder::Best, ""), [&](int64_t start, int64_t limit) {
        return tx->showLooks(ShowOrder::Best, 1, "", start, limit);
    });
    expectPages(expectedMine("ann1"),
                [&](int64_t start, int64_t limit) { return tx->playerLooks("ann1", 1, start, limit); });
}

TEST(SqliteStore, WritesAreUndoneWithoutCommit) {
    auto path = freshFile("velmira-rollback-");
    SqliteStore store(path.string());
    {
        auto tx = store.beginWrite();
        // The transaction ends with the block and without commit(), so the account must be gone
        // afterwards.
        ASSERT_TRUE(tx->createAccount({"ann1", "h", "a@ex.com", 1}, 0));
    }
    EXPECT_FALSE(store.beginRead()->findAccount("ann1"));
    {
        auto tx = store.beginWrite();
        ASSERT_TRUE(tx->createAccount({"ann1", "h", "a@ex.com", 1}, 0));
        tx->commit();
    }
    auto tx = store.beginWrite();
    // The id is taken, so the call returns false and leaves the stored account as it was, password
    // hash included.
    EXPECT_FALSE(tx->createAccount({"ann1", "other", "b@ex.com", 2}, 0));
    EXPECT_EQ(tx->findAccount("ann1")->passHash, "h");
}

// Pooled connections must not keep a read snapshot alive after their
// transaction: a later write on such a connection would fail at once.
TEST(SqliteStore, APooledConnectionSeesLaterWrites) {
    auto path = freshFile("velmira-snapshot-");
    SqliteStore store(path.string());
    {
        auto tx = store.beginWrite();
        ASSERT_TRUE(tx->createAccount({"ann1", "h", "a@ex.com", 1}, 0));
        tx->commit();
    }
    {
        // Two open reads at the same time need two connections, and both go back to the pool at
        // the end of the block.
        auto first = store.beginRead();
        auto second = store.beginRead();
        ASSERT_TRUE(first->findAccount("ann1"));
        ASSERT_TRUE(second->findAccount("ann1"));
    }
    {
        auto tx = store.beginWrite(); // takes the connection returned last
        tx->setEmail("ann1", "b@ex.com");
        tx->commit();
    }
    auto reader = store.beginRead();
    auto tx = store.beginWrite(); // the other one
    EXPECT_EQ(tx->findAccount("ann1")->email, "b@ex.com");
    tx->setEmail("ann1", "c@ex.com");
    EXPECT_NO_THROW(tx->commit());
}

// With every connection lent out, a transaction waits for one to come back
// instead of opening another.
TEST(SqliteStore, ATransactionWaitsForAFreeConnectionWhenAllAreLent) {
    auto path = freshFile("velmira-pool-");
    // A pool of one connection, which `first` then holds.
    SqliteStore store(path.string(), 1);
    std::atomic<bool> secondBegan{false};
    auto first = store.beginRead();
    std::thread other([&] {
        auto second = store.beginWrite();
        secondBegan = true;
        ASSERT_TRUE(second->createAccount({"ann1", "h", "a@ex.com", 1}, 0));
        second->commit();
    });
    // Time enough for the other thread to begin if a second connection were opened. On a slow
    // machine the check can pass too easily but not fail wrongly.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(secondBegan) << "a second connection was opened";
    EXPECT_FALSE(first->findAccount("ann1"));
    // Gives back the only connection, which lets the waiting write go on.
    first.reset();
    other.join();
    EXPECT_TRUE(secondBegan);
    EXPECT_TRUE(store.beginRead()->findAccount("ann1"));
}

// The store that holds a file's claim keeps the lists version in memory; one
// that finds it claimed, or claims nothing, reads it from the file.
TEST(SqliteStore, TheClaimingStoreKnowsTheListsVersionAndHearsOtherWritersWithinASecond) {
    auto path = freshFile("velmira-claim-");
    // Held by pointer so that the test can end this store, and with it the claim, while `second`
    // lives on.
    auto owner = std::make_unique<SqliteStore>(path.string(), 2, SqliteStore::Use::Claim);
    SqliteStore second(path.string(), 2, SqliteStore::Use::Claim);
    EXPECT_FALSE(second.knownListsVersion()) << "the claim is taken";
    EXPECT_FALSE(SqliteStore(path.string(), 2).knownListsVersion());

    const auto before = owner->knownListsVersion();
    ASSERT_TRUE(before);
    // Without commit() the look is rolled back when the transaction goes out of scope.
    auto addLook = [](Store& store, bool commit) {
        auto tx = store.beginWrite();
        tx->addLook({"ann1", "0#0,0,0,0#0,0,0#0,0,0,0,0", 1, "S", 1}, 0);
        if (commit) {
            tx->commit();
        }
    };
    {
        auto tx = owner->beginWrite();
        ASSERT_TRUE(tx->createAccount({"ann1", "h", "a@ex.com", 1}, 0));
        tx->commit();
    }
    EXPECT_EQ(owner->knownListsVersion(), before) << "an account is on no list";
    addLook(*owner, false);
    EXPECT_EQ(owner->knownListsVersion(), before) << "rolled back";
    addLook(*owner, true);
    EXPECT_GT(*owner->knownListsVersion(), *before) << "known at once";
    // The version in memory has to agree with the one read from the file, not merely have grown.
    EXPECT_EQ(owner->knownListsVersion(), owner->beginRead()->listsVersion());

    addLook(second, true);
    const auto written = second.beginRead()->listsVersion();
    // The owner is not told of a write made through another store, so the test polls every 10 ms,
    // up to 300 times or about 3 s, and stops as soon as the versions agree.
    for (int i = 0; i < 300 && owner->knownListsVersion() != written; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(owner->knownListsVersion(), written) << "another writer's change went unheard";

    owner.reset();
    // `second` was refused the claim and is still open, yet a new store can take it once the owner
    // is gone.
    EXPECT_TRUE(SqliteStore(path.string(), 2, SqliteStore::Use::Claim).knownListsVersion())
        << "the claim goes with its store";
}
