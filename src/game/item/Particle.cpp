#include "game/item/Particle.h"

#include <cmath>

#include "game/World.h"
#include "runtime/Runtime.h"

namespace item {

Particle::Particle(World* level) : Mass(level) {
    name = "Particle";
    tileSheet = rt::Runtime::get().assets().bitmap(SHEET);
    gridWidth = gridHeight = CELL;
    align = ALIGN_CC;
    drawObject();
    w = h = 2;
    lSide = tSide = -1;
    rSide = bSide = 1;
    friction = 0.8;
    const int span = LAST_GRAIN - FIRST_GRAIN + 1;
    gotoFrame(FIRST_GRAIN + std::min(span - 1, int(rt::uniform() * span)));
}

void Particle::spriteAdded(rt::Event& e) {
    Mass::spriteAdded(e);
    listenEFrame();
}

void Particle::step() {
    if (leaving_ || World::mode != World::PLAY) return;
    alpha -= FADE_PER_FRAME;
    if (alpha > 0) return;
    leaving_ = true;
    stopEFrame();
    auto keep = weak_from_this().lock();  // the level may hold the last reference
    if (main) main->removeOtherItem(this);
}

}  // namespace item
