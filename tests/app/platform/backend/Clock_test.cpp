/*
 * Drives a virtual clock by hand through advance() and checks which timer and frame callbacks run,
 * in what order and at what clock time. Nothing waits for real time, so exact counts can be
 * expected. Each test owns its clock and keeps the returned handles in locals, because a handle
 * that dies takes its callback with it. The later tests switch the frame rate, which changes the
 * pace of frames and timers alike, or let frames missed in a stall collapse into one.
 */
#include "platform/backend/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmira {
namespace {

TEST(Clock, OneShotFiresOnceWhenDue) {
    Clock clock;
    int fired = 0;
    // The timer is due at 1000, so 999 must leave it pending and 1 ms more must fire it. The limit
    // itself counts as due.
    Clock::Handle once = clock.after(1000, [&] { ++fired; });
    clock.advance(999);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(once.active());
    clock.advance(1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(once.active());
    clock.advance(5000);
    EXPECT_EQ(fired, 1);
}

TEST(Clock, RepeatingTimerFiresEveryInterval) {
    Clock clock;
    std::vector<double> at;
    Clock::Handle every = clock.every(250, [&] { at.push_back(clock.now()); });
    clock.advance(1100);
    // Inside a callback now() is the time the timer was due, not the 1100 the clock is heading
    // for. The next tick would be at 1250, so the handle is still active.
    EXPECT_EQ(at, (std::vector<double>{250, 500, 750, 1000}));
    EXPECT_TRUE(every.active());
}

TEST(Clock, HandleCancels) {
    // Three ways to give up a handle, tried on a timer and on a frame callback. In "destroy" the
    // handle moves into a local that dies when the lambda returns, so the emptied source must not
    // keep the callback going.
    struct Case {
        const char* what;
        void (*cancel)(Clock::Handle&);
    } cases[] = {
        {"reset", [](Clock::Handle& h) { h.reset(); }},
        {"destroy", [](Clock::Handle& h) { Clock::Handle gone = std::move(h); }},
        {"overwrite", [](Clock::Handle& h) { h = Clock::Handle(); }},
    };
    for (const Case& c : cases) {
        Clock clock;
        int fired = 0;
        Clock::Handle timer = clock.every(10, [&] { ++fired; });
        Clock::Handle frame = clock.onFrame([&] { ++fired; });
        c.cancel(timer);
        c.cancel(frame);
        clock.advance(1000);
        EXPECT_EQ(fired, 0) << c.what;
    }
}

TEST(Clock, TimerMayCancelItselfOrAnotherFromItsCallback) {
    Clock clock;
    int selfRuns = 0;
    int otherRuns = 0;
    // Declared ahead of its timer so that the callback can capture it by reference and reset it
    // while it runs.
    Clock::Handle self;
    // Created before self, so it wins the tie at 100 and runs once before self cancels both.
    Clock::Handle other = clock.every(100, [&] { ++otherRuns; });
    self = clock.every(100, [&] {
        ++selfRuns;
        self.reset();
        other.reset();
    });
    clock.advance(1000);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(otherRuns, 1) << "the other one was due first, at the same time";
}

TEST(Clock, CallbacksRunInTimeOrderAndMayScheduleMore) {
    Clock clock;
    std::vector<std::string> order;
    // The chained handle lives outside the callback that fills it. As a local in there it would
    // cancel the 150 timer as soon as the callback returned.
    Clock::Handle later, chained;
    later = clock.after(300, [&] { order.push_back("300"); });
    Clock::Handle first = clock.after(100, [&] {
        order.push_back("100");
        chained = clock.after(50, [&] { order.push_back("150"); });
    });
    Clock::Handle tie = clock.after(100, [&] { order.push_back("100 again"); });
    clock.advance(1000);
    // The chained timer counts from its parent's due time, 100 + 50 = 150, and still runs within
    // the same advance(), ahead of the one at 300.
    EXPECT_EQ(order, (std::vector<std::string>{"100", "100 again", "150", "300"}));
}

TEST(Clock, FramesFollowTheFrameRate) {
    Clock clock;
    int frames = 0;
    Clock::Handle onFrame = clock.onFrame([&] { ++frames; });
    clock.advance(1000);
    // A frame lasts 1000/30 ms, which is no whole number, yet the 30th must land inside the first
    // second and not slip past it through rounding.
    EXPECT_EQ(frames, 30);
    clock.setFrameRate(Clock::BackgroundFrameRate);
    clock.advance(3000);
    // Three seconds at one frame a second add 3 to the 30 so far.
    EXPECT_EQ(frames, 33);
    clock.setFrameRate(Clock::ForegroundFrameRate);
    clock.advance(1000);
    EXPECT_EQ(frames, 63);
    EXPECT_EQ(clock.framesRun(), 63u);
}

TEST(Clock, BackToForegroundDoesNotWaitForTheSlowFrame) {
    Clock clock;
    clock.setFrameRate(Clock::BackgroundFrameRate);
    clock.advance(100);
    EXPECT_NEAR(clock.msUntilNext(), 900, 1);
    clock.setFrameRate(Clock::ForegroundFrameRate);
    // Of the slow frame 900 ms were left. After the switch the wait may be at most one fast frame,
    // about 33.3 ms, plus 1 ms of tolerance.
    EXPECT_LE(clock.msUntilNext(), 1000.0 / 30 + 1);
}

TEST(Clock, ManySmallStepsAddUpLikeOneBigOne) {
    Clock clock;
    int frames = 0;
    int ticks = 0;
    Clock::Handle onFrame = clock.onFrame([&] { ++frames; });
    Clock::Handle every = clock.every(100, [&] { ++ticks; });
    // Frames fall between whole milliseconds, so the fraction left over by a step has to carry
    // into the next one for the total to reach 30.
    for (int i = 0; i < 1000; ++i) {
        clock.advance(1);
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(ticks, 10);
    EXPECT_DOUBLE_EQ(clock.now(), 1000);
}

// In the background the scene runs in slow motion: its timers count 1/30 of real time, so that a 300 ms
// timer ticks every 9 s, as often per frame as in the foreground, and keeps its place on return.
TEST(Clock, TimersSlowDownWithTheFrameRate) {
    Clock clock;
    int ticks = 0, frames = 0;
    Clock::Handle every = clock.every(300, [&] { ++ticks; });
    Clock::Handle frame = clock.onFrame([&] { ++frames; });
    clock.advance(3000);
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(frames, 90);
    ticks = frames = 0;
    clock.setFrameRate(Clock::BackgroundFrameRate);
    // The timer has just ticked at 3000, so a full interval lies ahead: 300 ms times 30.
    EXPECT_NEAR(clock.msUntilNextTimer(), 9000, 1) << "the next tick, in real time";
    clock.advance(10000);
    EXPECT_EQ(ticks, 1) << "one tick in 10 s of background, not 33";
    EXPECT_EQ(frames, 10);
    // Its 100 ms become 3000 real ms, so it is still pending after 2999 and fires in the 2 ms that
    // follow. The repeating timer is not due again until 18000 ms of background time.
    Clock::Handle once = clock.after(100, [&] { ++ticks; });
    clock.advance(2999);
    EXPECT_EQ(ticks, 1) << "a one-shot timer set in the background waits 30 times as long";
    clock.advance(2);
    EXPECT_EQ(ticks, 2);
    ticks = 0;
    clock.setFrameRate(Clock::ForegroundFrameRate);
    clock.advance(3000);
    // The 13001 ms in the background counted as about 433 ms, so the repeating timer is some 133
    // ms into an interval. It ticks after about 167 ms and then every 300 ms, which makes 10 ticks
    // by 3000.
    EXPECT_EQ(ticks, 10) << "back in the foreground, real time again";
}

TEST(Clock, MsUntilNextNamesTheEarliestTimer) {
    Clock clock;
    // A negative result means that no timer is pending.
    EXPECT_LT(clock.msUntilNextTimer(), 0);
    Clock::Handle soon = clock.after(5, [] {});
    Clock::Handle later = clock.after(500, [] {});
    EXPECT_DOUBLE_EQ(clock.msUntilNext(), 5);
    EXPECT_DOUBLE_EQ(clock.msUntilNextTimer(), 5);
    soon.reset();
    // With the 5 ms timer gone the next frame comes before the timer at 500. It counts here even
    // though no frame callback is registered yet.
    EXPECT_NEAR(clock.msUntilNext(), 1000.0 / 30, 0.01);
    EXPECT_DOUBLE_EQ(clock.msUntilNextTimer(), 500);
    EXPECT_FALSE(clock.hasFrameCallbacks());
    Clock::Handle frame = clock.onFrame([] {});
    EXPECT_TRUE(clock.hasFrameCallbacks());
}

TEST(Clock, CollapsedFramesRunOnceAfterAStallWhileTimersKeepTheirTimes) {
    Clock clock;
    clock.setCollapseMissedFrames(true);
    std::vector<std::string> order;
    Clock::Handle frame =
        clock.onFrame([&] { order.push_back("frame " + std::to_string(int(clock.now()))); });
    Clock::Handle timer =
        clock.after(500, [&] { order.push_back("timer " + std::to_string(int(clock.now()))); });
    clock.advance(1000);
    // Without collapsing, 30 frames would run here. The single one comes at the end of the stall,
    // after the timer that kept its own time of 500.
    EXPECT_EQ(order, (std::vector<std::string>{"timer 500", "frame 1000"}));
    order.clear();
    // One more frame length gives one more frame, so the stall leaves no backlog behind.
    clock.advance(1000.0 / 30);
    EXPECT_EQ(order.size(), 1u);
}

} // namespace
} // namespace velmira
