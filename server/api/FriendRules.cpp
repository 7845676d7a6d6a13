/*
 * Decides which friend list changes are legal and works out both players' lists after them. Stored
 * lists are text; they are decoded into sides for the tests and for FriendActions, and its result
 * is encoded again. Nothing is stored here: callers get the outcome and write it themselves.
 */
#include "api/FriendRules.h"

#include "common/HashList.h"

namespace velmira {

namespace {

FriendSide decoded(const FriendLists& lists) {
    return {HashList::decode(lists.friends), HashList::decode(lists.received), HashList::decode(lists.sent)};
}

FriendLists encoded(const FriendSide& side) {
    return {HashList::encode(side.friends), HashList::encode(side.received), HashList::encode(side.sent)};
}

} // namespace

// Looks only at the player's own lists: accepting or refusing needs a received request, deleting a
// friend, cancelling a sent request.
bool FriendRules::allows(FriendAction action, const std::string& otherId, const FriendLists& player) {
    const FriendSide p = decoded(player);
    switch (action) {
    case FriendAction::Accept:
    case FriendAction::Refuse:
        return HashList::contains(p.received, otherId);
    case FriendAction::Delete:
        return HashList::contains(p.friends, otherId);
    case FriendAction::Cancel:
        return HashList::contains(p.sent, otherId);
    }
    return false;
}

// Does not test whether the action is allowed; match calls allows first.
FriendOutcome FriendRules::apply(FriendAction action, const std::string& playerId, const FriendLists& player,
                                 const std::string& otherId, const FriendLists& other) {
    const FriendSides after =
        FriendActions::apply(action, playerId, decoded(player), otherId, decoded(other));
    return {encoded(after.player), encoded(after.other)};
}

// Works out the result of each allowed action from the stored lists and returns the first that
// equals what the client sent, or null if none does.
std::optional<FriendAction> FriendRules::match(const std::string& playerId, const FriendLists& player,
                                               const std::string& otherId, const FriendLists& other,
                                               const FriendOutcome& sent) {
    for (auto action :
         {FriendAction::Accept, FriendAction::Refuse, FriendAction::Delete, FriendAction::Cancel}) {
        if (allows(action, otherId, player) && apply(action, playerId, player, otherId, other) == sent) {
            return action;
        }
    }
    return std::nullopt;
}

bool FriendRules::allowsRequest(const std::string& playerId, const FriendLists& player,
                                const std::string& otherId, const FriendLists& other) {
    const FriendSide p = decoded(player);
    const FriendSide o = decoded(other);
    // Refuses a request to oneself, to a friend, or one already pending on either side, so
    // applyRequest adds no duplicate.
    return playerId != otherId && !HashList::contains(p.sent, otherId) &&
           !HashList::contains(p.friends, otherId) && !HashList::contains(o.received, playerId);
}

// Call only after allowsRequest. Entries end in '#', so appending to the text is enough: "anna1#"
// plus bob22 becomes "anna1#bob22#".
FriendOutcome FriendRules::applyRequest(const std::string& playerId, const FriendLists& player,
                                        const std::string& otherId, const FriendLists& other) {
    return {{player.friends, player.received, player.sent + otherId + "#"},
            {other.friends, other.received + playerId + "#", other.sent}};
}

} // namespace velmira
