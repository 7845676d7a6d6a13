/*
 * Handles scoring a look, requesting a friend and the four actions on an existing friendship or
 * request. Scoring and requesting take one exchange each. A friend action takes two: the refresh
 * notes the other player and the action and brings both players' lists into CONFIG, then its reply
 * handler sends the update, which computes the new lists from them. After a successful update the
 * player's lists are reset from the reply and the alert for that action is reported.
 */
#include "common/HashList.h"
#include "net/Exchange.h"
#include "net/LoadingExchange.h"
#include "state/CONFIG.h"
#include "state/MESSAGE.h"
#include "toolkit/RouterEvent.h"

#include <map>

namespace velmira {

namespace {

using exchange::is;

// The look and the points come from CONFIG::DATA_OBJ, which must be filled before the loading
// starts. The checked list is sent with this look's number added, and the player's lists in CONFIG
// are then reset from the reply in onScore.
RequestVars scoreVars(LoadingExchange&) {
    const Record& look = CONFIG::DATA_OBJ;
    const std::string listNo = look.text("velmiraListNo");
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID)
        .add("ADDED_POINT_USER_ID", look.text(key::memberID))
        .add("VELMIRA_LIST_NO", listNo)
        .add("CHECKED_POINT_LIST",
             HashList::encode(HashList::with(CONFIG::USER_CHECKED_POINT_LIST_ARR, listNo)))
        .add("ADD_POINT_VALUE", look.text("pointValue"));
    return vars;
}

// A whole number as an integer value of the record, anything else as its text.
Record::Value numberValue(double value) {
    const std::string text = RequestVars::plainNumber(value);
    // A text of 42 has only allowed characters and is stored as an integer, while 3.5 contains a
    // point and stays text. Testing before the cast also keeps out any value whose text has
    // letters, such as one that is not finite, for which the conversion would be undefined.
    if (text.find_first_not_of("-0123456789") == std::string::npos) {
        return static_cast<long long>(value);
    }
    return text;
}

void onScore(LoadingExchange& loading, const ServerReply& reply) {
    if (!is(reply, Result::Ok)) {
        return;
    }
    exchange::resetPlayerLists(reply);
    // The command carries no totals of its own, so they have to be in DATA_OBJ before it is
    // reported.
    CONFIG::DATA_OBJ.set("newTotalPoint", numberValue(reply.number("newTotalPoint")));
    CONFIG::DATA_OBJ.set("newTotalVote", numberValue(reply.number("newTotalVote")));
    loading.report(router::command("CONTENTS_SP_FOCUS_ADD_POINT_COMPLETE"));
}

RequestVars friendRequestVars(LoadingExchange&) {
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID).add("ADDED_USER_ID", CONFIG::DATA_OBJ.text(key::memberID));
    return vars;
}

void onFriendRequest(LoadingExchange& loading, const ServerReply& reply) {
    if (is(reply, Result::Ok)) {
        exchange::resetPlayerLists(reply);
        loading.report(
            router::alert("FRIEND_REQUIRE_COMPLETE", MESSAGE::FASHION_SHOW_FRAND_REQUIRE_COMPLETE));
    }
}

// A friend action is two requests on one popup: the refresh fetches both players' lists, the update sends
// the six lists computed from them. The other player and the action are kept as they stood at the refresh.

RequestVars friendRefreshVars(LoadingExchange& loading) {
    // A reference, so the values written here stay with the exchange for the second request and
    // its reply. Reading DATA_OBJ again later could pick up another player if it had changed while
    // the refresh was out.
    auto& action = loading.friendAction();
    action.otherId = CONFIG::DATA_OBJ.text(key::memberID);
    const auto friendValue = CONFIG::DATA_OBJ.integer("friendValue");
    // A missing friendValue and an unknown one both leave the action empty. The refresh is still
    // sent, and onFriendRefresh then stops before the update.
    action.action = friendValue ? FriendActions::fromValue(*friendValue) : std::nullopt;
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID).add("ADDED_USER_ID", action.otherId);
    return vars;
}

