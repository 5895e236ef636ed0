/*
 * Spins a cluster of glowing circles until the hero touches it, then scatters and fades them.
 * Attaching starts the frame handler; touchHero() stops it and hands the motion to tweens, the
 * last of which detaches the item. The fireballs are granted separately, in collect().
 */
#include "game/item/Power.h"

#include <cmath>

#include "game/HeroBody.h"
#include "game/World.h"
#include "game/item/GlowCircle.h"

Power::Power(World* level) : GameItem(level) {
    value = FIREBALLS;
    for (int i = 0; i < NUM_CIRCLES; ++i) {
        auto c = glow::circle();
        circles_.push_back(c);
        // Each circle gets its own whole-number speed from 20 to 29, added to its rotation every
        // frame, so the circles drift apart in phase.
        speeds_.push_back(20 + int(rt::uniform() * 10));
        addPart(c);
    }
    // Touched only near its middle: a small invisible circle.
    inner = std::make_shared<rt::Shape>();
    // The circle is centred at (-2, -2) and spans -6 to 2 on both axes.
    inner->graphics.beginFill(0xFF0000);
    inner->graphics.drawCircle(-2, -2, 4);
    inner->graphics.endFill();
    inner->visible = false;
    addPart(inner);
}

void Power::spriteAdded(rt::Event& e) {
    GameItem::spriteAdded(e);
    if (!leaving_) listenEFrame();
}

void Power::eFrame(rt::Event&) {
    if (World::mode == World::PAUSE || World::mode == World::HELP) return;
    for (std::size_t i = 0; i < circles_.size(); ++i) circles_[i]->rotation += speeds_[i];
}

void Power::touchHero() {
    // A further touch during the half-second exit must not restart the tweens or the sound.
    if (leaving_) return;
    GameItem::touchHero();
    leaving_ = true;
    stopEFrame();
    auto& tw = rt::Runtime::get().tweens();
    for (auto& c : circles_) {
        // A random direction and distance in polar form: draws of 0.25 and 0.5 give a quarter turn
        // and 50 units, so the circle heads for (0, 50).
        const double a = rt::uniform() * 2 * PI, d = rt::uniform() * SCATTER;
        tw.to(c, LEAVE_TIME, {{rt::Prop::X, d * std::cos(a)}, {rt::Prop::Y, d * std::sin(a)}});
    }
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    rt::TweenOptions o;
    o.onComplete = [self] {
        auto p = self.lock();
        if (p && p->parent()) p->parent()->removeChild(p.get());
    };
    // Takes as long as the scattering, so the item is detached just as its circles arrive.
    tw.to(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()), LEAVE_TIME, {{rt::Prop::Alpha, 0}}, o);
    rt::Runtime::get().sound().play(SND);
}

bool Power::collect(HeroBody& hero) {
    hero.addFireBalls(value);
    return true;
}
