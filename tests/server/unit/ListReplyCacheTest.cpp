/*
 * Follows one small cache through hits, misses, a version change and overflow, each step building
 * on the entries left by the one before.
 */
#include "api/ListReplyCache.h"

#include <gtest/gtest.h>

using velmira::ListReplyCache;

namespace {
std::shared_ptr<const std::string> text(const char* s) {
    return std::make_shared<const std::string>(s);
}
} // namespace

TEST(ListReplyCache, ServesAReplyOnlyForTheVersionItWasMadeFrom) {
    ListReplyCache cache(2);
    EXPECT_EQ(cache.find("a", 1), nullptr);
    cache.store("a", 1, text("a1"));
    EXPECT_EQ(*cache.find("a", 1), "a1");
    EXPECT_EQ(cache.find("a", 2), nullptr);
    EXPECT_EQ(cache.find("b", 1), nullptr);

    cache.store("b", 2, text("b2"));
    EXPECT_EQ(cache.find("a", 1), nullptr) << "a newer version drops the older entries";
    cache.store("a", 1, text("late a1"));
    EXPECT_EQ(cache.find("a", 1), nullptr) << "a slow reader's older page is not kept";

    // Capacity is two and "b" is already held at version 2, so "c" fills the cache and "d" empties
    // it before going in.
    cache.store("c", 2, text("c2"));
    cache.store("d", 2, text("d2")); // over capacity: starts again
    EXPECT_EQ(*cache.find("d", 2), "d2");
    EXPECT_EQ(cache.find("b", 2), nullptr);
}
