#include "game/trap/fire/Fire.h"

#include <algorithm>
#include <cmath>

#include "game/HeroBody.h"
#include "runtime/Runtime.h"

Fire::Fire(World* level, int numDot, double areaW, double areaH)
    : Trap(level), w_(areaW), h_(areaH), numDot_(std::max(numDot, MIN_DOTS)) {
    damage = DAMAGE;
    const auto n = std::size_t(1.5 * numDot_);
    speeds.reserve(n);
    randoms.reserve(n);
    for (std::size_t i = 0; i < n; ++i) speeds.push_back(speed + speedDev * rt::uniform());
    for (std::size_t i = 0; i < n; ++i) randoms.push_back(rt::uniform());
    auto sheet = rt::Runtime::get().assets().bitmap(Dot::SHEET);
    dots_.reserve(std::size_t(numDot_));
    for (int i = numDot_ - 1; i >= 0; --i) {
        auto d = std::make_shared<Dot>(sheet);
        addPart(d);
        resetDot(*d, i);
        // Already spread up the column when the fire first shows.
        d->y = -rt::uniform() * h_;
        dots_.push_back(d);
    }
    inner = std::make_shared<rt::Shape>();
    inner->graphics.beginFill(0xFF0000);
    inner->graphics.drawRect(-w_ / 2, -h_, w_, h_);
    inner->graphics.endFill();
    inner->visible = false;
    addPart(inner);
}

void Fire::spriteAdded(rt::Event& e) {
    Trap::spriteAdded(e);
    listenEFrame();
}

void Fire::spriteRemoved(rt::Event& e) { Trap::spriteRemoved(e); }

void Fire::resetDot(Dot& d, int i) {
    const auto k = std::size_t(i);
    d.y = 0;
    d.x = w_ * randoms[k] - w_ / 2;
    d.scaleX = d.scaleY = 1;
    d.dotSpeed = speeds[k + 1];
    d.dotHeight = h_ / 2 + h_ / 2 * randoms[k + 2];
    d.showFrame(1 + int(3 * randoms[k + 3]));
    d.visible = burning();
}

void Fire::animate() {
    if (paused) return;
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        Dot& d = *dots_[i];
        if (d.y < -d.dotHeight) resetDot(d, int(i));
        d.y -= d.dotSpeed;
        d.alpha = (h_ + d.y) / h_;
        // Not limited: the dot narrows to nothing and widens again mirrored until it restarts.
        d.scaleX -= SHRINK;
    }
}

void Fire::touchHero(HeroBody& hero) {
    if (hero.getVt() > 0 && !hero.isShielded()) hero.setVt(-THROW_UP);
    hero.touchEnemy(*this, true);
}

void Fire::touchItem(Mass& item) {
    // Once on its way up it is left to fly: tossed again in every frame it would never leave.
    if (!burning() || item.getVt() < 0) return;
    // On the way it was going (out over the far side, or away from a wall it bounced off); one
    // that fell straight in goes over the nearer edge.
    const double v = item.getVtx();
    const bool right = v > TOSS_STILL ? true : v < -TOSS_STILL ? false : item.x >= x;
    item.setVt(-THROW_UP);
    item.setVtx(right ? TOSS_ACROSS : -TOSS_ACROSS);
    item.fall();
}
