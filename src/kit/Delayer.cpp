#include "kit/Delayer.h"

#include "runtime/Runtime.h"

std::map<Delayer::Handle, std::function<void()>>& Delayer::table() {
    static std::map<Handle, std::function<void()>> t;
    return t;
}

Delayer::Handle Delayer::delay(int ms, std::function<void()> fn) {
    auto& rt = rt::Runtime::get();
    // The id is known only after scheduling, so the task looks itself up through a shared slot.
    auto slot = std::make_shared<Handle>(0);
    Handle h = rt.scheduler().schedule(rt.clock().now() + ms, [slot] { fire(*slot); });
    *slot = h;
    table()[h] = std::move(fn);
    return h;
}

void Delayer::fire(Handle h) {
    auto it = table().find(h);
    if (it == table().end()) return;
    // Drop the record before calling: the call may delay again or clean everything up.
    std::function<void()> fn = std::move(it->second);
    table().erase(it);
    if (fn) fn();
}

void Delayer::cancel(Handle h) {
    auto it = table().find(h);
    if (it == table().end()) return;
    rt::Runtime::get().scheduler().cancel(h);
    table().erase(it);
}

void Delayer::cleanUp() {
    for (auto& [h, fn] : table()) rt::Runtime::get().scheduler().cancel(h);
    table().clear();
}
