#pragma once
// A display object that only draws vector graphics.
#include "runtime/DisplayObject.h"
#include "runtime/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
public:
    Kind kind() const override { return Kind::Shape; }
    Graphics graphics;
    Rect contentBounds() const override { return graphics.bounds(); }
    bool containsLocalPoint(double lx, double ly) const override { return graphics.contains(lx, ly); }
};

}  // namespace rt
