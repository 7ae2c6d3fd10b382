/*
 * Turns elapsed time into whole ticks, keeping only the moment the next one is due.
 */
#include "app/window/FrameClock.h"

#include <algorithm>

namespace sullam::window {

FrameClock::FrameClock(int fps, int maxCatchUp)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0) /
                                                           std::max(fps, 1))),
      maxCatchUp_(std::max(maxCatchUp, 1)),
      next_(Clock::now() + period_) {}

void FrameClock::restart(Clock::time_point now) { next_ = now + period_; }

int FrameClock::dueTicks(Clock::time_point now) {
    if (now < next_) {
        return 0;
    }
    const auto behind = (now - next_) / period_;  // whole periods past the due tick
    // With a 40 ms period and a tick due at 100, a call at 190 returns 3 and sets the next to 220;
    // at 230 it restarts from now.
    if (behind >= maxCatchUp_) {
        next_ = now + period_;
        return maxCatchUp_;
    }
    const int ticks = static_cast<int>(behind) + 1;
    next_ += period_ * ticks;
    return ticks;
}

}  // namespace sullam::window
