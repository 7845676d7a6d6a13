#pragma once

#include <string>
#include <string_view>

namespace velmira {

enum class LogLevel { Info, Warning, Error };

// Writes one line to standard error in a single write():
//   2027-01-01T01:02:03Z error id=4f1c09d2-1a store error on /path: text
// `message` is folded onto that line (line breaks and other control
// characters become spaces), so text from a library or a database stays one
// record. The id is the request's being handled on this thread, "-" outside one;
// the request's access-log line carries the same id after its time.
void logLine(LogLevel level, std::string_view message);

// Writes all of `text` to `fd`, or as much as it takes before it fails.
void writeFully(int fd, std::string_view text);

// The time as every log line shows it: UTC, ISO 8601, to the second.
const char* utcTimestamp();

// A request's id, unique to this process and unlikely to repeat across its
// restarts: a random prefix of the process, then a count.
std::string newRequestId();

// Marks the request handled on this thread until the scope ends; scopes nest.
class RequestScope {
public:
    explicit RequestScope(std::string_view id);
    ~RequestScope();
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

    // The id of the request in hand on this thread, or "-".
    static std::string_view current();

private:
    std::string_view outer_;
};

} // namespace velmira
