#pragma once
// The display clock of the window: ticks at the stage's rate on a steady clock. A late
// program catches up a few ticks at most and then drops the rest, so an animation
// that was held up (a dragged window, a busy machine) goes on instead of racing.

#include <chrono>

namespace sullam::window {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameClock(int fps, int maxCatchUp = 3);

    // The next tick falls one period after `now` (when the stage starts to play).
    void restart(Clock::time_point now);
    // How many ticks to run at `now`; the clock counts them as run.
    int dueTicks(Clock::time_point now);
    // The time left until the next tick; zero or less when one is due.
    Clock::duration untilNextTick(Clock::time_point now) const { return next_ - now; }
    Clock::duration period() const { return period_; }

private:
    Clock::duration period_;
    int maxCatchUp_;
    Clock::time_point next_;
};

}  // namespace sullam::window
