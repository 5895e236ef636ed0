#pragma once
// A one-shot call on the runtime's scheduler that an enemy owns: it keeps running while the game
// is paused (the scheduler runs on the clock, not on the level's frames), and stopping it, or
// dropping the enemy, cancels it so nothing acts on a level the enemy has left.
#include <functional>

#include "runtime/Runtime.h"

class EnemyTimer {
public:
    EnemyTimer() = default;
    EnemyTimer(const EnemyTimer&) = delete;
    EnemyTimer& operator=(const EnemyTimer&) = delete;
    ~EnemyTimer() { stop(); }

    // Replaces a pending call. The call runs once; the timer no longer counts as running then.
    template <class F>
    void start(double ms, F fn) {
        stop();
        auto& r = rt::Runtime::get();
        scheduler_ = &r.scheduler();
        id_ = scheduler_->schedule(r.clock().now() + ms, [this, fn]() mutable {
            id_ = 0;
            scheduler_ = nullptr;
            fn();
        });
    }
    void stop() {
        if (!id_) return;
        // A runtime reset drops every pending call; only cancel in the scheduler that holds ours.
        auto& s = rt::Runtime::get().scheduler();
        if (&s == scheduler_) s.cancel(id_);
        id_ = 0;
        scheduler_ = nullptr;
    }
    bool running() const { return id_ != 0; }

private:
    rt::TaskId id_ = 0;
    rt::Scheduler* scheduler_ = nullptr;
};
