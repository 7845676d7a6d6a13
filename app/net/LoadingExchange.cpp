#include "net/LoadingExchange.h"

#include "common/HashList.h"
#include "net/LookListDecoder.h"
#include "platform/backend/Platform.h"
#include "platform/display/DisplayObject.h"
#include "shell/Quorin_Util.h"
#include "shell/UserEvent.h"
#include "state/CONFIG.h"
#include "state/MESSAGE.h"

#include <algorithm>
#include <map>
#include <vector>

namespace velmira {

namespace {

constexpr const char* SERVER_CODE_ERROR = "서버 코드 오류";
constexpr double LIST_LIMIT = 100;

std::vector<std::shared_ptr<LoadingExchange>>& unreported() {
    static std::vector<std::shared_ptr<LoadingExchange>> exchanges;
    return exchanges;
}

void debugLine(const std::string& line) {
    if (Quorin_Util::PLATFORM) {
        Quorin_Util::PLATFORM->console(line);
    }
}

bool is(const ServerReply& reply, double code) {
    return reply.result() == code;
}

void resetPlayerLists(const ServerReply& reply) {
    CONFIG::RESET_DATA(reply.textOr("friend"), reply.textOr("checkedPointList"), reply.textOr("friendTemp"),
                       reply.textOr("friendTempRequest"));
}

// A whole number as an integer value of the record, anything else as its text.
Record::Value numberValue(double value) {
    const std::string text = RequestVars::plainNumber(value);
    if (text.find_first_not_of("-0123456789") == std::string::npos) {
        return static_cast<long long>(value);
    }
    return text;
}

RequestVars listVars(const std::string& id) {
    RequestVars vars;
    vars.add("ID", id)
        .addNumber("FASHION_SHOW_INDEX", CONFIG::VELMIRA_GOODS_DB_NO)
        .addNumber("STARTINDEX", 0)
        .addNumber("LIMITINDEX", LIST_LIMIT);
    return vars;
}

// The variables shared by entering, withdrawing and deleting a look.
RequestVars focusedLookVars() {
    const Record& look = CONFIG::DATA_OBJ;
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID)
        .add("LIST_NO", look.text("listNo"))
        .add("VELMIRA_SAVEDATA", look.text("saveData"))
        .addNumber("FLAG", CONFIG::USER_FLAG)
        .add("GOOD_TITLE", look.text("goodTitle"))
        .addNumber("GOOD_NO", ServerReply::toNumber(look.text("goodNo")));
    return vars;
}

struct FriendAlert {
    const char* type;
    const std::string& text;
};

const std::map<FriendAction, FriendAlert>& friendAlerts() {
    static const std::map<FriendAction, FriendAlert> alerts = {
        {FriendAction::Accept, {"FRIEND_ACCEPT_COMPLETE", MESSAGE::FRIEND_ACCPTE_COMPLETE}},
        {FriendAction::Refuse, {"FRIEND_DEFUSE_COMPLETE", MESSAGE::FRIEND_DEFUSE_COMPLETE}},
        {FriendAction::Delete, {"FRIEND_DELETE_COMPLETE", MESSAGE::FRIEND_DELETE_COMPLETE}},
        {FriendAction::Cancel, {"REQUIRE_FRIEND_CANCEL_COMPLETE", MESSAGE::FRIEND_CANCEL_COMPLETE}},
    };
    return alerts;
}

} // namespace

LoadingExchange::LoadingExchange(std::string checkType, DisplayObject& sender)
    : checkType_(std::move(checkType)), sender_(&sender) {}

