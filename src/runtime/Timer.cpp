/*
 * A timer holds at most one scheduler task at a time, and a tick that is not the last arms its
 * successor before telling the listeners.
 */
#include "runtime/Timer.h"

#include "runtime/Runtime.h"

namespace rt {

Timer::Timer(double delayMs, int repeatCount) : delay_(delayMs < 1 ? 1 : delayMs), repeat_(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start() {
    if (task_) return;
    arm(Runtime::get().clock().now() + delay_);
}

void Timer::stop() {
    if (task_) Runtime::get().scheduler().cancel(task_);
    task_ = 0;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::arm(double due) {
    nextDue_ = due;
    task_ = Runtime::get().scheduler().schedule(due, [this] { tick(); });
}

void Timer::tick() {
    task_ = 0;
    ++count_;
    bool last = repeat_ > 0 && count_ >= repeat_;
    // Arming first lets a listener's stop() cancel the next tick.
    if (!last) arm(nextDue_ + delay_);
    Event t(ev::TIMER);
    dispatchEvent(t);
    if (last) {
        Event c(ev::TIMER_COMPLETE);
        dispatchEvent(c);
    }
}

}  // namespace rt
