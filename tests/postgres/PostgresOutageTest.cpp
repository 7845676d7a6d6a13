// Two server instances on a PostgreSQL cluster of this test's own, under a load of saves and list
// reads, while the cluster restarts and then stays away for ten seconds; a third instance starts
// while it is away. The cluster is the test's own because restarting the shared one would break
// the other tests that run on it at the same time.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <pqxx/pqxx>

#include "ChildProcess.h"
#include "ServerProcess.h"
#include "common/FormCodec.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using velmira::FormCodec;
using velmira::FormVars;
using velmira::test::ChildProcess;

// The limit on the time from the script's return to all instances serving. The test waits up to 60
// s for that, so a slow return fails with its measured time instead of a bare timeout.
constexpr auto kServingWithin = 5s;
constexpr auto kOutage = 10s;
// The player's number is appended to the instance's as plain digits, so the eight IDs run from
// load00 to load03 and from load10 to load13.
constexpr int kPlayersPerInstance = 4;
// Saves and list reads name the same goods number, so the reads cover the very lists that the
// saves keep changing.
constexpr const char* kGoods = "7";
constexpr const char* kCode = "0#3,5,0,0#2,0,1#0,4,0,0,0";

// The cluster, driven through the script that the test command uses for the shared one.
class Cluster {
public:
    explicit Cluster(std::filesystem::path dir) : dir_(std::move(dir)) {}
    ~Cluster() { run("stop"); }
    Cluster(const Cluster&) = delete;
    Cluster& operator=(const Cluster&) = delete;

    // start, restart, halt or resume; true when the script succeeded.
    bool run(const std::string& command) {
        ChildProcess script;
        ChildProcess::Launch launch;
        launch.args = {VELMIRA_PG_CLUSTER_SCRIPT, command, dir_.string()};
        // The log lies beside the cluster's directory, "pg.log" next to "pg", and is appended to,
        // so the output of start, restart, halt and resume ends up in one file.
        launch.stderrFile = dir_.string() + ".log";
        launch.appendStderr = true;
        if (!script.start(launch)) {
            return false;
        }
        // Death by a signal, two minutes without an end and a non-zero exit code all count as
        // failure.
        const auto exit = script.wait(std::chrono::minutes(2));
        return !exit.signalled && !exit.timedOut && exit.code == 0;
    }

    // Reads the first line of the script's url file anew on each call and swaps the database name
    // in it: with "fresh", ".../velmira?host=x" becomes ".../fresh?host=x". The 7 is the length of
    // "velmira", and name + 1 steps over the slash. A URL without "/velmira?" comes back
    // unchanged.
    std::string url(const std::string& database = "velmira") const {
        std::ifstream in(dir_ / "url");
        std::string url;
        std::getline(in, url);
        const auto name = url.find("/velmira?");
        return name == std::string::npos ? url : url.replace(name + 1, 7, database);
    }

private:
    std::filesystem::path dir_;
};

// No reply, a status other than 200 and a body that does not decode all end as empty FormVars.
// Callers therefore just compare "result" with "0" and need no separate check for a broken
// connection.
FormVars post(httplib::Client& client, const std::string& endpoint, velmira::FormFields fields) {
    fields.emplace_back("APPNAME", "quorin_velmira");
    auto reply = client.Post(("/4_velmira/" + endpoint).c_str(), FormCodec::encode(fields),
                             "application/x-www-form-urlencoded");
    if (!reply || reply->status != 200) {
        return {};
    }
    return FormCodec::decodeStrict(reply->body).value_or(FormVars{});
}

// One client keeps one connection across its requests. The read timeout lets a request made during
// the outage hang for up to 30 s before post() gives up on it.
std::unique_ptr<httplib::Client> clientOf(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);
    client->set_connection_timeout(10, 0);
    client->set_read_timeout(30, 0);
    return client;
}

// Sends insertinfo.php only after compareinfo.php has answered 0 for the ID. The returned token is
// what the player's saves send as TOKEN; an empty string means that one of the two steps failed.
std::string join(httplib::Client& client, const std::string& id) {
    if (post(client, "compareinfo.php", {{"ID", id}})["result"] != "0") {
        return "";
    }
    auto reply = post(client, "insertinfo.php",
                      {{"ID", id}, {"PASS", "pass1234"}, {"FLAG", "5"}, {"EMAIL", id + "@ex.com"}});
    return reply["result"] == "0" ? reply["token"] : "";
}

