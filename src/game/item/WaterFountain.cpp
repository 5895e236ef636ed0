/*
 * Plays water pictures over a still basin and ties a looping sound to visibility. Each update()
 * starts the sound, re-pans it or stops it; removal stops it too.
 */
#include "game/item/WaterFountain.h"

#include "runtime/Bitmap.h"
#include "runtime/Runtime.h"
#include "utility/SoundManager.h"

WaterFountain::WaterFountain() : Accessories(rt::Runtime::get().assets().bitmap(SHEET), 100, 100) {
    numRows = 5;
    playFrames({3, 4, 5, 6, 7, 8, 9, 10}, true);
}

void WaterFountain::spriteAdded(rt::Event& e) {
    Accessories::spriteAdded(e);
    // Attaching again must not add a second basin.
    if (basin_) return;
    // The basin: the sheet's first cell, standing still behind the water.
    basin_ = getBitmapFrame(1);
    basin_->x = -50;
    basin_->y = -100;
    addChildAt(basin_, 0);
}

void WaterFountain::update(bool onScreen) {
    if (!onScreen) {
        stopSound();
        return;
    }
    Accessories::update(true);
    const auto* level = parent();
    // Adding the parent's offset turns a map position into a window position: x 500 under a level
    // at -300 gives 200.
    const SoundSetting s = SoundManager::getPan(x + (level ? level->x : 0));
    // While the sound runs only its pan follows the scrolling; the volume is set when it starts. A
    // channel that has ended is replaced on the next update.
    if (soundPlaying()) {
        channel_->setPan(s.pan);
        return;
    }
    channel_ = rt::Runtime::get().sound().play(SND, 0, LOOPS, s.volume, s.pan);
}

void WaterFountain::stopSound() {
    if (channel_) channel_->stop();
    channel_.reset();
}

void WaterFountain::spriteRemoved(rt::Event& e) {
    Accessories::spriteRemoved(e);
    stopSound();
}
