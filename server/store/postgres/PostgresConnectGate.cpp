#include "store/postgres/PostgresConnectGate.h"

#include <algorithm>
#include <cstdio>

#include "store/postgres/PostgresError.h"

namespace velmira {

bool PostgresConnectGate::mayTry(Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (!down_) {
        return true;
    }
    if (attempting_ || now < nextTry_) {
        return false;
    }
    attempting_ = true;
    return true;
}

void PostgresConnectGate::succeeded() {
    bool wasDown = false;
    {
        std::lock_guard lock(mutex_);
        wasDown = down_;
        down_ = false;
        attempting_ = false;
        delay_ = std::chrono::milliseconds{0};
    }
    if (wasDown) {
        std::fprintf(stderr, "velmira-server: PostgreSQL answers again\n");
    }
}

void PostgresConnectGate::failed(const std::string& error, Clock::time_point now) {
    bool wasDown = false;
    {
        std::lock_guard lock(mutex_);
        wasDown = down_;
        down_ = true;
        attempting_ = false;
        delay_ = std::clamp(delay_ * 2, kFirstDelay, kMaxDelay);
        nextTry_ = now + delay_;
    }
    if (!wasDown) {
        std::fprintf(stderr, "velmira-server: PostgreSQL does not answer, requests fail until it does: %s\n",
                     oneLine(error).c_str());
    }
}

bool PostgresConnectGate::down() const {
    std::lock_guard lock(mutex_);
    return down_;
}

} // namespace velmira
