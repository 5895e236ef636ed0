/*
 * A one-second timer steps a counter that sets on_, which gates touchHero() here and, through
 * burning(), the restarting dots and item tosses in Fire.
 */
#include "game/trap/fire/Fire2.h"

#include "runtime/Runtime.h"

namespace {
const char kTick = 0;
const void* const TICK = &kTick;
}  // namespace

Fire2::Fire2(World* level, int numDot, double areaW, double areaH) : Fire(level, numDot, areaW, areaH) {
    count_ = int(rt::uniform() * allTime);
    // Real time: the cycle runs on while the game is paused.
    timer_ = std::make_unique<rt::Timer>(1000);
    timer_->on(rt::ev::TIMER, TICK, [this](rt::Event&) { tick(); });
    timer_->start();
}

void Fire2::tick() {
    ++count_;
    // Count 10 leaves 3, so it burns; 11 leaves 4, so it is off.
    on_ = count_ % allTime < onTime;
}

void Fire2::touchHero(HeroBody& hero) {
    if (on_) Fire::touchHero(hero);
}

void Fire2::spriteRemoved(rt::Event& e) {
    Fire::spriteRemoved(e);
    timer_->stop();
}