LoadingExchange::SendFn LoadingExchange::requestOf(const std::string& checkType) {
    using L = LoadingExchange;
    static const std::map<std::string, SendFn> requests = {
        {"JOIN_IDPASS_COMPARE", &L::sendJoinCheck},
        {"JOIN_COMPLETE", &L::sendJoinComplete},
        {"LOGIN_IDPASS_COMPARE", &L::sendLogin},
        {"FIND_ID", &L::sendFindId},
        {"FIND_PASS", &L::sendFindPass},
        {"CHANGE_PASS_LOADING", &L::sendChangePass},
        {"CHANGE_EMAIL_LOADING", &L::sendChangeEmail},
        {"NEW_DRESS_ROOM_INFO", &L::sendNewLook},
        {"MY_ROOM_DATA_LOADING", &L::sendMyRoomList},
        {"FRIEND_ROOM_DATA_LOADING", &L::sendFriendRoomList},
        {"FASHION_SHOW_DATA_LOADING", &L::sendShowList},
        {"ATTEND_SHOW_LOADING", &L::sendAttendShow},
        {"ATTEND_NO_SHOW_LOADING", &L::sendAttendNoShow},
        {"DELETE_MY_LIST", &L::sendDeleteLook},
        {"ADD_POINT_LOADING", &L::sendAddPoint},
        {"FRIEND_REQUIRE_LOADING", &L::sendFriendRequire},
        {"FRIEND_ACCEPT_LOADING", &L::sendFriendRefresh},
        {"FRIEND_DEFUSE_LOADING", &L::sendFriendRefresh},
        {"FRIEND_DELETE_LOADING", &L::sendFriendRefresh},
        {"FRIEND_CANCEL_LOADING", &L::sendFriendRefresh},
    };
    auto found = requests.find(checkType);
    return found == requests.end() ? nullptr : found->second;
}

void LoadingExchange::start(HttpClient& http) {
    http_ = &http;
    if (SendFn request = requestOf(checkType_)) {
        (this->*request)();
    }
}

void LoadingExchange::keepUntilReported(std::shared_ptr<LoadingExchange> exchange) {
    if (exchange && exchange->busy()) {
        unreported().push_back(std::move(exchange));
    }
}

void LoadingExchange::post(const std::string& url, const RequestVars& vars, ReplyFn onReply) {
    std::weak_ptr<LoadingExchange> weak = weak_from_this();
    channel_.send(
        *http_, url, vars,
        [weak, onReply](const ServerReply& reply) {
            if (auto self = weak.lock()) {
                self->handleReply(onReply, reply);
            }
        },
        [weak] {
            if (auto self = weak.lock()) {
                self->handleFailure();
            }
        });
}

void LoadingExchange::handleReply(ReplyFn onReply, const ServerReply& reply) {
    // A login or join check whose popup was closed first must not leave an unconfirmed ID logged in.
    const bool unconfirmedID = checkType_ == "LOGIN_IDPASS_COMPARE" || checkType_ == "JOIN_IDPASS_COMPARE";
    if (!(unconfirmedID && closed())) {
        (this->*onReply)(reply);
    }
    forgetIfDone();
}

void LoadingExchange::handleFailure() {
    sendEvent("INTERNET_ERROR", {});
    forgetIfDone();
}

void LoadingExchange::forgetIfDone() {
    if (busy()) {
        return;
    }
    auto& kept = unreported();
    kept.erase(
        std::remove_if(kept.begin(), kept.end(), [this](const auto& held) { return held.get() == this; }),
        kept.end());
}

bool LoadingExchange::closed() const {
    return !sender_ || !sender_->stage();
}

void LoadingExchange::sendEvent(const std::string& name, Record obj) {
    if (sender_) {
        UserEvent::send(*sender_, name, std::move(obj));
    }
}

void LoadingExchange::command(const std::string& scene, Record more) {
    more.set("scene", scene);
    sendEvent("RE_INPUT_KEY_MOUSE", std::move(more));
}

void LoadingExchange::alert(const std::string& type, const std::string& desc) {
    sendEvent("MAKE_SUPER_POP", {{"scene", "ALERT"}, {"type", type}, {"desc", desc}});
}

// Accounts.

void LoadingExchange::sendJoinCheck() {
    post(CONFIG::USER_JOIN_STEP_1_URL, RequestVars().add("ID", CONFIG::USER_ID),
         &LoadingExchange::onJoinCheck);
}

void LoadingExchange::onJoinCheck(const ServerReply& reply) {
    if (is(reply, 0)) {
        command("REGISTER_FLAG");
    } else if (is(reply, 1)) {
        CONFIG::USER_ID.clear();
        command("RE_INPUT_ID");
    } else if (is(reply, 3)) {
        CONFIG::USER_INFO_INIT();
    }
}

void LoadingExchange::sendJoinComplete() {
    RequestVars vars;
    vars.add("ID", CONFIG::USER_ID)
        .add("PASS", CONFIG::USER_PASS_0)
        .addNumber("FLAG", CONFIG::USER_FLAG)
        .add("EMAIL", CONFIG::USER_EMAIL);
    post(CONFIG::USER_JOIN_STEP_2_URL, vars, &LoadingExchange::onJoinComplete);
}

