/*
 * Shared behaviour of hostile bodies: sighting the hero, deciding on attacks, taking hits and
 * leaving the game. chaseHero checks the hero's condition and height, faceHero his distance and
 * the way to him, and attackOrNot then rolls for an attack and starts the wait. An enemy can leave
 * by the REMOVED event or by destruction; counted_ makes sure it lowers the shared count only
 * once.
 */
#include "game/enemy/Enemy.h"

#include <cmath>

#include "game/HeroBody.h"
#include "game/World.h"
#include "game/bullets/Bullet.h"
#include "game/trap/Trap.h"
#include "runtime/Runtime.h"

namespace {
const char kEnemyListener = 0;
const void* const ENEMY = &kEnemyListener;
}  // namespace

Enemy::Enemy(World* level) : Mass(level) {
    ++count;
    on(rt::ev::REMOVED, ENEMY, [this](rt::Event& e) {
        // The target test ignores a removal event that belongs to another object, such as a child
        // part.
        if (e.target == this) enemyRemoved();
    });
}

Enemy::~Enemy() {
    // An enemy dropped without ever being detached still leaves the count.
    if (counted_) --count;
}

void Enemy::enemyRemoved() {
    // getContents returns null from here on, so the contents must be read before the enemy is
    // detached.
    clearContents();
    hero = nullptr;
    attackTimer.stop();
    if (counted_) {
        counted_ = false;
        --count;
    }
}

void Enemy::touchTrap(Trap& trap) { hit(trap); }

void Enemy::hit(Mass& by) {
    if (auto* b = dynamic_cast<Bullet*>(&by)) {
        // The undivided value matters: getDamage would cut a stone's 0.5 to 0 and a fireball's 1.5
        // to 1.
        health -= b->getDamageValue();
    } else if (auto* t = dynamic_cast<Trap*>(&by)) {
        vt = -FIRE_THROW_UP;
        vtx = t->x < x ? FIRE_THROW_SIDE : -FIRE_THROW_SIDE;
        health -= t->getDamage();
        flip(false);
    }
}

void Enemy::die() {
    // The level lets the enemy go while the event is handled; keep it alive to the end of this call.
    auto keep = weak_from_this().lock();
    dispatch(ENEMY_DIE, true);
    // Cleared only after the event, so that handlers still see the level.
    main = nullptr;
    attackTimer.stop();
}

void Enemy::attackOrNot() {
    if (attackTimer.running()) return;
    if (rt::uniform() < attackProb) attack();
    // The wait starts whether or not the roll led to an attack, so there is one roll per wait, not
    // one per frame.
    attackTimer.start(attackWait, [this] { attackTimerListener(); });
}

bool Enemy::checkHole(double px, double py) const {
    // With no level every point counts as a hole, so noObstacle then fails its ground test.
    if (!main) return true;
    const double ix = std::trunc(px), iy = std::trunc(py);
    return main->isEmptyPoint(ix, iy) && !main->hitTestSpecialItems(ix, iy);
}

void Enemy::changeState(const std::string& s, bool force) {
    if (force) {
        state.clear();
        lockState = false;
    }
    if (state == s || lockState) return;
    state = s;
}

bool Enemy::noObstacle() {
    if (!hero) return false;
    const double hx = hero->x;
    const int start = int(std::trunc(x));
    const int stepBy = x < hx ? SIGHT_STEP : -SIGHT_STEP;
    // The hero's own x is excluded: from 100 to a hero at 140 the samples are 100, 115 and 130.
    // Each must be empty at KNEE and filled at UNDER_FOOT.
    auto inside = [&](int i) { return stepBy > 0 ? i < hx : i > hx; };
    for (int i = start; inside(i); i += stepBy)
        if (!checkHole(i, y + KNEE)) return false;
    for (int i = start; inside(i); i += stepBy)
        if (checkHole(i, y + UNDER_FOOT)) return false;
    return true;
}

void Enemy::chaseHero() {
    if (!hero || !hero->isActive() || hero->isShielded()) return;
    if (std::fabs(hero->y - y) < rangeY) faceHero();
}

void Enemy::faceHero() {
    const double hx = hero->x;
    // Distance is tested before noObstacle, so the way is sampled only for a hero in range. At
    // exactly the same x neither branch runs.
    if (hx > x && hx - x < range && noObstacle()) {
        setDir(RIGHT);
        if (hx - x < attackRange) attackOrNot();
    } else if (hx < x && x - hx < range && noObstacle()) {
        setDir(LEFT);
        if (x - hx < attackRange) attackOrNot();
    }
}

void Enemy::bulletKnockBack(const Bullet& bullet) {
    // The enemy is pushed along the bullet's flight but faces where it came from. scaleX follows
    // setDir because kinds may change the facing there.
    if (bullet.getVtx() < 0) {
        setDir(RIGHT);
        scaleX = -1;
        vtx = onAir ? -KNOCK_AIR : -KNOCK_GROUND;
    } else {
        setDir(LEFT);
        scaleX = 1;
        vtx = onAir ? KNOCK_AIR : KNOCK_GROUND;
    }
}

void Enemy::goblinScore(const Bullet& bullet) {
    if (!main) return;
    // y grows downwards, so the difference is the hit's height above the feet: 25 scores 50,
    // exactly 20 scores 10.
    main->addPoint(y - bullet.y > HIGH_HIT ? HIGH_POINTS : LOW_POINTS, x, y - POINTS_ABOVE);
}

void Enemy::playSound(const std::string& sound, double startMs) const {
    rt::Runtime::get().sound().play(sound, startMs);
}
