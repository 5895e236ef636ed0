/*
 * Prepares the glowing circles at construction and sends them outwards once in start(), which
 * needs the burst to be owned by a shared_ptr already.
 */
#include "game/item/HeartRemoved.h"

#include <cmath>

#include "game/item/GlowCircle.h"

HeartRemoved::HeartRemoved() {
    mouseEnabled = false;
    for (int i = 0; i < NUM_CIRCLES; ++i) {
        auto c = glow::circle();
        circles_.push_back(c);
        addChild(c);
    }
}

void HeartRemoved::start() {
    if (started_) return;
    started_ = true;
    auto& tw = rt::Runtime::get().tweens();
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    for (std::size_t i = 0; i < circles_.size(); ++i) {
        const double a = rt::uniform() * 2 * 3.141592653589793;
        rt::TweenOptions o;
        // All tweens last equally long, so the first one alone removes the whole burst.
        if (i == 0)
            o.onComplete = [self] {
                auto b = self.lock();
                if (b && b->parent()) b->parent()->removeChild(b.get());
            };
        // Each circle ends 50 from the centre: a = 0 leads to (0, 50).
        tw.to(circles_[i], TIME,
              {{rt::Prop::X, DIST * std::sin(a)}, {rt::Prop::Y, DIST * std::cos(a)}, {rt::Prop::Alpha, 0}}, o);
    }
}
