/*
 * Shows a five-picture splash once and then has it removed, through the level when there is one
 * and through the parent otherwise. Attaching starts the run and its completion ends the splash.
 */
#include "game/item/Plop2.h"

#include "game/World.h"
#include "runtime/Runtime.h"

Plop2::Plop2(World* level) : level_(level) {
    name = "Plop2";
    tileSheet = rt::Runtime::get().assets().bitmap(SHEET);
    gridWidth = CELL_W;
    gridHeight = CELL_H;
    align = ALIGN_TC;
    interval = INTERVAL;
    drawObject();
}

void Plop2::spriteAdded(rt::Event& e) {
    GameSprite::spriteAdded(e);
    if (!playing()) playFrames({1, 2, 3, 4, 5}, false, true);
}

void Plop2::frameCompleted(rt::Event& e) {
    GameSprite::frameCompleted(e);
    // Nothing is left to do once removal has begun or the splash has no parent.
    if (leaving_ || !parent()) return;
    if (level_)
        level_->removeTempItems(this);
    else
        parent()->removeChild(this);
}

void Plop2::spriteRemoved(rt::Event& e) {
    leaving_ = true;
    GameSprite::spriteRemoved(e);
}
