/*
 * Creates the chips and starts their flight in the constructor, so the time runs from construction
 * and not from attaching. The chips share one FLY_TIME, which lets the end of the first stand for
 * the end of them all.
 */
#include "kit/game/explosions/Splinter.h"

#include <cmath>
#include <memory>

#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"

namespace explosions {

Splinter::Splinter(int numParticle_, double particleDist_) : numParticle(numParticle_), particleDist(particleDist_) {
    auto& rtm = rt::Runtime::get();
    auto pic = rtm.assets().bitmap(PICTURE);
    constexpr double PI = 3.141592653589793;
    for (int i = 0; i < numParticle; ++i) {
        auto chip = std::make_shared<rt::Bitmap>(pic);
        // From -90 to +90 degrees, with 0 straight up. Draws of 0.5 for both angle and distance,
        // with particleDist 100, give a = 0 and d = 55: the chip flies from (0, -10) to (0, -55).
        const double a = -PI / 2 + rt::uniform() * PI;
        const double d = START_DIST + rt::uniform() * (particleDist - START_DIST);
        chip->rotation = a * 180 / PI;
        chip->x = START_DIST * std::sin(a);
        chip->y = -START_DIST * std::cos(a);
        addChild(chip);
        rt::TweenOptions opts;
        if (i == 0) {
            // The chip knows its holder once attached; the holder itself may not be owned yet.
            std::weak_ptr<rt::DisplayObject> first = chip;
            // Held weakly, so the tween's callback does not keep the chip alive.
            opts.onComplete = [first] {
                auto c = first.lock();
                auto* holder = c ? c->parent() : nullptr;
                if (holder && holder->parent()) holder->parent()->removeChild(holder);
            };
        }
        rtm.tweens().to(chip, FLY_TIME,
                        {{rt::Prop::X, d * std::sin(a)}, {rt::Prop::Y, -d * std::cos(a)}, {rt::Prop::Alpha, 0}}, opts);
    }
}

}  // namespace explosions
