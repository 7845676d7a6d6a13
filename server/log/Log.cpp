/*
 * Formats log lines and writes them to a descriptor, tagging each with the id of the request in
 * hand. RequestScope keeps that id in a thread-local view, which logLine reads back, so callers
 * need not pass it along.
 */
#include "log/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <random>
#include <unistd.h>

namespace velmira {

namespace {

// A view, not a copy: the text given to a RequestScope must live until that scope ends.
thread_local std::string_view currentId = "-";

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "error";
}

// Control characters, runs of them included, become one space.
void appendFolded(std::string& line, std::string_view message) {
    // Remembers whether the last character was a control one, so "a\r\n\tb" becomes "a b".
    bool folding = false;
    for (char c : message) {
        bool control = static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        if (control) {
            if (!folding) {
                line += ' ';
            }
        } else {
            line += c;
        }
        folding = control;
    }
    // Trims the space left by a final line break; a message of control characters alone also loses
    // the separator before it.
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
}

} // namespace

void writeFully(int fd, std::string_view text) {
    size_t done = 0;
    // A write may take only part of the text; the loop goes on from there, and a signal's
    // interruption is retried.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return; // nowhere to log to
        }
        done += static_cast<size_t>(n);
    }
}

// Formats once a second per thread. The buffer belongs to the calling thread and a later call
// there may overwrite it.
const char* utcTimestamp() {
    thread_local std::time_t shown = -1;
    thread_local char text[32];
    std::time_t now = std::time(nullptr);
    if (now != shown) {
        std::tm tm{};
        gmtime_r(&now, &tm);
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
        shown = now;
    }
    return text;
}

void logLine(LogLevel level, std::string_view message) {
    std::string line = utcTimestamp();
    line += ' ';
    line += levelName(level);
    line += " id=";
    line += RequestScope::current();
    line += ' ';
    appendFolded(line, message);
    line += '\n';
    writeFully(STDERR_FILENO, line);
}

std::string newRequestId() {
    static const unsigned prefix = std::random_device{}();
    // Relaxed order is enough, since only the uniqueness of each count matters.
    static std::atomic<unsigned long long> next{1};
    char id[40];
    std::snprintf(id, sizeof id, "%08x-%llx", prefix, next.fetch_add(1, std::memory_order_relaxed));
    return id;
}

// Keeps the outer id for the destructor to restore, so nested scopes must end in reverse order on
// the thread that opened them.
RequestScope::RequestScope(std::string_view id) : outer_(currentId) {
    currentId = id;
}

RequestScope::~RequestScope() {
    currentId = outer_;
}

std::string_view RequestScope::current() {
    return currentId;
}

} // namespace velmira
