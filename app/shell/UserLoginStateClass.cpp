/*
 * Shows two buttons whose look follows the login state, each state being a frame of btSet_R. After
 * every change of frame the buttons are fetched, scaled and placed again. A press asks for a
 * popup, and for the first button USER_ID at that moment decides which, not the frame shown.
 */
#include "shell/UserLoginStateClass.h"

#include "state/CONFIG.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/SceneFit.h"
#include "toolkit/UserEvent.h"

namespace velmira {

UserLoginStateClass::UserLoginStateClass()
    : Clip(Quorin_Util::symbolDef("UserLoginStateClass"), Quorin_Util::symbolSource()),
      buttons_([this](int index) { upFN(index); }) {
    setName("logInStateSp");
    if (Clip* set = getChildByNameAs<Clip>("btSet_R")) {
        set->gotoAndStop(set->currentFrame());
        setUpButton(set->getChildByNameAs<Clip>("bt"), 0);
        setUpButton(set->getChildByNameAs<Clip>("bt_exit"), 1);
    }
    userLoginNext(1);
    // Follows userLoginNext(1), since the width depends on how the buttons were scaled and spaced.
    setX(Quorin_Util::APP_STAGE_WIDTH - SceneFit::sideMargin() - width() - 5 * Quorin_Util::APP_STAGE_SCALE);
}

void UserLoginStateClass::userLoginNext(int state) {
    Clip* set = getChildByNameAs<Clip>("btSet_R");
    if (!set) {
        return;
    }
    set->gotoAndStop(state);
    // Looked up again because another frame can hold other clips.
    setUpButton(set->getChildByNameAs<Clip>("bt"), 0);
    setUpButton(set->getChildByNameAs<Clip>("bt_exit"), 1);
    btInit();
}

void UserLoginStateClass::btInit() {
    buttons_.btInit();
}

void UserLoginStateClass::setUpButton(Clip* button, int index) {
    if (!button) {
        return;
    }
    button->gotoAndStop(1);
    Quorin_Util::SCALE_FN(*button);
    // Index 0 stands at x 0, index 1 at 80 times the app scale.
    button->setX(Quorin_Util::DESIGN_80 * index);
    buttons_.add(button, index);
}

void UserLoginStateClass::upFN(int index) {
    if (index == 1) {
        UserEvent::send(*this, router::pop("EXIT"));
    } else {
        UserEvent::send(*this, router::pop(CONFIG::USER_ID.empty() ? "ID" : "LOGOUT"));
    }
}

} // namespace velmira
