#pragma once

#include "mail/Mailer.h"

#include <atomic>
#include <filesystem>
#include <string>

namespace velmira {

// Writes each mail as one RFC 5322 file into a folder; a file appears whole
// or not at all (written beside, then renamed).
class OutboxMailer : public Mailer {
public:
    explicit OutboxMailer(std::filesystem::path folder, std::string from);
    // Makes the folder; false, with the reason in `error`, when it cannot.
    bool prepare(std::string& error) const;
    bool send(const Mail& mail) override;

private:
    std::filesystem::path folder_;
    std::string from_;
    std::atomic<unsigned> counter_{0};
};

} // namespace velmira
