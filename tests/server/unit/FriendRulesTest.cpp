#include "api/FriendRules.h"

#include <gtest/gtest.h>

using velmira::FriendAction;
using velmira::FriendLists;
using velmira::FriendOutcome;
using velmira::FriendRules;

// P is "pppp", O is "oooo"; lists are (friends, received, sent). What each
// action computes is in the shared friend-action cases.
TEST(FriendRules, AnActionNeedsWhatItActsOn) {
    const FriendLists none{"", "", ""};
    for (auto action :
         {FriendAction::Accept, FriendAction::Refuse, FriendAction::Delete, FriendAction::Cancel}) {
        EXPECT_FALSE(FriendRules::allows(action, "oooo", none));
    }
    EXPECT_TRUE(FriendRules::allows(FriendAction::Accept, "oooo", {"", "oooo#", ""}));
    EXPECT_TRUE(FriendRules::allows(FriendAction::Refuse, "oooo", {"", "oooo#", ""}));
    EXPECT_TRUE(FriendRules::allows(FriendAction::Delete, "oooo", {"oooo#", "", ""}));
    EXPECT_TRUE(FriendRules::allows(FriendAction::Cancel, "oooo", {"", "", "oooo#"}));
    EXPECT_FALSE(FriendRules::allows(FriendAction::Cancel, "oooo", {"oooo#", "oooo#", ""}));
}

TEST(FriendRules, MatchRefusesWhatNoActionMakes) {
    FriendLists p{"", "", ""};
    FriendLists o{"", "", ""};
    // Becoming friends without any request.
    EXPECT_FALSE(FriendRules::match("pppp", p, "oooo", o, {{"oooo#", "", ""}, {"pppp#", "", ""}}));
    // Nothing to do: unchanged lists are not an action either.
    EXPECT_FALSE(FriendRules::match("pppp", p, "oooo", o, {p, o}));
    // A real request, but the update also rewrites a third player out of P's friends.
    FriendLists withRequest{"zzzz#", "oooo#", ""};
    FriendLists asker{"", "", "pppp#"};
    EXPECT_FALSE(
        FriendRules::match("pppp", withRequest, "oooo", asker, {{"oooo#", "", ""}, {"pppp#", "", ""}}));
    EXPECT_TRUE(
        FriendRules::match("pppp", withRequest, "oooo", asker, {{"zzzz#oooo#", "", ""}, {"pppp#", "", ""}}));
    // Not encoded as the game encodes ('#' after every item).
    EXPECT_FALSE(
        FriendRules::match("pppp", withRequest, "oooo", asker, {{"zzzz#oooo", "", ""}, {"pppp#", "", ""}}));
}

TEST(FriendRules, Requests) {
    FriendLists none{"", "", ""};
    EXPECT_TRUE(FriendRules::allowsRequest("pppp", none, "oooo", none));
    EXPECT_FALSE(FriendRules::allowsRequest("pppp", none, "pppp", none));
    EXPECT_FALSE(FriendRules::allowsRequest("pppp", {"", "", "oooo#"}, "oooo", {"", "pppp#", ""}));
    EXPECT_FALSE(FriendRules::allowsRequest("pppp", {"oooo#", "", ""}, "oooo", {"pppp#", "", ""}));
    // O asked P first: P may still ask O; accepting later clears both.
    EXPECT_TRUE(FriendRules::allowsRequest("pppp", {"", "oooo#", ""}, "oooo", {"", "", "pppp#"}));
    auto outcome = FriendRules::applyRequest("pppp", {"a#", "", "b#"}, "oooo", {"", "c#", ""});
    EXPECT_EQ(outcome, (FriendOutcome{{"a#", "", "b#oooo#"}, {"", "c#pppp#", ""}}));
}
