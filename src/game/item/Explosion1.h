#pragma once
// The burst a fireball leaves: six pictures where it ended, turned as it flew, then the level takes
// it away.
#include "game/Mass.h"

class Explosion1 : public Mass {
public:
    static constexpr double CELL_W = 28, CELL_H = 20;
    static constexpr int INTERVAL = 75;
    static constexpr const char* SHEET = "fireball_burst";

    // Takes the fireball's position and rotation when one is given.
    explicit Explosion1(World* level = nullptr, const Mass* fireBall = nullptr);

protected:
    void frameCompleted(rt::Event& e) override;
    void spriteRemoved(rt::Event& e) override;

private:
    bool leaving_ = false;
};
