/*
 * Checks the typed address and hands it to the loading popup through shared state, using the base
 * class for the field, buttons, focus and alert.
 */
#include "popups/Pop_Change_EmailClass.h"

#include "state/CONFIG.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

Pop_Change_EmailClass::Pop_Change_EmailClass() : Pop_AccountClass("Pop_Change_EmailClass") {
    emailT_ = field("emailT", CredentialRules::FieldKind::Email);
    btInit(2);
    scaleButtons(2);
    startFocusTimer(emailT_);
}

void Pop_Change_EmailClass::upFN(int index) {
    if (index == 0) {
        okFN();
    } else if (index == 1) {
        send(router::closePop());
    }
}

void Pop_Change_EmailClass::okFN() {
    const std::string email = textOf(emailT_);
    if (alertOn(CredentialRules::emailCheck(email))) {
        return;
    }
    // Stored only after the check passes, so a rejected address leaves the previous value
    // untouched.
    CONFIG::USER_EMAIL = email;
    send(router::loading("CHANGE_EMAIL_LOADING"));
}

} // namespace velmira
