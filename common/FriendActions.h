#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmira {

// The four friend actions, numbered as friendValue holds them.
enum class FriendAction { Accept = 0, Refuse = 1, Delete = 2, Cancel = 3 };

// One player's friend lists, as items.
struct FriendSide {
    std::vector<std::string> friends;
    std::vector<std::string> received; // requests from others, not answered yet
    std::vector<std::string> sent;     // requests to others, not answered yet

    bool operator==(const FriendSide&) const = default;
};

// Both players' lists after a friend action: what the game's friend update sends and what the server accepts
// and stores.
struct FriendSides {
    FriendSide player;
    FriendSide other;

    bool operator==(const FriendSides&) const = default;
};

class FriendActions {
public:
    // The action a friendValue names; nothing for any other value.
    static std::optional<FriendAction> fromValue(long long friendValue);

    // The player acts on the other player: accept or refuse the other's request, delete the friend, cancel
    // the player's own request. Taking someone out takes out every occurrence; accepting adds without looking
    // for an earlier one. Delete and cancel give the same lists.
    static FriendSides apply(FriendAction action, const std::string& playerId, const FriendSide& player,
                             const std::string& otherId, const FriendSide& other);
};

} // namespace velmira
