#include "kit/Delayer.h"

std::map<rt::Timer*, std::pair<Delayer::Handle, std::function<void()>>>& Delayer::table() {
    static std::map<rt::Timer*, std::pair<Handle, std::function<void()>>> t;
    return t;
}

Delayer::Handle Delayer::delay(int ms, std::function<void()> fn) {
    auto timer = std::make_shared<rt::Timer>(ms, 1);
    rt::Timer* raw = timer.get();
    timer->on(rt::ev::TIMER, [raw](rt::Event&) { fire(raw); });
    table()[raw] = {timer, std::move(fn)};
    timer->start();
    return timer;
}

void Delayer::fire(rt::Timer* t) {
    auto it = table().find(t);
    if (it == table().end()) return;
    // Unsubscribe and stop first, then drop the record, then call: the call may delay again.
    Handle keep = it->second.first;
    std::function<void()> fn = std::move(it->second.second);
    keep->removeAllListeners();
    keep->stop();
    table().erase(it);
    if (fn) fn();
}

void Delayer::cancel(const Handle& h) {
    if (!h) return;
    auto it = table().find(h.get());
    if (it == table().end()) return;
    h->stop();
    h->removeAllListeners();
    table().erase(it);
}

void Delayer::cleanUp() {
    for (auto& [t, rec] : table()) {
        rec.first->stop();
        rec.first->removeAllListeners();
    }
    table().clear();
}
