#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

namespace velmira {

// The lists version as this process has seen it move: by its own commits and,
// where other processes share the database, by what they announce. While the
// process may have missed a move (before it has first heard the database, or
// while the announcements are cut off) it knows no version, and readers ask
// the database instead.
//
// What readers get is a stamp: the database's number plus an offset. The
// number only grows while the data only moves forward, but a restore puts an
// older number back, and the number then comes round again over different
// data. When a reading of the database finds the number below where the board
// stands, the offset grows so that the stamp moves past every stamp handed out
// before: a reply cached under an old stamp is never served again.
class ListsVersionBoard {
public:
    std::optional<int64_t> known() const {
        if (!trusted_.load(std::memory_order_acquire)) {
            return std::nullopt;
        }
        return stamp_.load(std::memory_order_acquire);
    }

    // The stamp for a number that a transaction read from the database itself.
    int64_t stamp(int64_t number) const { return number + offset_.load(std::memory_order_acquire); }

    // A number that has been committed (by this process or announced by
    // another). Announcements arrive out of order, so a lower one moves
    // nothing.
    void raise(int64_t number) {
        std::lock_guard lock(mutex_);
        ++raises_;
        if (number > number_) {
            moveTo(number);
        }
    }

    // How many raises the board has taken: a reader of the database takes this
    // before it reads, and hands it to heard().
    int64_t raises() const {
        std::lock_guard lock(mutex_);
        return raises_;
    }

    // The database itself said `number`, read after raises() said
    // `raisesBefore`. Lower than the board stands, the database moved back,
    // unless a commit raised the board while the reading was on its way (the
    // next reading tells).
    void heard(int64_t number, int64_t raisesBefore) {
        std::lock_guard lock(mutex_);
        if (number < number_ && raises_ == raisesBefore) {
            offset_.store(stamp_.load(std::memory_order_relaxed) + 1 - number, std::memory_order_release);
            moveTo(number);
        } else if (number > number_) {
            moveTo(number);
        }
    }

    // As heard(), and every later move will be heard too.
    void trust(int64_t number, int64_t raisesBefore) {
        heard(number, raisesBefore);
        trusted_.store(true, std::memory_order_release);
    }

    void distrust() { trusted_.store(false, std::memory_order_release); }

private:
    void moveTo(int64_t number) {
        number_ = number;
        stamp_.store(number + offset_.load(std::memory_order_relaxed), std::memory_order_release);
    }

    mutable std::mutex mutex_; // orders the moves; readers read the atomics
    int64_t number_ = 0;
    int64_t raises_ = 0;
    std::atomic<int64_t> offset_{0};
    std::atomic<int64_t> stamp_{0};
    std::atomic<bool> trusted_{false};
};

} // namespace velmira
