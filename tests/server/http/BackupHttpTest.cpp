/*
 * Runs the server binary's backup and restore commands against the database of a server that goes
 * on serving, and checks the copies, exit codes, messages and the lists players then get. Helpers
 * open the database files directly with SQLite, so what is on disk can be compared with what the
 * server answers over HTTP. After a change made from outside the server, the tests poll for the
 * expected list instead of reading it once. The backup tests skip themselves when the environment
 * names another database, while the test of the lists number has a branch for SQLite and one for
 * PostgreSQL.
 */
#include "ServerTest.h"

#include "ChildProcess.h"
#include "common/ListLayout.h"
#include "store/sqlite/SqliteSchema.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <pqxx/pqxx>
#include <sqlite3.h>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The code stays -1 when the command could not be started, so it matches neither the 0 nor the 1
// that tests compare with.
struct CommandRun {
    int code = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened reads as an empty string, so absent output shows up as a failed
// search in the calling test.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs SQL on a database file from outside the server, as an operator's sqlite3 would.
void execSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // The ASSERT leaves only this helper; the calling test goes on after it. sqlite3_open creates
    // a missing file, which is how the refusal test makes its foreign database.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of the first row of a query on a database file, -1 when there is none.
int64_t firstNumber(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    int64_t count = -1;
    // Read-only mode reports a missing file as an error instead of creating it. The chain stops at
    // the first step that fails, and count keeps its -1.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        count = sqlite3_column_int64(stmt, 0);
    }
    // Both calls accept null, and a handle from a failed open still has to be closed, so this
    // clean-up fits every outcome above.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

// A player's list as its look codes, newest first, and a wait for it to change.
class ListsTest : public ServerTest {
protected:
    std::vector<std::string> myCodes(const std::string& who) {
        std::vector<std::string> codes;
        for (const auto& record : records(myList(who)["myThumbImageList"])) {
            codes.push_back(record.at(velmira::ListLayout::MyList::SaveData));
        }
        return codes;
    }
    // Polls the player's list until it holds `expected`, for at most the deadline.
    bool myCodesBecome(const std::string& who, const std::vector<std::string>& expected) {
        // The clock is looked at only after a comparison has failed, so the list is read at least
        // once and a match is accepted even if that read ran past the deadline.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (myCodes(who) != expected) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(50ms);
        }
        return true;
    }

    // The three codes differ only in the digit after the first '#', so a list of codes tells
    // exactly which saves it holds and in what order.
    static constexpr const char* kFirst = "0#1,5,0,0#2,0,1#0,4,0,0,0";
    static constexpr const char* kSecond = "0#2,5,0,0#2,0,1#0,4,0,0,0";
    static constexpr const char* kThird = "0#3,5,0,0#2,0,1#0,4,0,0,0";
};

class BackupHttp : public ListsTest {
protected:
    // GTEST_SKIP returns from this function, so on a skip the base set-up has not run and there is
    // no server. An unset variable and an empty one both count as SQLite.
    void SetUp() override {
        const char* database = std::getenv("VELMIRA_TEST_DB");
        if (database && *database) {
            GTEST_SKIP() << "backup and restore are for the SQLite store";
        }
        ListsTest::SetUp();
    }
    // GoogleTest calls TearDown after a skipped SetUp too. The base tear-down must then be left
    // out, because its set-up never ran.
    void TearDown() override {
        if (!IsSkipped()) {
            ListsTest::TearDown();
        }
    }

