/*
 * Integrates one body's motion in steps that the level drives. getNextY and getNextX change the
 * speeds and return a proposal without moving the body; the contact methods then adjust speed,
 * direction or nextX and nextY, and update commits the result.
 */
#include "game/Mass.h"

#include <cmath>

#include "data/GameFlags.h"
#include "game/World.h"

Mass::Mass(World* main_) : main(main_) {}

void Mass::drawObject() {
    GameSprite::drawObject();
    if (GameFlags::debug && inner) {
        inner->visible = true;
        inner->alpha = 0.3;
    }
}

void Mass::spriteAdded(rt::Event& e) {
    GameSprite::spriteAdded(e);
    nextX = x;
}

double Mass::getNextY(double t) {
    vt += g * t;
    if (vt > maxFallSpeed) vt = maxFallSpeed;  // only the fall is capped
    return y + vt * t;
}

double Mass::getNextX(double t) {
    // Kept for flip, which returns the body to where it stood before this step.
    prevX = x;
    moveX();
    return x + getSpeedX() * t;
}

void Mass::moveX() {
    // From rest on the ground with the default values the speed goes 32, 57.6, 78.1, 94.5 and then
    // stops at the cap of 100.
    if (moveDir == RIGHT)
        vtx += acceleration;
    else if (moveDir == LEFT)
        vtx -= acceleration;
    if (!onAir) vtx *= friction;
    if (vtx >= maxSpeed)
        vtx = maxSpeed;
    else if (vtx <= -maxSpeed)
        vtx = -maxSpeed;
    else if (vtx > -DEAD_ZONE && vtx < DEAD_ZONE)
        vtx = 0;
}

void Mass::update() {
    updateFrame(World::step);
    x = nextX;
    y = nextY;
    rotation += vtr;
}

void Mass::jump(double k) {
    if (onAir) return;
    onAir = true;
    vt = k != 0 ? -jumpSpeed * k : -jumpSpeed;
}

void Mass::landed(double t) {
    onAir = false;
    // With a ratio of 0.5 a fall at 100 becomes -50; at t = 0.02 that scales to -2500, beyond
    // -600, so the body bounces.
    vt = -bounceRatio * vt;
    // A rebound is a bounce only when it is fast for this frame; t == 0 makes any rebound one.
    if (vt / t < -BOUNCE_THRESHOLD)
        onAir = true;
    else
        vt = 0;
    if (vt < -maxBounceSpeed) vt = -maxBounceSpeed;
}

void Mass::hitCeil() {
    vt = 0;
    nextY += 1;
}

void Mass::flip(bool reset) {
    scaleX = -scaleX;
    x = prevX;
    if (moveDir == LEFT) {
        moveDir = RIGHT;
        nextX += FLIP_NUDGE;
    } else {
        moveDir = LEFT;
        nextX -= FLIP_NUDGE;
    }
    if (reset) vtx = 0;
}

void Mass::setRotation() {
    rotation = std::atan2(vt, vtx) * 180 / PI;
    if (scaleX < 0) rotation -= 180;
}