void LoadingExchange::onJoinComplete(const ServerReply& reply) {
    if (is(reply, 0)) {
        CONFIG::USER_TOKEN = reply.textOr("token");
        command("REGISTER_OK");
    } else if (is(reply, 3)) {
        CONFIG::USER_INFO_INIT();
    }
}

void LoadingExchange::sendLogin() {
    RequestVars vars;
    vars.add("ID", CONFIG::USER_ID).add("PASS", CONFIG::USER_PASS_0);
    post(CONFIG::USER_LOGIN_URL, vars, &LoadingExchange::onLogin);
}

void LoadingExchange::onLogin(const ServerReply& reply) {
    if (is(reply, 0)) {
        CONFIG::USER_EMAIL = reply.textOr("email");
        CONFIG::USER_FLAG = reply.number("flag");
        resetPlayerLists(reply);
        CONFIG::USER_TOKEN = reply.textOr("token");
        command("LOGIN_OK");
    } else if (is(reply, 1)) {
        CONFIG::USER_INFO_INIT();
        command("LOGIN_ID_NONE");
    } else if (is(reply, 2)) {
        CONFIG::USER_INFO_INIT();
        command("LOGIN_PASS_FAIL");
    } else if (is(reply, 3)) {
        CONFIG::USER_INFO_INIT();
    }
}

void LoadingExchange::sendFindId() {
    post(CONFIG::USER_FIND_ID_URL, RequestVars().add("EMAIL", CONFIG::USER_EMAIL),
         &LoadingExchange::onFindId);
}

void LoadingExchange::onFindId(const ServerReply& reply) {
    if (is(reply, 0)) {
        command("FIND_ID_OK", {{"id", reply.textOr("id")}});
    } else if (is(reply, 1)) {
        CONFIG::USER_INFO_INIT();
        command("FIND_ID_FAIL");
    } else if (is(reply, 3)) {
        CONFIG::USER_INFO_INIT();
    }
}

void LoadingExchange::sendFindPass() {
    post(CONFIG::USER_FIND_PASS_URL, RequestVars().add("EMAIL", CONFIG::USER_EMAIL),
         &LoadingExchange::onFindPass);
}

void LoadingExchange::onFindPass(const ServerReply& reply) {
    if (is(reply, 0)) {
        command("FIND_PASS_OK");
    } else if (is(reply, 1)) {
        CONFIG::USER_INFO_INIT();
        command("FIND_PASS_FAIL");
    } else if (is(reply, 3)) {
        CONFIG::USER_INFO_INIT();
    }
}

void LoadingExchange::sendChangePass() {
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID).add("PASS", CONFIG::USER_PASS_0);
    post(CONFIG::SET_CHANGE_PASS_URL, vars, &LoadingExchange::onChangePass);
}

void LoadingExchange::onChangePass(const ServerReply& reply) {
    if (is(reply, 0)) {
        command("CHANGE_PASS_COMPLETE");
    }
}

void LoadingExchange::sendChangeEmail() {
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID).add("EMAIL", CONFIG::USER_EMAIL);
    post(CONFIG::SET_CHANGE_EMAIL_URL, vars, &LoadingExchange::onChangeEmail);
}

void LoadingExchange::onChangeEmail(const ServerReply& reply) {
    if (is(reply, 0)) {
        command("CHANGE_EMAIL_COMPLETE");
    }
}

// Looks and galleries.

void LoadingExchange::sendNewLook() {
    const Record& look = CONFIG::DATA_OBJ;
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID)
        .add("SAVEDATA", look.text("saveData"))
        .addNumber("FLAG", CONFIG::USER_FLAG)
        .add("SHOW_BOOL", "0")
        .add("GOODS_TITLE", look.text("goodTitle"))
        .add("GOODS_NO", look.text("goodNo"))
        .add("MOBILE", "1");
    post(CONFIG::NEW_DRESS_ROOM_UPDATE_INFO, vars, &LoadingExchange::onNewLook);
}

void LoadingExchange::onNewLook(const ServerReply& reply) {
    if (is(reply, 0)) {
        command("NEW_DRESS_ROOM_UPDATE_DATA");
    }
}

void LoadingExchange::sendMyRoomList() {
    post(CONFIG::GET_MY_IMAGE_THUMB_LIST_URL, listVars(CONFIG::USER_ID), &LoadingExchange::onMyRoomList);
}

