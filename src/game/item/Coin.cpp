/*
 * Sets up a coin's sheet, body box and bounce, starts its spin on attachment and credits the hero
 * on collection.
 */
#include "game/item/Coin.h"

#include <cmath>

#include "game/HeroBody.h"
#include "game/item/ItemLook.h"

Coin::Coin(World* level, bool loose, double offset, const char* sheet) : GameItem(level), offset_(offset) {
    itemlook::sheet(*this, sheet, CELL_W, CELL_H);
    numRows = 4;
    interval = INTERVAL;
    drawObject();
    itemlook::body(*this, 15, 15, -7.5, 7.5, -15, 0);
    fixed = !loose;
    bounceRatio = 0.8;
    maxBounceSpeed = 200;
    friction = 0.8;
    acceleration = 0;
    value = 50;
}

void Coin::spriteAdded(rt::Event& e) {
    GameItem::spriteAdded(e);
    // Attaching the coin again must not add the offset twice.
    if (!shifted_) {
        shifted_ = true;
        y += offset_;
        nextY = y;
    }
    if (!playing()) playFrames({1, 2, 3, 4}, true);
}

bool Coin::collect(HeroBody& hero) {
    hero.addCoin();
    return true;
}

void Coin::setSpeed(double speed, double angle) {
    vtx = speed * std::cos(angle);
    // y grows downwards: speed 100 at pi/2 gives vt = -100, straight up.
    vt = -speed * std::sin(angle);
}
