/*
 * Defines the exchanges that save, list, enter, withdraw and delete looks, as table rows of
 * loading type, endpoint, variable builder and reply handler. LoadingExchange finds the row, sends
 * what the builder returns and passes the reply to the handler. The two sides meet in CONFIG:
 * builders read the look or friend in focus from DATA_OBJ, and list handlers leave the decoded
 * block in DRESS_TEMP_OBJ. A list must be stored before its scene change is reported, so that the
 * scene can find it there.
 */
#include "net/Exchange.h"
#include "net/GalleryBlockRequest.h"
#include "net/LoadingExchange.h"
#include "net/LookListDecoder.h"
#include "state/CONFIG.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

namespace {

using exchange::is;

RequestVars newLookVars(LoadingExchange&) {
    const Record& look = CONFIG::DATA_OBJ;
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID)
        .add("SAVEDATA", look.text("saveData"))
        .addNumber("FLAG", CONFIG::USER_FLAG)
        .add("SHOW_BOOL", "0")
        .add("GOODS_TITLE", look.text("goodTitle"))
        .add("GOODS_NO", look.text("goodNo"))
        .add("MOBILE", "1");
    return vars;
}

void onNewLook(LoadingExchange& loading, const ServerReply& reply) {
    // Any other result reports nothing, so no event from here ends the loading.
    if (is(reply, Result::Ok)) {
        loading.report(router::command("NEW_DRESS_ROOM_UPDATE_DATA"));
    }
}

RequestVars listVars(const std::string& id) {
    // Index 0 asks for the first block; the galleries fetch later ones with a higher index through
    // the same variables.
    return GalleryBlockRequest::blockVars(id, 0);
}

// Every first-block reply replaces the shared list; only a success fills it.
bool tookList(const ServerReply& reply, LookListDecoder::Layout layout) {
    // Emptied before the result is looked at, so a refused reply does not leave another list's
    // looks behind.
    CONFIG::DRESS_TEMP_OBJ = LookList();
    if (!is(reply, Result::Ok)) {
        return false;
    }
    CONFIG::DRESS_TEMP_OBJ = LookListDecoder::decode(reply, layout);
    return true;
}

RequestVars myRoomVars(LoadingExchange&) {
    return listVars(CONFIG::USER_ID);
}

void onMyRoomList(LoadingExchange& loading, const ServerReply& reply) {
    if (!tookList(reply, LookListDecoder::Layout::MyList)) {
        return;
    }
    loading.report(router::changeScene("MY_ROOM"));
    // With friend requests waiting, the friend popup is asked for in place of the end of loading;
    // one of the two events is sent, not both.
    if (!CONFIG::USER_FRIEND_ARR_TEMP.empty()) {
        loading.report(router::requireFriendPop());
    } else {
        loading.report(router::terminateLoading());
    }
}

RequestVars friendRoomVars(LoadingExchange&) {
    // The same endpoint as the player's own room; the ID alone makes it the friend's list.
    return listVars(CONFIG::DATA_OBJ.text(key::memberID));
}

void onFriendRoomList(LoadingExchange& loading, const ServerReply& reply) {
    // This only writes a console line. The refusal then goes on to tookList(), which empties the
    // shared list and stops the scene change.
    if (is(reply, Result::Refused)) {
        LoadingExchange::console(LoadingExchange::SERVER_CODE_ERROR);
    }
    if (!tookList(reply, LookListDecoder::Layout::MyList)) {
        return;
    }
    loading.report(router::changeScene("FRIEND_ROOM"));
    loading.report(router::terminateLoading());
}

RequestVars showListVars(LoadingExchange&) {
    RequestVars vars = listVars(CONFIG::USER_ID);
    vars.addNumber("DATATYPE", CONFIG::VELMIRA_FASHION_SHOW_INDEX);
    return vars;
}

void onShowList(LoadingExchange& loading, const ServerReply& reply) {
    if (!tookList(reply, LookListDecoder::Layout::Show)) {
        return;
    }
    loading.report(router::changeScene("FASHION_SHOW"));
    loading.report(router::terminateLoading());
}

// The variables shared by entering, withdrawing and deleting a look.
RequestVars focusedLookVars() {
    const Record& look = CONFIG::DATA_OBJ;
    // forPlayer() brings the session token along, which the list requests above do not carry.
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID)
        .add("LIST_NO", look.text("listNo"))
        .add("VELMIRA_SAVEDATA", look.text("saveData"))
        .addNumber("FLAG", CONFIG::USER_FLAG)
        .add("GOOD_TITLE", look.text("goodTitle"))
        .addNumber("GOOD_NO", ServerReply::toNumber(look.text("goodNo")));
    return vars;
}

RequestVars attendShowVars(LoadingExchange&) {
    RequestVars vars = focusedLookVars();
    // Entering adds the look's own "mobile" value, where saving a new look sends a fixed "1".
    vars.add("MOBILE", CONFIG::DATA_OBJ.text("mobile")).add("SHOW_BOOL", "1");
    return vars;
}

void onAttendShow(LoadingExchange& loading, const ServerReply& reply) {
    if (is(reply, Result::Ok)) {
        loading.report(router::command("ATTEND_SHOW_UPDATE_DATA"));
    } else if (is(reply, Result::Refused)) {
        LoadingExchange::console(LoadingExchange::SERVER_CODE_ERROR);
    }
}

// Withdrawing and deleting send no MOBILE, and SHOW_BOOL "0" even for a look in the show.
RequestVars notInShowVars(LoadingExchange&) {
    RequestVars vars = focusedLookVars();
    vars.add("SHOW_BOOL", "0");
    return vars;
}

void onAttendNoShow(LoadingExchange& loading, const ServerReply& reply) {
    if (is(reply, Result::Ok)) {
        loading.report(router::command("ATTEND_SHOW_NO_UPDATE_DATA"));
    }
}

void onDeleteLook(LoadingExchange& loading, const ServerReply& reply) {
    if (is(reply, Result::Ok)) {
        loading.report(router::command("DELETE_MY_LIST_DATA"));
    }
}

// The loading type is the lookup key. The two list rows for a room share an endpoint and differ in
// whose ID they send; withdrawing and deleting share their variables and differ in endpoint and
// event.
const Exchange EXCHANGES[] = {
    {"NEW_DRESS_ROOM_INFO", {Endpoint::NewLook, newLookVars, onNewLook}},
    {"MY_ROOM_DATA_LOADING", {Endpoint::MyList, myRoomVars, onMyRoomList}},
    {"FRIEND_ROOM_DATA_LOADING", {Endpoint::MyList, friendRoomVars, onFriendRoomList}},
    {"FASHION_SHOW_DATA_LOADING", {Endpoint::ShowList, showListVars, onShowList}},
    {"ATTEND_SHOW_LOADING", {Endpoint::EnterShow, attendShowVars, onAttendShow}},
    {"ATTEND_NO_SHOW_LOADING", {Endpoint::WithdrawShow, notInShowVars, onAttendNoShow}},
    {"DELETE_MY_LIST", {Endpoint::DeleteLook, notInShowVars, onDeleteLook}},
};

} // namespace

std::span<const Exchange> lookExchanges() {
    // A view of the static array, so callers may keep pointers to its rows.
    return EXCHANGES;
}

} // namespace velmira
