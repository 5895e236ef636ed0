/*
 * Drives a goblin from a table of pictures (Look) and a state held in a string. Each step goes
 * from moveX(), which probes for edges, to moveHorz(), which chases, accelerates, caps the speed
 * and asks for the walking state. attack() starts the readyToAttack timer, whose end calls
 * attack2() for the leap; contact with the hero goes there at once. changeState() guards the
 * transitions, and subclasses vary the behaviour by overriding these steps.
 */
#include "game/enemy/GreenGoblin.h"

#include <cmath>

#include "game/HeroBody.h"
#include "game/bullets/Bullet.h"
#include "runtime/Runtime.h"

namespace {
const GreenGoblin::Look kGreen{"goblin_green", 50, {1, 2, 3, 4}, 1, {5, 5, 6}, 6, 6, true};
// Not part of Look, so a sheet shown through this showState() needs its dying pictures at 7 to 10.
const std::vector<int> kDying{7, 8, 9, 10};
}  // namespace

GreenGoblin::GreenGoblin(World* level) : GreenGoblin(level, kGreen) {}

// Only the address of the look is kept, so it must outlive the goblin; a namespace constant does.
GreenGoblin::GreenGoblin(World* level, const Look& look) : Enemy(level), look_(&look) {
    w = BODY_W;
    h = BODY_H;
    rSide = BODY_W / 2;
    lSide = -BODY_W / 2;
    tSide = -BODY_H;
    bSide = 0;
    health = 3;
    maxSpeed = 40;
    jumpSpeed = 200;
    interval = 100;
    range = 120;
    rangeY = 20;
    attackRange = 75;
    attackProb = 0.5;
    attackWait = 3000;
    attackSpeed = 150;
    if (rt::uniform() < 0.5) {
        moveDir = RIGHT;
        scaleX = -1;
    } else {
        moveDir = LEFT;
        scaleX = 1;
    }
    tileSheet = rt::Runtime::get().assets().bitmap(look.sheet);
    gridWidth = look.cellW;
    gridHeight = 50;
    align = ALIGN_TC;
    drawObject();
    // Taller than the sheet's default hit box, still centred half a cell above the feet.
    if (inner) inner->scaleY = INNER_HEIGHT;
    // Runs GreenGoblin's version even while a subclass is being built, so a subclass with other
    // contents has to call its own again.
    addEnemyBonus();
}

void GreenGoblin::addEnemyBonus() {
    Enemy::addEnemyBonus();
    contents->assign(2, "Coin");
}

void GreenGoblin::setDir(const std::string& dir) {
    moveDir = dir;
    scaleX = dir == RIGHT ? -1 : 1;
    lastX = NO_TURN;
    forceFall = false;
}

// Reports no speed during the crouch but leaves vtx itself alone, so it is there again afterwards.
double GreenGoblin::getSpeedX() { return readyToAttack.running() ? 0 : vtx; }

void GreenGoblin::moveX() {
    // With forceFall set the edge is not probed, and the goblin walks off it; fall() then clears
    // the flag.
    if (!onAir && !forceFall) {
        if (moveDir == RIGHT && checkHole(x + EDGE_AHEAD, y + EDGE_BELOW))
            flip();
        else if (moveDir == LEFT && checkHole(x - EDGE_AHEAD, y + EDGE_BELOW))
            flip();
    }
    moveHorz();
}

void GreenGoblin::moveHorz() {
    // A leap keeps the vtx of 150 that attack2() gave it: no drive here, and no cap in
    // limitSpeed() although maxSpeed is 40.
    if (state != ATTACK) {
        chaseHero();
        drive();
    }
    limitSpeed();
    walk();
}

// A locked goblin gets no push either way: on the ground friction slows it, in the air it keeps
// its speed.
void GreenGoblin::drive() {
    if (moveDir == RIGHT && !lockState)
        vtx += acceleration;
    else if (moveDir == LEFT && !lockState)
        vtx -= acceleration;
    else if (!onAir)
        vtx *= friction;
}

void GreenGoblin::limitSpeed() {
    // Knock-backs and leaps keep their speed while hurt, leaping or dying.
    capSpeed(state != ATTACKED && state != ATTACK && state != DIE);
}

void GreenGoblin::walk() {
    if (!onAir) changeState(WALK);
}

