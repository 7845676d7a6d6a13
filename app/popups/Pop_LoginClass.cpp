/*
 * Checks the form of the ID and password, then leaves them in CONFIG for the LOGIN_IDPASS_COMPARE
 * step. The ways to the join and find popups clear the user info first.
 */
#include "popups/Pop_LoginClass.h"

#include "state/CONFIG.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

using Kind = CredentialRules::FieldKind;

Pop_LoginClass::Pop_LoginClass() : Pop_AccountClass("Pop_LoginClass") {
    idT_ = field("idT", Kind::Id);
    passT_ = field("passT", Kind::Password);
    btInit(3);
    startFocusTimer(idT_);
}

void Pop_LoginClass::upFN(int index) {
    switch (index) {
    case 0:
        loginFN();
        break;
    case 1:
        CONFIG::USER_INFO_INIT();
        send(router::pop("JOIN"));
        break;
    case 2:
        CONFIG::USER_INFO_INIT();
        send(router::pop("FIND"));
        break;
    default:
        break;
    }
}

void Pop_LoginClass::loginFN() {
    const std::string id = textOf(idT_);
    const std::string pass = textOf(passT_);
    if (alertOn(CredentialRules::idCheck(id)) || alertOn(CredentialRules::passCheck(pass))) {
        return;
    }
    CONFIG::USER_ID = id;
    CONFIG::USER_PASS_0 = pass;
    // The single field fills both slots, so the two stay equal, as the join step also leaves them.
    CONFIG::USER_PASS_1 = pass;
    send(router::loading("LOGIN_IDPASS_COMPARE"));
}

} // namespace velmira
