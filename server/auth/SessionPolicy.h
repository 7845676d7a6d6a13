#pragma once

#include <algorithm>
#include <cstdint>

namespace velmira {

// How long a login lasts. A session ends after `idleSeconds` without use and
// at `maxAgeSeconds` after the login whatever its use; an account keeps at most
// `perAccount` sessions, and a new login ends the oldest beyond that.
struct SessionPolicy {
    int64_t idleSeconds = 24 * 60 * 60;
    int64_t maxAgeSeconds = 7 * 24 * 60 * 60;
    int64_t perAccount = 10;

    bool isLive(int64_t createdAt, int64_t lastUsedAt, int64_t now) const {
        return now - lastUsedAt < idleSeconds && now - createdAt < maxAgeSeconds;
    }
    // A use is written down at most once a minute (or once every sixtieth of a
    // short idle period), so that most requests only read their session.
    bool useIsDue(int64_t lastUsedAt, int64_t now) const {
        return now - lastUsedAt >= std::clamp<int64_t>(idleSeconds / 60, 0, 60);
    }
};

} // namespace velmira
