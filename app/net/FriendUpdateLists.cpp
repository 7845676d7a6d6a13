/*
 * Derives both players' friends, received and sent lists after one friend action, leaving the
 * current lists it is given untouched. compute builds a fresh result through without and with. A
 * change on one side has its match on the other: friends against friends, and one player's
 * received against the other's sent.
 */
#include "net/FriendUpdateLists.h"

#include <algorithm>

namespace velmira {

FriendUpdateLists::List FriendUpdateLists::without(const List& list, const std::string& id) {
    List kept;
    std::copy_if(list.begin(), list.end(), std::back_inserter(kept),
                 [&](const auto& item) { return item != id; });
    return kept;
}

FriendUpdateLists::List FriendUpdateLists::with(const List& list, const std::string& id) {
    List grown = list;
    grown.push_back(id);
    return grown;
}

std::optional<FriendUpdateLists> FriendUpdateLists::compute(long long friendValue,
                                                            const std::string& playerID,
                                                            const Side& playerNow, const std::string& otherID,
                                                            const Side& otherNow) {
    const std::string& p = playerID;
    const std::string& o = otherID;
    FriendUpdateLists lists;
    // The request from o to p ends under all four actions, so these two lists are settled before
    // the switch.
    lists.player.received = without(playerNow.received, o);
    lists.other.sent = without(otherNow.sent, p);
    switch (friendValue) {
    // With p.received [o] and o.sent [p], both become empty and each friends list gains the other
    // ID. A crossing request from p to o goes too.
    case Accept:
        lists.player.friends = with(playerNow.friends, o);
        lists.player.sent = without(playerNow.sent, o);
        lists.other.friends = with(otherNow.friends, p);
        lists.other.received = without(otherNow.received, p);
        return lists;
    // The remaining four lists must be copied, since the result starts empty and would otherwise
    // wipe them.
    case Refuse:
        lists.player.friends = playerNow.friends;
        lists.player.sent = playerNow.sent;
        lists.other.friends = otherNow.friends;
        lists.other.received = otherNow.received;
        return lists;
    case Delete:
    case Cancel:
        lists.player.friends = without(playerNow.friends, o);
        lists.player.sent = without(playerNow.sent, o);
        lists.other.friends = without(otherNow.friends, p);
        lists.other.received = without(otherNow.received, p);
        return lists;
    default:
        return std::nullopt;
    }
}

} // namespace velmira
