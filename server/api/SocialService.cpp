/*
 * Handles the scoring of looks and the friend dealings between two players. The friend handlers
 * start with twoPlayers, which checks the session and loads both accounts. friendRequest and
 * friendUpdate then ask FriendRules whether the stored lists permit the change and pass the
 * outcome to storeFriendLists, which writes both sides, builds the reply and commits. Check and
 * change share one write transaction, so they rest on the same lists.
 */
#include "api/SocialService.h"

#include "api/FieldRules.h"
#include "api/FriendRules.h"

namespace velmira {

namespace {

using C = ServiceContext;

constexpr int64_t kMinPoints = 1;
constexpr int64_t kMaxPoints = 5;

struct TwoPlayers {
    Account player;
    Account other;
};

// Both accounts, when the IDs are well formed and different, the token is the
// player's and the other player exists.
template <typename Transaction>
std::optional<TwoPlayers> twoPlayers(const ServiceContext& context, Transaction& tx, const std::string& id,
                                     const std::string& token, const std::string& otherId) {
    // The tests on the IDs come first, so actsFor, which may write when given a write transaction,
    // isn't reached for malformed or equal IDs.
    if (!FieldRules::isId(id) || !FieldRules::isId(otherId) || id == otherId ||
        !context.actsFor(tx, id, token)) {
        return std::nullopt;
    }
    auto player = tx.findAccount(id);
    auto other = tx.findAccount(otherId);
    if (!player || !other) {
        return std::nullopt;
    }
    return TwoPlayers{std::move(*player), std::move(*other)};
}

// Stores both players' new lists and answers the player's four.
Reply storeFriendLists(WriteTransaction& tx, TwoPlayers& players, const FriendOutcome& outcome) {
    tx.setFriendLists(players.player.id, outcome.player);
    tx.setFriendLists(players.other.id, outcome.other);
    // addPlayerLists takes the friend lists from the account passed in, not from the store, so
    // this copy must be updated before the reply is built.
    players.player.lists = outcome.player;
    Reply reply = Reply::code(Result::Ok);
    C::addPlayerLists(tx, players.player, reply);
    // Building the reply still reads the scored looks through tx, so the commit comes after it.
    tx.commit();
    return reply;
}

} // namespace

Reply SocialService::score(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    std::string token = C::fieldOr(form, "TOKEN");
    std::string owner = C::fieldOr(form, "ADDED_POINT_USER_ID");
    auto no = FieldRules::number(C::fieldOr(form, "VELMIRA_LIST_NO"));
    auto points = FieldRules::number(C::fieldOr(form, "ADD_POINT_VALUE"));
    // CHECKED_POINT_LIST is the client's idea of the scored list; the
    // server's own record is what counts.
    if (!FieldRules::isId(id) || !FieldRules::isId(owner) || !no || !points || *points < kMinPoints ||
        *points > kMaxPoints) {
        return Reply::code(Result::Refused);
    }
    auto tx = context_.store().beginWrite();
    if (!context_.actsFor(*tx, id, token)) {
        return Reply::code(Result::Refused);
    }
    auto look = tx->findLook(*no);
    // The order matters: addScore writes, so it stands last and runs once the look is found, in
    // the show, owned by the named player and not the scorer's own. A false from it refuses the
    // request as well.
    if (!look || !look->inShow || look->memberId != owner || owner == id ||
        !tx->addScore(id, *no, static_cast<int>(*points), context_.now())) {
        return Reply::code(Result::Refused);
    }
    // Read again, because `look` was fetched before addScore and can't show the new totals.
    auto scored = tx->findLook(*no);
    auto account = tx->findAccount(id);
    if (!scored || !account) {
        return Reply::code(Result::Refused);
    }
    Reply reply = Reply::code(Result::Ok);
    C::addPlayerLists(*tx, *account, reply);
    reply.add("newTotalPoint", std::to_string(scored->pointSum))
        .add("newTotalVote", std::to_string(scored->voteCount));
    tx->commit();
    return reply;
}

Reply SocialService::friendRequest(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    auto tx = context_.store().beginWrite();
    auto players =
        twoPlayers(context_, *tx, id, C::fieldOr(form, "TOKEN"), C::fieldOr(form, "ADDED_USER_ID"));
    if (!players ||
        !FriendRules::allowsRequest(id, players->player.lists, players->other.id, players->other.lists)) {
        return Reply::code(Result::Refused);
    }
    return storeFriendLists(
        *tx, *players,
        FriendRules::applyRequest(id, players->player.lists, players->other.id, players->other.lists));
}

Reply SocialService::friendRefresh(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    std::string token = C::fieldOr(form, "TOKEN");
    Reply reply = Reply::code(Result::Ok);
    {
        // The block ends this read transaction before noteUse opens a write transaction.
        auto tx = context_.store().beginRead();
        auto players = twoPlayers(context_, *tx, id, token, C::fieldOr(form, "ADDED_USER_ID"));
        if (!players) {
            return Reply::code(Result::Refused);
        }
        C::addPlayerLists(*tx, players->player, reply);
        reply.add("yourfriend", players->other.lists.friends)
            .add("yourfriendTemp", players->other.lists.received)
            .add("yourfriendTempRequest", players->other.lists.sent);
    }
    // The reply is already built, so it is sent even if the session has ended in the meantime.
    context_.noteUse(id, token);
    return reply;
}

Reply SocialService::friendUpdate(const Form& form) {
    const char* names[] = {"USER_FRIEND_DATA", "USER_FRIEND_TEMP", "USER_FRIEND_REQUEST",
                           "FRIEND_DATA",      "FRIEND_TEMP",      "FRIEND_REQUEST"};
    for (const char* name : names) {
        // A list may be empty, but its field must be present; this also means the lookups below
        // find their names.
        if (!C::field(form, name)) {
            return Reply::code(Result::Refused);
        }
    }
    // The first three names fill the player's lists and the last three the other player's, by
    // position.
    FriendOutcome sent{{form.at(names[0]), form.at(names[1]), form.at(names[2])},
                       {form.at(names[3]), form.at(names[4]), form.at(names[5])}};
    std::string id = C::fieldOr(form, "USER_ID");
    auto tx = context_.store().beginWrite();
    auto players = twoPlayers(context_, *tx, id, C::fieldOr(form, "TOKEN"), C::fieldOr(form, "FRIEND_ID"));
    if (!players ||
        !FriendRules::match(id, players->player.lists, players->other.id, players->other.lists, sent)) {
        return Reply::code(Result::Refused);
    }
    // The lists can be stored as sent, since match found them equal to the outcome of an allowed
    // action on the stored ones.
    return storeFriendLists(*tx, *players, sent);
}

} // namespace velmira
