#pragma once
// Keeps a window's frame loop to the display's rate when the driver does not wait for vsync
// itself (Mesa's software GL, SDL's software renderer, some compositors): without it the loop spins
// at 1000+ frames a second. Sleeps, never spins. When present() already blocks on vsync the
// frames arrive on time and nothing is added.
#include <chrono>
#include <functional>

namespace app {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    // Frames that end less than this ahead of their slot are left alone: they were held by vsync.
    static constexpr std::chrono::microseconds SLACK{2000};

    explicit FramePacer(double hz, std::function<Clock::time_point()> now = Clock::now,
                        std::function<void(Clock::time_point)> sleepUntil = nullptr);

    // Called once a frame, after present: waits until this frame's slot is over.
    void wait();
    // Total time spent waiting (for the benchmarks and the debug overlay).
    Clock::duration slept() const { return slept_; }

private:
    Clock::duration period_;
    std::function<Clock::time_point()> now_;
    std::function<void(Clock::time_point)> sleepUntil_;
    Clock::time_point next_{};
    bool started_ = false;
    Clock::duration slept_{};
};

}  // namespace app
