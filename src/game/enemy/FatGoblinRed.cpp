/*
 * Turns the charge into a throw by overriding attack2(): the inherited wind-up leads to it, and
 * throwTimer then releases dust and ball together 300 ms later.
 */
#include "game/enemy/FatGoblinRed.h"

#include "game/World.h"
#include "game/bullets/Bullet2.h"

FatGoblinRed::FatGoblinRed(World* level) : FatGoblin(level, "fat_goblin_red", 3) {
    // The base constructor ran the base settings; these are the red one's.
    init();
    // Replaces the frames that showState() plays for ATTACK.
    attackFrames = {5, 6, 7, 8};
    attackProb = 0.7;
}

void FatGoblinRed::init() {
    FatGoblin::init();
    maxSpeed = 70;
    attackRange = 275;
}

void FatGoblinRed::attack2() {
    if (cancelAttack || state == DIE) return;
    // No speed is set here: after a wind-up vtx is 0, and moveX() does not drive in ATTACK, so it
    // stands.
    changeState(ATTACK, true);
    playSound(attSnd, SOUND_FROM_MS);
    throwTimer.start(THROW_MS, [this] {
        addPlop();
        fireBullet();
    });
}

void FatGoblinRed::fireBullet() {
    if (!main) return;
    auto ball = std::make_shared<Bullet2>(main);
    if (moveDir == RIGHT) {
        ball->setDir(RIGHT);
        main->addEnemyBullet(ball, x + HAND_X, y + HAND_Y);
    } else {
        ball->setDir(LEFT);
        main->addEnemyBullet(ball, x - HAND_X, y + HAND_Y);
    }
    ball->jump();
}

void FatGoblinRed::enemyRemoved() {
    FatGoblin::enemyRemoved();
    throwTimer.stop();
}
