#pragma once

#include "mail/Mailer.h"

#include <string>

namespace velmira {

// A mail as RFC 5322 text with CRLF line ends.
class MailText {
public:
    static std::string render(const std::string& from, const Mail& mail);
};

} // namespace velmira
