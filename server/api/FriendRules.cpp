#include "api/FriendRules.h"

#include "api/HashList.h"

namespace velmira {

namespace {

// The lists of one player, decoded once.
struct Decoded {
    std::vector<std::string> friends;
    std::vector<std::string> received;
    std::vector<std::string> sent;

    explicit Decoded(const FriendLists& lists)
        : friends(HashList::decode(lists.friends)), received(HashList::decode(lists.received)),
          sent(HashList::decode(lists.sent)) {}
};

FriendLists encoded(const std::vector<std::string>& friends, const std::vector<std::string>& received,
                    const std::vector<std::string>& sent) {
    return {HashList::encode(friends), HashList::encode(received), HashList::encode(sent)};
}

} // namespace

bool FriendRules::allows(FriendAction action, const std::string& otherId, const FriendLists& player) {
    Decoded p(player);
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

FriendOutcome FriendRules::apply(FriendAction action, const std::string& playerId, const FriendLists& player,
                                 const std::string& otherId, const FriendLists& other) {
    Decoded p(player);
    Decoded o(other);
    using L = HashList;
    switch (action) {
    case FriendAction::Accept:
        return {encoded(L::with(p.friends, otherId), L::without(p.received, otherId),
                        L::without(p.sent, otherId)),
                encoded(L::with(o.friends, playerId), L::without(o.received, playerId),
                        L::without(o.sent, playerId))};
    case FriendAction::Refuse:
        return {encoded(p.friends, L::without(p.received, otherId), p.sent),
                encoded(o.friends, o.received, L::without(o.sent, playerId))};
    case FriendAction::Delete:
    case FriendAction::Cancel:
        break;
    }
    return {
        encoded(L::without(p.friends, otherId), L::without(p.received, otherId), L::without(p.sent, otherId)),
        encoded(L::without(o.friends, playerId), L::without(o.received, playerId),
                L::without(o.sent, playerId))};
}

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
    Decoded p(player);
    Decoded o(other);
    return playerId != otherId && !HashList::contains(p.sent, otherId) &&
           !HashList::contains(p.friends, otherId) && !HashList::contains(o.received, playerId);
}

FriendOutcome FriendRules::applyRequest(const std::string& playerId, const FriendLists& player,
                                        const std::string& otherId, const FriendLists& other) {
    return {{player.friends, player.received, player.sent + otherId + "#"},
            {other.friends, other.received + playerId + "#", other.sent}};
}

} // namespace velmira
