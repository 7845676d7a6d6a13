/*
 * Drives timers and frame callbacks from one advance() loop, which jumps to whichever is due next
 * up to the target time, runs it and looks again. Two time scales run side by side: now_ is real
 * time and places frames, while timerNow_ is slowed below the foreground rate and decides when
 * timers fire. Each entry is shared between its Handle and the entries_ list, so cancelling only
 * sets a flag and prune() removes the entry later.
 */
#include "platform/backend/Clock.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmira {

struct Clock::Handle::Entry {
    Micros dueAt = 0;    // in timer time
    Micros interval = 0; // 0 for one-shot timers
    std::uint64_t sequence = 0;
    bool perFrame = false;
    bool cancelled = false;
    Callback callback;
};

// The entry held before is cancelled, not just dropped. Without the self check, assigning a handle
// to itself would cancel its own timer.
Clock::Handle& Clock::Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        reset();
        entry_ = std::move(other.entry_);
    }
    return *this;
}

void Clock::Handle::reset() {
    if (entry_) {
        entry_->cancelled = true;
        entry_.reset();
    }
}

bool Clock::Handle::active() const {
    return entry_ && !entry_->cancelled;
}

Clock::Clock() = default;

namespace {
Clock::Callback noop() {
    return [] {};
}
} // namespace

Clock::Handle Clock::schedule(Micros delay, Micros interval, Callback callback, bool perFrame) {
    auto entry = std::make_shared<Handle::Entry>();
    entry->dueAt = timerNow_ + std::max<Micros>(0, delay);
    entry->interval = interval;
    entry->sequence = nextSequence_++;
    entry->perFrame = perFrame;
    // Calling an empty std::function throws, so an empty callback is swapped for one that does
    // nothing.
    entry->callback = callback ? std::move(callback) : noop();
    entries_.push_back(entry);
    return Handle(entry);
}

Clock::Handle Clock::after(double ms, Callback callback) {
    return schedule(std::llround(ms * 1000), 0, std::move(callback), false);
}

Clock::Handle Clock::every(double ms, Callback callback) {
    // An interval of 0 marks a one-shot timer in advance(), so the 1 ms floor also keeps a
    // repeating timer repeating.
    Micros interval = std::max<Micros>(1000, std::llround(ms * 1000));
    return schedule(interval, interval, std::move(callback), false);
}

Clock::Handle Clock::onFrame(Callback callback) {
    return schedule(0, 0, std::move(callback), true);
}

double Clock::now() const {
    return static_cast<double>(now_) / 1000.0;
}

double Clock::timerSpeed() const {
    // At 15 frames a second timers run at half speed, at 1 at a thirtieth; above 30 they stay at
    // full speed.
    return std::min(1.0, frameRate_ / ForegroundFrameRate);
}

void Clock::moveTo(Micros realTime) {
    if (realTime <= now_)
        return;
    timerNow_ += std::llround(static_cast<double>(realTime - now_) * timerSpeed());
    now_ = realTime;
}

Clock::Micros Clock::realTimeOf(Micros timerTime) const {
    if (timerTime <= timerNow_)
        return now_;
    // Rounded up so that the clock does not stop short of the due time. At 1 frame a second, a
    // timer 100 ms ahead is about 3 s of real time away.
    return now_ + static_cast<Micros>(std::ceil(static_cast<double>(timerTime - timerNow_) / timerSpeed()));
}

Clock::Micros Clock::frameAt(std::uint64_t framesAfterBase) const {
    // Counted from the base instead of adding a rounded interval each time, so errors don't build
    // up: at 30 a second frames fall at 33333, 66667 and 100000.
    return frameBase_ + std::llround(static_cast<double>(framesAfterBase) * 1e6 / frameRate_);
}

Clock::Micros Clock::nextFrameAt() const {
    return frameAt(framesSinceBase_ + 1);
}

Clock::Micros Clock::frameAfterNextAt() const {
    return frameAt(framesSinceBase_ + 2);
}

