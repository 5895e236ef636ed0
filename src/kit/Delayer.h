#pragma once
// Runs a function once after a delay, on the runtime's scheduler. Delays run on real time: pausing
// a level neither stops nor extends them, so every target must tolerate a call after it left.
#include <functional>
#include <map>
#include <memory>

#include "runtime/Timer.h"

class Delayer {
public:
    using Handle = std::shared_ptr<rt::Timer>;

    // Extra arguments are bound by the caller's lambda; the variadic form keeps the familiar call shape.
    static Handle delay(int ms, std::function<void()> fn);
    template <class F, class... Args>
    static Handle delay(int ms, F&& f, Args&&... args) {
        static_assert(sizeof...(Args) <= 3, "at most three extra arguments");
        return delay(ms, std::function<void()>([f = std::forward<F>(f), ... a = std::forward<Args>(args)]() mutable { f(a...); }));
    }
    static void cancel(const Handle& h);
    static void cleanUp();
    static size_t pending() { return table().size(); }

private:
    static std::map<rt::Timer*, std::pair<Handle, std::function<void()>>>& table();
    static void fire(rt::Timer* t);
};
