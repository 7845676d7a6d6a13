#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmira {

// The six lists a friend update stores for the player and the other player after one friend action.
struct FriendUpdateLists {
    using List = std::vector<std::string>;

    // The friend actions, as friendValue holds them.
    enum Action { Accept = 0, Refuse = 1, Delete = 2, Cancel = 3 };

    struct Side {
        List friends;
        List received;
        List sent;
    };

    Side player;
    Side other;

    // Nothing for a friendValue outside the four actions.
    static std::optional<FriendUpdateLists> compute(long long friendValue, const std::string& playerID,
                                                    const Side& playerNow, const std::string& otherID,
                                                    const Side& otherNow);

    // Every item except those equal to id.
    static List without(const List& list, const std::string& id);
    // Every item, then id, even when it is already there.
    static List with(const List& list, const std::string& id);
};

} // namespace velmira
