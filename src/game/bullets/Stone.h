#pragma once
// The hero's stone: thrown without limit, falls faster than a fireball, spins, and breaks where it
// lands.
#include "game/bullets/Bullet.h"

class HeroBody;

class Stone : public Bullet {
public:
    static constexpr double CELL_W = 25, CELL_H = 25;
    static constexpr double BODY_W = 10, BODY_H = 10;
    static constexpr double GRAVITY = 200;
    static constexpr double MAX_SPEED = 350;
    static constexpr double ACCELERATION = 300;
    static constexpr double BOUNCE_RATIO = 1, MAX_BOUNCE_SPEED = 50;
    static constexpr double DAMAGE = 0.5;
    static constexpr int PICTURES = 9;
    static constexpr double SPIN = 20;  // degrees per frame
    static constexpr double BOOM_VOLUME = 0.3;
    static constexpr const char* SHEET = "bullet_stone";
    static constexpr const char* SND_BOOM = "boom_stone";

    Stone(World* level, const HeroBody& hero);
    void explode(bool silent = false) override;
    // Splinters where it broke.
    void leaveEffect(World& world, double px, double py) override;
    void landed(double t) override;
};
