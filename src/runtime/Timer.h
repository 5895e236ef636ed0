#pragma once
// Repeating or one-shot timer on the runtime's scheduler: sends "timer" every `delay` ms and
// "timerComplete" after `repeatCount` ticks (0 = without end). Ticks keep to the original
// schedule (no drift from frame timing). Destroying the timer cancels it.
#include "runtime/EventDispatcher.h"
#include "runtime/Scheduler.h"

namespace rt {

class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    void reset();  // stops and sets currentCount to 0
    bool running() const { return task_ != 0; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }
    void setDelay(double ms) { delay_ = ms < 1 ? 1 : ms; }
    int repeatCount() const { return repeat_; }

private:
    void arm(double due);
    void tick();

    double delay_;
    int repeat_;
    int count_ = 0;
    double nextDue_ = 0;
    TaskId task_ = 0;
};

}  // namespace rt
