/*
 * Turns controls, physics callbacks and enemy contacts into the hero's speed, picture and
 * counters. Requests for a picture go through changeState(), which may refuse them, so code that
 * must get through first clears the state or the hurt timer. moveX() steers, limits the speed and
 * then picks the picture; touchEnemy() overrides that speed with a knock-back, and the running
 * attackedTimer keeps steering and the speed limit off until endHurt(). Delayed calls hold a weak
 * pointer to the hero, so one that fires after his end does nothing.
 */
#include "game/Tezrin.h"

#include <algorithm>
#include <cmath>

#include "game/World.h"
#include "data/GameValues.h"
#include "data/GameFlags.h"
#include "data/GameFlags.h"
#include "game/bullets/BazzokaBullet.h"
#include "runtime/Runtime.h"

namespace {
const char kHeroListener = 0;
const void* const HERO = &kHeroListener;

const std::vector<int> WALK_FRAMES = {2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<int> ATTACK_FRAMES = {19, 20, 21, 22};
constexpr int FRAME_NORMAL = 1, FRAME_JUMP = 10, FRAME_FALL = 11, FRAME_DROOP = 12, FRAME_HURT = 23, FRAME_BURNT = 24;

}  // namespace

Tezrin::Tezrin(World* level) : HeroBody(level) {
    tileSheet = rt::Runtime::get().assets().bitmap(SHEET);
    gridWidth = CELL_W;
    gridHeight = CELL_H;
    align = ALIGN_TC;
    interval = INTERVAL;
    w = BODY_W;
    h = BODY_H;
    lSide = -BODY_W / 2;
    rSide = BODY_W / 2;
    tSide = -BODY_H;
    bSide = 0;
    acceleration = ACCELERATION;
    maxSpeed = MAX_SPEED;
    jumpSpeed = JUMP_SPEED;
    friction = FRICTION;
    drawObject();

    // Kept so that droop(false) can put the standing box back after droop(true) has pointed inner
    // at the low one.
    normalInner_ = inner;
    if (normalInner_) {
        normalInner_->scaleX = STAND_SCALE_X;
        normalInner_->scaleY = STAND_SCALE_Y;
    }
    droopInner_ = std::make_shared<rt::Shape>();
    droopInner_->graphics.beginFill(0xFF0000);
    droopInner_->graphics.drawRect(-CELL_W / 2, -CELL_H / 2, CELL_W, CELL_H);
    droopInner_->graphics.endFill();
    droopInner_->scaleX = DROOP_SCALE_X;
    droopInner_->scaleY = DROOP_SCALE_Y;
    // The low box is 62 * 0.4 = 24.8 high and centred 22 above the feet, so it covers y -34.4 to
    // -9.6.
    droopInner_->y = -DROOP_CENTRE;
    droopInner_->visible = GameFlags::debug;
    droopInner_->alpha = 0.3;
    addPart(droopInner_);

    meter_ = std::make_shared<HealthMeter>(int(MAX_HEALTH));
    meter_->y = METER_Y;
    addPart(meter_);

    health = MAX_HEALTH;
    coins = 0;
    nextX = x;
    nextY = y;

    // Without a level the three hooks stay empty, which is why their callers test them first.
    if (level) {
        addStoneToLevel = [level] { level->addStone(); };
        addFireBallToLevel = [level] { level->addFireBall(); };
        heroDieInLevel = [level] { level->heroDie(); };
    }
}

Tezrin::~Tezrin() {
    Delayer::cancel(footstepPause_);
    Delayer::cancel(introEnd_);
}

// ---------------------------------------------------------------------------------------------
// Counters

void Tezrin::addCoin(int n) {
    // A count of 0, the default argument, stands for one coin.
    coins += n == 0 ? 1 : n;
    addHealth(GameValues::COIN_TO_HEALTH);
}

void Tezrin::addHealth(double amount) {
    if (health >= MAX_HEALTH) return;
    health = std::min(MAX_HEALTH, health + amount);
    meter_->update(health);
}

// ---------------------------------------------------------------------------------------------
// States

void Tezrin::changeState(const std::string& request) {
    // The order of refusals matters little, but each one is a rule: "die" is final, a hurt holds
    // its picture until the timer is gone, "intro" ends only through a cleared state, and
    // lockState protects a running gesture. Repeating the current state is refused too, so a walk
    // cycle is not restarted on each step.
    if (state == DIE) return;
    if (hurting()) return;
    if (request == DROOP && onAir) return;
    if (state == INTRO) return;
    if (request == state) return;
    if (lockState) return;
    state = request;
    if (state == NORMAL)
        singleFrame(FRAME_NORMAL);
    else if (state == WALK)
        playFrames(WALK_FRAMES, true);
    else if (state == JUMP)
        singleFrame(FRAME_JUMP);
    else if (state == FALL)
        singleFrame(FRAME_FALL);
    else if (state == DROOP)
        singleFrame(FRAME_DROOP);
    else if (state == ATTACK)
        playFrames(ATTACK_FRAMES, false, true);
    else if (state == ATTACKED || state == DIE)
        singleFrame(FRAME_HURT);
    else if (state == BURNT)
        singleFrame(FRAME_BURNT);
    // "intro" keeps whatever intro() plays.
}

// ---------------------------------------------------------------------------------------------
// Controls

void Tezrin::setDir(const std::string& dir) {
    if (hurting()) return;
    moveDir = facingDir_ = dir;
    applyFacing();
}

void Tezrin::applyFacing() {
    // The meter is mirrored back so that it always fills from the left.
    if (moveDir == LEFT) {
        scaleX = -1;
        meter_->scaleX = -1;
    } else if (moveDir == RIGHT) {
        scaleX = 1;
        meter_->scaleX = 1;
    }
}

void Tezrin::droop(bool down) {
    drooping = down;
    if (down) {
        changeState(DROOP);
        inner = droopInner_;
    } else {
        // No state change here: the next moveX() without a direction asks for "normal", and one
        // with a direction asks for "walk".
        inner = normalInner_;
    }
}

void Tezrin::attack() {
    if (state == ATTACK) return;
    changeState(ATTACK);
    // Scheduled even when the gesture was refused.
    later(THROW_DELAY, &Tezrin::throwStone);
    playSound(SND_THROW);
}

void Tezrin::attackFireBall() {
    if (state == ATTACK || fireBalls <= 0) return;
    changeState(ATTACK);
    // Paid when the gesture starts, not when the ball leaves, so the count is already right during
    // the delay.
    --fireBalls;
    later(THROW_DELAY, &Tezrin::throwFireBall);
    playSound(SND_THROW, FIREBALL_SOUND_OFFSET);
}

void Tezrin::throwStone() {
    if (addStoneToLevel) addStoneToLevel();
}

void Tezrin::throwFireBall() {
    if (addFireBallToLevel) addFireBallToLevel();
}

void Tezrin::intro() {
    changeState(INTRO);
    // 120 is above the speed limit of 100, so the first moveX() cuts it to 100; after that the
    // intro state keeps friction from slowing the walk.
    vtx = INTRO_SPEED;
    playFrames(WALK_FRAMES, true);
    // A second call restarts the full second instead of letting the earlier timer end the new
    // intro early.
    Delayer::cancel(introEnd_);
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    introEnd_ = Delayer::delay(INTRO_TIME, [self, this] {
        if (!self.lock()) return;
        introEnd_ = 0;
        endIntro();
    });
}

void Tezrin::endIntro() {
    // changeState() refuses to leave "intro", so the state is emptied first.
    state.clear();
    changeState(NORMAL);
}

void Tezrin::stopMoving() {
    vtx = 0;
    if (state != JUMP && state != FALL) changeState(NORMAL);
}

// ---------------------------------------------------------------------------------------------
// Physics feedback

void Tezrin::fall() {
    Mass::fall();
    // Negative vt is upward motion, so the same callback serves the rise and the drop.
    changeState(vt < 0 ? JUMP : FALL);
}

void Tezrin::landed(double t) {
    Mass::landed(t);
    // Only the airborne pictures need replacing; a walk, throw, crouch or hurt goes on through the
    // landing.
    if (state == NORMAL || state == WALK || state == ATTACK || drooping || hurting()) return;
    changeState(NORMAL);
}

void Tezrin::moveX() {
    // The level may steer through the plain body call: take the direction over here, or undo it
    // while the hurt period holds the previous one.
    if (hurting())
        moveDir = facingDir_;
    else {
        facingDir_ = moveDir;
        applyFacing();
    }
    const bool wantsDir = !moveDir.empty();

    // 1. Footsteps.
    if (!footstepPause_ && ((wantsDir && !onAir) || state == INTRO)) {
        std::weak_ptr<rt::DisplayObject> self = weak_from_this();
        footstepPause_ = Delayer::delay(FOOTSTEP_PAUSE, [self, this] {
            if (self.lock()) footstepPause_ = 0;
        });
        playSound(SND_FOOTSTEP);
    }

    // 2. Steering, or slowing down.
    const bool steer = !hurting() && !drooping;
    // One step adds 300 against a limit of 100, so the hero reaches full speed at once, even when
    // turning: -100 + 300 = 200, cut to 100.
    if (moveDir == RIGHT && steer)
        vtx += acceleration;
    else if (moveDir == LEFT && steer)
        vtx -= acceleration;
    else if (state != INTRO) {
        if (onAir) {
            // With no direction a speed of 100 halves to 50, 25, 12.5 and so on, and is set to 0
            // at the seventh step, when it falls below 1. A knock-back in the air keeps its speed.
            if (state != ATTACKED) vtx *= AIR_DRAG;
        } else {
            vtx *= friction;
        }
    }

    // 3. Speed limit, except while knocked back.
    bool capped = false;
    // The limit would cut the knock-back of 500 to 100; on the ground the hurt friction of 0.8
    // wears it down instead, to 400, 320, 256.
    if (!hurting()) {
        if (vtx > maxSpeed) {
            vtx = maxSpeed;
            capped = true;
        } else if (vtx < -maxSpeed) {
            vtx = -maxSpeed;
            capped = true;
        }
    }
    if (!capped && vtx > -STOP_BELOW && vtx < STOP_BELOW) vtx = 0;

    // 4. and 5. The picture follows the motion.
    if (vtx != 0 && !onAir && !drooping) changeState(WALK);
    // During the intro or a locked gesture this request is made as well, and changeState() turns
    // it down.
    if (!wantsDir && state != JUMP && state != FALL && !drooping) changeState(NORMAL);
}

// ---------------------------------------------------------------------------------------------
// Contacts

void Tezrin::touchEnemy(HurtsHero& source, bool burn) {
    // A dead hero (health below 0, "die" or burnt) is out of play: hits on it cannot cost lives.
    if (hurting() || transparent || health < 0 || state == DIE) return;
    // This kind of bullet burns whatever the caller passed.
    if (dynamic_cast<BazzokaBullet*>(&source)) burn = true;

    health -= double(source.getDamage());
    meter_->update(health);
    friction = HURT_FRICTION;
    // Exactly 0 is still alive: 10 health minus 10 damage survives, and the next hit kills.
    const bool dead = health < 0;
    if (dead) {
        // Lives drop before the level is told, so its death sequence already finds the new count.
        if (lives > 0) --lives;
        if (heroDieInLevel) heroDieInLevel();
        // Death ends a throwing gesture at once: its lock would refuse the last picture.
        if (lockState && playing()) stopFrame();
        // An empty state lets the last picture through even out of the intro.
        state.clear();
        changeState(burn ? BURNT : DIE);
    }

    // Knock-back, facing the source.
    const auto* from = dynamic_cast<const rt::DisplayObject*>(&source);
    // A source that is no display object counts as standing at the hero's own x and so pushes him
    // left.
    const double sourceX = from ? from->x : x;
    if (sourceX < x) {
        scaleX = -1;
        meter_->scaleX = -1;
        vtx = ATTACKED_SPEED;
    } else {
        scaleX = 1;
        meter_->scaleX = 1;
        vtx = -ATTACKED_SPEED;
    }
    // In the air 500 becomes 150.
    if (onAir) vtx *= AIR_KNOCK_BACK;

    if (!dead) {
        // Must come before the timer is made: from then on hurting() is true and changeState()
        // would refuse this picture.
        changeState(burn ? BURNT : ATTACKED);
        attackedTimer = std::make_unique<rt::Timer>(HURT_TIME, 1);
        attackedTimer->on(rt::ev::TIMER_COMPLETE, HERO, [this](rt::Event&) { endHurt(); });
        attackedTimer->start();
        shield();
    }
    playSound(SND_HURT);
}

void Tezrin::endHurt() {
    // Reset first, because changeState() refuses everything while the timer exists.
    attackedTimer.reset();
    changeState(NORMAL);
    friction = FRICTION;
}

// ---------------------------------------------------------------------------------------------
// Shield

void Tezrin::shield() {
    // A call during a running shield does not extend it.
    if (transparent) return;
    transparent = true;
    shieldTimer_ = std::make_unique<rt::Timer>(SHIELD_TIME, 1);
    shieldTimer_->on(rt::ev::TIMER_COMPLETE, HERO, [this](rt::Event&) { endShield(); });
    blinkTimer_ = std::make_unique<rt::Timer>(BLINK_TIME);
    blinkTimer_->on(rt::ev::TIMER, HERO, [this](rt::Event&) {
        // Odd ticks show the hero fully, even ticks at half alpha.
        if (img) img->alpha = blinkTimer_->currentCount() % 2 == 1 ? 1 : BLINK_ALPHA;
    });
    shieldTimer_->start();
    blinkTimer_->start();
}

void Tezrin::endShield() {
    shieldTimer_.reset();
    blinkTimer_.reset();
    // The blinking may have stopped on a half-transparent tick.
    if (img) img->alpha = 1;
    transparent = false;
}

// ---------------------------------------------------------------------------------------------
// Attach and detach

void Tezrin::spriteAdded(rt::Event& e) {
    HeroBody::spriteAdded(e);
    // Entering the level gives the same 3 s of protection as a hurt.
    shield();
}

void Tezrin::spriteRemoved(rt::Event& e) {
    HeroBody::spriteRemoved(e);
    // Stops the blink and shield timers and clears transparent, so a hero attached again gets a
    // fresh shield.
    endShield();
    attackedTimer.reset();
    items.clear();
}

// ---------------------------------------------------------------------------------------------
// Helpers

void Tezrin::playSound(const char* sound, double startMs) { rt::Runtime::get().sound().play(sound, startMs); }

void Tezrin::later(int ms, void (Tezrin::*call)()) {
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    Delayer::delay(ms, [self, this, call] {
        // The weak pointer is tested before this is touched, as the handle is not kept and the
        // call cannot be cancelled.
        if (self.lock()) (this->*call)();
    });
}