void GreenGoblin::flip(bool reset) {
    // Two turns closer than minLand: the ledge is too short to patrol, walk off the next edge.
    forceFall = std::fabs(x - lastX) < minLand;
    // Kept for the next comparison: with 300 stored here, a turn at 340 is only 40 away, under the
    // 60 of minLand, and sets forceFall; a turn at 380 does not.
    lastX = x;
    if (state != DIE && state != ATTACKED)
        Mass::flip(reset);
    else
        vtx = 0;
}

void GreenGoblin::fall() {
    Mass::fall();
    if (state != ATTACK) changeState(FALL);
    // A position far from any real one, so the first turn after landing does not count as a short
    // ledge.
    lastX = -NO_TURN;
    forceFall = false;
}

void GreenGoblin::attack() {
    if (readyToAttack.running()) return;
    // Started before the state change, so the leap comes even if a lock refuses the crouching
    // picture.
    readyToAttack.start(CROUCH_MS, [this] { attack2(); });
    changeState(READY_TO_ATTACK);
}

void GreenGoblin::attack2() {
    // Contact can bring the leap forward while the crouch still runs; without this stop a second
    // leap would follow.
    readyToAttack.stop();
    if (state == DIE) return;
    // READY_TO_ATTACK would refuse the change below. Unlike a forced change, this leaves a lock in
    // place.
    state.clear();
    changeState(ATTACK);
    jump();
    vtx = moveDir == RIGHT ? attackSpeed : -attackSpeed;
    playSound(attackSnd);
}

void GreenGoblin::touchHero() {
    if (hero && hero->isShielded()) return;
    forceAttack();
}

void GreenGoblin::hit(Mass& by) {
    Enemy::hit(by);
    if (auto* b = dynamic_cast<Bullet*>(&by)) {
        bulletKnockBack(*b);
        giveScore(*b);
    }
    // A hit ends the crouch and its leap. The state is emptied because READY_TO_ATTACK would
    // refuse ATTACKED below.
    if (readyToAttack.running()) {
        readyToAttack.stop();
        state.clear();
    }
    if (health < 1) {
        changeState(DIE, true);
        playSound(dieSnd);
    } else {
        changeState(ATTACKED);
    }
}

void GreenGoblin::changeState(const std::string& s, bool force) {
    if (force) {
        state.clear();
        lockState = false;
    }
    if (state == DIE || state == READY_TO_ATTACK) return;
    // Death passes a lock; other states wait until it is gone.
    if (s != DIE && (state == s || lockState)) return;
    state = s;
    showState(s);
}

void GreenGoblin::showState(const std::string& s) {
    if (s == WALK) {
        playFrames(look_->walk, true);
    } else if (s == READY_TO_ATTACK) {
        singleFrame(look_->ready);
    } else if (s == ATTACK) {
        playFramesAndStop(look_->attack);
    } else if (s == FALL) {
        singleFrame(look_->fall);
    } else if (s == ATTACKED) {
        holdFrame(look_->attacked, HURT_MS);
    } else if (s == DIE) {
        interval = DIE_INTERVAL;
        if (look_->fades) fadeOut();
        playFrames(kDying, false, true);
    }
}

void GreenGoblin::holdFrame(int frame, int ms) {
    // A hold that replaces a running one ends the old one first; that end must not free the state.
    const std::string s = state;
    singleFrame(frame, true, ms);
    state = s;
}

void GreenGoblin::fadeOut() {
    rt::TweenOptions o;
    o.ease = rt::Ease::Linear;
    // Needs a goblin already owned by a shared_ptr, so this cannot run from a constructor.
    rt::Runtime::get().tweens().to(std::static_pointer_cast<rt::Tweenable>(shared_from_this()), FADE_SECONDS,
                                   {{rt::Prop::Alpha, 0}}, o);
}

void GreenGoblin::frameCompleted(rt::Event& e) {
    Enemy::frameCompleted(e);
    if (state == DIE) die();
}

void GreenGoblin::waitFinished() {
    Enemy::waitFinished();
    // An empty state lets the next walk() or fall() set a fresh one; DIE has to stay for
    // frameCompleted() to find.
    if (state != DIE) state.clear();
}

void GreenGoblin::die() {
    readyToAttack.stop();
    Enemy::die();
}

void GreenGoblin::enemyRemoved() {
    Enemy::enemyRemoved();
    readyToAttack.stop();
    rt::Runtime::get().tweens().killTweensOf(this);
    state.clear();
}
