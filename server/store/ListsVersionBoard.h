#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

namespace velmira {

// The lists version as this process has seen it move: by its own commits and,
// where other processes share the database, by what they announce. While the
// process may have missed a move (before it has first heard the database, or
// while the announcements are cut off) it knows no version, and readers ask
// the database instead.
class ListsVersionBoard {
public:
    std::optional<int64_t> known() const {
        if (!trusted_.load(std::memory_order_acquire)) {
            return std::nullopt;
        }
        return version_.load(std::memory_order_acquire);
    }

    // A version that has been committed; the board never moves back.
    void raise(int64_t version) {
        int64_t seen = version_.load(std::memory_order_relaxed);
        while (seen < version && !version_.compare_exchange_weak(seen, version, std::memory_order_acq_rel)) {
        }
    }

    // The database itself said `version`, and every later move will be heard.
    void trust(int64_t version) {
        raise(version);
        trusted_.store(true, std::memory_order_release);
    }

    void distrust() { trusted_.store(false, std::memory_order_release); }

private:
    std::atomic<int64_t> version_{0};
    std::atomic<bool> trusted_{false};
};

} // namespace velmira
