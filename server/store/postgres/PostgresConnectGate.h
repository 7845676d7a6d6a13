#pragma once

#include <chrono>
#include <mutex>
#include <string>

namespace velmira {

// Decides who may open a connection to the cluster. While it answers, anyone may. Once an
// attempt fails, the cluster counts as down: a request then fails at once instead of waiting
// on a dead server, and only one attempt at a time goes through, after a delay that doubles
// from kFirstDelay up to kMaxDelay, so a cluster that comes back is found within about
// kMaxDelay and a dead one is not asked by every request at once.
class PostgresConnectGate {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kFirstDelay{50};
    static constexpr std::chrono::milliseconds kMaxDelay{1000};

    // True when the caller may try now; it must then report succeeded() or failed().
    bool mayTry(Clock::time_point now = Clock::now());
    // A connection is open: the cluster answers, and anyone may connect again.
    void succeeded();
    // An attempt failed with `error`; the next one waits for the delay.
    void failed(const std::string& error, Clock::time_point now = Clock::now());
    bool down() const;

private:
    mutable std::mutex mutex_;
    bool down_ = false;
    bool attempting_ = false;
    std::chrono::milliseconds delay_{0};
    Clock::time_point nextTry_{};
};

} // namespace velmira
