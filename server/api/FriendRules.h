#pragma once

#include "store/Store.h"

#include <optional>
#include <string>

namespace velmira {

enum class FriendAction { Accept = 0, Refuse = 1, Delete = 2, Cancel = 3 };

// Both players' lists after a friend action.
struct FriendOutcome {
    FriendLists player;
    FriendLists other;

    bool operator==(const FriendOutcome&) const = default;
};

// The four friend actions as the game computes them, and the check that a
// friend update is exactly one of them applied to the stored lists.
class FriendRules {
public:
    // Whether the stored lists allow the action: a request from the other
    // player exists (accept, refuse), they are a friend (delete), or the
    // player's own request to them exists (cancel).
    static bool allows(FriendAction action, const std::string& otherId, const FriendLists& player);

    static FriendOutcome apply(FriendAction action, const std::string& playerId, const FriendLists& player,
                               const std::string& otherId, const FriendLists& other);

    // The action whose outcome equals `sent`, if an allowed one does.
    static std::optional<FriendAction> match(const std::string& playerId, const FriendLists& player,
                                             const std::string& otherId, const FriendLists& other,
                                             const FriendOutcome& sent);

    // A friend request from the player to the other player is allowed when
    // it is not to oneself and not already made, and they are not friends.
    static bool allowsRequest(const std::string& playerId, const FriendLists& player,
                              const std::string& otherId, const FriendLists& other);
    static FriendOutcome applyRequest(const std::string& playerId, const FriendLists& player,
                                      const std::string& otherId, const FriendLists& other);
};

} // namespace velmira