void LoadingExchange::onMyRoomList(const ServerReply& reply) {
    CONFIG::DRESS_TEMP_OBJ = LookList();
    if (!is(reply, 0)) {
        return;
    }
    CONFIG::DRESS_TEMP_OBJ = LookListDecoder::decode(reply, LookListDecoder::Layout::MyList);
    sendEvent("CHANGE_MAINSP_CONTENTSP", {{"scene", "MY_ROOM"}});
    if (!CONFIG::USER_FRIEND_ARR_TEMP.empty()) {
        sendEvent("REQUIRE_DED_FRIEND_POP", {{"scene", "REQUIRE_DED_FRIEND_POP"}});
    } else {
        sendEvent("TERMINATE_LOADING", {{"scene", ""}});
    }
}

void LoadingExchange::sendFriendRoomList() {
    post(CONFIG::GET_MY_IMAGE_THUMB_LIST_URL, listVars(CONFIG::DATA_OBJ.text("memberID")),
         &LoadingExchange::onFriendRoomList);
}

void LoadingExchange::onFriendRoomList(const ServerReply& reply) {
    CONFIG::DRESS_TEMP_OBJ = LookList();
    if (is(reply, 3)) {
        debugLine(SERVER_CODE_ERROR);
    }
    if (!is(reply, 0)) {
        return;
    }
    CONFIG::DRESS_TEMP_OBJ = LookListDecoder::decode(reply, LookListDecoder::Layout::MyList);
    sendEvent("CHANGE_MAINSP_CONTENTSP", {{"scene", "FRIEND_ROOM"}});
    sendEvent("TERMINATE_LOADING", {{"scene", ""}});
}

void LoadingExchange::sendShowList() {
    RequestVars vars = listVars(CONFIG::USER_ID);
    vars.addNumber("DATATYPE", CONFIG::VELMIRA_FASHION_SHOW_INDEX);
    post(CONFIG::GET_FASHIONSHOW_IMAGE_THUMB_LIST_URL, vars, &LoadingExchange::onShowList);
}

void LoadingExchange::onShowList(const ServerReply& reply) {
    CONFIG::DRESS_TEMP_OBJ = LookList();
    if (!is(reply, 0)) {
        return;
    }
    CONFIG::DRESS_TEMP_OBJ = LookListDecoder::decode(reply, LookListDecoder::Layout::Show);
    sendEvent("CHANGE_MAINSP_CONTENTSP", {{"scene", "FASHION_SHOW"}});
    sendEvent("TERMINATE_LOADING", {{"scene", ""}});
}

void LoadingExchange::sendAttendShow() {
    RequestVars vars = focusedLookVars();
    vars.add("MOBILE", CONFIG::DATA_OBJ.text("mobile")).add("SHOW_BOOL", "1");
    post(CONFIG::SET_ATTEND_SHOW_URL, vars, &LoadingExchange::onAttendShow);
}

void LoadingExchange::onAttendShow(const ServerReply& reply) {
    if (is(reply, 0)) {
        command("ATTEND_SHOW_UPDATE_DATA");
    } else if (is(reply, 3)) {
        debugLine(SERVER_CODE_ERROR);
    }
}

void LoadingExchange::sendAttendNoShow() {
    RequestVars vars = focusedLookVars();
    vars.add("SHOW_BOOL", "0");
    post(CONFIG::SET_ATTEND_SHOW_NO_URL, vars, &LoadingExchange::onAttendNoShow);
}

void LoadingExchange::onAttendNoShow(const ServerReply& reply) {
    if (is(reply, 0)) {
        command("ATTEND_SHOW_NO_UPDATE_DATA");
    }
}

void LoadingExchange::sendDeleteLook() {
    RequestVars vars = focusedLookVars();
    vars.add("SHOW_BOOL", "0");
    post(CONFIG::SET_DELETE_MY_LIST_URL, vars, &LoadingExchange::onDeleteLook);
}

void LoadingExchange::onDeleteLook(const ServerReply& reply) {
    if (is(reply, 0)) {
        command("DELETE_MY_LIST_DATA");
    }
}

// Scores and friends.

