/*
 * Plays a burst once at the fireball's place and angle, then has itself removed through the level,
 * or through its parent when there is no level.
 */
#include "game/item/Explosion1.h"

#include "game/World.h"
#include "runtime/Runtime.h"

Explosion1::Explosion1(World* level, const Mass* fireBall) : Mass(level) {
    name = "Explosion1";
    tileSheet = rt::Runtime::get().assets().bitmap(SHEET);
    gridWidth = CELL_W;
    gridHeight = CELL_H;
    align = ALIGN_CC;
    interval = INTERVAL;
    // Without gravity the burst stays where the fireball ended.
    g = 0;
    drawObject();
    playFrames({3, 4, 5, 6, 7, 8}, false, true);
    if (fireBall) {
        x = nextX = fireBall->x;
        y = nextY = fireBall->y;
        rotation = fireBall->rotation;
    }
}

void Explosion1::frameCompleted(rt::Event& e) {
    Mass::frameCompleted(e);
    // A burst cut short by the level's own teardown is already on its way out.
    if (leaving_ || !parent()) return;
    if (main)
        main->removeOtherItem(this);
    else
        parent()->removeChild(this);
}

void Explosion1::spriteRemoved(rt::Event& e) {
    // Set before the base call, so frameCompleted() cannot request a second removal.
    leaving_ = true;
    Mass::spriteRemoved(e);
}
