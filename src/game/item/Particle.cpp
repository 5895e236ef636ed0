/*
 * Gives a thrown grain its random look and its limited life. The constructor picks and centres one
 * cell of the sheet; the first attachment starts a fade whose end takes the grain off the level,
 * or off its parent when it has no level.
 */
#include "game/item/Particle.h"

#include "game/World.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"

Particle::Particle(World* level) : Mass(level) {
    name = "Particle";
    bounceRatio = 0.6;
    g = 200;
    // One of cells 2 to 10 of the strip; the first is never used.
    cell_ = 1 + int(rt::uniform() * 9);
    auto pic = std::make_shared<rt::Bitmap>(rt::Runtime::get().assets().bitmap(SHEET));
    // A draw of 0.5 gives cell_ 5, so the region starts at x 125.
    pic->setRegion(rt::Rect{CELL * cell_, 0, CELL, CELL});
    pic->x = -CELL / 2;
    pic->y = -CELL / 2 - 5;
    addPart(pic);
}

void Particle::spriteAdded(rt::Event& e) {
    Mass::spriteAdded(e);
    // Attaching the grain again must not start a second fade.
    if (started_) return;
    started_ = true;
    // weak_from_this() is still empty during construction, so the fade cannot start there. Held
    // weakly, the grain is not kept alive by its own callback.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    rt::TweenOptions o;
    o.ease = rt::Ease::Linear;
    o.onComplete = [self] {
        auto p = std::dynamic_pointer_cast<Particle>(self.lock());
        if (!p) return;
        if (p->main)
            p->main->removeOtherItem(p.get());
        else if (p->parent())
            p->parent()->removeChild(p.get());
    };
    rt::Runtime::get().tweens().to(self.lock(), FADE_TIME, {{rt::Prop::Alpha, 0}}, o);
}
