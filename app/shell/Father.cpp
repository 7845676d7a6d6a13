#include "shell/Father.h"

#include "shell/Quorin_Util.h"
#include "shell/UserEvent.h"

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
    // The handler keeps its content alive until the key moves on, so a content removed while holding it still
    // keeps the platform from acting on the key; what that content sends from outside the tree reaches
    // nobody.
    std::shared_ptr<Father> self = std::static_pointer_cast<Father>(shared_from_this());
    Quorin_Util::takeBackKey([self](KeyEvent& event) { self->keyDownFunc(event); });
}

void Father::send(const std::string& name, Record obj) {
    UserEvent::send(*this, name, std::move(obj));
}

Clip* Father::artClip(const std::string& name) const {
    return getChildByNameAs<Clip>(name);
}

} // namespace velmira
