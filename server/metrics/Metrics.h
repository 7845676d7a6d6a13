#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace velmira {

// The server's counters, gauges and latency histograms, written in the
// Prometheus text format. Safe from any thread. Label values are the
// server's own (endpoint paths of its table, status and result codes, cap
// names), never text a client chose.
class Metrics {
public:
    // Upper bounds of the latency buckets, in seconds.
    static constexpr std::array<double, 13> kLatencyBuckets = {
        0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 10};

    // An answered request.
    void request(std::string_view endpoint, int status, std::string_view result, double seconds);
    // A request whose store failed (answered with the failure code).
    void storeError(std::string_view endpoint);
    void listCache(bool hit);
    void sessionOpened();
    // A request whose session token was refused.
    void sessionRefused();
    void connectionOpened();
    void connectionClosed();
    // A connection or request turned away by the cap named.
    void refused(std::string_view cap);
    // A value read when the metrics are written; `read` must stay callable as long as this lives.
    void gauge(std::string name, std::string help, std::function<double()> read);

    // Every metric in the Prometheus text format, each line ending in a line feed.
    std::string text() const;

private:
    struct Latency {
        std::array<uint64_t, kLatencyBuckets.size()> buckets{};
        uint64_t count = 0;
        double sum = 0;
    };
    struct Gauge {
        std::string name;
        std::string help;
        std::function<double()> read;
    };

    mutable std::mutex mutex_;
    std::map<std::tuple<std::string, int, std::string>, uint64_t> requests_;
    std::map<std::string, Latency> latency_;
    std::map<std::string, uint64_t> storeErrors_;
    std::map<std::string, uint64_t> refusals_;
    std::vector<Gauge> gauges_;
    std::atomic<uint64_t> cacheHits_{0};
    std::atomic<uint64_t> cacheMisses_{0};
    std::atomic<uint64_t> sessionsOpened_{0};
    std::atomic<uint64_t> sessionsRefused_{0};
    std::atomic<uint64_t> connections_{0};
    std::atomic<int64_t> openConnections_{0};
};

} // namespace velmira
