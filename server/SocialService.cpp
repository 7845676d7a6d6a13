/*
 * Handles scoring another player's look and the requests that change or read two players' friend
 * lists. The handlers check the form fields, open a transaction, and confirm through actsFor that
 * the token may act for the ID before they trust any stored row. Handlers that write build their
 * reply inside the same transaction and commit last, so a refusal returns before commit().
 * FriendRules decides which friend list changes are allowed, and both accounts' lists are written
 * in one transaction.
 */
#include "SocialService.h"

#include "FieldRules.h"
#include "FriendRules.h"

namespace velmira {

namespace {

using C = ServiceContext;

// Both bounds are inclusive: 1 and 5 are accepted, 0 and 6 are refused.
constexpr int64_t kMinPoints = 1;
constexpr int64_t kMaxPoints = 5;

} // namespace

Reply SocialService::score(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    std::string token = C::fieldOr(form, "TOKEN");
    std::string owner = C::fieldOr(form, "ADDED_POINT_USER_ID");
    // number() gives null for empty text, a sign or more than 18 digits, so both results must be
    // tested before they are dereferenced.
    auto no = FieldRules::number(C::fieldOr(form, "VELMIRA_LIST_NO"));
    auto points = FieldRules::number(C::fieldOr(form, "ADD_POINT_VALUE"));
    // CHECKED_POINT_LIST is the client's idea of the scored list; the
    // server's own record is what counts.
    if (!FieldRules::isId(id) || !FieldRules::isId(owner) || !no || !points || *points < kMinPoints ||
        *points > kMaxPoints) {
        return Reply::code(Result::Refused);
    }
    auto tx = context_.store().beginWrite();
    if (!C::actsFor(*tx, id, token)) {
        return Reply::code(Result::Refused);
    }
    // The look must be in the show, belong to the owner the client named, and not be the scorer's
    // own. addScore stands last in the condition because it writes: it runs only once the other
    // tests have passed.
    auto look = tx->findLook(*no);
    if (!look || !look->inShow || look->memberId != owner || owner == id ||
        !tx->addScore(id, *no, static_cast<int>(*points), context_.now())) {
        return Reply::code(Result::Refused);
    }
    // Read again because look was fetched before addScore; the totals in the reply have to come
    // from after the write.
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

// Puts otherId on the player's sent list and the player on the other's received list. Accepting or
// refusing the request goes through friendUpdate.
Reply SocialService::friendRequest(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    std::string token = C::fieldOr(form, "TOKEN");
    std::string otherId = C::fieldOr(form, "ADDED_USER_ID");
    if (!FieldRules::isId(id) || !FieldRules::isId(otherId)) {
        return Reply::code(Result::Refused);
    }
    auto tx = context_.store().beginWrite();
    if (!C::actsFor(*tx, id, token)) {
        return Reply::code(Result::Refused);
    }
    auto player = tx->findAccount(id);
    auto other = tx->findAccount(otherId);
    // The null tests come first because allowsRequest reads the lists of both accounts.
    if (!player || !other || !FriendRules::allowsRequest(id, player->lists, otherId, other->lists)) {
        return Reply::code(Result::Refused);
    }
    auto outcome = FriendRules::applyRequest(id, player->lists, otherId, other->lists);
    tx->setFriendLists(id, outcome.player);
    tx->setFriendLists(otherId, outcome.other);
    // player is a copy read before the write, so it needs the new lists before it is handed to
    // addPlayerLists.
    player->lists = outcome.player;
    Reply reply = Reply::code(Result::Ok);
    C::addPlayerLists(*tx, *player, reply);
    tx->commit();
    return reply;
}

// Changes nothing, so a read transaction is enough and there is no commit.
Reply SocialService::friendRefresh(const Form& form) {
    std::string id = C::fieldOr(form, "ID");
    std::string token = C::fieldOr(form, "TOKEN");
    std::string otherId = C::fieldOr(form, "ADDED_USER_ID");
    if (!FieldRules::isId(id) || !FieldRules::isId(otherId) || id == otherId) {
        return Reply::code(Result::Refused);
    }
    auto tx = context_.store().beginRead();
    if (!C::actsFor(*tx, id, token)) {
        return Reply::code(Result::Refused);
    }
    auto player = tx->findAccount(id);
    auto other = tx->findAccount(otherId);
    if (!player || !other) {
        return Reply::code(Result::Refused);
    }
    Reply reply = Reply::code(Result::Ok);
    C::addPlayerLists(*tx, *player, reply);
    reply.add("yourfriend", other->lists.friends)
        .add("yourfriendTemp", other->lists.received)
        .add("yourfriendTempRequest", other->lists.sent);
    return reply;
}

// The client sends all six lists as they should look after its action. They are stored only if
// they equal what one of the four friend actions yields from the lists the server holds now.
Reply SocialService::friendUpdate(const Form& form) {
    std::string id = C::fieldOr(form, "USER_ID");
    std::string token = C::fieldOr(form, "TOKEN");
    std::string otherId = C::fieldOr(form, "FRIEND_ID");
    const char* names[] = {"USER_FRIEND_DATA", "USER_FRIEND_TEMP", "USER_FRIEND_REQUEST",
                           "FRIEND_DATA",      "FRIEND_TEMP",      "FRIEND_REQUEST"};
    // Has to come before the at() calls below, which throw for a name that is not in the form.
    for (const char* name : names) {
        if (!C::field(form, name)) {
            return Reply::code(Result::Refused);
        }
    }
    // Each group of three follows the member order of FriendLists: friends, received, sent. The
    // first group is the player's, the second the other player's.
    FriendOutcome sent{{form.at(names[0]), form.at(names[1]), form.at(names[2])},
                       {form.at(names[3]), form.at(names[4]), form.at(names[5])}};
    if (!FieldRules::isId(id) || !FieldRules::isId(otherId) || id == otherId) {
        return Reply::code(Result::Refused);
    }
    auto tx = context_.store().beginWrite();
    if (!C::actsFor(*tx, id, token)) {
        return Reply::code(Result::Refused);
    }
    auto player = tx->findAccount(id);
    auto other = tx->findAccount(otherId);
    // Only whether an action matched is of interest here; which one it was makes no difference,
    // since sent already holds its result.
    if (!player || !other || !FriendRules::match(id, player->lists, otherId, other->lists, sent)) {
        return Reply::code(Result::Refused);
    }
    tx->setFriendLists(id, sent.player);
    tx->setFriendLists(otherId, sent.other);
    player->lists = sent.player;
    Reply reply = Reply::code(Result::Ok);
    C::addPlayerLists(*tx, *player, reply);
    tx->commit();
    return reply;
}

} // namespace velmira
