#pragma once
// Listener lists by event name. Listeners run in registration order. A listener registered with an
// owner tag is kept once per (type, owner): registering it again changes nothing, which is what the
// game's "listen again" code relies on. Removal during dispatch is safe; the list is compacted after.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Event.h"

namespace rt {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher() { *alive_ = false; }
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId on(const std::string& type, Listener fn);
    // Registers once per (type, owner); a second registration returns the first one's id.
    ListenerId on(const std::string& type, const void* owner, Listener fn);
    void off(ListenerId id);
    void off(const std::string& type, const void* owner);
    void offAll(const void* owner);
    void removeAllListeners();
    bool hasEventListener(const std::string& type) const;

    // Calls this object's own listeners for `e` (no bubbling; DisplayObject adds that).
    virtual bool dispatchEvent(Event& e);
    bool dispatch(const std::string& type, bool bubbles = false) {
        Event e(type, bubbles);
        return dispatchEvent(e);
    }

protected:
    void invokeListeners(Event& e);
    virtual void listenerAdded(const std::string& type) {}
    virtual void listenerRemoved(const std::string& type) {}

private:
    struct Entry {
        std::string type;
        const void* owner;
        ListenerId id;
        std::shared_ptr<Listener> fn;  // shared so a running listener survives its own removal
        bool removed;
    };
    void compact();
    void markRemoved(Entry& e);

    std::vector<Entry> listeners_;
    int dispatchDepth_ = 0;
    // Cleared on destruction: a listener may destroy the object it listens on (a timer's owner
    // dropping the timer in its tick), and the dispatch loop must notice and stop touching it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool needsCompaction_ = false;
    static ListenerId nextId_;
};

}  // namespace rt
