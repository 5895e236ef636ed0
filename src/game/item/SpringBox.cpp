/*
 * Drives a box that springs on a repeating timer and shuts again after a delay. The first
 * attachment builds the look, the hit box and the timer; later ones only restart the timer.
 * Removal stops both the timer and the pending shut call.
 */
#include "game/item/SpringBox.h"

#include "game/item/ItemLook.h"

namespace {
const char kTick = 0;
// The address serves as a unique key for the timer's listener.
const void* const TICK = &kTick;
}  // namespace

SpringBox::SpringBox(World* level) : SpecialItem(level) { bounceRatio = 0.4; }

// The delayed call captures a raw this, so it must not outlive the box.
SpringBox::~SpringBox() { Delayer::cancel(shutCall_); }

void SpringBox::spriteAdded(rt::Event& e) {
    if (!timer_) {
        itemlook::sheet(*this, SHEET, 50, 50);
        numRows = 4;
        interval = INTERVAL;
        drawObject();
        gotoFrame(1);
        // The map sees the box at its origin only; bodies stand on its hit box.
        itemlook::body(*this, 50, 50, 0, 0, 0, 0);
        // Shrinks the hit box made by the line above; a 50 by 50 box becomes 37.5 by 27.5.
        inner->scaleX = 0.75;
        inner->scaleY = 0.55;
        inner->y += 15;
        // A draw of 0.5 gives 5000 + 700 + 500 = 6200 ms; the random share keeps boxes from
        // springing in step.
        timer_ = std::make_unique<rt::Timer>(intervalTime + topTime + int(rt::uniform() * 1000));
        timer_->on(rt::ev::TIMER, TICK, [this](rt::Event&) { spring(); });
    }
    SpecialItem::spriteAdded(e);
    timer_->start();
}

void SpringBox::spriteRemoved(rt::Event& e) {
    SpecialItem::spriteRemoved(e);
    if (timer_) timer_->stop();
    Delayer::cancel(shutCall_);
    shutCall_ = 0;
}

void SpringBox::spring() {
    playFramesAndStop({1, 2, 3, 4});
    vt = -HOP;
    onAir = true;
    springing = true;
    // spring() can also be called from outside; a call while the box is open starts the 700 ms
    // anew.
    Delayer::cancel(shutCall_);
    shutCall_ = Delayer::delay(topTime, [this] { shut(); });
}

void SpringBox::shut() {
    shutCall_ = 0;
    playFramesAndStop({4, 3, 2, 1});
    springing = false;
}
