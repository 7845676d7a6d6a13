// The operator's port of the real server: liveness, readiness, the metrics
// counted against a known load, and the one-line log.

#include "ServerTest.h"

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

// Port 0 lets the system choose a free port, so the fixture learns the real one from the line the
// server prints at start. The tests then send load through the player's port and read the counters
// through the operator's, which keeps the act of measuring out of the endpoint counts they
// compare.
class OpsHttpTest : public ServerTest {
protected:
    std::vector<std::string> extraFlags() const override { return {"--metrics-listen", "127.0.0.1:0"}; }
    // Other tests' saves in a shared database would move the lists' version and empty the cache.
    bool needsOwnDatabase() const override { return true; }

    // A fatal failure in the base set-up returns only from that function, so it is checked here.
    // Otherwise the next step would wait for a line from a server that may not be up.
    void SetUp() override {
        ServerTest::SetUp();
        if (!HasFatalFailure()) {
            readMetricsPort();
        }
    }

    // Takes the next unread line of the server's output, so it has to run once after each start,
    // before anything else reads a line. A restarted server may listen on a different port.
    void readMetricsPort() {
        std::string line = server_.readLine();
        const std::string prefix = "metrics on http://127.0.0.1:";
        // rfind with position 0 matches only at the start of the line. stoi then reads the digits
        // after the prefix.
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        metricsPort_ = std::stoi(line.substr(prefix.size()));
    }

    httplib::Result opsGet(const std::string& path) const {
        httplib::Client ops("127.0.0.1", metricsPort_);
        ops.set_read_timeout(30, 0);
        return ops.Get(path.c_str());
    }

    // The value of one series (name and labels exactly as written), or -1 when it is not there.
    double metric(const std::string& series) const {
        // Each call fetches the page again, so two calls in one comparison see two moments, not
        // one snapshot.
        auto reply = opsGet("/metrics");
        if (!reply || reply->status != 200) {
            // A failed fetch is recorded as a test failure, which sets it apart from the plain -1
            // for a series that is not on the page.
            ADD_FAILURE() << "no metrics";
            return -1;
        }
        std::istringstream lines(reply->body);
        for (std::string line; std::getline(lines, line);) {
            // The space ends the name: without it a search for one series would also match a
            // longer name that begins the same way.
            if (line.rfind(series + " ", 0) == 0) {
                return std::stod(line.substr(series.size() + 1));
            }
        }
        return -1;
    }

    // The labels must stand in the order the server prints them, as metric() compares text. For
    // example, ("other", 404, "-") gives
    // velmira_http_requests_total{endpoint="other",status="404",result="-"}.
    static std::string requests(const std::string& endpoint, int status, const std::string& result) {
        return "velmira_http_requests_total{endpoint=\"" + endpoint + "\",status=\"" +
               std::to_string(status) + "\",result=\"" + result + "\"}";
    }

    int metricsPort_ = 0;
};

TEST_F(OpsHttpTest, LivenessAndReadinessAnswerOnTheOperatorsPortOnly) {
    auto live = opsGet("/healthz");
    ASSERT_TRUE(live);
    EXPECT_EQ(live->status, 200);
    auto ready = opsGet("/readyz");
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->status, 200);
    EXPECT_EQ(ready->body, "ready\n");
    EXPECT_EQ(opsGet("/metrics")->get_header_value("Content-Type"),
              "text/plain; version=0.0.4; charset=utf-8");
    EXPECT_EQ(opsGet("/nothing")->status, 404);
    // The same paths are asked for on the player's port, where they must look like any unknown
    // page.
    for (const char* path : {"/healthz", "/readyz", "/metrics"}) {
        auto player = client_->Get(path);
        ASSERT_TRUE(player) << path;
        EXPECT_EQ(player->status, 404) << path << " must not reach players";
    }
}

TEST_F(OpsHttpTest, ReadinessFailsWhileTheStoreCannotBeReadAndItsFailuresAreCounted) {
    if (!usesSqlite()) {
        GTEST_SKIP() << "spoils the database file";
    }
    // Ready first: this ties the later 503 to the spoilt files and not to a server that was never
    // ready.
    ASSERT_EQ(opsGet("/readyz")->status, 200);
    // Noise over the database, its log and its shared index, each at its size: the next read
    // finds the index spoilt, goes to the files and finds no database there.
    std::ifstream noise("/dev/urandom", std::ios::binary);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path file = sqlitePath_ + suffix;
        // The log and the shared index need not exist at this moment, so a missing one is passed
        // over.
        if (std::filesystem::exists(file)) {
            // The noise has exactly the file's length, and opening for both reading and writing
            // keeps the file from being truncated, so the size stays the same.
            std::string bytes(std::filesystem::file_size(file), '\0');
            noise.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            std::fstream(file, std::ios::binary | std::ios::in | std::ios::out)
                .write(bytes.data(), bytes.size());
        }
    }
    auto ready = opsGet("/readyz");
    ASSERT_TRUE(ready);
    EXPECT_EQ(ready->status, 503);
    EXPECT_EQ(ready->body, "not ready\n");
    EXPECT_EQ(opsGet("/healthz")->status, 200) << "alive all the same";
    // The game's protocol is kept: a failing store is result 3 in a 200, and it is counted.
    EXPECT_EQ(call("login.php", {{"ID", id("ann")}, {"PASS", "pass1234"}})["result"], "3");
    EXPECT_EQ(metric(requests("/4_velmira/login.php", 200, "3")), 1);
    EXPECT_EQ(metric("velmira_store_errors_total{endpoint=\"/4_velmira/login.php\"}"), 1);
}

