/*
 * Turns a popup type into a framed content by way of a table of factories. The frame's close
 * button and the back key both end in backKeyFN, so they act alike. FLAG is the one type handled
 * apart, in its scaling and in the way it is left.
 */
#include "popups/PopupSpClass.h"

#include "popups/Pop_AddPoint_Class.h"
#include "popups/Pop_Change_EmailClass.h"
#include "popups/Pop_Change_PassClass.h"
#include "popups/Pop_Exit_Class.h"
#include "popups/Pop_FindClass.h"
#include "popups/Pop_FlagClass.h"
#include "popups/Pop_Friend_List_Class.h"
#include "popups/Pop_JoinClass.h"
#include "popups/Pop_LogOut_Class.h"
#include "popups/Pop_LoginClass.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"

#include <functional>
#include <map>

namespace velmira {

namespace {

using ContentFactory = std::function<std::shared_ptr<DisplayObject>()>;

// Popup types whose contents this build has; the others leave the first popup layer empty.
const std::map<std::string, ContentFactory>& contentTable() {
    // Holds factories, not contents, so hasContent can test a type without building a popup.
    static const std::map<std::string, ContentFactory> table = {
        {"LGOIN_ID", [] { return std::make_shared<Pop_LoginClass>(); }},
        {"JOIN", [] { return std::make_shared<Pop_JoinClass>(); }},
        {"FLAG", [] { return std::make_shared<Pop_FlagClass>(); }},
        {"FIND", [] { return std::make_shared<Pop_FindClass>(); }},
        {"CHANGE_PASS", [] { return std::make_shared<Pop_Change_PassClass>(); }},
        {"CHANGE_EMAIL", [] { return std::make_shared<Pop_Change_EmailClass>(); }},
        {"POINT", [] { return Father::create<Pop_AddPoint_Class>(); }},
        {"FRIEND_LIST_SHOW", [] { return Father::create<Pop_Friend_List_Class>(); }},
        {"LOGOUT", [] { return std::make_shared<Pop_LogOut_Class>(); }},
        {"EXIT", [] { return std::make_shared<Pop_Exit_Class>(); }},
    };
    return table;
}

} // namespace

PopupSpClass::PopupSpClass(std::string type) : type_(std::move(type)) {
    setName("PopupSpClass");
    auto factory = contentTable().find(type_);
    // An unlisted type leaves content_ null, and the chrome is still built around nothing.
    if (factory != contentTable().end()) {
        content_ = factory->second();
    }
    if (content_ && type_ == "FLAG") {
        // This has to come before the chrome, which rescales a content still at scale 1. The
        // fitGrid method of the flag popup also counts on it when it divides its room by
        // APP_STAGE_SCALE.
        Quorin_Util::SCALE_FN(*content_);
    }
    chrome_ = std::make_unique<PopupChrome>(*this, content_, [this] { backKeyFN(); });
}

bool PopupSpClass::hasContent(const std::string& type) {
    return contentTable().count(type) != 0;
}

void PopupSpClass::backKeyFN() {
    if (type_ == "FLAG") {
        // The flag step holds a reserved ID, so leaving it cancels the join and returns to the
        // join popup instead of only closing.
        Pop_FlagClass::leaveFN(*this);
        return;
    }
    send(router::closePop());
}

} // namespace velmira
