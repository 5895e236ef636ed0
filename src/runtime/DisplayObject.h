#pragma once
// Base of everything in the display tree. Objects are owned through shared_ptr by their parent
// (screens are detached and attached again, so an owner may hold one while it is off the tree);
// back-links (parent) are plain pointers the parent outlives.
#include <memory>
#include <string>
#include <vector>

#include "runtime/BitmapFilter.h"
#include "runtime/EventDispatcher.h"
#include "runtime/Geometry.h"
#include "runtime/Tweenable.h"

namespace rt {

class DisplayObjectContainer;
class Stage;

enum class BlendMode { Normal, Add };

class DisplayObject : public EventDispatcher, public Tweenable, public std::enable_shared_from_this<DisplayObject> {
public:
    enum class Kind { Object, Container, Bitmap, Shape, Text, Mesh };

    DisplayObject();
    ~DisplayObject() override;

    // Transform and look, as plain fields: game code moves objects every frame.
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees
    double alpha = 1;
    bool visible = true;
    BlendMode blendMode = BlendMode::Normal;
    std::vector<BitmapFilter> filters;
    std::string name;
    bool mouseEnabled = true;

    virtual Kind kind() const { return Kind::Object; }
    DisplayObjectContainer* parent() const { return parent_; }
    bool onStage() const { return onStage_; }
    Stage* stage() const;
    DisplayObject* root() const;
    std::shared_ptr<DisplayObject> self() { return shared_from_this(); }

    Matrix localMatrix() const { return Matrix::fromTransform(x, y, scaleX, scaleY, rotation); }
    Matrix concatenatedMatrix() const;  // local to stage
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;

    // Bounds of what this object draws, in its own coordinates (without its transform).
    virtual Rect contentBounds() const { return {}; }
    // Bounds in the space of `space` (nullptr: the stage/root space).
    Rect getBounds(const DisplayObject* space) const;
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Point test in stage coordinates: by bounding box, or by what is drawn (picture pixels).
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    // Box overlap in stage space.
    bool hitTestObject(const DisplayObject& other) const;
    // Does the object draw at this point of its own space? (used by shape tests)
    virtual bool containsLocalPoint(double lx, double ly) const;

    // Dispatches with bubbling: target first, then every ancestor while the event bubbles.
    bool dispatchEvent(Event& e) override;

    double tweenGet(Prop p) const override;
    void tweenSet(Prop p, double v) override;

    // Bumped whenever drawn content changes (picture, text, graphics): renderer caches key on it.
    std::uint64_t contentVersion() const { return contentVersion_; }
    void touchContent() { ++contentVersion_; }
    std::uint64_t id() const { return id_; }

protected:
    void listenerAdded(const std::string& type) override;
    void listenerRemoved(const std::string& type) override;

private:
    friend class DisplayObjectContainer;
    friend class Stage;
    void setOnStage(bool on);

    DisplayObjectContainer* parent_ = nullptr;
    bool onStage_ = false;
    bool inFrameRegistry_ = false;
    std::uint64_t contentVersion_ = 1;
    std::uint64_t id_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace rt
