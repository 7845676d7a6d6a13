/*
 * Turns a raw number into a friend action and works out what that action leaves in both players'
 * lists. `apply` changes nothing it is given: it builds new lists through `HashList`, and storing
 * them is up to the caller.
 */
#include "common/FriendActions.h"

#include "common/HashList.h"

namespace velmira {

std::optional<FriendAction> FriendActions::fromValue(long long friendValue) {
    switch (friendValue) {
    // The cases are compared as long long, before any narrowing, so 4294967296 is refused and
    // can't wrap round to Accept.
    case static_cast<long long>(FriendAction::Accept):
    case static_cast<long long>(FriendAction::Refuse):
    case static_cast<long long>(FriendAction::Delete):
    case static_cast<long long>(FriendAction::Cancel):
        return static_cast<FriendAction>(friendValue);
    default:
        return std::nullopt;
    }
}

FriendSides FriendActions::apply(FriendAction action, const std::string& playerId, const FriendSide& player,
                                 const std::string& otherId, const FriendSide& other) {
    using L = HashList;
    const std::string& p = playerId;
    const std::string& o = otherId;
    switch (action) {
    case FriendAction::Accept:
        // Both directions are cleared, so if each had asked the other, one accept settles both
        // requests.
        return {{L::with(player.friends, o), L::without(player.received, o), L::without(player.sent, o)},
                {L::with(other.friends, p), L::without(other.received, p), L::without(other.sent, p)}};
    case FriendAction::Refuse:
        // A request of the player's own to the other stays standing.
        return {{player.friends, L::without(player.received, o), player.sent},
                {other.friends, other.received, L::without(other.sent, p)}};
    case FriendAction::Delete:
    case FriendAction::Cancel:
        break;
    }
    // Delete and Cancel leave the switch to arrive here, where each player is taken out of all
    // three of the other's lists.
    return {{L::without(player.friends, o), L::without(player.received, o), L::without(player.sent, o)},
            {L::without(other.friends, p), L::without(other.received, p), L::without(other.sent, p)}};
}

} // namespace velmira