// The load is small enough to count by hand. For the join check it is one 0 from join(), one 1 for
// the ID now taken and two 3s for bodies without APPNAME, four in all, which the latency count
// must match.
TEST_F(OpsHttpTest, CountsAKnownLoadByEndpointStatusAndResult) {
    const std::string check = "/4_velmira/compareinfo.php";
    const std::string show = "/4_velmira/get_fashionshow_image_thumb_list.php";
    join("ann");
    EXPECT_EQ(call("compareinfo.php", {{"ID", id("ann")}})["result"], "1");
    for (int i = 0; i < 2; ++i) {
        auto refused = postRaw("compareinfo.php", "ID=noapp");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->body, "result=3");
    }
    EXPECT_EQ(call("get_friend_data.php",
                   {{"ID", id("ann")}, {"TOKEN", "not-a-token"}, {"ADDED_USER_ID", id("zed")}})["result"],
              "3");
    // Two equal requests with no save between them: the first has to miss the list cache and the
    // second to hit it.
    showList(1);
    showList(1);
    EXPECT_EQ(postRaw("nothing.php", "")->status, 404);

    EXPECT_EQ(metric(requests(check, 200, "0")), 1);
    EXPECT_EQ(metric(requests(check, 200, "1")), 1);
    EXPECT_EQ(metric(requests(check, 200, "3")), 2);
    EXPECT_EQ(metric(requests("/4_velmira/insertinfo.php", 200, "0")), 1);
    EXPECT_EQ(metric(requests("/4_velmira/get_friend_data.php", 200, "3")), 1);
    EXPECT_EQ(metric(requests(show, 200, "0")), 2);
    // An unknown path is counted under "other" and not under its own name, with "-" in place of a
    // result.
    EXPECT_EQ(metric(requests("other", 404, "-")), 1);
    EXPECT_EQ(metric("velmira_sessions_opened_total"), 1);
    EXPECT_EQ(metric("velmira_session_refusals_total"), 1);
    EXPECT_EQ(metric("velmira_list_cache_requests_total{outcome=\"miss\"}"), 1);
    EXPECT_EQ(metric("velmira_list_cache_requests_total{outcome=\"hit\"}"), 1);
    // -1 means the series is absent: an endpoint without store errors has no line, not a line with
    // 0.
    EXPECT_EQ(metric("velmira_store_errors_total{endpoint=\"" + check + "\"}"), -1) << "no store failed";

    const std::string latency = "velmira_http_request_duration_seconds";
    EXPECT_EQ(metric(latency + "_count{endpoint=\"" + check + "\"}"), 4);
    EXPECT_EQ(metric(latency + "_bucket{endpoint=\"" + check + "\",le=\"+Inf\"}"), 4);
    EXPECT_GT(metric(latency + "_sum{endpoint=\"" + check + "\"}"), 0);
    // Buckets are cumulative, so a smaller bound can never hold more requests than a larger one,
    // and the +Inf bucket equals the count.
    EXPECT_LE(metric(latency + "_bucket{endpoint=\"" + check + "\",le=\"0.001\"}"),
              metric(latency + "_bucket{endpoint=\"" + check + "\",le=\"10\"}"));
    EXPECT_GE(metric("velmira_http_connections_total"), 1);
    // Both stores report their pool.
    EXPECT_GE(metric("velmira_store_connections_max"), metric("velmira_store_connections_open"));
    EXPECT_GE(metric("velmira_store_connections_open"), metric("velmira_store_connections_in_use"));
    EXPECT_GE(metric("velmira_store_connections_open"), 1);
}

TEST_F(OpsHttpTest, CountsConnectionsTurnedAwayByTheCapThatWasFull) {
    // The client's kept-alive connection is dropped before the server is stopped, so the restarted
    // server begins with none from this address.
    client_.reset();
    server_.terminate();
    ASSERT_TRUE(restart({"--max-per-address", "1"}));
    readMetricsPort();
    // The test's client holds the address's one connection, kept alive after its request.
    EXPECT_EQ(call("compareinfo.php", {{"ID", id("bob")}})["result"], "0");
    // A second connection from the same address goes over the cap of 1 while the first is still
    // open.
    auto second = client();
    auto refused = second->Post("/4_velmira/compareinfo.php", "", "application/x-www-form-urlencoded");
    // The refused client may see a 503 or just a closed connection, so having no reply is
    // accepted. The counter decides; it is read from this same address, so the operator's port
    // works while the cap is full.
    if (refused) {
        EXPECT_EQ(refused->status, 503);
    }
    EXPECT_EQ(metric("velmira_http_refusals_total{cap=\"address\"}"), 1);
}

TEST_F(OpsHttpTest, EveryLogLineIsOneLineWithTimeAndTheRequestsId) {
    // A join is two requests, the ID check and the registration, hence the two access lines
    // awaited below.
    join("cid");
    const std::regex access(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ id=[0-9a-f]{8}-[0-9a-f]+ 127\.0\.0\.1 POST )"
                            R"(/4_velmira/\S+ 200 result=0 \d+ \d+\.\dms$)");
    const std::regex event(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ (info|warning|error) id=\S+ \S.*$)");
    // The access log is written a few times a second: wait for both lines.
    std::vector<std::string> lines;
    int requests = 0;
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         requests < 2 && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream log(dir_ / "server.log");
        // Every round reads the log from its beginning, so the lines and the count start afresh;
        // otherwise earlier lines would be counted twice.
        lines.clear();
        requests = 0;
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
            requests += std::regex_match(line, access);
        }
    }
    EXPECT_EQ(requests, 2);
    // Any line fitting neither pattern fails here, so output the server adds in another shape has
    // to be covered by one of them.
    for (const auto& line : lines) {
        EXPECT_TRUE(std::regex_match(line, access) || std::regex_match(line, event)) << line;
    }
}

} // namespace
