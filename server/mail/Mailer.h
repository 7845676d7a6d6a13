#pragma once

#include <string>

namespace velmira {

struct Mail {
    std::string to;
    std::string subject;
    std::string body;
};

class Mailer {
public:
    virtual ~Mailer() = default;
    // True once the mail is handed over (written to the outbox, accepted by
    // the SMTP server).
    virtual bool send(const Mail& mail) = 0;
};

} // namespace velmira
