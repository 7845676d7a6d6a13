#pragma once

#include "platform/display/Clip.h"
#include "platform/display/Event.h"
#include "toolkit/RouterEvent.h"

#include <memory>
#include <string>
#include <utility>

namespace velmira {

// Base of the scenes, the popup hosts and three popup contents: the back-key holder and the router's hooks.
class Father : public Clip {
public:
    // The art symbol whose frames this content shows; an empty name gives a content without art.
    explicit Father(const std::string& symbol = "");

    // Makes a content the way its constructor would in a language with virtual calls from constructors:
    // build, then init, then initEvent (which takes the back key).
    template <class T, class... Args> static std::shared_ptr<T> create(Args&&... args) {
        auto content = std::make_shared<T>(std::forward<Args>(args)...);
        content->init();
        content->initEvent();
        return content;
    }

    virtual void initEvent();
    virtual void keyDownFunc(KeyEvent& event);
    virtual void backKeyFN() {}
    virtual void init() {}
    virtual void resetResourceFN() {}
    virtual void resetbackKeyFN();
    virtual void itemResetFN() {}
    virtual void resetAttendShowFocusFN() {}
    virtual void resetPointFN() {}

protected:
    void takeBackKey();
    // A bubbling UserEvent from this content.
    void send(const RouterEvent& event);
    // A named child placed in the art, or nullptr.
    Clip* artClip(const std::string& name) const;
};

} // namespace velmira
