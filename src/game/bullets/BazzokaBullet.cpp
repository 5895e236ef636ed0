/*
 * A rocket that mirrors its picture to its direction and explodes on landing or on touching the
 * hero. Its smoke comes from a timer that lives from spriteAdded to spriteRemoved, not from the
 * movement steps.
 */
#include "game/bullets/BazzokaBullet.h"

#include <cmath>

#include "game/World.h"
#include "game/bullets/ProjectileKit.h"
#include "game/item/Smoke.h"

namespace {
// Only the address is used, as the key under which the timer listener is registered.
const char kRocketListener = 0;
const void* const ROCKET = &kRocketListener;
}  // namespace

BazzokaBullet::BazzokaBullet(World* level) : Bullet(level) {
    name = "BazzokaBullet";
    projectile::shape(*this, SHEET, CELL_W, CELL_H, BODY_W, BODY_H);
    g = GRAVITY;
    acceleration = ACCELERATION;
    drawObject();
    playFrames({1, 2, 3}, true);
    rt::Runtime::get().sound().play(SND_ROCKET);
}

BazzokaBullet::~BazzokaBullet() = default;

void BazzokaBullet::setV(double speed, double angle) {
    // The horizontal part becomes the speed limit and the vertical part the starting speed. At 350
    // and -30 degrees, maxSpeed is about 303 and vt is -175, which is upwards.
    maxSpeed = speed * std::cos(projectile::radians(angle));
    vt = speed * std::sin(projectile::radians(angle));
}

void BazzokaBullet::setDir(const std::string& dir) {
    Mass::setDir(dir);
    applyDir();
}

void BazzokaBullet::applyDir() { scaleX = getDir() == LEFT ? -1 : 1; }

void BazzokaBullet::moveX() {
    // The direction may have been set through the plain body call.
    applyDir();
    Mass::moveX();
}

void BazzokaBullet::landed(double t) {
    Mass::landed(t);
    explode();
}

void BazzokaBullet::explode(bool silent) {
    Bullet::explode(silent);
    sendExploded();
}

void BazzokaBullet::spriteAdded(rt::Event& e) {
    Bullet::spriteAdded(e);
    // Adding the rocket again replaces the old timer, so two never puff at once.
    smokeTimer_ = std::make_unique<rt::Timer>(SMOKE_EVERY);
    smokeTimer_->on(rt::ev::TIMER, ROCKET, [this](rt::Event&) { puff(); });
    smokeTimer_->start();
}

void BazzokaBullet::spriteRemoved(rt::Event& e) {
    Bullet::spriteRemoved(e);
    smokeTimer_.reset();
}

void BazzokaBullet::puff() {
    // The timer keeps ticking while the game is paused or shows help, so the puff itself has to be
    // skipped.
    if (World::mode == World::PAUSE || World::mode == World::HELP) return;
    if (main) main->addAcc(std::make_shared<Smoke>(main), x, y);
}

void BazzokaBullet::leaveEffect(World& world, double px, double py) {
    world.addAcc(world.create("Explosion", px, py), px, py);
}