    // velmira-server with these arguments, to its end.
    CommandRun runServerCommand(const std::vector<std::string>& args) {
        velmira::test::ChildProcess process;
        velmira::test::ChildProcess::Launch spec;
        spec.args = {VELMIRA_SERVER_BINARY};
        spec.args.insert(spec.args.end(), args.begin(), args.end());
        // The two file names are the same for each command, so the texts are copied into the
        // result before the next command uses them.
        spec.stdoutFile = dir_ / "command.out";
        spec.stderrFile = dir_ / "command.err";
        CommandRun run;
        if (!process.start(spec)) {
            ADD_FAILURE() << "cannot start " << VELMIRA_SERVER_BINARY;
            return run;
        }
        run.code = process.wait(60s).code;
        run.out = contents(spec.stdoutFile);
        run.err = contents(spec.stderrFile);
        return run;
    }
    CommandRun backup(const std::string& file, bool force = false) {
        std::vector<std::string> args = {"backup", "--db", dbUrl_, file};
        if (force) {
            args.push_back("--force");
        }
        return runServerCommand(args);
    }
    CommandRun restore(const std::string& file) {
        return runServerCommand({"restore", "--db", dbUrl_, file});
    }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }
};

// One thread saves without pause while the main thread takes the backup. The copy must hold at
// least the saves acknowledged before the command started, and may hold more, because saves go on
// while it runs.
TEST_F(BackupHttp, ABackupTakenUnderAStreamOfSavesHoldsEverySaveAcknowledgedBeforeIt) {
    const std::string token = join("ann");
    std::atomic<bool> stop{false};
    std::atomic<int64_t> acknowledged{0};
    std::thread writer([&] {
        auto writes = client();
        const std::string body = velmira::FormCodec::encode({{"APPNAME", "quorin_velmira"},
                                                             {"ID", id("ann")},
                                                             {"TOKEN", token},
                                                             {"SAVEDATA", kCode},
                                                             {"FLAG", "5"},
                                                             {"SHOW_BOOL", "0"},
                                                             {"GOODS_TITLE", "Sorvane"},
                                                             {"GOODS_NO", goods_},
                                                             {"MOBILE", "1"}});
        while (!stop) {
            auto reply = writes->Post("/4_velmira/new_dress_room_update_info.php", body,
                                      "application/x-www-form-urlencoded");
            // A save counts only once its reply has arrived, so the counter can lag behind the
            // database by the one request in flight but never runs ahead of it.
            if (reply && reply->status == 200 && reply->body.find("result=0") != std::string::npos) {
                ++acknowledged;
            }
        }
    });
    const auto savesReach = [&acknowledged](int64_t count) {
        // The wait is bounded, so a server that stops answering fails the test instead of hanging
        // it.
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (acknowledged < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(5ms);
        }
        return acknowledged >= count;
    };
    // This is an EXPECT because an ASSERT would return while the writer is still joinable, and
    // destroying a joinable std::thread terminates the program. The first ASSERT therefore comes
    // after the join.
    EXPECT_TRUE(savesReach(50));
    // Read before the command starts, this is the lower bound for the copy. For example, with 50
    // here and 80 after the command, the copy may hold 50 to 81 looks: the one above 80 is a save
    // stored but not yet counted.
    const int64_t before = acknowledged;
    auto made = backup(file("copy.db"));
    const int64_t after = acknowledged;
    // Twenty further saves outweigh the one that may be in flight, which makes the strict
    // comparison with the final counter below hold.
    EXPECT_TRUE(savesReach(after + 20)) << "the server takes saves after the copy";
    stop = true;
    writer.join();

    ASSERT_EQ(made.code, 0) << made.err;
    const int64_t saved = firstNumber(file("copy.db"), "SELECT count(*) FROM looks");
    EXPECT_GE(saved, before);
    EXPECT_EQ(firstNumber(file("copy.db"), "SELECT saved FROM look_counts"), saved)
        << "the looks and their count come from one moment";
    EXPECT_LT(saved, acknowledged.load()) << "the saves went on after the copy";
    EXPECT_EQ(firstNumber(file("copy.db"),
                          "SELECT count(*) FROM pragma_integrity_check WHERE integrity_check = 'ok'"),
              1);
    EXPECT_NE(made.out.find("wrote " + file("copy.db") + ": schema "), std::string::npos) << made.out;
    // Only ann has joined, hence one account. The number of looks printed has to equal the number
    // read from the file.
    EXPECT_NE(made.out.find(", 1 accounts, " + std::to_string(saved) + " looks, "), std::string::npos)
        << made.out;
    EXPECT_FALSE(std::filesystem::exists(file("copy.db-wal"))) << "the copy is one file";

    // Without the flag the command must fail, name the flag in its message and leave the looks in
    // the file as they were. With it the file is replaced, and the count grows because the writer
    // went on saving after the first copy.
    auto again = backup(file("copy.db"));
    EXPECT_EQ(again.code, 1) << "an existing backup is kept";
    EXPECT_NE(again.err.find("--force"), std::string::npos) << again.err;
    EXPECT_EQ(firstNumber(file("copy.db"), "SELECT count(*) FROM looks"), saved);
    EXPECT_EQ(backup(file("copy.db"), true).code, 0);
    EXPECT_GT(firstNumber(file("copy.db"), "SELECT count(*) FROM looks"), saved);
}

