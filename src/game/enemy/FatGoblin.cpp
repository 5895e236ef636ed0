/*
 * Runs a ground enemy as a set of states: moveX() steers it on each step, and changeState()
 * decides which state may follow and shows its pictures. An attack goes from attack() through the
 * windUp timer to attack2(), which sets the charge speed and starts two timers for dust;
 * touchHero() goes to attack2() directly. hit() spoils a wind-up through cancelAttack and picks
 * hurt or death. Death waits for frameCompleted(), which calls die() when pictures end in the DIE
 * state.
 */
#include "game/enemy/FatGoblin.h"

#include <cmath>

#include "game/HeroBody.h"
#include "game/World.h"
#include "game/bullets/Bullet.h"
#include "runtime/Runtime.h"

namespace {
const std::vector<int> kWalk{1, 2, 3, 2};
const std::vector<int> kDying{9, 9, 9, 9, 10};
constexpr int READY_FRAME = 5, FALL_FRAME = 9, HURT_FRAME = 1;
}  // namespace

FatGoblin::FatGoblin(World* level) : FatGoblin(level, "fat_goblin_green", 2) {}

FatGoblin::FatGoblin(World* level, const char* sheet, int coins) : Enemy(level), numContentCoins(coins) {
    w = BODY_W;
    h = BODY_H;
    rSide = BODY_W / 2;
    lSide = -BODY_W / 2;
    tSide = -BODY_H;
    bSide = 0;
    // Inside this constructor the call reaches FatGoblin's own init(), not an override, so a
    // subclass has to call init() again. It only assigns, so a repeat adds nothing up.
    init();
    if (rt::uniform() < 0.5) {
        moveDir = RIGHT;
        scaleX = -1;
    } else {
        moveDir = LEFT;
        scaleX = 1;
    }
    tileSheet = rt::Runtime::get().assets().bitmap(sheet);
    gridWidth = CELL_W;
    gridHeight = CELL_H;
    align = ALIGN_TC;
    drawObject();
    addEnemyBonus();
}

void FatGoblin::init() {
    health = 5;
    maxSpeed = 60;
    jumpSpeed = 200;
    interval = 100;
    range = 120;
    rangeY = 20;
    attackRange = 75;
    attackProb = 0.7;
    attackWait = 3000;
    attackSpeed = 150;
}

void FatGoblin::addEnemyBonus() {
    Enemy::addEnemyBonus();
    // Replaces whatever the base call put in, so the count is exact: 2 gives two coins, 3 gives
    // three.
    contents->assign(std::size_t(numContentCoins), "Coin");
}

void FatGoblin::setDir(const std::string& dir) {
    moveDir = dir;
    scaleX = dir == RIGHT ? -1 : 1;
}

void FatGoblin::moveX() {
    if (state == READY_TO_ATTACK) {
        vtx = 0;
        return;
    }
    // The probe sits 20 ahead of the centre and 7 below the feet: at x 100 heading right it tests
    // x 120, so the turn comes before the edge.
    if (!onAir &&
        ((moveDir == RIGHT && checkHole(x + EDGE_AHEAD, y + EDGE_BELOW)) ||
         (moveDir == LEFT && checkHole(x - EDGE_AHEAD, y + EDGE_BELOW))))
        flip();
    // A charge skips the chase, the drive and the friction, so the 150 set in attack2() holds
    // although maxSpeed is 60.
    if (state != ATTACK) {
        chaseHero();
        if (moveDir == RIGHT && !lockState)
            vtx += acceleration;
        else if (moveDir == LEFT && !lockState)
            vtx -= acceleration;
        else if (!onAir || state == DIE)
            vtx *= friction;  // a dying fat goblin slows down in the air too
    }
    // A charge, a knock-back and the death hop keep their speed.
    capSpeed(state != ATTACKED && state != ATTACK && state != DIE);
    walk();
}

void FatGoblin::walk() { changeState(WALK); }

