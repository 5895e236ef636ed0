#pragma once
// The hero's fireball: flies level from his hand, sinks slowly and hops along the ground.
#include "game/bullets/Bullet.h"

class HeroBody;

class FireBall : public Bullet {
public:
    static constexpr double CELL_W = 50, CELL_H = 18;
    static constexpr double BODY_W = 14, BODY_H = 10;
    static constexpr double GRAVITY = 100;
    static constexpr double MAX_SPEED = 350;
    static constexpr double ACCELERATION = 300;
    static constexpr double BOUNCE_RATIO = 1, MAX_BOUNCE_SPEED = 50;
    static constexpr double DAMAGE = 1.5;
    static constexpr int INTERVAL = 10;
    // Where the throw leaves the hand, above the hero's feet.
    static constexpr double HAND_HEIGHT = 45, CROUCHED_HAND_HEIGHT = 25;
    static constexpr const char* SHEET = "bullet_fireball";
    static constexpr const char* SND_BOOM = "boom_fireball";

    FireBall(World* level, const HeroBody& hero);
    void explode(bool silent = false) override;
    // A burst that keeps the turn of the flight.
    void leaveEffect(World& world, double px, double py) override;

    // Start point and direction of a hero's throw, shared with the stone.
    static void launchFrom(Mass& shot, const HeroBody& hero);
};
