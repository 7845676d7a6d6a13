/*
 * Checks the list arithmetic behind friend actions. From both players' current friend, received
 * and sent lists, compute derives the lists both sides should have afterwards, or nothing when the
 * action is unknown. A change on one side has its mirror on the other: what P received from O is
 * what O sent to P. The tables cover duplicates and requests pending in both directions, and the
 * last test checks the helpers that take an id out or append one.
 */
#include "net/FriendUpdateLists.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

using List = FriendUpdateLists::List;
using Side = FriendUpdateLists::Side;

// P is "me", O is "you"; each case gives the lists before and the six lists the update sends.
struct Case {
    const char* what;
    long long action;
    // The braces of a Side hold friends, received requests and sent requests, in that order.
    Side playerNow;
    Side otherNow;
    Side playerAfter;
    Side otherAfter;
};

void expectSide(const Side& actual, const Side& expected, const std::string& what) {
    EXPECT_EQ(actual.friends, expected.friends) << what << ": friends";
    EXPECT_EQ(actual.received, expected.received) << what << ": received";
    EXPECT_EQ(actual.sent, expected.sent) << what << ": sent";
}

TEST(FriendUpdateLists, FourActionsAndTheirEdgeCases) {
    using A = FriendUpdateLists::Action;
    // Accept takes O out of P's received and sent lists and appends O to the friends without
    // looking for an existing entry, so {"you"} becomes {"you", "you"}. Refuse touches only P's
    // received list and O's sent list, which leaves a request in the opposite direction alive.
    // Delete removes every occurrence, so it also clears such duplicates.
    const Case cases[] = {
        {"accept",
         A::Accept,
         {{"kim"}, {"you", "lee"}, {}},
         {{}, {}, {"me"}},
         {{"kim", "you"}, {"lee"}, {}},
         {{"me"}, {}, {}}},
        {"accept clears P's own request to O too",
         A::Accept,
         {{}, {"you"}, {"you"}},
         {{}, {"me"}, {"me"}},
         {{"you"}, {}, {}},
         {{"me"}, {}, {}}},
        {"accept adds O again when already a friend",
         A::Accept,
         {{"you"}, {"you"}, {}},
         {{"me"}, {}, {"me"}},
         {{"you", "you"}, {}, {}},
         {{"me", "me"}, {}, {}}},
        {"refuse",
         A::Refuse,
         {{"kim"}, {"you", "lee"}, {"park"}},
         {{"choi"}, {"han"}, {"me"}},
         {{"kim"}, {"lee"}, {"park"}},
         {{"choi"}, {"han"}, {}}},
        {"refuse leaves P's own request to O standing",
         A::Refuse,
         {{}, {"you"}, {"you"}},
         {{}, {"me"}, {"me"}},
         {{}, {}, {"you"}},
         {{}, {"me"}, {}}},
        {"delete drops pending requests both ways",
         A::Delete,
         {{"you", "kim"}, {"you"}, {"you"}},
         {{"me"}, {"me"}, {"me"}},
         {{"kim"}, {}, {}},
         {{}, {}, {}}},
        {"delete takes out every occurrence",
         A::Delete,
         {{"you", "kim", "you"}, {}, {}},
         {{"me", "lee", "me"}, {}, {}},
         {{"kim"}, {}, {}},
         {{"lee"}, {}, {}}},
        {"cancel",
         A::Cancel,
         {{"kim"}, {}, {"you", "lee"}},
         {{}, {"me", "han"}, {}},
         {{"kim"}, {}, {"lee"}},
         {{}, {"han"}, {}}},
        {"cancel with nothing to take out",
         A::Cancel,
         {{}, {}, {}},
         {{}, {}, {}},
         {{}, {}, {}},
         {{}, {}, {}}},
    };
    for (const auto& c : cases) {
        const auto lists = FriendUpdateLists::compute(c.action, "me", c.playerNow, "you", c.otherNow);
        // Stops the test before an empty optional would be dereferenced below.
        ASSERT_TRUE(lists.has_value()) << c.what;
        expectSide(lists->player, c.playerAfter, std::string(c.what) + ", player");
        expectSide(lists->other, c.otherAfter, std::string(c.what) + ", other");
    }
}

TEST(FriendUpdateLists, DeleteAndCancelSendTheSameLists) {
    // The id to remove stands first in some lists and last in others, and each of the six lists
    // holds it, so an action that skipped one of them would show up.
    const Side player{{"you", "a"}, {"you", "b"}, {"c", "you"}};
    const Side other{{"me"}, {"d", "me"}, {"me", "e"}};
    const auto deleted = FriendUpdateLists::compute(FriendUpdateLists::Delete, "me", player, "you", other);
    const auto cancelled = FriendUpdateLists::compute(FriendUpdateLists::Cancel, "me", player, "you", other);
    ASSERT_TRUE(deleted && cancelled);
    expectSide(deleted->player, cancelled->player, "player");
    expectSide(deleted->other, cancelled->other, "other");
}

TEST(FriendUpdateLists, OtherActionsComputeNothing) {
    // The four actions are numbered 0 to 3, so -1 and 4 are the nearest values outside on either
    // side.
    for (long long action : {-1LL, 4LL, 100LL}) {
        EXPECT_FALSE(FriendUpdateLists::compute(action, "me", {}, "you", {})) << action;
    }
}

TEST(FriendUpdateLists, WithoutComparesWholeTexts) {
    // "your" and "yo" share letters with "you" but stay, as does the empty text; both exact
    // matches go, and the order of the rest is kept.
    EXPECT_EQ(FriendUpdateLists::without({"you", "your", "yo", "", "you"}, "you"), (List{"your", "yo", ""}));
    EXPECT_EQ(FriendUpdateLists::with({}, "12"), (List{"12"}));
}

} // namespace
} // namespace velmira
