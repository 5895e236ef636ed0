/*
 * Hides a sign at its first touch and keeps it from answering again while `ready` is false;
 * REMOVE_HELP decides whether it stays gone or comeBack() is scheduled.
 */
#include "game/item/Help.h"

#include "game/HeroBody.h"
#include "game/World.h"
#include "game/item/ItemLook.h"

Help::Help(World* level, std::string title, std::string content)
    : GameItem(level), title_(std::move(title)), content_(std::move(content)) {
    itemlook::sheet(*this, SHEET, 25, 25);
    numRows = 1;
    drawObject();
    gotoFrame(1);
}

Help::~Help() { Delayer::cancel(backCall_); }

void Help::touchedByHero() {
    if (!ready) return;
    ready = false;
    alpha = 0;
    if (REMOVE_HELP) {
        visible = false;
        return;
    }
    backCall_ = Delayer::delay(COME_BACK, [this] { comeBack(); });
}

// Only with signs that come back: not while the hero still stands on it.
void Help::comeBack() {
    backCall_ = 0;
    HeroBody* hero = main ? main->getHero() : nullptr;
    if (hero && hitTestObject(*hero)) {
        // Still overlapped by the hero, the sign waits another COME_BACK; without a hero it
        // returns at once.
        backCall_ = Delayer::delay(COME_BACK, [this] { comeBack(); });
        return;
    }
    ready = true;
    alpha = 1;
}
