/*
 * Keeps the shared state consistent and builds the endpoint table. Each list lives twice, as the
 * server's text and as its decoded vector, and both are written together through assignList. The
 * URL fields are filled once before main runs and again by every setContentsURL call, which writes
 * through endpointURL.
 */
#include "state/CONFIG.h"

#include "common/HashList.h"
#include "state/Settings.h"

namespace velmira {

namespace {

// Its constructor runs during static initialisation, so the URLs are filled before main. CONFIG's
// strings are defined earlier, in the header, and so exist by then.
struct StaticSetUp {
    StaticSetUp() { CONFIG::setContentsURL(VELMIRA_CONTENTS_URL); }
};
const StaticSetUp staticSetUp;

void assignList(std::string& text, std::vector<std::string>& list, const std::string& value) {
    text = value;
    list = HashList::decode(value);
}

} // namespace

void CONFIG::USER_INFO_INIT() {
    USER_ID.clear();
    USER_PASS_0.clear();
    USER_PASS_1.clear();
    USER_EMAIL.clear();
    USER_FLAG = 197;
    USER_TOKEN.clear();
    // Empty texts go through the same path as server replies, so the decoded vectors are renewed
    // along with the texts.
    RESET_DATA("", "", "", "");
}

void CONFIG::RESET_DATA(const std::string& friends, const std::string& checkedPoints,
                        const std::string& friendTemp, const std::string& friendTempRequest) {
    assignList(USER_FRIEND, USER_FRIEND_ARR, friends);
    assignList(USER_CHECKED_POINT_LIST, USER_CHECKED_POINT_LIST_ARR, checkedPoints);
    assignList(USER_FRIEND_TEMP, USER_FRIEND_ARR_TEMP, friendTemp);
    assignList(USER_FRIEND_TEMP_REQUEST, USER_FRIEND_TEMP_REQUEST_ARR, friendTempRequest);
}

void CONFIG::setOtherPlayerLists(const std::string& friends, const std::string& received,
                                 const std::string& sent) {
    assignList(FRIEND_DATA, FRIEND_DATA_ARR, friends);
    assignList(FRIEND_TEMP, FRIEND_TEMP_ARR, received);
    assignList(FRIEND_REQUEST, FRIEND_REQUEST_ARR, sent);
}

void CONFIG::setContentsURL(const std::string& baseURL) {
    std::string base = baseURL;
    // Drops every trailing slash, so "base//" becomes "base". The paths are appended as they are
    // and have to bring their own leading slash.
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    CONTENTS_URL = base;
    for (const auto& [endpoint, path] : ENDPOINT_PATHS) {
        endpointURL(endpoint) = base + std::string(path);
    }
}

std::string& CONFIG::endpointURL(Endpoint endpoint) {
    switch (endpoint) {
    case Endpoint::JoinCheck:
        return USER_JOIN_STEP_1_URL;
    case Endpoint::JoinCancel:
        return USER_JOIN_STEP_1_CANCEL_URL;
    case Endpoint::JoinComplete:
        return USER_JOIN_STEP_2_URL;
    case Endpoint::Login:
        return USER_LOGIN_URL;
    case Endpoint::FindId:
        return USER_FIND_ID_URL;
    case Endpoint::FindPassword:
        return USER_FIND_PASS_URL;
    case Endpoint::ChangePassword:
        return SET_CHANGE_PASS_URL;
    case Endpoint::ChangeEmail:
        return SET_CHANGE_EMAIL_URL;
    case Endpoint::NewLook:
        return NEW_DRESS_ROOM_UPDATE_INFO;
    case Endpoint::MyList:
        return GET_MY_IMAGE_THUMB_LIST_URL;
    case Endpoint::EnterShow:
        return SET_ATTEND_SHOW_URL;
    case Endpoint::WithdrawShow:
        return SET_ATTEND_SHOW_NO_URL;
    case Endpoint::DeleteLook:
        return SET_DELETE_MY_LIST_URL;
    case Endpoint::ShowList:
        return GET_FASHIONSHOW_IMAGE_THUMB_LIST_URL;
    case Endpoint::Score:
        return SET_FASHIONSHOW_POINT_ADD_URL;
    case Endpoint::FriendRequest:
        return SET_FASHIONSHOW_FRIEND_ADD_URL;
    case Endpoint::FriendRefresh:
        return GET_FRIEND_DATA_URL;
    case Endpoint::FriendUpdate:
        // Leaves the switch for the return below it, which gives every path a result. A new
        // endpoint needs its own case, or it would share and overwrite this field.
        break;
    }
    return SET_FRIEND_ACCPTE_URL;
}

void CONFIG::reset() {
    // Covers only the user info and the player's own lists; the other fields are restored one by
    // one below, so a new field has to be added in one of the two places.
    USER_INFO_INIT();
    VELMIRA_GOODS_NAME.clear();
    VELMIRA_GOODS_DB_NO = 0;
    VELMIRA_FASHION_SHOW_INDEX = 0;
    setOtherPlayerLists("", "", "");
    DRESS_TEMP_OBJ.reset();
    DATA_OBJ = Record();
    setContentsURL(VELMIRA_CONTENTS_URL);
}

} // namespace velmira
