// The window's display clock: one tick per period, a bounded catch-up, a fresh start.

#include "app/window/FrameClock.h"

#include <gtest/gtest.h>

namespace sullam::window {
namespace {

using namespace std::chrono_literals;

TEST(FrameClock, TicksOncePerPeriodAndCatchesUpAFewAtMost) {
    FrameClock clock(25, 3);  // 40 ms
    const auto t0 = FrameClock::Clock::now();
    clock.restart(t0);
    struct Step {
        std::chrono::milliseconds at;
        int ticks;
    } steps[] = {
        {0ms, 0},   {39ms, 0},  {40ms, 1}, {41ms, 0},  {79ms, 0},  {80ms, 1},
        {200ms, 3},              // due at 120, 160 and 200: all three are run
        {1000ms, 3},             // 20 behind: three run, the rest dropped
        {1039ms, 0}, {1040ms, 1},  // and the clock goes on from there
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("at " + std::to_string(s.at.count()) + " ms");
        EXPECT_EQ(clock.dueTicks(t0 + s.at), s.ticks);
    }
    EXPECT_EQ(clock.untilNextTick(t0 + 1050ms), 30ms);
}

TEST(FrameClock, RestartPutsTheNextTickOnePeriodAhead) {
    FrameClock clock(24);
    const auto t0 = FrameClock::Clock::now();
    clock.restart(t0 + 10s);
    EXPECT_EQ(clock.dueTicks(t0 + 10s), 0);
    EXPECT_GT(clock.untilNextTick(t0 + 10s), 41ms);
    EXPECT_LT(clock.untilNextTick(t0 + 10s), 42ms);
}

}  // namespace
}  // namespace sullam::window