void LoadingExchange::sendAddPoint() {
    const Record& look = CONFIG::DATA_OBJ;
    const std::string listNo = look.text("velmiraListNo");
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID)
        .add("ADDED_POINT_USER_ID", look.text("memberID"))
        .add("VELMIRA_LIST_NO", listNo)
        .add("CHECKED_POINT_LIST",
             HashList::encode(HashList::with(CONFIG::USER_CHECKED_POINT_LIST_ARR, listNo)))
        .add("ADD_POINT_VALUE", look.text("pointValue"));
    post(CONFIG::SET_FASHIONSHOW_POINT_ADD_URL, vars, &LoadingExchange::onAddPoint);
}

void LoadingExchange::onAddPoint(const ServerReply& reply) {
    if (!is(reply, 0)) {
        return;
    }
    resetPlayerLists(reply);
    CONFIG::DATA_OBJ.set("newTotalPoint", numberValue(reply.number("newTotalPoint")));
    CONFIG::DATA_OBJ.set("newTotalVote", numberValue(reply.number("newTotalVote")));
    command("CONTENTS_SP_FOCUS_ADD_POINT_COMPLETE");
}

void LoadingExchange::sendFriendRequire() {
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID).add("ADDED_USER_ID", CONFIG::DATA_OBJ.text("memberID"));
    post(CONFIG::SET_FASHIONSHOW_FRIEND_ADD_URL, vars, &LoadingExchange::onFriendRequire);
}

void LoadingExchange::onFriendRequire(const ServerReply& reply) {
    if (is(reply, 0)) {
        resetPlayerLists(reply);
        alert("FRIEND_REQUIRE_COMPLETE", MESSAGE::FASHION_SHOW_FRAND_REQUIRE_COMPLETE);
    }
}

void LoadingExchange::sendFriendRefresh() {
    friendID_ = CONFIG::DATA_OBJ.text("memberID");
    const auto friendValue = CONFIG::DATA_OBJ.integer("friendValue");
    friendAction_ = friendValue ? FriendActions::fromValue(*friendValue) : std::nullopt;
    RequestVars vars = RequestVars::forPlayer();
    vars.add("ID", CONFIG::USER_ID).add("ADDED_USER_ID", friendID_);
    post(CONFIG::GET_FRIEND_DATA_URL, vars, &LoadingExchange::onFriendRefresh);
}

void LoadingExchange::onFriendRefresh(const ServerReply& reply) {
    if (!is(reply, 0)) {
        return;
    }
    resetPlayerLists(reply);
    CONFIG::setOtherPlayerLists(reply.textOr("yourfriend"), reply.textOr("yourfriendTemp"),
                                reply.textOr("yourfriendTempRequest"));
    sendFriendUpdate();
}

void LoadingExchange::sendFriendUpdate() {
    if (!friendAction_) {
        return;
    }
    const FriendSides lists = FriendActions::apply(
        *friendAction_, CONFIG::USER_ID,
        {CONFIG::USER_FRIEND_ARR, CONFIG::USER_FRIEND_ARR_TEMP, CONFIG::USER_FRIEND_TEMP_REQUEST_ARR},
        friendID_, {CONFIG::FRIEND_DATA_ARR, CONFIG::FRIEND_TEMP_ARR, CONFIG::FRIEND_REQUEST_ARR});
    RequestVars vars = RequestVars::forPlayer();
    vars.add("USER_ID", CONFIG::USER_ID)
        .add("USER_FRIEND_DATA", HashList::encode(lists.player.friends))
        .add("USER_FRIEND_TEMP", HashList::encode(lists.player.received))
        .add("USER_FRIEND_REQUEST", HashList::encode(lists.player.sent))
        .add("FRIEND_ID", friendID_)
        .add("FRIEND_DATA", HashList::encode(lists.other.friends))
        .add("FRIEND_TEMP", HashList::encode(lists.other.received))
        .add("FRIEND_REQUEST", HashList::encode(lists.other.sent));
    if (*friendAction_ == FriendAction::Cancel) {
        debugLine("sendData.USER_FRIEND_TEMP : " + HashList::encode(lists.player.received));
    }
    post(CONFIG::SET_FRIEND_ACCPTE_URL, vars, &LoadingExchange::onFriendUpdate);
}

void LoadingExchange::onFriendUpdate(const ServerReply& reply) {
    if (!is(reply, 0)) {
        return;
    }
    resetPlayerLists(reply);
    if (friendAction_) {
        const FriendAlert& done = friendAlerts().at(*friendAction_);
        alert(done.type, done.text);
    }
}

} // namespace velmira