// The first look is in the backup and the second is not, so the list shows which state the server
// answers from. Reading it before the restore matters: the server then holds a cached list that
// the restore makes stale.
TEST_F(BackupHttp, ARestoreUnderARunningServerIsServedWithoutARestart) {
    const std::string ann = join("ann");
    saveLook("ann", ann, kFirst);
    ASSERT_EQ(backup(file("copy.db")).code, 0);
    saveLook("ann", ann, kSecond);
    ASSERT_EQ(myCodes("ann"), (std::vector<std::string>{kSecond, kFirst}))
        << "the list is cached as it stands";

    auto restored = restore(file("copy.db"));
    ASSERT_EQ(restored.code, 0) << restored.err;
    EXPECT_NE(restored.out.find("1 accounts, 1 looks"), std::string::npos) << restored.out;
    // The restore ran in another process, so the running server is given time to notice it.
    EXPECT_TRUE(myCodesBecome("ann", {kFirst})) << "the save made after the backup is gone from the list";

    // The server goes on writing to the restored file, and its lists follow.
    saveLook("ann", ann, kThird);
    EXPECT_TRUE(myCodesBecome("ann", {kThird, kFirst}));
    EXPECT_EQ(firstNumber(file("copy.db"), "SELECT count(*) FROM looks"), 1)
        << "the backup itself is untouched";
}

// The backup is edited down to an older schema before it is restored. In that edit the index goes
// before the column, since SQLite will not drop a column that an index still uses, and
// user_version is what marks the file as schema 3.
TEST_F(BackupHttp, ABackupOfAnOlderSchemaIsBroughtUpToDateAsItIsRestored) {
    const std::string ann = join("ann");
    saveLook("ann", ann, kFirst);
    ASSERT_EQ(backup(file("old.db")).code, 0);
    // The file as a build of schema 3 wrote it: without what steps 4 (the sessions' last
    // use) and 5 (the reservations' expiry index) add.
    execSql(file("old.db"), "DROP INDEX sessions_player; ALTER TABLE sessions DROP COLUMN last_used_at; "
                            "DROP INDEX reservations_expiry; PRAGMA user_version = 3");
    // Saved only in the live database, this look must vanish with the restore; if it stayed, the
    // restore would have changed nothing.
    saveLook("ann", ann, kSecond);

    auto restored = restore(file("old.db"));
    ASSERT_EQ(restored.code, 0) << restored.err;
    EXPECT_TRUE(myCodesBecome("ann", {kFirst}));
    saveLook("ann", ann, kThird); // uses the session, and so its last use
    EXPECT_TRUE(myCodesBecome("ann", {kThird, kFirst}));
    // Read from the live file, not the backup: the version there must be the one this build works
    // with, not the 3 that the backup carried.
    EXPECT_EQ(firstNumber(sqlitePath_, "PRAGMA user_version"), velmira::SqliteSchema::currentVersion());
}