FormVars myList(httplib::Client& client, const std::string& id) {
    return post(client, "get_my_image_thumb_list_AIR.php",
                {{"ID", id}, {"FASHION_SHOW_INDEX", kGoods}, {"STARTINDEX", "0"}, {"LIMITINDEX", "20"}});
}

// One player saving looks, each under a title of its own, and reading lists in turn, on one
// instance, until stopped. It keeps the titles of the saves the instance acknowledged.
class Player {
public:
    Player(int port, std::string id) : port_(port), id_(std::move(id)) {}
    // Covers a test that returns early at a failed ASSERT: destroying a std::thread that is still
    // joinable would end the whole process. After an explicit stop() the thread is no longer
    // joinable and nothing is left to do.
    ~Player() {
        if (thread_.joinable()) {
            stop();
        }
    }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    bool join() {
        auto client = clientOf(port_);
        // The leading :: is needed because the member join() hides the free function of that name.
        token_ = ::join(*client, id_);
        return !token_.empty();
    }
    void start() {
        thread_ = std::thread([this] { play(); });
    }
    void stop() {
        // play() looks at the flag once a round, so the join waits for the requests of the current
        // round to finish or time out. Call this once: a second join on the same thread throws.
        stopping_ = true;
        thread_.join();
    }
    int acknowledged() const { return acknowledged_; }
    const std::string& id() const { return id_; }
    // Only once stopped.
    const std::vector<std::string>& savedTitles() const { return titles_; }

private:
    void play() {
        auto client = clientOf(port_);
        for (int n = 0; !stopping_; ++n) {
            // n rises after a failed save too, so a title is not used again. A save that was
            // stored without its reply arriving thus cannot pass for a later, acknowledged one.
            const std::string title = id_ + " look " + std::to_string(n);
            auto reply = post(*client, "new_dress_room_update_info.php",
                              {{"ID", id_},
                               {"TOKEN", token_},
                               {"SAVEDATA", kCode},
                               {"FLAG", "5"},
                               {"SHOW_BOOL", "0"},
                               {"GOODS_TITLE", title},
                               {"GOODS_NO", kGoods},
                               {"MOBILE", "1"}});
            if (reply["result"] == "0") {
                // The list has no lock: the test thread reads it only after stop() has joined this
                // thread. While the player runs, the atomic counter is what others may look at.
                titles_.push_back(title);
                ++acknowledged_;
            } else {
                // As a player would tap again: not at once.
                std::this_thread::sleep_for(20ms);
            }
            myList(*client, id_);
            // DATATYPE goes through 0, 1 and 2 in turn. The answers of both list reads are
            // dropped, as they serve only as load.
            post(*client, "get_fashionshow_image_thumb_list.php",
                 {{"ID", id_},
                  {"FASHION_SHOW_INDEX", kGoods},
                  {"STARTINDEX", "0"},
                  {"LIMITINDEX", "20"},
                  {"DATATYPE", std::to_string(n % 3)}});
        }
    }

    int port_;
    std::string id_;
    std::string token_;
    std::vector<std::string> titles_;
    std::atomic<int> acknowledged_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// A server instance and the probe that asks whether it is ready.
struct Instance {
    ServerProcess server;
    std::unique_ptr<httplib::Client> probe;
    std::unique_ptr<httplib::Client> operatorProbe; // the metrics address: /readyz
    std::string probeId;

    bool start(const std::string& dbUrl, const std::filesystem::path& dir, const std::string& name) {
        std::filesystem::create_directories(dir / "outbox");
        if (!server.start({"--db", dbUrl, "--mail-outbox", (dir / "outbox").string(), "--threads", "2",
                           "--work-threads", "4", "--metrics-listen", "127.0.0.1:0"},
                          (dir / (name + ".log")).string())) {
            return false;
        }
        const std::string line = server.readLine();
        const std::string prefix = "metrics on http://127.0.0.1:";
        if (line.rfind(prefix, 0) != 0) {
            return false;
        }
        operatorProbe = clientOf(std::stoi(line.substr(prefix.size())));
        probe = clientOf(server.port());
        probeId = "p" + name;
        return true;
    }

