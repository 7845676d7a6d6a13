/*
 * Refills each address's bucket from the time passed since it was last used, so no timer is
 * needed. allow() holds the mutex while it calls refilled() and makeRoom(), which take no lock
 * themselves.
 */
#include "api/AddressRateLimiter.h"

#include <algorithm>

namespace velmira {

// At least one request a minute is let through: 30 gives bursts of 30 and 0.5 tokens a second,
// while 0 counts as 1.
AddressRateLimiter::AddressRateLimiter(int perMinute, size_t maxAddresses)
    : capacity_(std::max(perMinute, 1)), perSecond_(capacity_ / 60.0),
      maxAddresses_(std::max<size_t>(maxAddresses, 1)) {}

double AddressRateLimiter::refilled(const Bucket& bucket, Clock::time_point now) const {
    double seconds = std::chrono::duration<double>(now - bucket.at).count();
    return std::min(capacity_, bucket.tokens + std::max(seconds, 0.0) * perSecond_);
}

void AddressRateLimiter::makeRoom(Clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) { return refilled(entry.second, now) >= capacity_; });
    if (buckets_.size() >= maxAddresses_) {
        buckets_.clear();
    }
}

bool AddressRateLimiter::allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    auto found = buckets_.find(address);
    if (found == buckets_.end()) {
        if (buckets_.size() >= maxAddresses_) {
            makeRoom(now);
        }
        buckets_.emplace(address, Bucket{capacity_ - 1, now});
        return true;
    }
    Bucket& bucket = found->second;
    // Stored even when the request is refused, so fractions of a token add up across quick
    // retries.
    bucket.tokens = refilled(bucket, now);
    bucket.at = now;
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}

} // namespace velmira
