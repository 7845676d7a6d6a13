#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velmira {

// A token bucket per client address: `perMinute` requests a minute, in bursts of as many. Safe from
// any thread. The table keeps at most `maxAddresses`; beyond that the addresses whose bucket has
// filled up again are forgotten (they would be let through anyway), and if that is not enough the
// whole table is, so memory stays bounded whatever the number of addresses.
class AddressRateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit AddressRateLimiter(int perMinute, size_t maxAddresses = 100000);

    // True, and one request counted, when the address is within its rate.
    bool allow(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };

    double refilled(const Bucket& bucket, Clock::time_point now) const;
    void makeRoom(Clock::time_point now);

    const double capacity_;
    const double perSecond_;
    const size_t maxAddresses_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace velmira