    // What the instance's readiness endpoint says, and, for ready, that a list read is served from the
    // store as well (result=3 when the store fails it).
    bool ready() {
        // The probe ID is never joined, so the list read needs no account and leaves the players'
        // data alone.
        auto answer = operatorProbe->Get("/readyz");
        const bool saysReady = answer && answer->status == 200;
        return saysReady && myList(*probe, probeId)["result"] == "0";
    }
    bool saysNotReady() {
        // Only an explicit 503 counts. A process that does not answer is neither ready nor not
        // ready, so a crash cannot pass for a server that reports the outage.
        auto answer = operatorProbe->Get("/readyz");
        return answer && answer->status == 503;
    }

    // Not yet ended, which a dead process that no one has waited for would pass as well.
    bool alive() const {
        // WNOWAIT leaves an ended process to be collected, so terminate() can still get its exit
        // status afterwards. With WNOHANG a running child gives 0 and leaves si_pid at the zero
        // set above.
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(server.pid()), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    }
};

// Polls every 50 ms until `done` or the deadline; the time it took, or nothing.
template <typename Done> std::optional<Clock::duration> within(Clock::duration deadline, Done done) {
    const auto start = Clock::now();
    // The deadline is looked at between checks only, so a `done` that blocks in a request can
    // overrun it.
    while (Clock::now() - start < deadline) {
        if (done()) {
            return Clock::now() - start;
        }
        std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

class PostgresOutageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::path(VELMIRA_OUTAGE_DIR);
        cluster_ = std::make_unique<Cluster>(dir_ / "pg");
        cluster_->run("stop"); // one that an interrupted run left behind
        // Comes after the stop, so that the files are not deleted under a running cluster. It
        // clears what a failed run has kept.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(cluster_->run("start")) << "see " << dir_ << "/pg.log";
    }

    void TearDown() override {
        // Stops the cluster before its data directory goes. After a failure the directory stays,
        // with the logs that the messages point to.
        cluster_.reset();
        if (!HasFailure()) {
            std::filesystem::remove_all(dir_);
        }
    }

    // Every instance ready within the deadline; how long the slowest took.
    static std::optional<Clock::duration> allReady(std::vector<Instance*> instances,
                                                   Clock::duration deadline) {
        // The instances are asked one after another and the first that is not ready ends the
        // round, so success means that all were ready in the same round.
        return within(deadline, [&] {
            return std::all_of(instances.begin(), instances.end(), [](Instance* i) { return i->ready(); });
        });
    }

    // The numbers are positions in the given vector: after the outage, the late instance is number
    // 2.
    static std::string whichDied(std::vector<Instance*> instances) {
        std::string dead;
        for (std::size_t i = 0; i < instances.size(); ++i) {
            if (!instances[i]->alive()) {
                dead += " instance " + std::to_string(i) + " died;";
            }
        }
        return dead;
    }

    std::filesystem::path dir_;
    std::unique_ptr<Cluster> cluster_;
};

TEST_F(PostgresOutageTest, InstancesOutliveARestartAndAnOutageUnderLoadAndLoseNoAcknowledgedSave) {
    {
        // CREATE DATABASE cannot run inside a transaction block, hence nontransaction. The
        // database is made now because the cluster is away when the late instance needs it, and it
        // stays without tables until then.
        pqxx::connection admin(cluster_->url());
        pqxx::nontransaction(admin).exec("CREATE DATABASE fresh");
    }
    Instance instances[2];
    // Declared after the instances and so destroyed before them: on an early return the players'
    // threads end while their servers still exist.
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < 2; ++i) {
        const std::string name = "inst" + std::to_string(i);
        ASSERT_TRUE(instances[i].start(cluster_->url(), dir_, name))
            << "see " << dir_ << "/" << name << ".log";
        for (int p = 0; p < kPlayersPerInstance; ++p) {
            players.push_back(std::make_unique<Player>(instances[i].server.port(),
                                                       "load" + std::to_string(i) + std::to_string(p)));
            ASSERT_TRUE(players.back()->join());
        }
    }
    for (auto& player : players) {
        player->start();
    }
    auto acknowledged = [&] {
        int sum = 0;
        for (auto& player : players) {
            sum += player->acknowledged();
        }
        return sum;
    };
    // Every player's saves go through before, and again after each return of the cluster.
    auto everyPlayerSaves = [&](Clock::duration deadline) {
        // The counts are taken at the call, so earlier saves do not help: a player at 5 must reach
        // 6 before the deadline, and one stuck player fails the whole check.
        std::vector<int> before;
        for (auto& player : players) {
            before.push_back(player->acknowledged());
        }
        return within(deadline, [&] {
            for (std::size_t p = 0; p < players.size(); ++p) {
                if (players[p]->acknowledged() <= before[p]) {
                    return false;
                }
            }
            return true;
        });
    };
    ASSERT_TRUE(everyPlayerSaves(60s));

