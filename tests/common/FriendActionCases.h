/*
 * Holds friend actions as plain data: both players' lists before an action and the six lists after
 * it. Each side lists friends, then requests received, then requests sent. Accepting therefore
 * takes "you" out of the player's second list and "me" out of the other's third, and adds each to
 * the end of the opposite friend list. Order and repeats within a list are part of what is
 * expected.
 */
#pragma once

// The friend-action cases that the game and the server must agree on: the lists before, and the six lists
// the game's friend update sends and the server accepts as that action. The player is "me", the other
// player "you".

#include "common/FriendActions.h"

#include <vector>

namespace velmira::test {

// `after` holds the player's three lists first, then the other player's. Entries that name neither
// of the two, such as "kim" or "lee", must come through unchanged and in their order.
struct FriendActionCase {
    const char* what;
    FriendAction action;
    FriendSide playerNow;
    FriendSide otherNow;
    FriendSides after;
};

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
inline const std::vector<FriendActionCase>& friendActionCases() {
    using A = FriendAction;
    // The actions differ in how far they clear. Refuse removes only the request from the other
    // player, while accept and delete remove requests in both directions. Accept doesn't look for
    // an existing friend, so {"you"} becomes {"you", "you"}; delete and cancel take out all such
    // repeats.
    static const std::vector<FriendActionCase> cases = {
        {"accept",
         A::Accept,
         {{"kim"}, {"you", "lee"}, {}},
         {{}, {}, {"me"}},
         {{{"kim", "you"}, {"lee"}, {}}, {{"me"}, {}, {}}}},
        {"accept clears the player's own request to the other too",
         A::Accept,
         {{}, {"you"}, {"you"}},
         {{}, {"me"}, {"me"}},
         {{{"you"}, {}, {}}, {{"me"}, {}, {}}}},
        {"accept adds the other again when already a friend",
         A::Accept,
         {{"you"}, {"you"}, {}},
         {{"me"}, {}, {"me"}},
         {{{"you", "you"}, {}, {}}, {{"me", "me"}, {}, {}}}},
        {"refuse",
         A::Refuse,
         {{"kim"}, {"you", "lee"}, {"park"}},
         {{"choi"}, {"han"}, {"me"}},
         {{{"kim"}, {"lee"}, {"park"}}, {{"choi"}, {"han"}, {}}}},
        {"refuse leaves the player's own request to the other standing",
         A::Refuse,
         {{}, {"you"}, {"you"}},
         {{}, {"me"}, {"me"}},
         {{{}, {}, {"you"}}, {{}, {"me"}, {}}}},
        {"delete drops pending requests both ways",
         A::Delete,
         {{"you", "kim"}, {"you"}, {"you"}},
         {{"me"}, {"me"}, {"me"}},
         {{{"kim"}, {}, {}}, {{}, {}, {}}}},
        {"delete takes out every occurrence",
         A::Delete,
         {{"you", "kim", "you"}, {}, {}},
         {{"me", "lee", "me"}, {}, {}},
         {{{"kim"}, {}, {}}, {{"lee"}, {}, {}}}},
        {"delete compares whole IDs",
         A::Delete,
         {{"you", "your", "yo", "you"}, {}, {}},
         {{"me", "meg"}, {}, {}},
         {{{"your", "yo"}, {}, {}}, {{"meg"}, {}, {}}}},
        {"cancel",
         A::Cancel,
         {{"kim"}, {}, {"you", "lee"}},
         {{}, {"me", "han"}, {}},
         {{{"kim"}, {}, {"lee"}}, {{}, {"han"}, {}}}},
        {"cancel takes out every occurrence",
         A::Cancel,
         {{}, {}, {"you", "b", "you"}},
         {{}, {"me", "c", "me"}, {}},
         {{{}, {}, {"b"}}, {{}, {"c"}, {}}}},
    };
    return cases;
}

} // namespace velmira::test
