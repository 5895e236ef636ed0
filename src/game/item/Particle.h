#pragma once
// A grain of sand thrown up by a rising sand goblin: one random picture, it flies under gravity,
// fades, and takes itself out of the level's short-lived bodies.
#include "game/Mass.h"

namespace item {

class Particle : public Mass {
public:
    static constexpr const char* SHEET = "sand_particle";
    static constexpr double CELL = 25;
    static constexpr int FIRST_GRAIN = 2, LAST_GRAIN = 10;
    static constexpr double FADE_PER_FRAME = 0.04;

    explicit Particle(World* level = nullptr);
    // One display frame: fade, and leave once invisible.
    void step();

protected:
    void spriteAdded(rt::Event& e) override;
    void eFrame(rt::Event& e) override { step(); }

private:
    bool leaving_ = false;
};

}  // namespace item
