#pragma once

#include "common/Endpoints.h"
#include "state/LookList.h"
#include "state/Record.h"

#include <optional>
#include <string>
#include <vector>

namespace velmira {

// All state that outlives one screen. In memory only: every start begins logged out.
class CONFIG {
public:
    // The user info; a player is logged in exactly when USER_ID is not empty.
    static inline std::string USER_ID;
    static inline std::string USER_PASS_0;
    static inline std::string USER_PASS_1;
    static inline std::string USER_EMAIL;
    static inline double USER_FLAG = 197;
    // The content server's session token of the logged-in player.
    static inline std::string USER_TOKEN;

    static inline std::string VELMIRA_GOODS_NAME;
    static inline double VELMIRA_GOODS_DB_NO = 0;
    static inline double VELMIRA_FASHION_SHOW_INDEX = 0;

    static inline std::string USER_FRIEND;
    static inline std::vector<std::string> USER_FRIEND_ARR;
    static inline std::string USER_CHECKED_POINT_LIST;
    static inline std::vector<std::string> USER_CHECKED_POINT_LIST_ARR;
    static inline std::string USER_FRIEND_TEMP;
    static inline std::vector<std::string> USER_FRIEND_ARR_TEMP;
    static inline std::string USER_FRIEND_TEMP_REQUEST;
    static inline std::vector<std::string> USER_FRIEND_TEMP_REQUEST_ARR;

    // The lists of the other player of a friend accept, refuse, delete or cancel.
    static inline std::string FRIEND_DATA;
    static inline std::vector<std::string> FRIEND_DATA_ARR;
    static inline std::string FRIEND_TEMP;
    static inline std::vector<std::string> FRIEND_TEMP_ARR;
    static inline std::string FRIEND_REQUEST;
    static inline std::vector<std::string> FRIEND_REQUEST_ARR;

    static inline std::optional<LookList> DRESS_TEMP_OBJ;
    static inline Record DATA_OBJ;

    static inline std::string CONTENTS_URL;
    static inline std::string USER_JOIN_STEP_1_URL;
    static inline std::string USER_JOIN_STEP_1_CANCEL_URL;
    static inline std::string USER_JOIN_STEP_2_URL;
    static inline std::string USER_LOGIN_URL;
    static inline std::string USER_FIND_ID_URL;
    static inline std::string USER_FIND_PASS_URL;
    static inline std::string SET_CHANGE_PASS_URL;
    static inline std::string SET_CHANGE_EMAIL_URL;
    static inline std::string NEW_DRESS_ROOM_UPDATE_INFO;
    static inline std::string GET_MY_IMAGE_THUMB_LIST_URL;
    static inline std::string SET_ATTEND_SHOW_URL;
    static inline std::string SET_ATTEND_SHOW_NO_URL;
    static inline std::string SET_DELETE_MY_LIST_URL;
    static inline std::string GET_FASHIONSHOW_IMAGE_THUMB_LIST_URL;
    static inline std::string SET_FASHIONSHOW_POINT_ADD_URL;
    static inline std::string SET_FASHIONSHOW_FRIEND_ADD_URL;
    static inline std::string GET_FRIEND_DATA_URL;
    static inline std::string SET_FRIEND_ACCPTE_URL;

    // Logs the player out in shared state. It also empties the player's own friend and vote lists, so that a
    // join after a logout in the same run never starts with the previous account's lists.
    static void USER_INFO_INIT();

    // Texts in the order friends, scored entries, incoming requests, outgoing requests.
    static void RESET_DATA(const std::string& friends, const std::string& checkedPoints,
                           const std::string& friendTemp, const std::string& friendTempRequest);

    // The other player's lists, from the texts of a friend refresh: friends, received, sent requests.
    static void setOtherPlayerLists(const std::string& friends, const std::string& received,
                                    const std::string& sent);

    // Forms the endpoint table under a base URL (scheme, host, optional port); trailing slashes are dropped.
    static void setContentsURL(const std::string& baseURL);
    // The field that holds the endpoint's URL.
    static std::string& endpointURL(Endpoint endpoint);

    // Every start-up value of every field, with the endpoint table under the compiled-in base URL.
    static void reset();
};

} // namespace velmira