void FatGoblin::fall() {
    Mass::fall();
    if (state != ATTACK) changeState(FALL);
}

void FatGoblin::attack() {
    changeState(READY_TO_ATTACK);
    vtx = 0;
    cancelAttack = false;
    // A hit does not stop this timer; it sets cancelAttack, and attack2() then returns at once.
    // The flag is cleared above so that an earlier hit cannot spoil this wind-up.
    windUp.start(WIND_UP_MS, [this] { attack2(); });
}

void FatGoblin::attack2() {
    if (cancelAttack || state == DIE) return;
    playSound(attSnd, SOUND_FROM_MS);
    // Forced, because changeState() refuses an ordinary change out of READY_TO_ATTACK.
    changeState(ATTACK, true);
    vtx = moveDir == RIGHT ? attackSpeed : -attackSpeed;
    plop1.start(PLOP1_MS, [this] { addPlop(); });
    plop2.start(PLOP2_MS, [this] { addPlop(); });
}

void FatGoblin::addPlop() {
    if (!main) return;
    // Read when the timer fires, so the dust follows the goblin: at x 200 facing right it lands at
    // 230.
    const double px = moveDir == RIGHT ? x + PLOP_AHEAD : x - PLOP_AHEAD;
    auto splash = std::dynamic_pointer_cast<GameSprite>(main->create("Plop2", px, y));
    if (!splash) return;
    splash->x = px;
    splash->y = y;
    main->addTempItems(splash);
}

void FatGoblin::touchHero() {
    if (hero && hero->isShielded()) return;
    attack2();
}

void FatGoblin::hit(Mass& by) {
    Enemy::hit(by);
    if (state == READY_TO_ATTACK) cancelAttack = true;
    if (state == ATTACK) changeState(ATTACKED, true);
    if (auto* b = dynamic_cast<Bullet*>(&by)) {
        bulletKnockBack(*b);
        giveScore(*b);
    }
    if (health < 1) {
        changeState(DIE, true);
        jump(DEATH_HOP);
        bounceRatio = DEATH_BOUNCE;
    } else {
        changeState(ATTACKED, true);
    }
}

void FatGoblin::changeState(const std::string& s, bool force) {
    // Emptying the state first makes a repeat count as new, so a second hit restarts the hurt
    // picture.
    if (force) {
        state.clear();
        lockState = false;
    }
    if (state == DIE || state == READY_TO_ATTACK) return;
    if (state == s || lockState) return;
    state = s;
    showState(s);
}

void FatGoblin::showState(const std::string& s) {
    if (s == WALK) {
        playFrames(kWalk, true);
    } else if (s == READY_TO_ATTACK) {
        singleFrame(READY_FRAME);
    } else if (s == ATTACK) {
        playFrames(attackFrames, false, true);
    } else if (s == FALL) {
        singleFrame(FALL_FRAME);
    } else if (s == ATTACKED) {
        singleFrame(HURT_FRAME, true, HURT_MS);
    } else if (s == DIE) {
        interval = DIE_INTERVAL;
        playFrames(kDying, false, true);
    }
}

void FatGoblin::frameCompleted(rt::Event& e) {
    Enemy::frameCompleted(e);
    if (state == DIE) die();
}

void FatGoblin::die() {
    playSound(dieSnd, SOUND_FROM_MS);
    // A pending charge or splash must not fire for a dead goblin.
    windUp.stop();
    plop1.stop();
    plop2.stop();
    Enemy::die();
}

void FatGoblin::enemyRemoved() {
    Enemy::enemyRemoved();
    windUp.stop();
    plop1.stop();
    plop2.stop();
}

void FatGoblin::leaveRemains(World& world) {
    auto splash = std::dynamic_pointer_cast<GameSprite>(world.create("Plop", x, y));
    if (!splash) return;
    splash->x = x;
    splash->y = y;
    world.addTempItems(splash);
}
