/*
 * Answers yes by resetting the user data first and only then sending LOGOUT_GO_INDEX, so its
 * handler finds the reset state.
 */
#include "popups/Pop_LogOut_Class.h"

#include "state/CONFIG.h"
#include "state/MESSAGE.h"

namespace velmira {

Pop_LogOut_Class::Pop_LogOut_Class() : Pop_QuestionClass("Pop_LogOut_Class", MESSAGE::LOGOUT_DESC) {}

void Pop_LogOut_Class::yesFN() {
    CONFIG::USER_INFO_INIT();
    send("RE_INPUT_KEY_MOUSE", {{"scene", "LOGOUT_GO_INDEX"}});
}

} // namespace velmira
