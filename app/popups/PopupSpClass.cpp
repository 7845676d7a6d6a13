#include "popups/PopupSpClass.h"

#include "net/JoinCancelRequest.h"
#include "popups/Pop_Exit_Class.h"
#include "popups/Pop_LogOut_Class.h"
#include "shell/Quorin_Util.h"
#include "state/CONFIG.h"

#include <functional>
#include <map>

namespace vm {

namespace {

using ContentFactory = std::function<std::shared_ptr<DisplayObject>()>;

// Popup types whose contents this build has; the others leave the first popup layer empty.
const std::map<std::string, ContentFactory>& contentTable() {
    static const std::map<std::string, ContentFactory> table = {
        {"LOGOUT", [] { return std::make_shared<Pop_LogOut_Class>(); }},
        {"EXIT", [] { return std::make_shared<Pop_Exit_Class>(); }},
    };
    return table;
}

} // namespace

PopupSpClass::PopupSpClass(std::string type) : type_(std::move(type)) {
    setName("PopupSpClass");
    auto factory = contentTable().find(type_);
    if (factory != contentTable().end()) {
        content_ = factory->second();
    }
    if (content_ && type_ == "FLAG") {
        Quorin_Util::SCALE_FN(*content_);
    }
    chrome_ = std::make_unique<PopupChrome>(*this, content_, [this] { backKeyFN(); });
}

bool PopupSpClass::hasContent(const std::string& type) {
    return contentTable().count(type) != 0;
}

void PopupSpClass::backKeyFN() {
    if (type_ == "FLAG") {
        // Leaving the second step of joining: the ID that passed step 1 is let go before the user info is
        // cleared.
        JoinCancelRequest::send(CONFIG::USER_ID);
        CONFIG::USER_INFO_INIT();
        send("MAKE_POP", {{"scene", "JOIN"}});
        return;
    }
    send("MAKE_POP", {{"scene", "TERMINATE_POP"}});
}

} // namespace vm
