#include "toolkit/Father.h"

#include "toolkit/Quorin_Util.h"
#include "toolkit/UserEvent.h"

namespace velmira {

Father::Father(const std::string& symbol)
    : Clip(Quorin_Util::symbolDef(symbol), Quorin_Util::symbolSource()) {
    setName(symbol);
}

void Father::initEvent() {
    takeBackKey();
}

void Father::keyDownFunc(KeyEvent& event) {
    if (event.key() != Key::Back) {
        return;
    }
    event.preventDefault();
    backKeyFN();
}

void Father::resetbackKeyFN() {
    takeBackKey();
}

void Father::takeBackKey() {
    // The stage's handler outlives no content: once this one is gone the key it held is still taken, as this
    // content would have taken it, until another content takes the key.
    std::weak_ptr<Father> holder = std::static_pointer_cast<Father>(shared_from_this());
    Quorin_Util::takeBackKey([holder](KeyEvent& event) {
        if (auto self = holder.lock()) {
            self->keyDownFunc(event);
        } else if (event.key() == Key::Back) {
            event.preventDefault();
        }
    });
}

void Father::send(const RouterEvent& event) {
    UserEvent::send(*this, event);
}

Clip* Father::artClip(const std::string& name) const {
    return getChildByNameAs<Clip>(name);
}

} // namespace velmira
