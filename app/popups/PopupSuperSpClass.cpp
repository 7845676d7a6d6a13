/*
 * Works out from the popup type what to show in the second layer, frames it and turns the player's
 * answer into a router event. The constructor settles kind_ first, because the content, the frame
 * and the buttons all depend on it. An answer closes the popup, sends a command or asks for a
 * loading popup, and DATA_OBJ carries friendValue to that loading step. The tables at the top hold
 * what differs between types, and the methods below only look types up in them.
 */
#include "popups/PopupSuperSpClass.h"

#include "net/LoadingExchange.h"
#include "net/Pop_LoadingClass.h"
#include "platform/display/TextField.h"
#include "state/CONFIG.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"

#include <map>
#include <set>

namespace velmira {

namespace {

// kindOf tries this set first, so a type listed here is an alert even if another table also knows
// it.
const std::set<std::string>& alertTypes() {
    static const std::set<std::string> types = {
        "ALERT",
        "CHANGE_PASS_COMPLETE",
        "CHANGE_EMAIL_COMPLETE",
        "FRIEND_REQUIRE_COMPLETE",
        "REQUIRE_FRIEND_CANCEL_COMPLETE",
        "FRIEND_ACCEPT_COMPLETE",
        "FRIEND_DEFUSE_COMPLETE",
        "FRIEND_DELETE_COMPLETE",
        "INTERNET_ERROR_COMPLETE",
    };
    return types;
}

// yesFN looks at command first, so a row with a command has its loading and friendValue ignored.
struct ConfirmYes {
    std::string command;   // a router command, or
    std::string loading;   // a loading popup in the confirm popup's place,
    long long friendValue; // after setting friendValue when it is not negative
};

const std::map<std::string, ConfirmYes>& confirmTable() {
    static const std::map<std::string, ConfirmYes> table = {
        {"RESET_ITME", {"CONTENTS_SP_FOCUS_RESET", "", -1}},
        {"RESET_DRESS", {"CHANGE_MY_ROOM_GO", "", -1}},
        {"DRESS_STOP_BACK", {"CHANGE_MY_ROOM_GO_INDEX", "", -1}},
        {"DELETE_DRESS", {"", "DELETE_MY_LIST", -1}},
        {"ATTEND_SHOW_REQUIRE", {"", "ATTEND_SHOW_LOADING", -1}},
        {"ATTEND_SHOW_NO_REQUIRE", {"", "ATTEND_NO_SHOW_LOADING", -1}},
        {"FASHION_SHOW_FRIEND_REQUIRE", {"", "FRIEND_REQUIRE_LOADING", -1}},
        {"FASHION_SHOW_FRIEND_REQUIRE_CANCEL", {"", "FRIEND_CANCEL_LOADING", 3}},
        {"FRIEND_DELETE_REQUIRE", {"", "FRIEND_DELETE_LOADING", 2}},
    };
    return table;
}

// What closing a popup of the type reports; types not listed only close it.
const std::map<std::string, std::string>& closeCommands() {
    // RESET_DRESS is the one confirm type here: its no button sends REFRESH_DRESS_ROOM, while its
    // yes button sends CHANGE_MY_ROOM_GO.
    static const std::map<std::string, std::string> table = {
        {"CHANGE_PASS_COMPLETE", "CONTENTS_SP_FOCUS"},
        {"CHANGE_EMAIL_COMPLETE", "CONTENTS_SP_FOCUS"},
        {"REQUIRE_FRIEND_CANCEL_COMPLETE", "CONTENTS_SP_FOCUS"},
        {"FRIEND_REQUIRE_COMPLETE", "CONTENTS_SP_FOCUS"},
        {"FRIEND_ACCEPT_COMPLETE", "REFRESH_FRIEND_FUNCTION"},
        {"FRIEND_DEFUSE_COMPLETE", "REFRESH_FRIEND_FUNCTION"},
        {"FRIEND_DELETE_COMPLETE", "REFRESH_FRIEND_LIST_WINDOW"},
        {"INTERNET_ERROR_COMPLETE", "REFRESH_INETERNET_ERROR_WINDOW"},
        {"RESET_DRESS", "REFRESH_DRESS_ROOM"},
    };
    return table;
}

std::shared_ptr<Father> makeFriendRequestContent() {
    // FRIEND_REQUEST_CONTENT may be empty. The request then has no content, and knows reports its
    // type as unknown.
    return PopupSuperSpClass::FRIEND_REQUEST_CONTENT ? PopupSuperSpClass::FRIEND_REQUEST_CONTENT() : nullptr;
}

} // namespace

// kindOf reads the member type_, since the parameter has been moved from by then; type_ therefore
// has to be declared before kind_.
PopupSuperSpClass::PopupSuperSpClass(std::string desc, std::string type)
    : desc_(std::move(desc)), type_(std::move(type)), kind_(kindOf(type_)),
      buttons_([this](int index) { upFN(index); }, ButtonGroup::Kind::Single) {
    setName("PopupSuperSpClass");
    content_ = makeContent();
    chrome_ = std::make_unique<PopupChrome>(*this, content_, [this] { backKeyFN(); });
    if (kind_ == Kind::Loading) {
        // A loading popup shows its content on the bare backdrop, without frame or close button.
        chrome_->hideFrame();
    }
    setUpButtons();
}

PopupSuperSpClass::Kind PopupSuperSpClass::kindOf(const std::string& type) {
    if (alertTypes().count(type)) {
        return Kind::Alert;
    }
    if (LoadingExchange::isLoadingType(type)) {
        return Kind::Loading;
    }
    if (confirmTable().count(type)) {
        return Kind::Confirm;
    }
    if (type == "REQUIRE_DED_FRIEND") {
        return Kind::FriendRequest;
    }
    return Kind::None;
}

bool PopupSuperSpClass::knows(const std::string& type) {
    const Kind kind = kindOf(type);
    if (kind == Kind::FriendRequest) {
        // The type name alone is not enough here: without a factory there would be a frame with
        // nothing to answer.
        return static_cast<bool>(FRIEND_REQUEST_CONTENT);
    }
    return kind != Kind::None;
}

std::shared_ptr<DisplayObject> PopupSuperSpClass::makeContent() {
    switch (kind_) {
    case Kind::Alert:
    case Kind::Confirm: {
        auto box = Quorin_Util::makeClip(kind_ == Kind::Alert ? "Pop_Alert" : "Pop_Alert_Two");
        if (auto* descT = box->getChildByNameAs<TextField>("descT")) {
            descT->setText(desc_);
        }
        return box;
    }
    case Kind::Loading:
        return std::make_shared<Pop_LoadingClass>(type_);
    case Kind::FriendRequest:
        return makeFriendRequestContent();
    case Kind::None:
        break;
    }
    return nullptr;
}

void PopupSuperSpClass::setUpButtons() {
    auto* box = dynamic_cast<Container*>(content_.get());
    // A null content fails the cast and leaves here too, so an unknown type gets no buttons.
    if (!box || kind_ == Kind::Loading) {
        return;
    }
    buttons_.add(box->getChildByNameAs<Clip>("bt_0"), 0);
    // An alert has a single button; a confirm and a friend request use bt_1 as their second
    // answer.
    if (kind_ != Kind::Alert) {
        buttons_.add(box->getChildByNameAs<Clip>("bt_1"), 1);
    }
}

void PopupSuperSpClass::initEvent() {
    Father::initEvent();
    // The friend request question holds the key itself, and does nothing with it.
    if (auto* question = dynamic_cast<Father*>(content_.get())) {
        question->resetbackKeyFN();
    }
}

// The common way out: the frame's close button, an alert's bt_0 and a confirm's bt_1 all come
// here.
void PopupSuperSpClass::backKeyFN() {
    // An ID the server has not confirmed never counts as logged in.
    if (LoadingExchange::sendsUnconfirmedId(type_)) {
        CONFIG::USER_INFO_INIT();
    }
    // A listed type sends its command in place of closeSuperPop, not in addition to it.
    auto command = closeCommands().find(type_);
    if (command != closeCommands().end()) {
        send(router::command(command->second));
        return;
    }
    send(router::closeSuperPop());
}

void PopupSuperSpClass::upFN(int index) {
    // Tested first because both buttons of a friend request are answers, so neither may fall
    // through to backKeyFN.
    if (kind_ == Kind::FriendRequest) {
        if (index == 0) {
            friendAnswerFN(0, "FRIEND_ACCEPT_LOADING");
        } else {
            friendAnswerFN(1, "FRIEND_DEFUSE_LOADING");
        }
        return;
    }
    if (kind_ == Kind::Confirm && index == 0) {
        yesFN();
        return;
    }
    backKeyFN();
}

void PopupSuperSpClass::yesFN() {
    // The lookup cannot miss, because kind_ is Confirm only for types in this table; calling yesFN
    // for another kind would make at throw.
    const ConfirmYes& yes = confirmTable().at(type_);
    if (!yes.command.empty()) {
        send(router::command(yes.command));
        return;
    }
    // FRIEND_DELETE_REQUIRE stores 2 here, while DELETE_DRESS carries -1 and leaves DATA_OBJ as it
    // is.
    if (yes.friendValue >= 0) {
        CONFIG::DATA_OBJ.set("friendValue", yes.friendValue);
    }
    send(router::loading(yes.loading));
}

void PopupSuperSpClass::friendAnswerFN(long long friendValue, const std::string& loadingType) {
    // Set before the event goes out, so the value is in place when loading starts. Accept is 0 and
    // refuse 1, distinct from the 2 and 3 in confirmTable; Pop_Friend_RequestClass puts memberID
    // in the same record.
    CONFIG::DATA_OBJ.set("friendValue", friendValue);
    send(router::loading(loadingType));
}

} // namespace velmira
