/*
 * Keeps the child list and each child's parent link in step, and tells a subtree when it joins or
 * leaves the stage. Both ways of adding go through attach(), which first has the old parent remove
 * the child. The on-stage flags are set before the joining announcement and cleared after the
 * leaving one, so that listeners can reach stage() in both. Bounds and point tests descend through
 * the children, converting by each child's local matrix.
 */
#include "runtime/DisplayObjectContainer.h"

#include <algorithm>

namespace rt {

// Walks depth first with its own stack. The full order is collected, and shared references are
// held, before fn first runs, so fn may detach or let go of objects still to come; those are
// visited all the same.
void forEachInSubtree(DisplayObject& obj, const std::function<void(DisplayObject&)>& fn) {
    std::vector<DisplayObjectPtr> all;
    std::vector<DisplayObject*> order;
    std::vector<DisplayObject*> stack{&obj};
    while (!stack.empty()) {
        DisplayObject* o = stack.back();
        stack.pop_back();
        order.push_back(o);
        if (auto s = o->weak_from_this().lock()) all.push_back(std::move(s));
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(o)) {
            auto& ch = c->children();
            // Pushed in reverse because the stack pops the last one first: children A, B go in as
            // B, A and are visited as A, B.
            for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(it->get());
        }
    }
    for (DisplayObject* o : order) fn(*o);
}

namespace {
void announceStage(DisplayObject& obj, bool joining) {
    forEachInSubtree(obj, [joining](DisplayObject& o) {
        Event e(joining ? ev::ADDED_TO_STAGE : ev::REMOVED_FROM_STAGE, false);
        o.dispatchEvent(e);
    });
}
}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child may live on through another owner, so its plain back-link must not keep pointing
    // here. No REMOVED event is sent on this path.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* DisplayObjectContainer::addChild(const DisplayObjectPtr& child) {
    attach(child, -1);
    return child.get();
}

DisplayObject* DisplayObjectContainer::addChildAt(const DisplayObjectPtr& child, int index) {
    attach(child, index);
    return child.get();
}

void DisplayObjectContainer::attach(const DisplayObjectPtr& child, int index) {
    if (!child || child.get() == this) return;
    DisplayObjectPtr keep =
        child;  // the old parent may hold the only reference  // the old parent may hold the only reference
    if (child->parent_ == this) {
        // Already ours: only the order changes, nothing joins or leaves the stage.
        auto it = std::find(children_.begin(), children_.end(), child);
        children_.erase(it);
        // The index counts in the list without the child: in A, B, C, moving A to index 1 gives B,
        // A, C. A negative index or one past the end appends.
        int n = static_cast<int>(children_.size());
        int at = index < 0 || index > n ? n : index;
        children_.insert(children_.begin() + at, keep);
        return;
    }
    // This is a full removal, so listeners hear REMOVED, and the leaving announcement if the child
    // was on stage, before ADDED from here.
    if (child->parent_) child->parent_->removeChild(child.get());
    int n = static_cast<int>(children_.size());
    int at = index < 0 || index > n ? n : index;
    children_.insert(children_.begin() + at, keep);
    // Linked before the event goes out, because ADDED bubbles along the parent links and would
    // otherwise miss this container.
    keep->parent_ = this;
    Event added(ev::ADDED, true);
    keep->dispatchEvent(added);
    // A listener of ADDED may have taken the child away again; going on regardless could mark an
    // object as on stage while it sits in a detached tree.
    if (onStage() && keep->parent_ == this) {
        forEachInSubtree(*keep, [](DisplayObject& o) { o.setOnStage(true); });
        announceStage(*keep, true);
    }
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    if (!child || child->parent_ != this) return nullptr;
    DisplayObjectPtr keep = childPtr(child);
    // Sent while the parent link still stands, so the event bubbles through this container and its
    // ancestors.
    Event removed(ev::REMOVED, true);
    keep->dispatchEvent(removed);
    if (keep->onStage()) {
        announceStage(*keep, false);
        forEachInSubtree(*keep, [](DisplayObject& o) { o.setOnStage(false); });
    }
    // A listener may already have moved it elsewhere.
    if (keep->parent_ == this) {
        // The position is looked up only now, since listeners may have changed the list.
        auto it = std::find(children_.begin(), children_.end(), keep);
        if (it != children_.end()) children_.erase(it);
        keep->parent_ = nullptr;
    }
    return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    return removeChild(children_[index].get());
}

void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

bool DisplayObjectContainer::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

DisplayObjectPtr DisplayObjectContainer::childPtr(const DisplayObject* child) const {
    for (auto& c : children_)
        if (c.get() == child) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int cur = getChildIndex(child);
    if (cur < 0) return;
    DisplayObjectPtr keep = children_[cur];
    children_.erase(children_.begin() + cur);
    int n = static_cast<int>(children_.size());
    // A negative index means the back of the drawing order here, whereas addChildAt() takes it as
    // the front.
    index = std::clamp(index, 0, n);
    children_.insert(children_.begin() + index, keep);
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& nm) const {
    for (auto& c : children_)
        if (c->name == nm) return c.get();
    return nullptr;
}

Rect DisplayObjectContainer::contentBounds() const {
    Rect r = ownBounds();
    for (auto& c : children_) {
        Rect cb = c->contentBounds();
        // An empty child is left out so that its position alone does not stretch the box. Hidden
        // children do count here, though containsLocalPoint() skips them.
        if (cb.isEmpty()) continue;
        r = r.united(c->localMatrix().applyRect(cb));
    }
    return r;
}

bool DisplayObjectContainer::containsLocalPoint(double lx, double ly) const {
    if (ownContains(lx, ly)) return true;
    for (auto& c : children_) {
        if (!c->visible) continue;
        Matrix inv;
        // A child scaled to 0 has no inverse and covers no area, so it cannot be hit.
        if (!c->localMatrix().invert(inv)) continue;
        Point p = inv.apply(lx, ly);
        if (c->containsLocalPoint(p.x, p.y)) return true;
    }
    return false;
}

}  // namespace rt
