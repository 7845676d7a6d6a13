/*
 * Feeds one checked e-mail address to either of two lookups, which share findFN and differ only in
 * the loading type they pass on.
 */
#include "popups/Pop_FindClass.h"

#include "state/CONFIG.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

Pop_FindClass::Pop_FindClass() : Pop_AccountClass("Pop_FindClass") {
    emailT_ = field("emailT", CredentialRules::FieldKind::Email);
    btInit(3);
    startFocusTimer(emailT_);
}

void Pop_FindClass::upFN(int index) {
    switch (index) {
    case 0:
        findFN("FIND_ID");
        break;
    case 1:
        findFN("FIND_PASS");
        break;
    case 2:
        send(router::closePop());
        break;
    default:
        break;
    }
}

void Pop_FindClass::findFN(const std::string& type) {
    const std::string email = textOf(emailT_);
    // When the check fails the method ends here, so USER_EMAIL changes only for an address that
    // passed.
    if (alertOn(CredentialRules::emailCheck(email))) {
        return;
    }
    CONFIG::USER_EMAIL = email;
    send(router::loading(type));
}

} // namespace velmira
