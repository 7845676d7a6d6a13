/*
 * Collects a new password typed twice and, once the pair passes its check, leaves both copies in
 * CONFIG for the loading step it asks the router for.
 */
#include "popups/Pop_Change_PassClass.h"

#include "state/CONFIG.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

using Kind = CredentialRules::FieldKind;

Pop_Change_PassClass::Pop_Change_PassClass() : Pop_AccountClass("Pop_Change_PassClass") {
    passT_0_ = field("passT_0", Kind::Password);
    passT_1_ = field("passT_1", Kind::Password);
    btInit(2);
    scaleButtons(2);
    startFocusTimer(passT_0_);
}

void Pop_Change_PassClass::upFN(int index) {
    if (index == 0) {
        okFN();
    } else if (index == 1) {
        send(router::closePop());
    }
}

void Pop_Change_PassClass::okFN() {
    // A pair that fails returns before CONFIG is touched, so USER_PASS_0 and USER_PASS_1 keep
    // their earlier values.
    if (passPairFails(passT_0_, passT_1_)) {
        return;
    }
    CONFIG::USER_PASS_0 = textOf(passT_0_);
    CONFIG::USER_PASS_1 = textOf(passT_1_);
    send(router::loading("CHANGE_PASS_LOADING"));
}

} // namespace velmira
