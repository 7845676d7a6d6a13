#include "state/CONFIG.h"

#include "state/Settings.h"

namespace velmira {

namespace {

struct StaticSetUp {
    StaticSetUp() { CONFIG::setContentsURL(VELMIRA_CONTENTS_URL); }
};
const StaticSetUp staticSetUp;

void assignList(std::string& text, std::vector<std::string>& list, const std::string& value) {
    text = value;
    list = decodeHashList(value);
}

} // namespace

std::vector<std::string> decodeHashList(const std::string& text) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    for (auto hash = text.find('#'); hash != std::string::npos; hash = text.find('#', start)) {
        pieces.push_back(text.substr(start, hash - start));
        start = hash + 1;
    }
    return pieces;
}

std::string encodeHashList(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) {
        text += item;
        text += '#';
    }
    return text;
}

void CONFIG::USER_INFO_INIT() {
    USER_ID.clear();
    USER_PASS_0.clear();
    USER_PASS_1.clear();
    USER_EMAIL.clear();
    USER_FLAG = 197;
    USER_TOKEN.clear();
    RESET_DATA("", "", "", "");
}

void CONFIG::RESET_DATA(const std::string& friends, const std::string& checkedPoints,
                        const std::string& friendTemp, const std::string& friendTempRequest) {
    assignList(USER_FRIEND, USER_FRIEND_ARR, friends);
    assignList(USER_CHECKED_POINT_LIST, USER_CHECKED_POINT_LIST_ARR, checkedPoints);
    assignList(USER_FRIEND_TEMP, USER_FRIEND_ARR_TEMP, friendTemp);
    assignList(USER_FRIEND_TEMP_REQUEST, USER_FRIEND_TEMP_REQUEST_ARR, friendTempRequest);
}

void CONFIG::setContentsURL(const std::string& baseURL) {
    std::string base = baseURL;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    CONTENTS_URL = base;
    const std::string root = base + "/4_velmira/";
    USER_JOIN_STEP_1_URL = root + "compareinfo.php";
    USER_JOIN_STEP_1_CANCEL_URL = root + "cancel_register_member.php";
    USER_JOIN_STEP_2_URL = root + "insertinfo.php";
    USER_LOGIN_URL = root + "login.php";
    USER_FIND_ID_URL = root + "findid.php";
    USER_FIND_PASS_URL = root + "findpass.php";
    SET_CHANGE_PASS_URL = root + "set_change_my_pass.php";
    SET_CHANGE_EMAIL_URL = root + "set_change_my_email.php";
    NEW_DRESS_ROOM_UPDATE_INFO = root + "new_dress_room_update_info.php";
    GET_MY_IMAGE_THUMB_LIST_URL = root + "get_my_image_thumb_list_AIR.php";
    SET_ATTEND_SHOW_URL = root + "set_attend_image.php";
    SET_ATTEND_SHOW_NO_URL = root + "set_attend_image_no.php";
    SET_DELETE_MY_LIST_URL = root + "set_delete_my_list.php";
    GET_FASHIONSHOW_IMAGE_THUMB_LIST_URL = root + "get_fashionshow_image_thumb_list.php";
    SET_FASHIONSHOW_POINT_ADD_URL = root + "set_fashionshow_point_add.php";
    SET_FASHIONSHOW_FRIEND_ADD_URL = root + "set_fashionshow_friend_add.php";
    GET_FRIEND_DATA_URL = root + "get_friend_data.php";
    SET_FRIEND_ACCPTE_URL = root + "set_fashionshow_friend_accepte.php";
}

void CONFIG::reset() {
    USER_INFO_INIT();
    VELMIRA_GOODS_NAME.clear();
    VELMIRA_GOODS_DB_NO = 0;
    VELMIRA_FASHION_SHOW_INDEX = 0;
    assignList(FRIEND_DATA, FRIEND_DATA_ARR, "");
    assignList(FRIEND_TEMP, FRIEND_TEMP_ARR, "");
    assignList(FRIEND_REQUEST, FRIEND_REQUEST_ARR, "");
    DRESS_TEMP_OBJ.reset();
    DATA_OBJ = Record();
    setContentsURL(VELMIRA_CONTENTS_URL);
}

} // namespace velmira
