#include "app/FramePacer.h"

#include <thread>

namespace app {

FramePacer::FramePacer(double hz, std::function<Clock::time_point()> now,
                       std::function<void(Clock::time_point)> sleepUntil)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (hz > 0 ? hz : 60)))),
      now_(std::move(now)),
      sleepUntil_(sleepUntil ? std::move(sleepUntil) : [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {}

void FramePacer::wait() {
    const Clock::time_point now = now_();
    if (started_ && next_ - now > SLACK) {
        sleepUntil_(next_);
        slept_ += next_ - now;
        next_ += period_;  // from the slot, not from the wake-up: no drift
        return;
    }
    // First frame, a frame held by vsync, or a late one: follow it rather than catch up in a burst.
    started_ = true;
    next_ = now + period_;
}

}  // namespace app
