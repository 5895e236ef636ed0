/*
 * Builds the hero's fireball and starts it at his hand through launchFrom, which needs only a Mass
 * and so serves other throws too. Ending it plays a panned boom unless silent, then reports;
 * leaveEffect supplies the burst.
 */
#include "game/bullets/FireBall.h"

#include "game/HeroBody.h"
#include "game/bullets/ProjectileKit.h"

FireBall::FireBall(World* level, const HeroBody& hero) : Bullet(level) {
    name = "FireBall";
    projectile::shape(*this, SHEET, CELL_W, CELL_H, BODY_W, BODY_H);
    g = GRAVITY;
    maxSpeed = MAX_SPEED;
    acceleration = ACCELERATION;
    friction = 1;
    bounceRatio = BOUNCE_RATIO;
    maxBounceSpeed = MAX_BOUNCE_SPEED;
    damage = DAMAGE;
    interval = INTERVAL;
    drawObject();
    playFrames({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, true);
    launchFrom(*this, hero);
}

void FireBall::launchFrom(Mass& shot, const HeroBody& hero) {
    // Current and next position are set together so that they agree before the first move. A hero
    // at y 300 throws from 255, or from 275 while drooping.
    shot.x = shot.nextX = hero.x;
    shot.y = shot.nextY = hero.y - (hero.isDrooping() ? CROUCHED_HAND_HEIGHT : HAND_HEIGHT);
    shot.setDir(hero.scaleX < 0 ? LEFT : RIGHT);
}

void FireBall::explode(bool silent) {
    Bullet::explode(silent);
    if (!silent) projectile::playPanned(*this, SND_BOOM);
    sendExploded();
}

void FireBall::leaveEffect(World& world, double px, double py) {
    // The cast gives null for anything that is not a Mass, and then no burst is added.
    if (auto burst = std::dynamic_pointer_cast<Mass>(world.create("Explosion1", px, py, {rotation}))) {
        burst->x = burst->nextX = px;
        burst->y = burst->nextY = py;
        world.addOtherItem(burst);
    }
}