// Each refused file is wrong in its own way: too new a schema, no database, a database with other
// tables, and no file. One unchanged list at the end covers all four.
TEST_F(BackupHttp, ARestoreRefusesWhatIsNotAVelmiraBackupOfAKnownSchema) {
    const std::string ann = join("ann");
    saveLook("ann", ann, kFirst);
    ASSERT_EQ(backup(file("newer.db")).code, 0);
    execSql(file("newer.db"), "PRAGMA user_version = 99");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the restore reads it.
    std::ofstream(file("text.db")) << "not a database at all\n";
    execSql(file("other.db"), "CREATE TABLE notes (body TEXT)");

    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"newer.db", "newer velmira-server (schema 99"},
        {"text.db", "is not a Velmira database"},
        {"other.db", "is not a Velmira database"},
        {"missing.db", "cannot open"},
    };
    // c.file is the bare name, while file() is the fixture's method that puts it in the test's
    // directory.
    for (const auto& c : cases) {
        auto refused = restore(file(c.file));
        EXPECT_NE(refused.code, 0) << c.file;
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << c.file << ": " << refused.err;
    }
    EXPECT_EQ(myCodes("ann"), (std::vector<std::string>{kFirst})) << "the database is as it was";

    // Nor does a restore put an older schema under servers of a newer build.
    ASSERT_EQ(backup(file("older.db")).code, 0);
    // The real version is kept so that it can be put back at the end. The backup was taken before
    // the change, so it still carries this lower number while the live file claims 99.
    const int64_t schema = firstNumber(sqlitePath_, "PRAGMA user_version");
    execSql(sqlitePath_, "PRAGMA user_version = 99");
    auto refused = restore(file("older.db"));
    EXPECT_NE(refused.code, 0);
    EXPECT_NE(refused.err.find("written by a newer velmira-server"), std::string::npos) << refused.err;
    execSql(sqlitePath_, "PRAGMA user_version = " + std::to_string(schema));
}

// The lists number put back lower in the database itself, as a pg_restore or an
// operator's sqlite3 would, on either store.
class ListsNumberMovedBackHttp : public ListsTest {
protected:
    // The number belongs to the whole database, so moving it back would upset other tests that
    // share one.
    bool needsOwnDatabase() const override { return true; }

    // Reading last_value from the sequence does not advance it as nextval would, so looking at the
    // number leaves it unchanged.
    int64_t listsNumber() {
        if (usesSqlite()) {
            return firstNumber(sqlitePath_, "SELECT value FROM counters WHERE name = 'lists_version'");
        }
        pqxx::connection db(dbUrl_);
        return pqxx::nontransaction(db).exec1("SELECT last_value FROM lists_version")[0].as<int64_t>();
    }
    void setListsNumber(int64_t number) {
        if (usesSqlite()) {
            execSql(sqlitePath_, "UPDATE counters SET value = " + std::to_string(number) +
                                     " WHERE name = 'lists_version'");
            return;
        }
        // With two arguments setval marks the value as used, so the next nextval gives number + 1,
        // just as after an ordinary save.
        pqxx::connection db(dbUrl_);
        pqxx::nontransaction(db).exec_params("SELECT setval('lists_version', $1)", number);
    }
};

// The cache is filled at a high number, then the number is moved back so that a later save reaches
// one already used. A reply chosen by the number alone could show an old list without the third
// look.
TEST_F(ListsNumberMovedBackHttp, ListRepliesFollowTheDataWhenTheNumberComesRoundAgain) {
    const std::string ann = join("ann");
    saveLook("ann", ann, kFirst);
    const int64_t afterFirst = listsNumber();
    const int64_t second = saveLook("ann", ann, kSecond);
    // Deleting the second look brings the data back to its state after the first save while the
    // number has moved on. Resetting the number then makes the two agree again.
    ASSERT_EQ(call("set_delete_my_list.php",
                   {{"ID", id("ann")}, {"TOKEN", ann}, {"LIST_NO", std::to_string(second)}})["result"],
              "0");
    ASSERT_EQ(myCodes("ann"), (std::vector<std::string>{kFirst})) << "cached at the highest number";

    // The data as it stood after the first save, under that save's number; the
    // next save's number is one the instance has already served lists under.
    setListsNumber(afterFirst);
    saveLook("ann", ann, kThird);
    EXPECT_TRUE(myCodesBecome("ann", {kThird, kFirst}));
}

} // namespace
