#include "game/item/ExitKey.h"

#include "game/HeroBody.h"
#include "game/item/ItemLook.h"

ExitKey::ExitKey(World* level) : GameItem(level) {
    itemlook::sheet(*this, SHEET, 40, 40, ALIGN_CC);
    numRows = 5;
    drawObject();
    gotoFrame(1);
    itemlook::body(*this, 40, 40, -20, 20, -20, 20);
    fixed = false;
    friction = 0.5;
    bounceRatio = 0.9;
    vt = -THROW_UP;
    vtx = -THROW_SIDE + rt::uniform() * 2 * THROW_SIDE;
    ready = false;
    // Real time: the key becomes catchable even while the game is paused for its presentation.
    readyCall_ = Delayer::delay(READY_AFTER, [this] {
        readyCall_ = 0;
        ready = true;
    });
}

ExitKey::~ExitKey() { Delayer::cancel(readyCall_); }

bool ExitKey::collect(HeroBody& hero) {
    if (!ready) return false;
    hero.addItem(KIND);
    return true;
}
