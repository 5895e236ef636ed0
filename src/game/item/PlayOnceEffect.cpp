/*
 * Runs a list of pictures once and then has the sprite removed. Attaching starts the pictures,
 * their completion asks the level or, without one, the parent for removal, and the removal handler
 * marks the sprite as leaving so that this is not asked twice.
 */
#include "game/item/PlayOnceEffect.h"

#include "game/World.h"
#include "runtime/Runtime.h"

PlayOnceEffect::PlayOnceEffect(World* level, const char* kind, const char* sheet, double cellW, double cellH,
                               int frameMs, std::vector<int> pictures)
    : level_(level), pictures_(std::move(pictures)) {
    name = kind;
    tileSheet = rt::Runtime::get().assets().bitmap(sheet);
    gridWidth = cellW;
    gridHeight = cellH;
    align = ALIGN_TC;
    interval = frameMs;
    drawObject();
}

void PlayOnceEffect::spriteAdded(rt::Event& e) {
    GameSprite::spriteAdded(e);
    // Pictures that are already running are left to finish instead of starting over.
    if (!playing()) playFrames(pictures_, false, true);
}

void PlayOnceEffect::frameCompleted(rt::Event& e) {
    GameSprite::frameCompleted(e);
    if (leaving_ || !parent()) return;
    if (level_)
        level_->removeTempItems(this);
    else
        parent()->removeChild(this);
}

void PlayOnceEffect::spriteRemoved(rt::Event& e) {
    // Set before the base handler runs, so a completion arriving from here on is ignored. It is
    // not reset on a later attachment.
    leaving_ = true;
    GameSprite::spriteRemoved(e);
}
