/*
 * Moves a bouncing rock whose landings and wall turns draw on one counter, maxBounce. When that
 * runs out, or on a hit or contact, burst() sets burst_ once and calls die(). A frame listener,
 * started when the sprite is added, spins it and leaves smoke until death or removal.
 */
#include "game/enemy/Meteor.h"

#include "game/World.h"
#include "kit/game/GameSprite.h"
#include "runtime/Runtime.h"

Meteor::Meteor(World* level) : Enemy(level) {
    w = h = SIZE;
    lSide = -SIZE / 2;
    rSide = SIZE / 2;
    tSide = -SIZE;
    bSide = 0;
    friction = 0.8;
    acceleration = 0;
    bounceRatio = 0.8;
    maxBounceSpeed = 200;
    tileSheet = rt::Runtime::get().assets().bitmap("meteor");
    gridWidth = gridHeight = SIZE;
    align = ALIGN_CC;  // it spins about its middle
    drawObject();
    // The picture is centred on the origin but the body spans -12 to 0, so the inner box moves up
    // by 6.
    if (inner) inner->y = -SIZE / 2;
}

void Meteor::spriteAdded(rt::Event& e) {
    Enemy::spriteAdded(e);
    if (!burst_) listenEFrame();
}

void Meteor::eFrame(rt::Event&) {
    if (burst_ || !main || World::mode == World::PAUSE || World::mode == World::HELP) return;
    rotation += SPIN;
    if (auto puff = main->create("Smoke", x, y)) main->addAcc(puff, x, y);
}

void Meteor::moveX() {
    if (!onAir) vtx *= friction;
}

void Meteor::landed(double t) {
    Mass::landed(t);
    // Starting from 4, the fourth contact brings the count to 0 and bursts it.
    if (!burst_ && --maxBounce <= 0) burst();
}

void Meteor::flip(bool) {
    if (burst_) return;
    vtx = -vtx;
    moveDir = moveDir == LEFT ? RIGHT : LEFT;
    if (--maxBounce <= 0) burst();
}

void Meteor::burst() {
    if (burst_) return;
    // Set before die(), so a further contact cannot burst it twice.
    burst_ = true;
    die();
}

void Meteor::die() {
    stopEFrame();
    Enemy::die();
}

void Meteor::enemyRemoved() {
    Enemy::enemyRemoved();
    stopEFrame();  // no more spin or smoke once it has left the level
}

void Meteor::leaveRemains(World& world) {
    auto blast = std::dynamic_pointer_cast<GameSprite>(world.create("Explosion", x, y));
    if (blast) world.addExplosion(blast, x, y);
}
