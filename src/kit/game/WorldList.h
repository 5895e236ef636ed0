#pragma once
// One of the level's collections. Membership is kept on the sprite itself (`heldBy`), so a test or
// a removal costs nothing whatever the size. While the level's frame passes run, a removed member
// stays in the list, marked, and is swept out after the passes: a pass walks the list by index
// without copying it, skips members that left, and does not visit members added during the walk.
// Outside the passes a removal takes effect at once.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/Assert.h"

template <class T>
class WorldList {
public:
    using Ptr = std::shared_ptr<T>;

    // `deferring` tells whether removals wait for a sweep (the level's "inside the passes" flag).
    explicit WorldList(const bool* deferring = nullptr) : deferring_(deferring) {}
    WorldList(const WorldList&) = delete;
    WorldList& operator=(const WorldList&) = delete;
    ~WorldList() { clear(); }

    bool holds(const T* obj) const { return obj && obj->heldBy == this; }

    // Adds a member; one already held stays where it is.
    void push_back(const Ptr& obj) {
        if (!obj || obj->heldBy == this) return;
        TZ_ASSERT(!obj->heldBy, "a world object is held by one collection at a time");
        obj->heldBy = this;
        if (obj->sweepIn == this) {
            obj->sweepIn = nullptr;  // let go and taken back in one frame: still in the list
            return;
        }
        items_.push_back(obj);
    }

    // Lets a member go; false when it was not held here. The returned pointer keeps it alive.
    Ptr take(T* obj) {
        if (!holds(obj)) return nullptr;
        obj->heldBy = nullptr;
        if (deferring_ && *deferring_) {
            TZ_ASSERT(contains(obj), "a held object is in its list");
            obj->sweepIn = this;
            dirty_ = true;
            return std::static_pointer_cast<T>(obj->shared_from_this());
        }
        auto it = std::find_if(items_.begin(), items_.end(), [obj](const Ptr& p) { return p.get() == obj; });
        TZ_ASSERT(it != items_.end(), "a held object is in its list");
        Ptr kept = *it;
        items_.erase(it);
        return kept;
    }

    // Drops the members let go since the last sweep, keeping the order of the rest.
    void sweep() {
        TZ_ASSERT(!walking(), "a list is swept after the frame's passes, never while a pass walks it");
        if (!dirty_) return;
        dirty_ = false;
        std::erase_if(items_, [this](const Ptr& p) {
            if (p->heldBy == this) return false;
            if (p->sweepIn == this) p->sweepIn = nullptr;
            return true;
        });
    }

    void clear() {
        TZ_ASSERT(!walking(), "a list is emptied outside the frame's passes, never while a pass walks it");
        for (auto& p : items_) {
            if (p->heldBy == this) p->heldBy = nullptr;
            if (p->sweepIn == this) p->sweepIn = nullptr;
        }
        items_.clear();
        dirty_ = false;
    }

    // The raw slots, members that left during this frame's passes included: test `holds`.
    std::size_t slots() const { return items_.size(); }
    T* slot(std::size_t i) const { return items_[i].get(); }

    // The members, in order.
    std::size_t size() const {
        if (!dirty_) return items_.size();
        return std::size_t(
            std::count_if(items_.begin(), items_.end(), [this](const Ptr& p) { return p->heldBy == this; }));
    }
    bool empty() const { return size() == 0; }
    // Walks the members (not those let go during this frame's passes).
    template <class F>
    void forEach(F&& f) const {
        for (std::size_t i = 0, n = items_.size(); i < n; ++i)
            if (items_[i]->heldBy == this) f(items_[i]);
    }
    // Plain iteration sees every slot; use it only where no removal is pending (after a sweep).
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const Ptr& operator[](std::size_t i) const { return items_[i]; }
    const Ptr& front() const { return items_.front(); }
    const Ptr& back() const { return items_.back(); }

private:
    bool walking() const { return deferring_ && *deferring_; }
    bool contains(const T* obj) const {
        return std::any_of(items_.begin(), items_.end(), [obj](const Ptr& p) { return p.get() == obj; });
    }

    std::vector<Ptr> items_;
    const bool* deferring_;
    bool dirty_ = false;
};
