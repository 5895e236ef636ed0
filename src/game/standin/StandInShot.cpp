/*
 * Sets the shot's motion values; aim() then picks the sign of the speed and mirrors the picture,
 * any direction but LEFT counting as right.
 */
#include "game/standin/StandInShot.h"

StandInShot::StandInShot(const StandInLook& look, World* level) : StandIn<Bullet>(look, BodyKind::Projectile, level) {
    g = 0;
    maxSpeed = SPEED;
    acceleration = SPEED;
    friction = 1;
    onAir = true;
}

void StandInShot::aim(const std::string& dir) {
    setDir(dir);
    vtx = dir == LEFT ? -SPEED : SPEED;
    scaleX = dir == LEFT ? -1 : 1;
}

void StandInShot::explode(bool silent) {
    Bullet::explode(silent);
    sendExploded();
}
