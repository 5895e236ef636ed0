#pragma once
// A grain of sand thrown up by a sand goblin coming out of the ground: a body that falls and
// bounces, fading out over 4 s, after which it asks the level to take it away.
#include "game/Mass.h"

class Particle : public Mass {
public:
    static constexpr double CELL = 25;
    static constexpr double FADE_TIME = 4;
    static constexpr const char* SHEET = "sand_particle";

    explicit Particle(World* level = nullptr);
    int cell() const { return cell_; }

protected:
    void spriteAdded(rt::Event& e) override;

private:
    int cell_;
    bool started_ = false;
};
