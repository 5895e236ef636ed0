#pragma once
// Contact between world objects: two objects touch when the axis-aligned boxes that bound their hit
// boxes (`inner`) overlap. An object whose hit box is missing or not attached to it touches nothing.
#include <optional>

#include "kit/game/GameSprite.h"
#include "runtime/Geometry.h"

class HitBox {
public:
    // The hit box in the space of the object's parent (world units for everything in a level).
    // It is computed from the object's own transform, so a shot already taken out of the world in
    // this frame is still found where it is.
    static std::optional<rt::Rect> of(const GameSprite& obj) {
        const auto& box = obj.inner;
        if (!box || box->parent() != &obj) return std::nullopt;
        const rt::Rect local = box->getBounds(&obj);
        if (local.isEmpty()) return std::nullopt;
        return obj.localMatrix().applyRect(local);
    }
    static bool touching(const GameSprite& a, const GameSprite& b) {
        auto ra = of(a), rb = of(b);
        return ra && rb && ra->intersects(*rb);
    }
};
