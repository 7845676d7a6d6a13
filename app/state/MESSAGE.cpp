/*
 * Builds the messages that need a value known only at run time.
 */
#include "state/MESSAGE.h"

#include "state/CONFIG.h"

namespace velmira {

std::string MESSAGE::FIND_PASS_OK() {
    return CONFIG::USER_EMAIL + "\nSending the password to the email.";
}

std::string MESSAGE::FIND_ID_OK(const std::string& id) {
    return "Your ID is\n" + id + "!";
}

} // namespace velmira
