#pragma once
// The burst where a heart was taken: seven glowing circles fly apart and fade over 0.8 s.
#include <memory>
#include <vector>

#include "runtime/Shape.h"
#include "runtime/Sprite.h"

class HeartRemoved : public rt::Sprite {
public:
    static constexpr int NUM_CIRCLES = 7;
    static constexpr double DIST = 50, TIME = 0.8;

    HeartRemoved();
    // Starts the burst; done by the level right after attaching.
    void start();

private:
    std::vector<std::shared_ptr<rt::Shape>> circles_;
    bool started_ = false;
};
