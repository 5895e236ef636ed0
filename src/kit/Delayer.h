#pragma once
// Runs a function once after a delay, on the runtime's scheduler. Delays run on real time: pausing
// a level neither stops nor extends them, so every target must tolerate a call after it left.
#include <functional>
#include <map>

#include "runtime/Scheduler.h"

class Delayer {
public:
    // The handle of a pending call; 0 is never a pending call.
    using Handle = rt::TaskId;

    static Handle delay(int ms, std::function<void()> fn);
    // Up to three extra arguments, passed in their order when the call runs.
    template <class F, class... Args>
    static Handle delay(int ms, F&& f, Args&&... args) {
        static_assert(sizeof...(Args) <= 3, "at most three extra arguments");
        return delay(ms, std::function<void()>([f = std::forward<F>(f), ... a = std::forward<Args>(args)]() mutable {
                         f(a...);
                     }));
    }
    // Does nothing for a call that already ran or was cancelled.
    static void cancel(Handle h);
    static void cleanUp();
    static size_t pending() { return table().size(); }

private:
    static std::map<Handle, std::function<void()>>& table();
    static void fire(Handle h);
};
