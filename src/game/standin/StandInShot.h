#pragma once
// Stand-in until the projectile classes land: flies straight at its kind's speed from where it is
// put and explodes (reporting "bulletExploded") whenever it is told to.
#include "game/bullets/Bullet.h"
#include "game/standin/StandIn.h"

class StandInShot : public StandIn<Bullet> {
public:
    static constexpr double SPEED = 350;
    StandInShot(const StandInLook& look, World* level);
    void explode(bool silent = false) override;
    void touchHero() override { explode(); }
    // Sets the flight direction: "left" or "right".
    void aim(const std::string& dir);
};
