/*
 * Runs PostgresStore and PostgresSchema against a real database, apart from two tests at the top
 * that need no cluster. The main fixture gives each test a database and a store of its own, and
 * skips the test when no cluster is named. Writes go through beginWrite() and count once
 * committed; most checks then read them back through beginRead(). A second store on the same URL
 * plays another server instance, while plain pqxx connections inspect tables, cut sessions or
 * write rows as an older server would. The list fixture adds a large seeded set of looks and
 * compares the store's pages with an order computed by simple SQL.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include "Loopback.h"
#include "PgTestDatabase.h"
#include "store/postgres/PostgresSchema.h"
#include "store/postgres/PostgresStore.h"

namespace velmira {
namespace {

using test::PgTestDatabase;

// A fixed time handed to the store instead of the clock, so that limits can be tested to the exact
// unit, such as kNow + 899 against kNow + 900.
constexpr int64_t kNow = 1'800'000'000;

// Waits up to five seconds for `done`.
bool eventually(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more check after the last sleep, so that a change made during those 10 ms still counts.
    // The time `done` itself takes comes on top of the 500 rounds.
    return done();
}

// Accepts connections on a loopback port and closes each at once, as a port with no cluster
// behind it refuses them, and counts them.
class CountingRefuser {
public:
    CountingRefuser() : fd_(test::listenLoopback(64, port_)) {
        if (fd_ < 0) {
            throw std::runtime_error("no loopback port");
        }
        // Started in the constructor's body, when the counter and the flag are already
        // initialised. If the port could not be had, the throw above comes before any thread
        // exists that would need joining.
        thread_ = std::thread([this] { refuse(); });
    }
    ~CountingRefuser() {
        // The order matters: with the flag set first, the woken loop ends instead of accepting
        // again, and the descriptor is closed only after the join, so accept() cannot run on a
        // number that has been given to something else.
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR); // wakes the accept
        thread_.join();
        ::close(fd_);
    }

    int port() const { return port_; }
    int connections() const { return connections_; }

private:
    void refuse() {
        while (!stopping_) {
            const int connection = ::accept(fd_, nullptr, nullptr);
            if (connection >= 0) {
                // Counted before the close, so whoever has seen its connection closed is already
                // in the count.
                ++connections_;
                ::close(connection);
            }
        }
    }

    int port_ = 0; // before fd_, which sets it
    int fd_;
    std::atomic<int> connections_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// An instance may start while its cluster is away. It fails each request then, without asking
// the cluster again for each: only the lists feed tries, a few times a second at most.
TEST(PostgresStoreDown, AStoreStartsAndFailsRequestsWithoutConnectingForEach) {
    CountingRefuser refuser;
    PostgresStore store("postgresql://velmira@127.0.0.1:" + std::to_string(refuser.port()) + "/velmira", 4);
    EXPECT_GE(refuser.connections(), 1) << "the store tries once as it starts";
    // The attempts made by the constructor are left out of what the requests are charged with.
    const int before = refuser.connections();
    for (int i = 0; i < 20; ++i) {
        // The read may fail at either of its two calls, whereas beginWrite() has to throw by
        // itself.
        EXPECT_THROW(store.beginRead()->findAccount("kim1"), StoreError);
        EXPECT_THROW(store.beginWrite(), StoreError);
        EXPECT_FALSE(store.answers());
    }
    // The loop makes 60 requests in 20 rounds. Fewer than 20 new connections means less than one a
    // round, which leaves room for the feed's own attempts but not for one by each request.
    EXPECT_LT(refuser.connections() - before, 20) << "requests connect to a cluster known to be down";
}

TEST(PostgresStoreUrl, ConnectionAttemptsAreBoundedUnlessTheUrlBoundsThemItself) {
    // The four cases: no query yet, so the additions begin with "?"; a query to extend with "&";
    // one bound already given, so only the other is added and the 10 stays; and both given, in the
    // other order, which leaves the URL as it is.
    const std::pair<std::string, std::string> cases[] = {
        {"postgresql://db.example/velmira",
         "postgresql://db.example/velmira?connect_timeout=2&tcp_user_timeout=5000"},
        {"postgresql://velmira@/velmira?host=/run/pg&port=5432",
         "postgresql://velmira@/velmira?host=/run/pg&port=5432&connect_timeout=2&tcp_user_timeout=5000"},
        {"postgresql://db.example/velmira?connect_timeout=10",
         "postgresql://db.example/velmira?connect_timeout=10&tcp_user_timeout=5000"},
        {"postgres://a,b/velmira?tcp_user_timeout=900&connect_timeout=5",
         "postgres://a,b/velmira?tcp_user_timeout=900&connect_timeout=5"},
    };
    for (const auto& [url, bounded] : cases) {
        EXPECT_EQ(PostgresStore::boundedUrl(url), bounded);
    }
}

class PostgresStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PgTestDatabase::available()) {
            GTEST_SKIP() << "VELMIRA_TEST_PG_URL names no cluster";
        }
        // Not reached after GTEST_SKIP, which returns from this function: db_ and store_ then stay
        // null, and a derived SetUp has to check for that itself.
        db_ = std::make_unique<PgTestDatabase>();
        store_ = std::make_unique<PostgresStore>(db_->url(), 8);
    }

    void addAccount(const std::string& id, const std::string& email = "", int flag = 3) {
        // A failed ASSERT leaves this helper but not the calling test, and the open transaction is
        // dropped without a commit. The default flag 3 is what later tests expect as a look's
        // memberFlag.
        auto tx = store_->beginWrite();
        ASSERT_TRUE(
            tx->createAccount({id, "hash-" + id, email.empty() ? id + "@example.com" : email, flag}, kNow));
        tx->commit();
    }

    // Ends the test database's sessions that `which` selects from pg_stat_activity, as a restart of
    // the cluster or an administrator would.
    void endSessions(const std::string& which = "pid <> pg_backend_pid()") {
        // The condition is pasted into the SQL as it stands. The default spares the session that
        // runs the query, and the limit to the current database keeps tests running at the same
        // time out of it.
        pqxx::connection admin(db_->url());
        pqxx::nontransaction(admin).exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                                         " WHERE datname = current_database() AND " +
                                         which);
    }

    // Declared before store_, so the store is destroyed first and has closed its connections by
    // the time the database is dropped.
    std::unique_ptr<PgTestDatabase> db_;
    std::unique_ptr<PostgresStore> store_;
};

TEST_F(PostgresStoreTest, SchemaIsCreatedOnceAndSharedByInstances) {
    // SetUp's store has already opened this database, so the schema must be there before the test
    // does anything.
    pqxx::connection c(db_->url());
    EXPECT_EQ(PostgresSchema::version(c), PostgresSchema::latestVersion());
    addAccount("kim1");
    // A second instance on the same cluster migrates nothing and sees the first one's rows.
    PostgresStore second(db_->url(), 2);
    EXPECT_EQ(PostgresSchema::version(c), PostgresSchema::latestVersion());
    EXPECT_TRUE(second.beginRead()->findAccount("kim1"));
}

// While instances are upgraded one by one, an older one adds sessions without a last use; such a
// session counts as used at its login, not at the epoch.
TEST_F(PostgresStoreTest, ASessionAddedWithoutALastUseWasUsedAtItsLogin) {
    addAccount("kim1");
    {
        pqxx::connection c(db_->url());
        pqxx::work w(c);
        // created_at comes from the database's clock, not from kNow, and last_used_at is left out
        // as an older instance would leave it.
        w.exec("INSERT INTO sessions (token_hash, player_id, created_at) "
               "VALUES ('older', 'kim1', extract(epoch FROM now())::bigint)");
        w.commit();
    }
    auto session = store_->beginRead()->findSession("older");
    ASSERT_TRUE(session);
    EXPECT_GT(session->lastUsedAt, 0);
    // Five units of slack for the two times to differ. A last use at the epoch would be off by the
    // whole value of createdAt.
    EXPECT_LE(std::abs(session->lastUsedAt - session->createdAt), 5);
}

TEST_F(PostgresStoreTest, ASchemaNewerThanTheServerIsRefused) {
    {
        pqxx::connection c(db_->url());
        pqxx::work w(c);
        w.exec("UPDATE schema_version SET version = version + 1");
        w.commit();
    }
    // Unlike a cluster that is away, which the constructor survives, a schema one version ahead
    // stops the store from being built.
    EXPECT_THROW(PostgresStore(db_->url(), 1), StoreError);
}

// The pooled connection dies while idle and the read's second go cannot connect either, as when
// the cluster goes down between two requests: a failed request, and a store that comes back.
TEST_F(PostgresStoreTest, AReadWhoseReconnectFailsFailsAndTheStoreRecovers) {
    addAccount("kim1");
    const std::string name = pqxx::connection(db_->url()).dbname();
    // From the cluster's own database: a database cannot close itself.
    pqxx::connection admin(std::getenv("VELMIRA_TEST_PG_URL"));
    auto allowConnections = [&](bool allow) {
        // A database name cannot be a bound parameter here, so it is quoted as an identifier. In
        // the query on pg_stat_activity it is a plain value and goes in as $1.
        pqxx::nontransaction(admin).exec("ALTER DATABASE " + admin.quote_name(name) + " ALLOW_CONNECTIONS " +
                                         (allow ? "true" : "false"));
    };
    // New connections are barred before the old ones are cut. The other way round, the store could
    // reconnect in between and the reads would succeed.
    allowConnections(false);
    pqxx::nontransaction(admin).exec_params(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = $1", name);
    EXPECT_THROW(store_->beginRead()->findAccount("kim1"), StoreError);
    EXPECT_THROW(store_->beginRead()->findAccount("kim1"), StoreError);
    EXPECT_FALSE(store_->answers());
    allowConnections(true);
    // Polled, because a store that has found its cluster down does not try to connect for each
    // request and may take a moment to notice the return.
    EXPECT_TRUE(eventually([&] { return store_->answers(); }));
    EXPECT_TRUE(store_->beginRead()->findAccount("kim1"));
}

TEST_F(PostgresStoreTest, ConnectionsEndedWhileIdleAreReplaced) {
    addAccount("kim1");
    // With the default condition this ends every other session on the test database, so the read
    // and the write below both have to get by without a connection made earlier.
    endSessions();
    EXPECT_TRUE(store_->beginRead()->findAccount("kim1"));
    auto tx = store_->beginWrite();
    tx->setEmail("kim1", "kim@new.example");
    tx->commit();
}

TEST_F(PostgresStoreTest, AccountsAndReservations) {
    {
        // All steps share one transaction, so each sees the uncommitted effects of those before
        // it.
        auto tx = store_->beginWrite();
        EXPECT_TRUE(tx->reserveId("newbie", kNow, kNow + 900));
        EXPECT_FALSE(tx->reserveId("newbie", kNow + 10, kNow + 910)) << "reserved IDs are taken";
        // The end of a reservation is exclusive: one made until kNow + 900 still holds at kNow +
        // 899 and is over at kNow + 900.
        EXPECT_TRUE(tx->isReserved("newbie", kNow + 899));
        EXPECT_FALSE(tx->isReserved("newbie", kNow + 900));
        EXPECT_TRUE(tx->reserveId("newbie", kNow + 900, kNow + 1800)) << "an expired reservation is free";
        EXPECT_TRUE(tx->createAccount({"newbie", "h1", "New@Example.com", 12}, kNow));
        EXPECT_FALSE(tx->isReserved("newbie", kNow)) << "creating the account ends the reservation";
        EXPECT_FALSE(tx->createAccount({"newbie", "h2", "x@example.com", 1}, kNow)) << "never overwrites";
        EXPECT_FALSE(tx->reserveId("newbie", kNow, kNow + 900)) << "accounts are taken";
        // The same address in other letter case does not stop a second account. The lookup by
        // email below ignores case and returns both IDs.
        EXPECT_TRUE(tx->createAccount({"second", "h3", "new@EXAMPLE.com", 4}, kNow));
        tx->commit();
    }
    auto tx = store_->beginRead();
    auto account = tx->findAccount("newbie");
    ASSERT_TRUE(account);
    // Still h1: the refused second createAccount has left the stored row alone.
    EXPECT_EQ(account->passHash, "h1");
    EXPECT_EQ(account->email, "New@Example.com");
    EXPECT_EQ(account->flag, 12);
    EXPECT_EQ(account->lists, FriendLists{});
    EXPECT_FALSE(tx->findAccount("nobody"));
    EXPECT_EQ(tx->idsByEmail("NEW@example.COM"), (std::vector<std::string>{"newbie", "second"}));
    EXPECT_TRUE(tx->idsByEmail("other@example.com").empty());
}

TEST_F(PostgresStoreTest, CredentialsSessionsAndRateRecords) {
    addAccount("kim1", "Kim@Example.com");
    {
        auto tx = store_->beginWrite();
        tx->setTempPassword("kim1", "temp", kNow + 86400);
        tx->setFriendLists("kim1", {"lee2#", "park3#", "choi4#"});
        tx->setEmail("kim1", "kim@new.example");
        tx->addSession("tokenhash", "kim1", kNow);
        // Three records of each kind, placed before, on and after the border that the calls below
        // use, which is kNow - 10.
        for (int64_t at : {kNow - 1000, kNow - 10, kNow}) {
            tx->addLoginFailure("kim1", at);
            tx->addPasswordMail("KIM@new.example", at);
        }
        // Drops what is older than the given time and keeps what lies on it: of the three, kNow -
        // 1000 goes, while kNow - 10 and kNow stay.
        tx->forgetLoginFailures("kim1", kNow - 10);
        // The address is written in a different case here, when added and when counted, so the
        // mail records have to match without regard to case.
        tx->forgetPasswordMails("kim@NEW.example", kNow - 10);
        tx->commit();
    }
    {
        auto tx = store_->beginRead();
        auto account = tx->findAccount("kim1");
        EXPECT_EQ(account->tempPassHash, "temp");
        EXPECT_EQ(account->tempPassExpiresAt, kNow + 86400);
        EXPECT_EQ(account->lists, (FriendLists{"lee2#", "park3#", "choi4#"}));
        EXPECT_EQ(account->email, "kim@new.example");
        auto session = tx->findSession("tokenhash");
        ASSERT_TRUE(session);
        EXPECT_EQ(session->playerId, "kim1");
        EXPECT_EQ(session->createdAt, kNow);
        EXPECT_EQ(session->lastUsedAt, kNow);
        EXPECT_FALSE(tx->findSession("otherhash"));
        EXPECT_EQ(tx->countLoginFailures("kim1", kNow - 10), 2);
        // The window now reaches back past kNow - 1000. A count that is still 2 shows that the
        // record is gone and not just outside the window.
        EXPECT_EQ(tx->countLoginFailures("kim1", kNow - 5000), 2) << "older records were forgotten";
        EXPECT_EQ(tx->countPasswordMails("Kim@New.Example", kNow - 5000), 2);
    }
    {
        auto tx = store_->beginWrite();
        tx->setPassword("kim1", "new");
        tx->commit();
    }
    auto account = store_->beginRead()->findAccount("kim1");
    EXPECT_EQ(account->passHash, "new");
    EXPECT_EQ(account->tempPassHash, "") << "a new password drops the temporary one";
}

TEST_F(PostgresStoreTest, WriteWithoutCommitChangesNothing) {
    {
        // Leaves scope without commit(), which has to roll the new account back.
        auto tx = store_->beginWrite();
        tx->createAccount({"ghost", "h", "g@example.com", 1}, kNow);
    }
    EXPECT_FALSE(store_->beginRead()->findAccount("ghost"));
}

TEST_F(PostgresStoreTest, ScoresAreOncePerPlayerAndKeepTheirOrder) {
    addAccount("maker");
    addAccount("fan");
    auto tx = store_->beginWrite();
    auto first = tx->addLook({"maker", "0#1,2,3,4#1,2,3#1,2,3,4,5", 1, "Sorvane", 1}, kNow);
    auto second = tx->addLook({"maker", "1#0,0,0,0#0,0,0#0,0,0,0,0", 1, "Sorvane", 0}, kNow);
    tx->setInShow(first, true);
    tx->setInShow(second, true);
    // The later look is scored first, so the expected {second, first} is the order of scoring and
    // not that of the look numbers.
    EXPECT_TRUE(tx->addScore("fan", second, 4, kNow));
    EXPECT_TRUE(tx->addScore("fan", first, 2, kNow));
    // A second score by the same player is refused and adds nothing: the sum stays 4 with one
    // vote, not 9 with two.
    EXPECT_FALSE(tx->addScore("fan", second, 5, kNow));
    EXPECT_EQ(tx->scoredLooks("fan"), (std::vector<int64_t>{second, first}));
    auto look = tx->findLook(second);
    ASSERT_TRUE(look);
    // 4 points from one vote, flag 3 from the maker's account and mobile 0 as given to addLook.
    EXPECT_EQ(std::tie(look->pointSum, look->voteCount, look->memberFlag, look->mobile),
              std::make_tuple(int64_t{4}, int64_t{1}, 3, 0));
    // Withdrawn and entered again, the look keeps its number and its scores.
    tx->setInShow(second, false);
    tx->setInShow(second, true);
    EXPECT_EQ(tx->findLook(second)->pointSum, 4);
    EXPECT_FALSE(tx->addScore("fan", second, 1, kNow));
    tx->deleteLook(second);
    EXPECT_FALSE(tx->findLook(second));
    EXPECT_EQ(tx->scoredLooks("fan").size(), 2u) << "a deleted look stays scored";
    tx->commit();
}

TEST_F(PostgresStoreTest, ListsVersionMovesWithEveryCommittedChangeToALookList) {
    addAccount("maker");
    addAccount("fan");
    PostgresStore otherInstance(db_->url(), 1);
    // Read through the other store, so only what has been committed to the database can show, not
    // what the writing store knows by itself.
    auto version = [&] { return *otherInstance.beginRead()->listsVersion(); };
    int64_t no = 0;
    // Tells whether one transaction moved the version. With commit false, the transaction is still
    // open when the version is read again and is rolled back as the lambda returns.
    auto changes = [&](const std::function<void(WriteTransaction&)>& change, bool commit = true) {
        const auto before = version();
        auto tx = store_->beginWrite();
        change(*tx);
        if (commit) {
            tx->commit();
        }
        return version() != before;
    };
    // This step also sets `no`, which the later ones work on, and each relies on the state left by
    // those before: entered, scored, withdrawn, then deleted.
    EXPECT_TRUE(changes([&](WriteTransaction& tx) {
        no = tx.addLook({"maker", "0#0,0,0,0#0,0,0#0,0,0,0,0", 1, "S", 1}, kNow);
    }));
    EXPECT_TRUE(changes([&](WriteTransaction& tx) { tx.setInShow(no, true); }));
    EXPECT_FALSE(changes([&](WriteTransaction& tx) { tx.setInShow(no, true); })) << "already in the show";
    EXPECT_TRUE(changes([&](WriteTransaction& tx) { tx.addScore("fan", no, 3, kNow); }));
    // A call that changes no list, such as a refused score or a repeated delete, must leave the
    // version alone even though its transaction is committed.
    EXPECT_FALSE(changes([&](WriteTransaction& tx) { tx.addScore("fan", no, 3, kNow); })) << "second score";
    EXPECT_FALSE(changes([&](WriteTransaction& tx) { tx.setEmail("fan", "f@new.example"); }));
    EXPECT_FALSE(changes([&](WriteTransaction& tx) { tx.setInShow(no, false); }, false)) << "rolled back";
    EXPECT_TRUE(changes([&](WriteTransaction& tx) { tx.setInShow(no, false); }));
    EXPECT_TRUE(changes([&](WriteTransaction& tx) { tx.deleteLook(no); }));
    EXPECT_FALSE(changes([&](WriteTransaction& tx) { tx.deleteLook(no); })) << "already gone";
}

// The instance that makes a change knows the new version at once; another
// hears it announced, and asks the database while it cannot hear.
TEST_F(PostgresStoreTest, EveryInstanceLearnsTheListsVersionOfAChangeMadeOnAnother) {
    PostgresStore other(db_->url(), 2);
    // Waits until the other store knows some version, so that what follows tests the hearing of a
    // change and not the start-up.
    ASSERT_TRUE(eventually([&] { return other.knownListsVersion().has_value(); }));
    addAccount("maker");
    auto addLook = [&] {
        auto tx = store_->beginWrite();
        tx->addLook({"maker", "0#0,0,0,0#0,0,0#0,0,0,0,0", 1, "S", 1}, kNow);
        tx->commit();
        return *store_->beginRead()->listsVersion();
    };
    const int64_t first = addLook();
    // Compared without waiting, as the store that made the change must know it at once; the other
    // one is given time.
    EXPECT_EQ(store_->knownListsVersion(), first);
    EXPECT_TRUE(eventually([&] { return other.knownListsVersion() == first; }));

    // Cuts the feed connections of both stores, found by their application name, and leaves the
    // pooled ones alone.
    endSessions("application_name = 'velmira lists feed'");
    const int64_t second = addLook();
    EXPECT_TRUE(eventually([&] { return other.knownListsVersion() == second; }))
        << "the other instance is deaf after its connection was cut";
    // This store's feed was cut as well, so here it too is given time.
    EXPECT_TRUE(eventually([&] { return store_->knownListsVersion() == second; }));
}

// As after a restart of the cluster: every pooled connection is dead at once.
TEST_F(PostgresStoreTest, AfterEveryConnectionWasCutTheNextRequestsSucceed) {
    std::vector<std::unique_ptr<ReadTransaction>> held;
    for (int i = 0; i < 8; ++i) {
        // All eight are held at the same time, so none can reuse the connection of another, and
        // the lookup makes each transaction really use its own.
        held.push_back(store_->beginRead());
        held.back()->findAccount("nobody");
    }
    held.clear(); // eight idle connections in the pool
    // With every idle connection dead, swapping a broken one for the next from the pool does not
    // help; the store has to open a new one.
    endSessions();
    addAccount("after");
    EXPECT_TRUE(store_->beginRead()->findAccount("after"));
}

// Two stores stand for two server instances on one cluster.
TEST_F(PostgresStoreTest, FortySimultaneousScoresOnTwoInstancesAddUpExactly) {
    PostgresStore other(db_->url(), 8);
    addAccount("maker");
    int64_t no = 0;
    {
        auto tx = store_->beginWrite();
        for (int i = 0; i < 40; ++i) {
            tx->createAccount({"fan" + std::to_string(i), "h", "f@example.com", 1}, kNow);
        }
        no = tx->addLook({"maker", "0#0,0,0,0#0,0,0#0,0,0,0,0", 1, "Sorvane", 1}, kNow);
        tx->setInShow(no, true);
        tx->commit();
    }
    std::atomic<int> ready = 0;
    std::atomic<int> scored = 0;
    std::vector<std::thread> players;
    for (int i = 0; i < 40; ++i) {
        players.emplace_back([&, i] {
            ready++;
            // Holds each thread until all 40 have started, so that the scores really meet instead
            // of running one after another.
            while (ready < 40) {
                std::this_thread::yield();
            }
            // Even players score on one store and odd ones on the other. The cast gives both
            // branches of the conditional the common type Store.
            auto tx = (i % 2 == 0 ? static_cast<Store&>(*store_) : other).beginWrite();
            // Reads the look before scoring it in the same transaction. A sum computed from such
            // an earlier read could lose scores made meanwhile, which the totals below would show.
            auto look = tx->findLook(no);
            if (look && tx->addScore("fan" + std::to_string(i), no, 1 + i % 5, kNow)) {
                tx->commit();
                scored++;
            }
        });
    }
    for (auto& p : players) {
        p.join();
    }
    EXPECT_EQ(scored, 40);
    auto look = store_->beginRead()->findLook(no);
    EXPECT_EQ(look->voteCount, 40);
    // 1 + i % 5 gives each score from 1 to 5 to 8 of the 40 players, so the sum is 8 * 15 = 120.
    EXPECT_EQ(look->pointSum, 8 * (1 + 2 + 3 + 4 + 5));
}

// Lists are paged through bucket counts; these cases compare every page with the order the
// lists promise, across bucket edges, on looks that were entered, scored, withdrawn and deleted.
class PostgresListTest : public PostgresStoreTest {
protected:
    static constexpr int kLooks = 2600; // three buckets of look numbers

    void SetUp() override {
        PostgresStoreTest::SetUp();
        // The base's skip returns from the base SetUp only. Without this check, the seeding would
        // go on with a null store.
        if (IsSkipped()) {
            return;
        }
        for (const char* id : {"anna", "bora", "voter"}) {
            addAccount(id);
        }
        seed();
    }

    void seed() {
        auto tx = store_->beginWrite();
        for (int i = 0; i < kLooks; ++i) {
            const std::string member = i % 3 == 0 ? "bora" : "anna";
            // Every seventh look gets goods number 2 and the others 1, so one list is long and the
            // other short. The i in the save data makes each look's data different.
            auto no = tx->addLook(
                {member, "0#" + std::to_string(i) + ",0,0,0#0,0,0#0,0,0,0,0", 1 + (i % 7 == 0), "Sorvane", 1},
                kNow);
            if (i % 2 == 0) {
                tx->setInShow(no, true);
            }
            if (i % 5 == 0) {
                tx->addScore("voter", no, 1 + i % 4, kNow);
            }
            // The steps overlap on purpose: look 374, a multiple of 2, 11 and 17, is entered,
            // withdrawn and entered again within its round, which moves it behind the looks
            // entered before.
            if (i % 11 == 0) {
                tx->setInShow(no, false);
            }
            if (i % 13 == 0) {
                tx->deleteLook(no);
            }
            // Reaches some looks that were deleted just above, such as 221 = 13 * 17, where there
            // is nothing left to enter.
            if (i % 17 == 0) {
                tx->setInShow(no, true);
            }
        }
        tx->commit();
    }

    // Every look, read one by one, in the order each list promises.
    std::vector<Look> expected(int kind, const std::string& member, int64_t goods) {
        pqxx::connection c(db_->url());
        pqxx::work w(c);
        // Indexed by kind: 0 a player's own looks, 1 the show by newest entry, 2 a player's looks
        // in the show, 3 the show by best score. Equal sums are ordered by votes and then by
        // latest entry.
        const char* orders[] = {"no DESC", "entry_seq DESC", "entry_seq DESC",
                                "point_sum DESC, vote_count DESC, entry_seq DESC"};
        std::string where = kind == 0
                                ? "member_id = " + w.quote(member)
                                : (kind == 2 ? "in_show AND member_id = " + w.quote(member) : "in_show");
        std::vector<Look> looks;
        for (const auto& row : w.exec("SELECT no FROM looks WHERE goods_no = " + std::to_string(goods) +
                                      " AND " + where + " ORDER BY " + orders[kind])) {
            // SQL supplies just the numbers and each look is fetched singly, so the expectation
            // does not pass through the paging it is meant to check.
            looks.push_back(*store_->beginRead()->findLook(row[0].as<int64_t>()));
        }
        return looks;
    }

    LookPage list(int kind, const std::string& member, int64_t goods, int64_t start, int64_t limit) {
        auto tx = store_->beginRead();
        if (kind == 0) {
            return tx->playerLooks(member, goods, start, limit);
        }
        // Kinds 1 to 3 map to positions 0 to 2, so this array has to keep the same order as the
        // one in expected().
        const ShowOrder orders[] = {ShowOrder::Newest, ShowOrder::Own, ShowOrder::Best};
        return tx->showLooks(orders[kind - 1], goods, member, start, limit);
    }

    void expectPagesMatch() {
        struct Case {
            int kind;
            const char* member;
            int64_t goods;
        };
        // Own and show lists, long and short. After seeding, bora's goods 2 list has 114 looks:
        // 124 multiples of 21 below 2600, less the 10 that are also multiples of 13. The voter has
        // no looks at all, which covers the empty list.
        const Case cases[] = {{0, "anna", 1}, {0, "bora", 2}, {1, "", 1}, {2, "anna", 1},
                              {2, "bora", 1}, {3, "", 1},     {3, "", 2}, {0, "voter", 1}};
        for (const auto& c : cases) {
            auto all = expected(c.kind, c.member, c.goods);
            const auto total = static_cast<int64_t>(all.size());
            // Starts at the front, inside, around the last page, exactly at the end and past it.
            // Short lists make total - 100 or total - 1 negative, and those are left out.
            for (int64_t start : {int64_t{0}, int64_t{1}, int64_t{99}, int64_t{500}, int64_t{777},
                                  int64_t{1023}, total - 100, total - 1, total, total + 5}) {
                if (start < 0) {
                    continue;
                }
                SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + c.member + " goods " +
                             std::to_string(c.goods) + " start " + std::to_string(start));
                auto page = list(c.kind, c.member, c.goods, start, 100);
                // The total is that of the whole list, also when the page starts past its end.
                EXPECT_EQ(page.total, total);
                std::vector<int64_t> want;
                // Cut off at the end of the list: with a total of 114, start 99 wants the 15 looks
                // at 99 to 113, and start 500 wants none.
                for (int64_t i = start; i < std::min(total, start + 100); ++i) {
                    want.push_back(all[static_cast<std::size_t>(i)].no);
                }
                std::vector<int64_t> got;
                for (const auto& look : page.looks) {
                    got.push_back(look.no);
                }
                EXPECT_EQ(got, want);
            }
        }
    }
};

TEST_F(PostgresListTest, PagesFollowEachListOrderAcrossBuckets) {
    expectPagesMatch();
    {
        // No seeded look scores 5: this one alone moves through the best ranking's keys.
        auto tx = store_->beginWrite();
        auto no = tx->addLook({"anna", "0#0,0,0,0#0,0,0#0,0,0,0,0", 1, "Sorvane", 1}, kNow);
        tx->setInShow(no, true);
        tx->addScore("bora", no, 5, kNow);
        tx->addScore("voter", no, 5, kNow);
        // While in the show, the look's sum went from 0 to 5 to 10, a new place in the ranking
        // each time. Withdrawing it has to take back the last count as well.
        tx->setInShow(no, false);
        tx->commit();
    }
    pqxx::connection c(db_->url());
    pqxx::work w(c);
    // A bucket whose count falls to zero must be deleted, not kept with n = 0; a negative count
    // would show up here too.
    EXPECT_EQ(w.exec1("SELECT count(*) FROM look_buckets WHERE n <= 0")[0].as<int>(), 0)
        << "emptied buckets go";
    // The newest entry alone. The look just withdrawn was entered last, so it would come first
    // here if it still counted, and inShow is checked for that reason.
    auto page = list(1, "", 1, 0, 1);
    ASSERT_EQ(page.looks.size(), 1u);
    EXPECT_TRUE(page.looks[0].inShow);
    EXPECT_EQ(page.looks[0].goodsTitle, "Sorvane");
    EXPECT_EQ(page.looks[0].memberFlag, 3);
}

TEST_F(PostgresListTest, BadPagingAsksGiveEmptyPagesWithTheTotal) {
    // A negative start, a limit of zero, a negative limit and a start far past the end. None may
    // throw, and the total must still be that of anna's list.
    for (auto [start, limit] :
         {std::pair<int64_t, int64_t>{-1, 100}, {0, 0}, {0, -5}, {1'000'000'000, 100}}) {
        auto page = list(0, "anna", 1, start, limit);
        EXPECT_TRUE(page.looks.empty());
        EXPECT_GT(page.total, 0);
    }
}

TEST_F(PostgresListTest, MigratingAVersionOneDatabaseCountsItsLooks) {
    // Rebuild the same data under the first schema, then let the store migrate it.
    db_ = std::make_unique<PgTestDatabase>();
    {
        pqxx::connection c(db_->url());
        // Stops at version 1, so the rows below are inserted into tables that the later migrations
        // have not touched yet.
        PostgresSchema::migrate(c, 1);
        pqxx::work w(c);
        w.exec("INSERT INTO accounts (id, pass_hash, email, flag, created_at) "
               "VALUES ('anna', 'h', 'a@example.com', 3, 0), ('bora', 'h', 'b@example.com', 3, 0), "
               "('voter', 'h', 'v@example.com', 3, 0)");
        // Sums repeat every 9 rows and votes every 4, so rows 36 apart, such as 2 and 38, tie on
        // both and are told apart by entry_seq alone.
        w.exec("INSERT INTO looks (member_id, save_data, goods_no, goods_title, mobile, created_at, in_show, "
               "entry_seq, "
               "point_sum, vote_count) SELECT CASE WHEN g % 3 = 0 THEN 'bora' ELSE 'anna' END, "
               "'0#0,0,0,0#0,0,0#0', "
               "1 + (g % 7 = 0)::int, 'Sorvane', 1, 0, g % 2 = 0, g, g % 9, g % 4 FROM generate_series(0, "
               "2599) g");
        w.commit();
    }
    // Opening the store brings the database from version 1 to the latest. The page checks after it
    // hold only if the migration has counted the looks that were already there.
    store_ = std::make_unique<PostgresStore>(db_->url(), 4);
    expectPagesMatch();
}

} // namespace
} // namespace velmira
