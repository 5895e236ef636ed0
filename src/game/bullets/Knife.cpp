/*
 * A knife without gravity that shows no animation; explode ignores its argument and always marks
 * the end as silent before reporting it.
 */
#include "game/bullets/Knife.h"

#include <cmath>

#include "game/bullets/ProjectileKit.h"

Knife::Knife(World* level) : Bullet(level) {
    name = "Knife";
    projectile::shape(*this, SHEET, CELL_W, CELL_H, BODY_W, BODY_H);
    g = 0;
    acceleration = ACCELERATION;
    drawObject();
}

void Knife::setV(double speed, double angle) {
    // At angle 0 the whole speed becomes maxSpeed and vt is 0.
    maxSpeed = speed * std::cos(projectile::radians(angle));
    vt = speed * std::sin(projectile::radians(angle));
}

void Knife::explode(bool) {
    // A knife always ends quietly.
    Bullet::explode(true);
    sendExploded();
}
