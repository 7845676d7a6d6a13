#pragma once

#include "popups/Pop_Friend_RequestClass.h"
#include "popups/PopupChrome.h"
#include "toolkit/ButtonGroup.h"
#include "toolkit/Father.h"

#include <functional>
#include <memory>
#include <string>

namespace velmira {

// The second-layer popup host: an alert, a confirm popup, the loading popup or the friend request question,
// chosen by its type. Its back key, close button, alert button and confirm "no" all run backKeyFN.
class PopupSuperSpClass : public Father {
public:
    enum class Kind { None, Alert, Confirm, Loading, FriendRequest };

    // Makes the friend request question's content (accept bt_0, refuse bt_1). Without one the question is not
    // shown and its type leaves the layer empty.
    static inline std::function<std::shared_ptr<Father>()> FRIEND_REQUEST_CONTENT = [] {
        return Father::create<Pop_Friend_RequestClass>();
    };

    PopupSuperSpClass(std::string desc, std::string type);

    const char* className() const override { return "PopupSuperSpClass"; }

    static Kind kindOf(const std::string& type);
    // Whether this build can show the type; others leave the second popup layer empty.
    static bool knows(const std::string& type);

    const std::string& desc() const { return desc_; }
    const std::string& type() const { return type_; }
    Kind kind() const { return kind_; }
    DisplayObject* content() const { return content_.get(); }

    void initEvent() override;
    void backKeyFN() override;

private:
    std::shared_ptr<DisplayObject> makeContent();
    void setUpButtons();
    void upFN(int index);
    void yesFN();
    void friendAnswerFN(long long friendValue, const std::string& loadingType);

    std::string desc_;
    std::string type_;
    Kind kind_;
    std::shared_ptr<DisplayObject> content_;
    std::unique_ptr<PopupChrome> chrome_;
    ButtonGroup buttons_;
};

} // namespace velmira
