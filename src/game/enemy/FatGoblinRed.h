#pragma once
// The red fat goblin stands and throws a bouncing ball instead of charging, and leaves the most
// coins of all enemies.
#include "game/enemy/FatGoblin.h"

class FatGoblinRed : public FatGoblin {
public:
    static constexpr int THROW_MS = 300;
    static constexpr double HAND_X = 20, HAND_Y = -10;

    explicit FatGoblinRed(World* level = nullptr);

protected:
    void init() override;
    void attack2() override;
    void enemyRemoved() override;
    void fireBullet();

    EnemyTimer throwTimer;
};
