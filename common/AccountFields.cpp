/*
 * Tests an e-mail text by a chain of early returns, so the first rule broken names the fault.
 * Later tests lean on earlier ones: `at` is known to be the only '@' by the time its neighbours
 * are examined.
 */
#include "common/AccountFields.h"

namespace velmira {

AccountFields::EmailFault AccountFields::emailFault(std::string_view email) {
    if (email.empty()) {
        return EmailFault::Blank;
    }
    if (email.find(' ') != std::string_view::npos) {
        return EmailFault::Space;
    }
    const std::size_t at = email.find('@');
    if (at == std::string_view::npos) {
        return EmailFault::NoAt;
    }
    if (email.find('@', at + 1) != std::string_view::npos) {
        return EmailFault::TwoAts;
    }
    const std::size_t lastDot = email.rfind('.');
    if (lastDot == std::string_view::npos) {
        return EmailFault::NoDot;
    }
    // The size test covers "a.b@", which has no character after the '@' to read.
    if (at + 1 < email.size() && email[at + 1] == '.') {
        return EmailFault::DotAfterAt;
    }
    if (at == 0) {
        return EmailFault::NothingBeforeAt;
    }
    // The fields take ASCII only, so bytes are characters here.
    const std::size_t afterDot = email.size() - lastDot - 1;
    if (afterDot == 0) {
        return EmailFault::NothingAfterDot;
    }
    return afterDot == 1 ? EmailFault::OneAfterDot : EmailFault::None;
}

} // namespace velmira
