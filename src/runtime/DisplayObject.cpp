/*
 * Places an object in its tree by following the parent links. Transforms are multiplied up to the
 * root on each call, with nothing cached, and stage bounds, hit tests and coordinate conversions
 * build on that product. Bubbling events climb the same links from the target. Listening for
 * ENTER_FRAME also enters the object in the Runtime's frame registry, which it leaves with its
 * last such listener or on destruction.
 */
#include "runtime/DisplayObject.h"

#include <cmath>

#include "runtime/DisplayObjectContainer.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"

namespace rt {

namespace {
std::uint64_t g_nextObjectId = 1;
}

DisplayObject::DisplayObject() : id_(g_nextObjectId++) {}

DisplayObject::~DisplayObject() {
    // The registry is given a plain pointer, so an object that dies while still listening has to
    // take itself out.
    if (inFrameRegistry_) Runtime::get().unregisterFrameListener(this);
}

Stage* DisplayObject::stage() const {
    if (!onStage_) return nullptr;
    return &Runtime::get().stage();
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // The object's own transform applies first, then each ancestor's: local x 5 in a child at x
    // 10, under a parent at x 100, lands at 115.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = m.then(p->localMatrix());
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p.x, p.y); }

Point DisplayObject::globalToLocal(Point p) const {
    Matrix inv;
    // A scale of 0 on the object or an ancestor leaves no inverse, and the origin is answered
    // instead.
    if (!concatenatedMatrix().invert(inv)) return {0, 0};
    return inv.apply(p.x, p.y);
}

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    Rect local = contentBounds();
    // An object that draws nothing still has a place: its origin comes back as a rectangle of size
    // 0.
    if (local.isEmpty()) {
        Point p = localToGlobal({0, 0});
        if (space) p = space->globalToLocal(p);
        return {p.x, p.y, 0, 0};
    }
    Matrix toStage = concatenatedMatrix();
    // Going to the stage and back would add rounding error, and would fail for an object scaled to
    // 0.
    if (space == this) return local;
    if (space) {
        Matrix inv;
        if (!space->concatenatedMatrix().invert(inv)) return {};
        return toStage.then(inv).applyRect(local);
    }
    return toStage.applyRect(local);
}

double DisplayObject::width() const { return localMatrix().applyRect(contentBounds()).width; }

double DisplayObject::height() const { return localMatrix().applyRect(contentBounds()).height; }

void DisplayObject::setWidth(double w) {
    double cw = contentBounds().width;
    if (cw <= 0) return;
    // The old scale gives only its sign, so a mirrored object stays mirrored: content 50 wide at
    // scaleX -1, set to 100, gets scaleX -2. The content is measured before rotation while width()
    // measures after it, so a rotated object may report another width than the one set.
    scaleX = (scaleX < 0 ? -1 : 1) * w / cw;
}

void DisplayObject::setHeight(double h) {
    double ch = contentBounds().height;
    if (ch <= 0) return;
    scaleY = (scaleY < 0 ? -1 : 1) * h / ch;
}

bool DisplayObject::containsLocalPoint(double lx, double ly) const { return contentBounds().contains(lx, ly); }

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    // This box is aligned to the stage axes, so the bare corners around a rotated object count as
    // hits; the shape test below works in the object's own space.
    if (!shapeFlag) return getBounds(nullptr).contains(stageX, stageY);
    Point l = globalToLocal({stageX, stageY});
    return containsLocalPoint(l.x, l.y);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(nullptr).intersects(other.getBounds(nullptr));
}

bool DisplayObject::dispatchEvent(Event& e) {
    e.target = this;
    if (!e.bubbles) {
        invokeListeners(e);
        return true;
    }
    // Keep the chain alive while listeners run: one of them may detach an ancestor. An object
    // still in its constructor has no owner yet; it is kept by whoever is constructing it.
    std::vector<std::shared_ptr<DisplayObject>> keep;
    std::vector<DisplayObject*> chain;
    // The path is fixed before the first listener runs, so a handler that moves the object does
    // not change which ancestors hear this event.
    for (DisplayObject* o = this; o; o = o->parent_) {
        chain.push_back(o);
        if (auto s = o->weak_from_this().lock()) keep.push_back(std::move(s));
    }
    for (DisplayObject* o : chain) {
        o->invokeListeners(e);
        if (e.propagationStopped) break;
    }
    return true;
}

double DisplayObject::tweenGet(Prop p) const {
    switch (p) {
        case Prop::X:
            return x;
        case Prop::Y:
            return y;
        case Prop::Alpha:
            return alpha;
        case Prop::ScaleX:
            return scaleX;
        case Prop::ScaleY:
            return scaleY;
        case Prop::Rotation:
            return rotation;
        case Prop::Width:
            return width();
        case Prop::Height:
            return height();
        default:
            return 0;
    }
}

void DisplayObject::tweenSet(Prop p, double v) {
    switch (p) {
        case Prop::X:
            x = v;
            break;
        case Prop::Y:
            y = v;
            break;
        case Prop::Alpha:
            alpha = v;
            break;
        case Prop::ScaleX:
            scaleX = v;
            break;
        case Prop::ScaleY:
            scaleY = v;
            break;
        case Prop::Rotation:
            rotation = v;
            break;
        // Width and Height tweens end up in scaleX and scaleY, so one running beside a scale tween
        // on the same axis writes the same field. With empty content they change nothing.
        case Prop::Width:
            setWidth(v);
            break;
        case Prop::Height:
            setHeight(v);
            break;
        default:
            break;
    }
}

void DisplayObject::listenerAdded(const std::string& type) {
    // The flag keeps the object registered once, however many ENTER_FRAME listeners it gains.
    if (!inFrameRegistry_ && type == ev::ENTER_FRAME) {
        inFrameRegistry_ = true;
        Runtime::get().registerFrameListener(this);
    }
}

void DisplayObject::listenerRemoved(const std::string& type) {
    // Other frame listeners may remain, so the object leaves only when none is left. This works
    // only if the hook is called after the listener has gone from the list.
    if (inFrameRegistry_ && type == ev::ENTER_FRAME && !hasEventListener(ev::ENTER_FRAME)) {
        inFrameRegistry_ = false;
        Runtime::get().unregisterFrameListener(this);
    }
}

// Changes this object alone; the container calls it for each object of a subtree that joins or
// leaves.
void DisplayObject::setOnStage(bool on) { onStage_ = on; }

}  // namespace rt
