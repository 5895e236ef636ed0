/*
 * Gives a puff a random look and offset, then ages it frame by frame. The first attachment applies
 * the offset, each attachment starts the frame handler, and step() detaches the puff once its
 * alpha is used up.
 */
#include "game/item/Smoke.h"

#include "game/World.h"
#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"

Smoke::Smoke(World* level) : GameItem(level) {
    name = "Smoke";
    auto picture = std::make_shared<rt::Bitmap>(rt::Runtime::get().assets().bitmap(PICTURE));
    const rt::Rect b = picture->contentBounds();
    // Centred on the origin, so that turning and growing happen around the puff's middle.
    picture->x = -b.width / 2;
    picture->y = -b.height / 2;
    addPart(picture);
    scaleX = scaleY = SCALE;
    alpha = 0.5 + rt::uniform() * 0.5;
    rotation = rt::uniform() * 360;
    dx_ = -SPREAD + rt::uniform() * 2 * SPREAD;
    dy_ = -SPREAD + rt::uniform() * 2 * SPREAD;
}

void Smoke::spriteAdded(rt::Event& e) {
    // The emitter's position is set just before the puff is attached; the spread is kept from it.
    if (!placed_) {
        placed_ = true;
        x += dx_;
        y += dy_;
    }
    GameItem::spriteAdded(e);
    listenEFrame();
}

void Smoke::step() {
    if (World::mode == World::PAUSE || World::mode == World::HELP) return;
    // The random starting alpha sets the lifetime: from 0.72 the puff goes on its 15th step, by
    // then 15 units higher and at scale 1.35.
    alpha -= FADE;
    scaleX += GROW;
    scaleY += GROW;
    y -= RISE;
    if (alpha > 0) return;
    stopEFrame();
    // Kept last, as the parent may hold the final reference to the puff.
    if (parent()) parent()->removeChild(this);
}
