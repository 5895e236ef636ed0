#pragma once
// The game's one clock, in milliseconds. The frame driver advances it once per frame: by real
// elapsed time in play, by exactly 1000/60 ms (or a replay's recorded step) in headless runs and
// tests. Everything that reads time reads this value, so a run is a function of seed and input.

namespace rt {

class Clock {
public:
    static constexpr double VIRTUAL_STEP_MS = 1000.0 / 60.0;
    double now() const { return now_; }
    void advance(double ms) {
        if (ms <= 0) return;
        if (ms == VIRTUAL_STEP_MS) {
            // Counted, not summed: n virtual frames are exactly n * 1000/60 ms, with no drift.
            ++virtualFrames_;
            now_ = base_ + double(virtualFrames_) * VIRTUAL_STEP_MS;
        } else {
            now_ += ms;
            base_ = now_;
            virtualFrames_ = 0;
        }
    }
    void reset(double t = 0) {
        now_ = base_ = t;
        virtualFrames_ = 0;
    }

private:
    double now_ = 0, base_ = 0;
    long long virtualFrames_ = 0;
};

}  // namespace rt
