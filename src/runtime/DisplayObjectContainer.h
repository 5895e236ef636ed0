#pragma once
// An ordered list of children drawn back to front. Attaching an object that already has a parent
// moves it (to the front when added without an index). Joining or leaving the stage is announced to
// every object of the moved subtree.
#include <functional>

#include "runtime/DisplayObject.h"

namespace rt {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;
    Kind kind() const override { return Kind::Container; }

    DisplayObject* addChild(const DisplayObjectPtr& child);
    DisplayObject* addChildAt(const DisplayObjectPtr& child, int index);
    template <class T>
    T* add(const std::shared_ptr<T>& child) {
        addChild(child);
        return child.get();
    }
    // Returns the removed child (still alive while someone holds it), or nullptr if it was not ours.
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    bool contains(const DisplayObject* obj) const;  // self or a descendant
    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* getChildAt(int index) const;
    DisplayObjectPtr childPtr(const DisplayObject* child) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    DisplayObject* getChildByName(const std::string& name) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool mouseChildren = true;

    Rect contentBounds() const override;
    bool containsLocalPoint(double lx, double ly) const override;

protected:
    // Drawing of the container itself (Sprite's graphics) under its children.
    virtual Rect ownBounds() const { return {}; }
    virtual bool ownContains(double, double) const { return false; }

private:
    void attach(const DisplayObjectPtr& child, int index);
    std::vector<DisplayObjectPtr> children_;
};

// Calls fn for obj and every descendant, parents before children (a snapshot: fn may change the tree).
void forEachInSubtree(DisplayObject& obj, const std::function<void(DisplayObject&)>& fn);

}  // namespace rt
