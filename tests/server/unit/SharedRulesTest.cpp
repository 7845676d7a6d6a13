// The server's side of the rules it shares with the game, over the same case tables the game's tests run.
#include "api/FriendRules.h"
#include "api/Reply.h"
#include "common/HashList.h"
#include "tests/common/FormCodecCases.h"
#include "tests/common/FriendActionCases.h"

#include <gtest/gtest.h>

namespace velmira::test {
namespace {

TEST(SharedFormCodec, TheServerDecodesRequestsStrictly) {
    for (const auto& c : formBodyCases()) {
        const auto form = FormCodec::decodeStrict(c.body);
        if (c.brokenEscape) {
            EXPECT_FALSE(form) << c.what;
        } else {
            // ASSERT, because the next line dereferences the form, which is undefined when it is
            // empty.
            ASSERT_TRUE(form) << c.what;
            EXPECT_EQ(*form, c.vars) << c.what;
        }
    }
}

TEST(SharedFormCodec, TheServerWritesRepliesAsTheTableSays) {
    for (const auto& c : formFieldsCases()) {
        Reply reply = Reply::code(0);
        for (const auto& [name, value] : c.fields) {
            reply.add(name, value);
        }
        // Reply::code(0) writes the result field first, so the table's text is expected behind
        // "result=0&".
        EXPECT_EQ(reply.body(), "result=0&" + c.body) << c.what;
        const auto back = FormCodec::decodeStrict(reply.body());
        ASSERT_TRUE(back) << c.what;
        for (const auto& [name, value] : c.fields) {
            EXPECT_EQ(back->at(name), value) << c.what;
        }
    }
}

// Turns a side's three lists into the '#'-terminated strings that FriendRules works on.
FriendLists texts(const FriendSide& side) {
    return {HashList::encode(side.friends), HashList::encode(side.received), HashList::encode(side.sent)};
}

// Three views of one action must agree: apply computes the very strings the table lists, allows
// permits the action from the acting player's lists alone, and match recognises the finished
// update. "me" acts and "you" is the other player, so swapping the two would test a different
// action.
TEST(SharedFriendActions, TheServerAcceptsExactlyTheUpdateTheGameSends) {
    for (const auto& c : friendActionCases()) {
        const FriendLists player = texts(c.playerNow);
        const FriendLists other = texts(c.otherNow);
        const FriendOutcome sent{texts(c.after.player), texts(c.after.other)};
        EXPECT_EQ(FriendRules::apply(c.action, "me", player, "you", other), sent) << c.what;
        EXPECT_TRUE(FriendRules::allows(c.action, "you", player)) << c.what;
        EXPECT_TRUE(FriendRules::match("me", player, "you", other, sent)) << c.what;
    }
}

} // namespace
} // namespace velmira::test
