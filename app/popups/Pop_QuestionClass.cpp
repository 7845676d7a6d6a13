/*
 * Builds a question from a symbol and a text and routes its two buttons, leaving only yesFN for a
 * subclass to write.
 */
#include "popups/Pop_QuestionClass.h"

#include "platform/display/TextField.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/UserEvent.h"

namespace velmira {

Pop_QuestionClass::Pop_QuestionClass(const std::string& symbol, const std::string& desc)
    : Clip(Quorin_Util::symbolDef(symbol), Quorin_Util::symbolSource()),
      buttons_([this](int index) { upFN(index); }) {
    setName(symbol);
    if (auto* descT = getChildByNameAs<TextField>("descT")) {
        descT->setText(desc);
    }
    buttons_.add(getChildByNameAs<Clip>("bt_0"), 0);
    buttons_.add(getChildByNameAs<Clip>("bt_1"), 1);
}

void Pop_QuestionClass::noFN() {
    send(router::closePop());
}

void Pop_QuestionClass::send(const RouterEvent& event) {
    UserEvent::send(*this, event);
}

void Pop_QuestionClass::upFN(int index) {
    if (index == 0) {
        // yesFN is pure in this class, so it may run only from a button once the subclass is
        // built, not from this constructor.
        yesFN();
    } else {
        noFN();
    }
}

} // namespace velmira
