#include "game/item/Heart.h"

#include <cmath>

#include "game/HeroBody.h"
#include "game/item/ItemLook.h"

Heart::Heart(World* level) : GameItem(level) {
    itemlook::sheet(*this, SHEET, CELL, CELL);
    numRows = 1;
    drawObject();
    gotoFrame(1);
    value = 50;
}

void Heart::spriteAdded(rt::Event& e) {
    GameItem::spriteAdded(e);
    if (!leaving_) listenEFrame();
}

// A turn about the upright axis, seen from the front: the picture narrows and widens mirrored.
void Heart::setTurn(double deg) {
    turn_ = deg;
    scaleX = std::cos(deg * PI / 180);
}

void Heart::eFrame(rt::Event&) { setTurn(std::fmod(turn_ + TURN_PER_FRAME, 360)); }

void Heart::touchHero() {
    if (leaving_) return;
    GameItem::touchHero();
    leaving_ = true;
    stopEFrame();
    setTurn(0);
    rt::TweenOptions o;
    o.ease = rt::Ease::OutCubic;
    // The fade and the spin share their curve: the spin is read off the fade's progress.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    o.onUpdate = [self] {
        if (auto heart = std::dynamic_pointer_cast<Heart>(self.lock()))
            heart->setTurn((1 - heart->alpha) * SPIN_OUT_TURNS * 360);
    };
    o.onComplete = [self] {
        auto heart = self.lock();
        if (heart && heart->parent()) heart->parent()->removeChild(heart.get());
    };
    alpha = 1;
    rt::Runtime::get().tweens().to(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()), SPIN_OUT_TIME,
                                   {{rt::Prop::Alpha, 0}}, o);
    rt::Runtime::get().sound().play(SND);
}

bool Heart::collect(HeroBody& hero) {
    hero.addHealth(value);
    return true;
}
