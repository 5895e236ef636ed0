#pragma once
// The knife goblin's knife: flies level and vanishes without a trace when it ends.
#include "game/bullets/Bullet.h"

class Knife : public Bullet {
public:
    static constexpr double CELL_W = 20, CELL_H = 8;
    static constexpr double BODY_W = 20, BODY_H = 5;
    static constexpr double ACCELERATION = 300;
    static constexpr const char* SHEET = "bullet_knife";

    explicit Knife(World* level = nullptr);
    // Launch speed and angle in degrees (negative is upwards).
    void setV(double speed, double angle);
    void explode(bool silent = false) override;
    void touchHero() override { explode(); }
};
