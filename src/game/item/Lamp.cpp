/*
 * Builds a loose lamp with a flame sprite as its part, and hands the hero the item on collection.
 */
#include "game/item/Lamp.h"

#include "game/HeroBody.h"
#include "game/World.h"
#include "game/item/ItemLook.h"

Lamp::Lamp(World* level) : GameItem(level) {
    itemlook::sheet(*this, SHEET, 40, 24, ALIGN_CC);
    numRows = 1;
    drawObject();
    gotoFrame(1);
    itemlook::body(*this, 38, 24, -19, 19, -12, 12);
    fixed = false;
    flame_ = std::make_shared<GameSprite>(rt::Runtime::get().assets().bitmap(FLAME_SHEET), 10, 10);
    flame_->x = FLAME_X;
    flame_->playFrames({1, 2, 3, 4, 5}, true);
    addPart(flame_);
}

void Lamp::spriteAdded(rt::Event& e) {
    GameItem::spriteAdded(e);
    listenEFrame();
}

// The flame's animation is advanced here, once per frame event, which spriteAdded() subscribes to.
void Lamp::eFrame(rt::Event&) { flame_->updateFrame(World::step); }

bool Lamp::collect(HeroBody& hero) {
    hero.addItem(KIND);
    return true;
}
