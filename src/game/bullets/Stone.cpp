#include "game/bullets/Stone.h"

#include <algorithm>
#include <cmath>

#include "game/HeroBody.h"
#include "game/bullets/FireBall.h"
#include "game/bullets/ProjectileKit.h"

Stone::Stone(World* level, const HeroBody& hero) : Bullet(level) {
    name = "Stone";
    projectile::shape(*this, SHEET, CELL_W, CELL_H, BODY_W, BODY_H);
    g = GRAVITY;
    maxSpeed = MAX_SPEED;
    acceleration = ACCELERATION;
    friction = 1;
    bounceRatio = BOUNCE_RATIO;
    maxBounceSpeed = MAX_BOUNCE_SPEED;
    damage = DAMAGE;
    drawObject();
    // One of the nine pictures; a draw of exactly 0 keeps the first.
    gotoFrame(std::max(1, int(std::ceil(rt::uniform() * PICTURES))));
    FireBall::launchFrom(*this, hero);
    // A spin instead of turning along the flight: every update turns it a little.
    locked = false;
    vtr = getDir() == LEFT ? -SPIN : SPIN;
}

void Stone::landed(double t) {
    Mass::landed(t);
    explode();
}

void Stone::explode(bool silent) {
    Bullet::explode(silent);
    if (!silent) projectile::playPanned(*this, SND_BOOM, BOOM_VOLUME);
    sendExploded();
}

void Stone::leaveEffect(World& world, double px, double py) { world.addAcc(world.create("Splinter", px, py), px, py); }