RequestVars friendUpdateVars(LoadingExchange& loading) {
    const auto& action = loading.friendAction();
    // The action is dereferenced unchecked, which holds because onFriendRefresh sends this step
    // only when it is set. Each side passes its lists in the order friends, received, sent;
    // swapping the last two would mix up who asked whom.
    const FriendSides lists = FriendActions::apply(
        *action.action, CONFIG::USER_ID,
        {CONFIG::USER_FRIEND_ARR, CONFIG::USER_FRIEND_ARR_TEMP, CONFIG::USER_FRIEND_TEMP_REQUEST_ARR},
        action.otherId, {CONFIG::FRIEND_DATA_ARR, CONFIG::FRIEND_TEMP_ARR, CONFIG::FRIEND_REQUEST_ARR});
    RequestVars vars = RequestVars::forPlayer();
    vars.add("USER_ID", CONFIG::USER_ID)
        .add("USER_FRIEND_DATA", HashList::encode(lists.player.friends))
        .add("USER_FRIEND_TEMP", HashList::encode(lists.player.received))
        .add("USER_FRIEND_REQUEST", HashList::encode(lists.player.sent))
        .add("FRIEND_ID", action.otherId)
        .add("FRIEND_DATA", HashList::encode(lists.other.friends))
        .add("FRIEND_TEMP", HashList::encode(lists.other.received))
        .add("FRIEND_REQUEST", HashList::encode(lists.other.sent));
    if (*action.action == FriendAction::Cancel) {
        LoadingExchange::console("sendData.USER_FRIEND_TEMP : " + HashList::encode(lists.player.received));
    }
    return vars;
}

// The text is held by reference, so an entry must name a string that outlives the map; a temporary
// would dangle.
struct FriendAlert {
    const char* type;
    const std::string& text;
};

// Every action that can reach onFriendUpdate needs an entry here, since the lookup there uses at,
// which throws for a missing key.
const std::map<FriendAction, FriendAlert>& friendAlerts() {
    static const std::map<FriendAction, FriendAlert> alerts = {
        {FriendAction::Accept, {"FRIEND_ACCEPT_COMPLETE", MESSAGE::FRIEND_ACCPTE_COMPLETE}},
        {FriendAction::Refuse, {"FRIEND_DEFUSE_COMPLETE", MESSAGE::FRIEND_DEFUSE_COMPLETE}},
        {FriendAction::Delete, {"FRIEND_DELETE_COMPLETE", MESSAGE::FRIEND_DELETE_COMPLETE}},
        {FriendAction::Cancel, {"REQUIRE_FRIEND_CANCEL_COMPLETE", MESSAGE::FRIEND_CANCEL_COMPLETE}},
    };
    return alerts;
}

void onFriendUpdate(LoadingExchange& loading, const ServerReply& reply) {
    if (!is(reply, Result::Ok)) {
        return;
    }
    // The player's lists are taken from the reply, not from the ones computed for the request.
    exchange::resetPlayerLists(reply);
    const FriendAlert& done = friendAlerts().at(*loading.friendAction().action);
    loading.report(router::alert(done.type, done.text));
}

const ExchangeStep FRIEND_UPDATE = {Endpoint::FriendUpdate, friendUpdateVars, onFriendUpdate};

void onFriendRefresh(LoadingExchange& loading, const ServerReply& reply) {
    if (!is(reply, Result::Ok)) {
        return;
    }
    // Both players' lists must be stored before the send below, because friendUpdateVars reads
    // them from CONFIG when the update goes out. With the old lists still there, the update would
    // overwrite newer changes on the server.
    exchange::resetPlayerLists(reply);
    CONFIG::setOtherPlayerLists(reply.textOr("yourfriend"), reply.textOr("yourfriendTemp"),
                                reply.textOr("yourfriendTempRequest"));
    // A friendValue outside the four actions sends nothing more, and the popup stays up.
    if (loading.friendAction().action) {
        loading.send(FRIEND_UPDATE);
    }
}

const ExchangeStep FRIEND_REFRESH = {Endpoint::FriendRefresh, friendRefreshVars, onFriendRefresh};

// The four friend actions share one step, and nothing in it looks at the loading type: friendValue
// in DATA_OBJ decides what is done. Whoever opens one of these loadings must therefore set a
// friendValue that matches its type.
const Exchange EXCHANGES[] = {
    {"ADD_POINT_LOADING", {Endpoint::Score, scoreVars, onScore}},
    {"FRIEND_REQUIRE_LOADING", {Endpoint::FriendRequest, friendRequestVars, onFriendRequest}},
    {"FRIEND_ACCEPT_LOADING", FRIEND_REFRESH},
    {"FRIEND_DEFUSE_LOADING", FRIEND_REFRESH},
    {"FRIEND_DELETE_LOADING", FRIEND_REFRESH},
    {"FRIEND_CANCEL_LOADING", FRIEND_REFRESH},
};

} // namespace

std::span<const Exchange> friendExchanges() {
    return EXCHANGES;
}

} // namespace velmira
