#include "api/FriendRules.h"
#include "api/HashList.h"

#include <gtest/gtest.h>

using velmira::FriendAction;
using velmira::FriendLists;
using velmira::FriendOutcome;
using velmira::FriendRules;
using velmira::HashList;

TEST(HashList, DecodesAsTheGameDoes) {
    using V = std::vector<std::string>;
    EXPECT_EQ(HashList::decode(""), V{});
    EXPECT_EQ(HashList::decode("a#"), V{"a"});
    EXPECT_EQ(HashList::decode("a#b#"), (V{"a", "b"}));
    EXPECT_EQ(HashList::decode("a#b"), V{"a"}); // the piece after the last # is dropped
    EXPECT_EQ(HashList::decode("#"), V{""});
    EXPECT_EQ(HashList::encode({}), "");
    EXPECT_EQ(HashList::encode({"a", "b"}), "a#b#");
}

// P is "pppp", O is "oooo"; lists are (friends, received, sent).
TEST(FriendRules, TheFourActions) {
    struct Case {
        const char* name;
        FriendAction action;
        FriendLists p, o;
        FriendOutcome expected;
    };
    const Case cases[] = {
        {"accept",
         FriendAction::Accept,
         {"x#", "oooo#y#", ""},
         {"", "", "pppp#"},
         {{"x#oooo#", "y#", ""}, {"pppp#", "", ""}}},
        {"accept clears P's crossing request",
         FriendAction::Accept,
         {"", "oooo#", "oooo#"},
         {"", "pppp#", "pppp#"},
         {{"oooo#", "", ""}, {"pppp#", "", ""}}},
        {"accept adds an existing friend again",
         FriendAction::Accept,
         {"oooo#", "oooo#", ""},
         {"pppp#", "", "pppp#"},
         {{"oooo#oooo#", "", ""}, {"pppp#pppp#", "", ""}}},
        {"refuse keeps P's own request",
         FriendAction::Refuse,
         {"", "oooo#", "oooo#"},
         {"", "pppp#", "pppp#"},
         {{"", "", "oooo#"}, {"", "pppp#", ""}}},
        {"delete drops requests both ways",
         FriendAction::Delete,
         {"oooo#a#", "oooo#", "oooo#"},
         {"pppp#", "pppp#", "pppp#"},
         {{"a#", "", ""}, {"", "", ""}}},
        {"cancel removes every occurrence",
         FriendAction::Cancel,
         {"", "", "oooo#b#oooo#"},
         {"", "pppp#c#pppp#", ""},
         {{"", "", "b#"}, {"", "c#", ""}}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(FriendRules::allows(c.action, "oooo", c.p)) << c.name;
        EXPECT_EQ(FriendRules::apply(c.action, "pppp", c.p, "oooo", c.o), c.expected) << c.name;
        EXPECT_TRUE(FriendRules::match("pppp", c.p, "oooo", c.o, c.expected)) << c.name;
    }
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
