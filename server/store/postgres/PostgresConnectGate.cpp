/*
 * Keeps one down flag and the last failure reason under a mutex, and writes to stderr only after
 * releasing it, so that a slow log does not hold up threads asking open().
 */
#include "store/postgres/PostgresConnectGate.h"

#include <cstdio>

#include "store/postgres/PostgresError.h"

namespace velmira {

bool PostgresConnectGate::open() const {
    std::lock_guard lock(mutex_);
    return !down_;
}

void PostgresConnectGate::succeeded() {
    {
        std::lock_guard lock(mutex_);
        if (!down_) {
            return;
        }
        down_ = false;
        reason_.clear();
    }
    std::fprintf(stderr, "velmira-server: PostgreSQL answers again\n");
}

void PostgresConnectGate::failed(const std::string& error) {
    // Flattened before the comparison, because reason_ holds the flattened text: a repeated error
    // then matches and logs nothing.
    std::string reason = PostgresError::oneLine(error);
    {
        std::lock_guard lock(mutex_);
        if (down_ && reason == reason_) {
            return;
        }
        down_ = true;
        reason_ = reason;
    }
    std::fprintf(stderr, "velmira-server: PostgreSQL does not answer, requests fail until it does: %s\n",
                 reason.c_str());
}

} // namespace velmira
