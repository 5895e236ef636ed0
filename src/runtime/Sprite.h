#pragma once
// A container that can also draw vector graphics under its children.
#include "runtime/DisplayObjectContainer.h"
#include "runtime/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
public:
    Graphics graphics;
    bool buttonMode = false;

protected:
    Rect ownBounds() const override { return graphics.bounds(); }
    bool ownContains(double lx, double ly) const override { return graphics.contains(lx, ly); }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace rt
