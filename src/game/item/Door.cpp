/*
 * Runs the door from its timed entrance to the end of the level. The constructor schedules
 * appear(), open() and announce(), each clearing its own handle as it runs. Later hide() and
 * reShow() move and fade the door by tweens, while enterHero() reacts only when `ready` is set.
 */
#include "game/item/Door.h"

#include "data/GameFlags.h"
#include "game/World.h"
#include "game/item/ItemLook.h"
#include "utility/SoundManager.h"

Door::Door(World* level) : DoorBase(level) {
    itemlook::sheet(*this, SHEET, 40, 66);
    numRows = 5;
    interval = INTERVAL;
    drawObject();
    gotoFrame(1);
    itemlook::body(*this, 40, 66, -20, 20, -66, 0);
    // The hero has to walk into the middle of the door.
    inner->scaleX = inner->scaleY = 0.1;
    bounceRatio = 0.9;
    fixed = true;
    ready = false;
    alpha = 0;
    calls_[0] = Delayer::delay(APPEAR_AT, [this] { appear(); });
    calls_[1] = Delayer::delay(OPEN_AT, [this] { open(); });
    calls_[2] = Delayer::delay(READY_AT, [this] { announce(); });
}

Door::~Door() {
    // The delayed calls capture a bare `this`, so none may outlive the door.
    for (auto call : calls_) Delayer::cancel(call);
}

void Door::appear() {
    calls_[0] = 0;
    // From here the door is loose and can fall.
    fixed = false;
    rt::Runtime::get().tweens().to(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()), APPEAR_TIME,
                                   {{rt::Prop::Alpha, 1}});
}

void Door::open() {
    calls_[1] = 0;
    playFramesAndStop({1, 2, 3, 4, 4, 3, 2, 1});
    rt::Runtime::get().sound().play(SND_OPEN);
}

void Door::announce() {
    calls_[2] = 0;
    dispatch(DOOR_READY, true);
    // Reset after the listeners have run: the door answers no visit until leaveHero() sets
    // `ready`.
    ready = false;
}

void Door::enterHero(bool hasBoth) {
    if (!ready) return;
    ready = false;
    if (!hasBoth) return;
    playFramesAndStop({1, 2, 3, 4});
    if (main) main->gameOver(true);
}

void Door::hide() {
    // Gravity and fall speed are cleared so that they do not work against the rising tween.
    g = 0;
    vt = 0;
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    rt::TweenOptions o;
    o.delay = HIDE_DELAY;
    o.onComplete = [self] {
        if (auto d = self.lock()) d->visible = false;
    };
    rt::Runtime::get().tweens().to(self.lock(), HIDE_TIME, {{rt::Prop::Y, y - HIDE_RISE}, {rt::Prop::Alpha, 0}}, o);
}

void Door::reShow(double px, double py) {
    auto& tw = rt::Runtime::get().tweens();
    // A hide still under way would go on lifting and fading the door, then make it invisible.
    tw.killTweensOf(this);
    // Quick play brings the door back where the hero left it.
    if (!GameFlags::quickPlay) {
        x = nextX = px;
        y = nextY = py;
    }
    visible = true;
    fixed = false;
    onAir = true;
    vt = 0;
    g = GRAVITY;
    tw.to(std::static_pointer_cast<rt::DisplayObject>(shared_from_this()), RESHOW_TIME, {{rt::Prop::Alpha, 1}});
}

void Door::landed(double t) {
    DoorBase::landed(t);
    // A negative vt after the base landing means the door is bouncing up; without a bounce there
    // is no sound.
    if (vt >= 0) return;
    // Heard only while the door is within the window.
    const SoundSetting s = SoundManager::getPan(itemlook::windowX(*this));
    if (s.pan >= -1 && s.pan <= 1) rt::Runtime::get().sound().play(SND_DROP, 0, 1, s.volume, s.pan);
}
