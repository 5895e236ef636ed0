/*
 * Keeps one list of listeners and runs those whose name matches an event, in the order they were
 * added. Removal takes two steps: an entry is marked, then erased by a compaction that waits until
 * no dispatch runs on this object, so a walk's indexes stay valid even when dispatches nest.
 * Subclasses hear of registrations and removals through listenerAdded and listenerRemoved.
 */
#include "runtime/EventDispatcher.h"

#include <algorithm>

namespace rt {

ListenerId EventDispatcher::nextId_ = 1;

ListenerId EventDispatcher::on(const std::string& type, Listener fn) { return on(type, nullptr, std::move(fn)); }

// A repeat under the same owner drops the new function and keeps the old one. A null owner skips
// that check, so each such call adds an entry.
ListenerId EventDispatcher::on(const std::string& type, const void* owner, Listener fn) {
    if (owner) {
        for (auto& e : listeners_)
            if (!e.removed && e.owner == owner && e.type == type) return e.id;
    }
    ListenerId id = nextId_++;
    listeners_.push_back(Entry{type, owner, id, std::make_shared<Listener>(std::move(fn)), false});
    listenerAdded(type);
    return id;
}

void EventDispatcher::markRemoved(Entry& e) {
    // Only marks: callers compact once they are done walking the list.
    if (e.removed) return;
    e.removed = true;
    needsCompaction_ = true;
    listenerRemoved(e.type);
}

void EventDispatcher::off(ListenerId id) {
    for (auto& e : listeners_)
        if (e.id == id) {
            markRemoved(e);
            break;
        }
    compact();
}

void EventDispatcher::off(const std::string& type, const void* owner) {
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (!listeners_[i].removed && listeners_[i].owner == owner && listeners_[i].type == type) {
            markRemoved(listeners_[i]);
            break;
        }
    compact();
}

void EventDispatcher::offAll(const void* owner) {
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (!listeners_[i].removed && listeners_[i].owner == owner) markRemoved(listeners_[i]);
    compact();
}

void EventDispatcher::removeAllListeners() {
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (!listeners_[i].removed) markRemoved(listeners_[i]);
    compact();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    for (auto& e : listeners_)
        if (!e.removed && e.type == type) return true;
    return false;
}

void EventDispatcher::compact() {
    // With two nested dispatches the inner one ends at depth 1 and leaves the marked entries to
    // the outer one.
    if (!needsCompaction_ || dispatchDepth_ > 0) return;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.removed; }),
                     listeners_.end());
    needsCompaction_ = false;
}

void EventDispatcher::invokeListeners(Event& e) {
    e.currentTarget = this;
    std::shared_ptr<bool> alive = alive_;
    ++dispatchDepth_;
    // Listeners added while dispatching wait for the next event; the count is fixed here.
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
        if (listeners_[i].removed || listeners_[i].type != e.type) continue;
        // Hold a reference: the listener may remove itself (and so its entry) while it runs.
        std::shared_ptr<Listener> fn = listeners_[i].fn;
        (*fn)(e);
        // If a listener destroyed this object, only the local copy of the flag may still be read,
        // so the depth is not restored.
        if (!*alive) return;
        if (e.immediateStopped) break;
    }
    --dispatchDepth_;
    compact();
}

bool EventDispatcher::dispatchEvent(Event& e) {
    // A target already set is kept, so an event passed on from another object still names where it
    // began.
    if (!e.target) e.target = this;
    invokeListeners(e);
    return true;
}

}  // namespace rt