    ASSERT_TRUE(cluster_->run("restart"));
    const std::vector<Instance*> both = {&instances[0], &instances[1]};
    auto back = allReady(both, 60s);
    ASSERT_TRUE(back) << "not serving a minute after the restart;" << whichDied(both);
    EXPECT_LE(*back, kServingWithin) << seconds(*back) << " s after the restart";
    std::printf("serving again %.2f s after the restart\n", seconds(*back));
    EXPECT_TRUE(everyPlayerSaves(30s)) << "players' saves fail after the restart";

    ASSERT_TRUE(cluster_->run("halt"));
    const auto haltedAt = Clock::now();
    EXPECT_TRUE(within(10s, [&] { return instances[0].saysNotReady() && instances[1].saysNotReady(); }))
        << "an instance says it serves while the cluster is away";
    // An instance that starts now listens, fails requests, and sets up its database on its return.
    Instance late;
    ASSERT_TRUE(late.start(cluster_->url("fresh"), dir_, "late"))
        << "it did not start while the cluster was away";
    EXPECT_TRUE(late.saysNotReady());
    // Taken after the halt has returned and both instances have reported the outage, so saves
    // acknowledged while the cluster was going down are not held against them.
    const int duringOutage = acknowledged();
    // Measured from the halt, so the time spent on starting the late instance is part of the ten
    // seconds.
    std::this_thread::sleep_until(haltedAt + kOutage);
    EXPECT_TRUE(instances[0].saysNotReady());
    EXPECT_TRUE(instances[1].saysNotReady());
    EXPECT_EQ(acknowledged(), duringOutage) << "a save was acknowledged while the cluster was away";

    ASSERT_TRUE(cluster_->run("resume"));
    const std::vector<Instance*> all = {&instances[0], &instances[1], &late};
    back = allReady(all, 60s);
    ASSERT_TRUE(back) << "not serving a minute after the cluster came back;" << whichDied(all);
    EXPECT_LE(*back, kServingWithin) << seconds(*back) << " s after the cluster came back";
    std::printf("serving again %.2f s after the outage\n", seconds(*back));
    EXPECT_TRUE(everyPlayerSaves(30s)) << "players' saves fail after the outage";
    {
        // Readiness has only shown that the late instance can read. Creating an account shows that
        // its database takes writes as well.
        auto client = clientOf(late.server.port());
        const std::string token = join(*client, "latejoin");
        EXPECT_FALSE(token.empty()) << "the late instance's database was not set up on its first connection";
    }

    // The players stop first: their titles may be read only then, and the servers should not be
    // terminated under load.
    for (auto& player : players) {
        player->stop();
    }
    for (auto* instance : all) {
        EXPECT_TRUE(instance->alive());
        EXPECT_EQ(instance->server.terminate(), 0) << "exit status";
    }

    pqxx::connection db(cluster_->url());
    pqxx::nontransaction read(db);
    // The check goes one way. A stored look that no player counts is fine, since a save can be
    // committed and its reply still be lost; an acknowledged title without a row is not.
    std::set<std::pair<std::string, std::string>> stored;
    for (const auto& row : read.exec("SELECT member_id, goods_title FROM looks")) {
        stored.emplace(row[0].as<std::string>(), row[1].as<std::string>());
    }
    int checked = 0;
    for (auto& player : players) {
        for (const auto& title : player->savedTitles()) {
            EXPECT_TRUE(stored.count({player->id(), title})) << "acknowledged and lost: " << title;
            ++checked;
        }
    }
    std::printf("%d acknowledged saves, all checked in the database\n", checked);
}

} // namespace
