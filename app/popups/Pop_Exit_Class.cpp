/*
 * Asks the exit question and, on yes, clears the user info before asking the router to exit.
 */
#include "popups/Pop_Exit_Class.h"

#include "state/CONFIG.h"
#include "state/MESSAGE.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

Pop_Exit_Class::Pop_Exit_Class() : Pop_QuestionClass("Pop_Exit_Class", MESSAGE::EXIT_DESC) {}

void Pop_Exit_Class::yesFN() {
    CONFIG::USER_INFO_INIT();
    send(router::exitApp());
}

} // namespace velmira
