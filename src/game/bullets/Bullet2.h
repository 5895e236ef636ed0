#pragma once
// The red fat goblin's ball: leaves with a hop, rolls and bounces, and splashes when it ends.
#include <string>

#include "game/bullets/Bullet.h"

class Bullet2 : public Bullet {
public:
    static constexpr double CELL_W = 25, CELL_H = 25;
    static constexpr double BODY_W = 20, BODY_H = 20;
    static constexpr double ACCELERATION = 300;
    static constexpr double BOUNCE_RATIO = 0.9, MAX_BOUNCE_SPEED = 200;
    static constexpr double JUMP_SPEED = 200;
    static constexpr double SPLASH_BELOW = 5;
    static constexpr const char* SHEET = "bullet_2";

    explicit Bullet2(World* level = nullptr);
    // Also starts the rolling pictures of that direction.
    void setDir(const std::string& dir = "");
    void explode(bool silent = false) override;
    void touchHero() override { explode(); }
    void moveX() override;

private:
    void applyDir();
    std::string rolling_ = "-";  // the direction whose pictures play
    bool splashed_ = false;
};
