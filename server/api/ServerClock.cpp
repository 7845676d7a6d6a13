/*
 * Supplies the time as whole seconds, from the system clock alone or with a shift read from a
 * file.
 */
#include "api/ServerClock.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace velmira {

namespace {

int64_t wallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

const char* shiftFile() {
    const char* path = std::getenv("VELMIRA_TEST_CLOCK_FILE");
    return path && *path ? path : nullptr;
}

int64_t shiftIn(const std::string& path) {
    std::ifstream in(path);
    int64_t seconds = 0;
    // A missing file or one without a number shifts by 0; 3600 moves the time an hour ahead.
    return in >> seconds ? seconds : 0;
}

} // namespace

bool ServerClock::isShifted() {
    return shiftFile() != nullptr;
}

ServiceContext::Clock ServerClock::fromEnvironment() {
    const char* path = shiftFile();
    if (!path) {
        return wallSeconds;
    }
    // The path is copied once, but the file is read anew at each call.
    return [file = std::string(path)] { return wallSeconds() + shiftIn(file); };
}

} // namespace velmira
