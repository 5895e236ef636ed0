/*
 * Plays a short sparkle and recycles it through a shared pool. make() hands out an idle or new
 * sparkle, and attaching it starts the pictures and the delayed sound. The last picture triggers
 * removal, after which the pool may be its only owner again.
 */
#include "game/item/Coin2.h"

#include "game/World.h"
#include "kit/Delayer.h"
#include "runtime/Runtime.h"

Coin2::Coin2(World* level, bool silent) : level_(level), silent_(silent) {
    name = "Coin2";
    tileSheet = rt::Runtime::get().assets().bitmap(SHEET);
    gridWidth = CELL_W;
    gridHeight = CELL_H;
    numRows = 4;
    interval = INTERVAL;
    drawObject();
}

Coin2::~Coin2() {
    if (soundCall_) Delayer::cancel(soundCall_);
}

std::vector<std::shared_ptr<Coin2>>& Coin2::pool() {
    static std::vector<std::shared_ptr<Coin2>> p;
    return p;
}

std::shared_ptr<Coin2> Coin2::make(World* level, bool silent) {
    auto& p = pool();
    // Sparkles of an earlier runtime show pictures it no longer has.
    const auto sheet = rt::Runtime::get().assets().bitmap(SHEET);
    // A use count of 1 means the pool is the sole owner, so sparkles still in use survive the
    // purge.
    std::erase_if(p, [&sheet](const std::shared_ptr<Coin2>& c) { return c.use_count() == 1 && c->tileSheet != sheet; });
    // Only the pool holds a finished sparkle.
    for (auto& c : p)
        if (c.use_count() == 1 && !c->parent()) {
            // Clears what the last run left behind; leaving_ in particular would block the next
            // removal.
            c->level_ = level;
            c->silent_ = silent;
            c->leaving_ = false;
            c->frameList.clear();
            c->lockState = false;
            c->alpha = 1;
            c->visible = true;
            return c;
        }
    auto c = std::make_shared<Coin2>(level, silent);
    // Beyond 16 the sparkle is not pooled and dies with its last owner.
    if (p.size() < POOL_MAX) p.push_back(c);
    return c;
}

void Coin2::spriteAdded(rt::Event& e) {
    GameSprite::spriteAdded(e);
    playFrames({1, 2, 3, 4}, false, true);
    if (silent_) return;
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    Delayer::cancel(soundCall_);
    soundCall_ = Delayer::delay(SOUND_AT, [self, this] {
        // `this` is touched only after the weak pointer proves the sparkle still exists.
        if (!self.lock()) return;
        soundCall_ = 0;
        rt::Runtime::get().sound().play(SND);
    });
}

void Coin2::frameCompleted(rt::Event& e) {
    GameSprite::frameCompleted(e);
    if (leaving_ || !parent()) return;
    leaving_ = true;
    if (level_)
        level_->removeTempItems(this);
    else
        parent()->removeChild(this);
}

void Coin2::spriteRemoved(rt::Event& e) {
    // Set before the base call, so a late frameCompleted() does not ask for removal again.
    leaving_ = true;
    GameSprite::spriteRemoved(e);
}
