/*
 * Builds a drum filled with coin entries, knocks it along the shot's direction and dispatches
 * GET_SPECIAL_ITEM once its health is used up.
 */
#include "game/item/Drum.h"

#include <cmath>

#include "game/bullets/Bullet.h"
#include "game/item/ItemLook.h"

Drum::Drum(World* level, int coins) : SpecialItem(level) {
    itemlook::sheet(*this, SHEET, 35, 35);
    numRows = 1;
    drawObject();
    gotoFrame(1);
    itemlook::body(*this, 35, 30, -17.5, 17.5, -30, 0);
    // Hit where the drum is drawn, not in the empty corners of its cell.
    inner->scaleX = inner->scaleY = 0.75;
    friction = 0.8;
    maxSpeed = 40;
    bounceRatio = 0.4;
    numCoins = coins < 0 ? 0 : coins;
    contents.emplace(std::size_t(numCoins), "Coin");
}

void Drum::hit(Bullet& by) {
    const double knock = onAir ? KNOCK_AIR : KNOCK_GROUND;
    vtx = by.getVtx() < 0 ? -knock : knock;
    // The fraction is dropped: 5 less 1.5 leaves 3, and a remainder of 0.5 already breaks the
    // drum.
    health = int(std::trunc(double(health) - by.getDamageValue()));
    if (health <= 0) dispatch(GET_SPECIAL_ITEM, true);
}

void Drum::spriteRemoved(rt::Event& e) {
    SpecialItem::spriteRemoved(e);
    // Whoever releases the contents must read them before the drum is removed.
    contents.reset();
}