void Clock::setFrameRate(double framesPerSecond) {
    // Written as a negation so that NaN is turned away along with zero and negative rates.
    if (!(framesPerSecond > 0) || framesPerSecond == frameRate_) {
        return;
    }
    // Counting from the last frame keeps the next one at most one new interval away.
    Micros lastFrame = frameAt(framesSinceBase_);
    frameRate_ = framesPerSecond;
    frameBase_ = lastFrame;
    framesSinceBase_ = 0;
    // Frames the new rate puts in the past are skipped. Going from 1 to 30 a second half a second
    // after the last frame stops the count at 14, so frame 15 is due right now.
    while (nextFrameAt() < now_) {
        ++framesSinceBase_;
    }
}

// The limit is real time, but timers are compared in timer time; those due together fire in the
// order they were scheduled.
std::shared_ptr<Clock::Handle::Entry> Clock::nextDueTimer(Micros limit) const {
    std::shared_ptr<Handle::Entry> best;
    for (const auto& entry : entries_) {
        if (entry->cancelled || entry->perFrame || realTimeOf(entry->dueAt) > limit) {
            continue;
        }
        if (!best || entry->dueAt < best->dueAt ||
            (entry->dueAt == best->dueAt && entry->sequence < best->sequence)) {
            best = entry;
        }
    }
    return best;
}

void Clock::runFrame() {
    ++framesSinceBase_;
    ++framesRun_;
    // Callbacks may schedule or cancel while this runs, so it walks a copy of the list. A frame
    // callback added now waits for the next frame, and one cancelled by an earlier callback is
    // skipped.
    std::vector<std::shared_ptr<Handle::Entry>> frameEntries;
    for (const auto& entry : entries_) {
        if (entry->perFrame && !entry->cancelled) {
            frameEntries.push_back(entry);
        }
    }
    for (const auto& entry : frameEntries) {
        if (!entry->cancelled) {
            Callback callback = entry->callback;
            callback();
        }
    }
}

void Clock::prune() {
    std::erase_if(entries_, [](const auto& entry) { return entry->cancelled; });
}

void Clock::advance(double ms) {
    Micros target = now_ + std::max<Micros>(0, std::llround(ms * 1000));
    for (;;) {
        if (collapseMissedFrames_) {
            // For a 100 ms step from zero at 30 a second, the frames at 33 and 67 ms are skipped
            // and only the one at 100 ms runs.
            while (frameAfterNextAt() <= target) {
                ++framesSinceBase_;
            }
        }
        Micros frameAt = nextFrameAt();
        // Capping the search at the next frame keeps time order; a timer due at the same moment as
        // a frame runs first.
        std::shared_ptr<Handle::Entry> timer = nextDueTimer(std::min(target, frameAt));
        if (timer) {
            moveTo(realTimeOf(timer->dueAt));
            timerNow_ = std::max(timerNow_, timer->dueAt);
            // The entry is updated before its callback runs, so the callback sees a fired one-shot
            // as inactive and may reset its own handle. Repeats count from the due time, not from
            // now, so they don't drift.
            if (timer->interval > 0) {
                timer->dueAt += timer->interval;
            } else {
                timer->cancelled = true;
            }
            Callback callback = timer->callback;
            callback();
        } else if (frameAt <= target) {
            moveTo(frameAt);
            runFrame();
        } else {
            break;
        }
        prune();
    }
    moveTo(target);
    prune();
}

double Clock::msUntilNext() const {
    Micros next = nextFrameAt();
    for (const auto& entry : entries_) {
        if (!entry->cancelled && !entry->perFrame) {
            next = std::min(next, realTimeOf(entry->dueAt));
        }
    }
    return static_cast<double>(std::max<Micros>(0, next - now_)) / 1000.0;
}

double Clock::msUntilNextTimer() const {
    std::optional<Micros> next;
    for (const auto& entry : entries_) {
        if (!entry->cancelled && !entry->perFrame) {
            next = next ? std::min(*next, realTimeOf(entry->dueAt)) : realTimeOf(entry->dueAt);
        }
    }
    return next ? static_cast<double>(std::max<Micros>(0, *next - now_)) / 1000.0 : -1;
}

bool Clock::hasFrameCallbacks() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& entry) { return entry->perFrame && !entry->cancelled; });
}

} // namespace velmira
