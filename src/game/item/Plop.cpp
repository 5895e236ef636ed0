/*
 * Shows a four-picture splat once and then has it removed, by the level if it was given one,
 * otherwise by its parent. Attaching starts the pictures and their completion triggers the
 * removal.
 */
#include "game/item/Plop.h"

#include "game/World.h"
#include "runtime/Runtime.h"

Plop::Plop(World* level) : level_(level) {
    name = "Plop";
    tileSheet = rt::Runtime::get().assets().bitmap(SHEET);
    gridWidth = CELL;
    gridHeight = CELL;
    align = ALIGN_TC;
    interval = INTERVAL;
    drawObject();
}

void Plop::spriteAdded(rt::Event& e) {
    GameSprite::spriteAdded(e);
    if (!playing()) playFrames({1, 2, 3, 4}, false, true);
}

void Plop::frameCompleted(rt::Event& e) {
    GameSprite::frameCompleted(e);
    if (leaving_ || !parent()) return;
    if (level_)
        level_->removeTempItems(this);
    else
        parent()->removeChild(this);
}

void Plop::spriteRemoved(rt::Event& e) {
    // Raised ahead of the base handler, so frameCompleted() asks for no second removal.
    leaving_ = true;
    GameSprite::spriteRemoved(e);
}
