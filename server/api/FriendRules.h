#pragma once

#include "common/FriendActions.h"
#include "store/Store.h"

#include <optional>
#include <string>

namespace velmira {

// Both players' stored lists after a friend action, as '#'-list texts.
struct FriendOutcome {
    FriendLists player;
    FriendLists other;

    bool operator==(const FriendOutcome&) const = default;
};

// The check that a friend update is exactly one of the four friend actions
// applied to the stored lists, and the friend request.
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
