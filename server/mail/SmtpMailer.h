#pragma once

#include "mail/Mailer.h"

#include <string>

namespace velmira {

// Hands each mail to an SMTP server through libcurl (smtp:// or smtps://,
// credentials in the URL if the server wants them).
class SmtpMailer : public Mailer {
public:
    SmtpMailer(std::string url, std::string from);
    bool send(const Mail& mail) override;

private:
    std::string url_;
    std::string from_;
};

} // namespace velmira
