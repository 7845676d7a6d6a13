#include "ServerTest.h"

#include <chrono>

// The join check and the login, limited per client address: behind the trusted proxy (here the test
// itself on loopback) the address is the one X-Forwarded-For names.
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kJoinChecks = 5;
constexpr int kLogins = 3;

class RequestLimitHttp : public ServerTest {
protected:
    std::vector<std::string> extraFlags() const override {
        return {"--trust-proxy",
                "127.0.0.1",
                "--join-checks-per-minute",
                std::to_string(kJoinChecks),
                "--logins-per-minute",
                std::to_string(kLogins)};
    }

    std::string resultFrom(const std::string& address, const std::string& endpoint, Fields fields) {
        fields.emplace_back("APPNAME", "quorin_velmira");
        auto reply = client_->Post(("/4_velmira/" + endpoint).c_str(), {{"X-Forwarded-For", address}},
                                   velmira::FormCodec::encode(fields), "application/x-www-form-urlencoded");
        if (!reply || reply->status != 200) {
            return "no reply";
        }
        auto form = velmira::FormCodec::decodeStrict(reply->body);
        return form ? (*form)["result"] : reply->body;
    }

    std::string crowdId(size_t i) const { return id((i < 10 ? "cr0" : "cr") + std::to_string(i)); }

    // A burst of `count` requests from one address: the replies' results, and how many a bucket of
    // `perMinute` could have let through in the time the burst took.
    template <typename Send>
    std::vector<std::string> burst(int count, int perMinute, int& allowed, Send send) {
        auto start = Clock::now();
        std::vector<std::string> results;
        for (int i = 0; i < count; ++i) {
            results.push_back(send(i));
        }
        double minutes = std::chrono::duration<double>(Clock::now() - start).count() / 60;
        allowed = perMinute + static_cast<int>(minutes * perMinute);
        return results;
    }
};

TEST_F(RequestLimitHttp, JoinChecksFromOneAddressAreLimitedAndReserveNothing) {
    const std::string crowd = "203.0.113.7";
    int allowed = 0;
    auto results = burst(4 * kJoinChecks, kJoinChecks, allowed, [&](int i) {
        return resultFrom(crowd, "compareinfo.php", {{"ID", crowdId(i)}});
    });
    int free = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        ASSERT_TRUE(results[i] == "0" || results[i] == "3") << i << ": " << results[i];
        free += results[i] == "0";
        if (i >= static_cast<size_t>(allowed)) {
            EXPECT_EQ(results[i], "3") << "past the limit: " << i;
        }
    }
    EXPECT_GE(free, kJoinChecks);
    EXPECT_LE(free, allowed);

    // Another address is served meanwhile; the refused checks left no reservation behind: each ID that
    // was refused is free to another client, each that was granted is held.
    for (size_t i = 0; i < results.size(); ++i) {
        std::string other = "198.51.100." + std::to_string(i + 1);
        EXPECT_EQ(resultFrom(other, "compareinfo.php", {{"ID", crowdId(i)}}), results[i] == "0" ? "1" : "0")
            << i;
    }
}

TEST_F(RequestLimitHttp, LoginsFromOneAddressAreLimitedWhileAnotherLogsIn) {
    join("ann");
    int allowed = 0;
    auto results = burst(3 * kLogins, kLogins, allowed, [&](int) {
        return resultFrom("203.0.113.9", "login.php", {{"ID", id("ann")}, {"PASS", "wrong123"}});
    });
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i], i < kLogins ? "2" : (i < static_cast<size_t>(allowed) ? results[i] : "3")) << i;
    }
    EXPECT_EQ(resultFrom("203.0.113.10", "login.php", {{"ID", id("ann")}, {"PASS", "pass1234"}}), "0");
}

} // namespace
