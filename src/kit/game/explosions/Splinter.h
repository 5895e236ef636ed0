#pragma once
// A few chips flying apart in an upward fan and fading; the effect takes itself away when the
// first chip is done.
#include "runtime/Sprite.h"

namespace explosions {

class Splinter : public rt::Sprite {
public:
    static constexpr const char* PICTURE = "splinter";
    static constexpr double START_DIST = 10;
    static constexpr double FLY_TIME = 1.5;

    explicit Splinter(int numParticle = 10, double particleDist = 100);

    const int numParticle;
    const double particleDist;
};

}  // namespace explosions
