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
    // this frame is still found where it is. The box is measured again only when the object, its
    // hit box or what the hit box draws has changed since the last time.
    static std::optional<rt::Rect> of(const GameSprite& obj) {
        const auto& box = obj.inner;
        if (!box || box->parent() != &obj) return std::nullopt;
        auto& memo = obj.hitBoxMemo;
        const double from[10] = {obj.x,  obj.y,  obj.scaleX,  obj.scaleY,  obj.rotation,
                                 box->x, box->y, box->scaleX, box->scaleY, box->rotation};
        if (memo.boxId == box->id() && memo.boxVersion == box->graphics.version() && same(memo.from, from))
            return memo.box;
        memo.boxId = box->id();
        memo.boxVersion = box->graphics.version();
        for (int i = 0; i < 10; ++i) memo.from[i] = from[i];
        memo.box = measure(obj, *box);
        return memo.box;
    }
    static bool touching(const GameSprite& a, const GameSprite& b) {
        auto ra = of(a), rb = of(b);
        return ra && rb && ra->intersects(*rb);
    }

private:
    static std::optional<rt::Rect> measure(const GameSprite& obj, const rt::Shape& box) {
        const rt::Rect drawn = box.contentBounds();
        if (drawn.isEmpty()) return std::nullopt;
        const rt::Rect local = box.localMatrix().applyRect(drawn);
        if (local.isEmpty()) return std::nullopt;
        const rt::Rect world = obj.localMatrix().applyRect(local);
        if (world.isEmpty()) return std::nullopt;
        return world;
    }
    // Exact comparison on purpose: any change at all is measured again (a NaN always is).
    static bool same(const double (&a)[10], const double (&b)[10]) {
        for (int i = 0; i < 10; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
};
