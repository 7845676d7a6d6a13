/*
 * Asks the logout question and, on yes, clears the user info before sending the LOGOUT_GO_INDEX
 * command.
 */
#include "popups/Pop_LogOut_Class.h"

#include "state/CONFIG.h"
#include "state/MESSAGE.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

Pop_LogOut_Class::Pop_LogOut_Class() : Pop_QuestionClass("Pop_LogOut_Class", MESSAGE::LOGOUT_DESC) {}

void Pop_LogOut_Class::yesFN() {
    CONFIG::USER_INFO_INIT();
    send(router::command("LOGOUT_GO_INDEX"));
}

} // namespace velmira
