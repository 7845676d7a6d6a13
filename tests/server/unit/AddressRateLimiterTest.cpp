#include "api/AddressRateLimiter.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

using namespace std::chrono_literals;

TEST(AddressRateLimiter, ABurstThenOneRequestPerRefill) {
    AddressRateLimiter limiter(6); // one every 10 s
    auto start = AddressRateLimiter::Clock::time_point{} + 1h;
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(limiter.allow("203.0.113.1", start)) << i;
    }
    EXPECT_FALSE(limiter.allow("203.0.113.1", start));
    EXPECT_TRUE(limiter.allow("203.0.113.2", start)) << "another address has a bucket of its own";
    EXPECT_FALSE(limiter.allow("203.0.113.1", start + 9s));
    EXPECT_TRUE(limiter.allow("203.0.113.1", start + 10s));
    EXPECT_FALSE(limiter.allow("203.0.113.1", start + 10s));
    // A long pause fills the bucket, never beyond its burst.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(limiter.allow("203.0.113.1", start + 1h)) << i;
    }
    EXPECT_FALSE(limiter.allow("203.0.113.1", start + 1h));
}

TEST(AddressRateLimiter, AFullTableForgetsTheFullBucketsFirstThenEverything) {
    AddressRateLimiter limiter(2, 3); // one every 30 s, three addresses at most
    auto start = AddressRateLimiter::Clock::time_point{} + 1h;
    EXPECT_TRUE(limiter.allow("busy", start));
    EXPECT_TRUE(limiter.allow("busy", start));
    EXPECT_TRUE(limiter.allow("quiet1", start));
    EXPECT_TRUE(limiter.allow("quiet2", start));
    // 30 s on the quiet ones are full again and give way; the busy one has one request left.
    EXPECT_TRUE(limiter.allow("new1", start + 30s));
    EXPECT_TRUE(limiter.allow("busy", start + 30s));
    EXPECT_FALSE(limiter.allow("busy", start + 30s));
    // With no full bucket to forget, the table starts again: memory stays bounded.
    EXPECT_TRUE(limiter.allow("new2", start + 30s));
    EXPECT_TRUE(limiter.allow("new3", start + 30s));
    EXPECT_TRUE(limiter.allow("busy", start + 30s));
}

} // namespace
} // namespace velmira
