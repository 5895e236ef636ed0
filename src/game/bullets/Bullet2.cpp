/*
 * A bouncing ball whose rolling pictures follow its direction. Every explode call reports the end,
 * but only the first one that is not silent leaves a splash.
 */
#include "game/bullets/Bullet2.h"

#include "game/World.h"
#include "game/bullets/ProjectileKit.h"
#include "game/item/Plop2.h"

Bullet2::Bullet2(World* level) : Bullet(level) {
    name = "Bullet2";
    projectile::shape(*this, SHEET, CELL_W, CELL_H, BODY_W, BODY_H);
    acceleration = ACCELERATION;
    bounceRatio = BOUNCE_RATIO;
    maxBounceSpeed = MAX_BOUNCE_SPEED;
    jumpSpeed = JUMP_SPEED;
    drawObject();
}

void Bullet2::setDir(const std::string& dir) {
    Mass::setDir(dir);
    applyDir();
}

void Bullet2::applyDir() {
    // moveX comes through here on each step, so without this test the pictures would restart every
    // time. The initial "-" is no direction name, so the first call does start them.
    if (rolling_ == getDir()) return;
    rolling_ = getDir();
    if (rolling_ == LEFT)
        playFrames({1, 2, 3, 4}, true);
    else
        playFrames({4, 3, 2, 1}, true);
}

void Bullet2::moveX() {
    applyDir();
    Mass::moveX();
}

void Bullet2::explode(bool silent) {
    Bullet::explode(silent);
    // One splash however often it ends in a frame.
    if (!silent && !splashed_) {
        splashed_ = true;
        if (main) {
            auto splash = std::make_shared<Plop2>(main);
            splash->x = x;
            splash->y = y + SPLASH_BELOW;
            main->addTempItems(splash);
        }
    }
    sendExploded();
}
