#pragma once
// One puff of smoke behind a rocket or a meteor: it grows, rises and fades by itself, and halts
// while the game is paused or a note is read.
#include "game/item/GameItem.h"

class Smoke : public GameItem {
public:
    static constexpr double SCALE = 0.6;
    static constexpr double SPREAD = 3;  // random displacement, each axis
    static constexpr double FADE = 0.05, GROW = 0.05, RISE = 1;
    static constexpr const char* PICTURE = "smoke";

    explicit Smoke(World* level = nullptr);
    // One display frame of the puff.
    void step();

protected:
    void spriteAdded(rt::Event& e) override;
    void eFrame(rt::Event& e) override { step(); }

private:
    double dx_ = 0, dy_ = 0;
    bool placed_ = false;
};
