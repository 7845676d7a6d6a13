#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmira {

/// The one time source of the app: one-shot and repeating timers and per-frame callbacks. The backend
/// drives it with advance(ms) (real elapsed time, or virtual time in tests); callbacks run inside
/// advance(), in time order, on the caller's thread. Timers slow down with the frame rate: below the
/// foreground rate their time runs at frame rate / foreground rate, so that in the background (1 frame a
/// second) a scene's timers keep step with its animations, as if the app ran in slow motion.
class Clock {
public:
    static constexpr double ForegroundFrameRate = 30;
    static constexpr double BackgroundFrameRate = 1;

    using Callback = std::function<void()>;

    /// Keeps a timer or frame callback alive; destroying or resetting it cancels. Move-only.
    class Handle {
    public:
        Handle() = default;
        ~Handle() { reset(); }
        Handle(Handle&& other) noexcept = default;
        Handle& operator=(Handle&& other) noexcept;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;

        void reset();
        /// False once cancelled, once a one-shot timer has fired, or for a default-made handle.
        bool active() const;

    private:
        friend class Clock;
        struct Entry;
        explicit Handle(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
        std::shared_ptr<Entry> entry_;
    };

    Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    /// Runs callback once, ms from now.
    [[nodiscard]] Handle after(double ms, Callback callback);
    /// Runs callback every ms (at least 1 ms), first ms from now.
    [[nodiscard]] Handle every(double ms, Callback callback);
    /// Runs callback once per display frame.
    [[nodiscard]] Handle onFrame(Callback callback);

    /// Moves time on by ms, running every timer and frame that falls due on the way.
    void advance(double ms);
    /// Milliseconds since the clock was made.
    double now() const;
    /// Milliseconds until the next timer or frame falls due.
    double msUntilNext() const;
    /// Milliseconds until the next timer falls due, frames left out; negative when no timer is pending.
    double msUntilNextTimer() const;
    bool hasFrameCallbacks() const;

    /// With real time, a long stall would otherwise replay every frame it missed: when set, the frames
    /// that one advance() overtakes collapse into its last one. Timers still fire at their own times.
    void setCollapseMissedFrames(bool collapse) { collapseMissedFrames_ = collapse; }

    void setFrameRate(double framesPerSecond);
    double frameRate() const { return frameRate_; }
    std::uint64_t framesRun() const { return framesRun_; }

private:
    using Micros = std::int64_t;

    Handle schedule(Micros delay, Micros interval, Callback callback, bool perFrame);
    Micros frameAt(std::uint64_t framesAfterBase) const;
    Micros nextFrameAt() const;
    Micros frameAfterNextAt() const;
    void runFrame();
    std::shared_ptr<Handle::Entry> nextDueTimer(Micros limit) const;
    void prune();

    /// Real time to timer time and back, at the current frame rate.
    double timerSpeed() const;
    void moveTo(Micros realTime);
    Micros realTimeOf(Micros timerTime) const;

    Micros now_ = 0;
    Micros timerNow_ = 0; // what timers count: real time, slowed below the foreground frame rate
    double frameRate_ = ForegroundFrameRate;
    Micros frameBase_ = 0;
    std::uint64_t framesSinceBase_ = 0;
    std::uint64_t framesRun_ = 0;
    bool collapseMissedFrames_ = false;
    std::uint64_t nextSequence_ = 0;
    std::vector<std::shared_ptr<Handle::Entry>> entries_;
};

} // namespace velmira
