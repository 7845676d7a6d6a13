/*
 * Gathers the details for a new account and asks the server step to compare the ID. Opening the
 * popup clears the user info, and okFN fills CONFIG again only after every field has passed.
 */
#include "popups/Pop_JoinClass.h"

#include "state/CONFIG.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

using Kind = CredentialRules::FieldKind;

Pop_JoinClass::Pop_JoinClass() : Pop_AccountClass("Pop_JoinClass") {
    CONFIG::USER_INFO_INIT();
    idT_ = field("idT", Kind::Id);
    passT_0_ = field("passT_0", Kind::Password);
    passT_1_ = field("passT_1", Kind::Password);
    emailT_ = field("emailT", Kind::Email);
    btInit(2);
    startFocusTimer(idT_);
}

void Pop_JoinClass::upFN(int index) {
    if (index == 0) {
        okFN();
    } else if (index == 1) {
        send(router::closePop());
    }
}

void Pop_JoinClass::okFN() {
    const std::string id = textOf(idT_);
    const std::string pass0 = textOf(passT_0_);
    const std::string pass1 = textOf(passT_1_);
    const std::string email = textOf(emailT_);
    // The chain stops at the first failure, so the password pair is checked only after the ID
    // passes, and the e-mail last.
    if (alertOn(CredentialRules::idCheck(id)) || passPairFails(passT_0_, passT_1_) ||
        alertOn(CredentialRules::emailCheck(email))) {
        return;
    }
    CONFIG::USER_ID = id;
    CONFIG::USER_PASS_0 = pass0;
    CONFIG::USER_PASS_1 = pass1;
    CONFIG::USER_EMAIL = email;
    send(router::loading("JOIN_IDPASS_COMPARE"));
}

} // namespace velmira
