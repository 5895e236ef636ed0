#include "game/enemy/Enemy.h"

#include "game/trap/Trap.h"

namespace {
const char kEnemyListener = 0;
const void* const ENEMY = &kEnemyListener;
}  // namespace

Enemy::Enemy(World* level) : Mass(level) {
    ++count;
    on(rt::ev::REMOVED, ENEMY, [this](rt::Event& e) {
        if (e.target == this) enemyRemoved();
    });
}

Enemy::~Enemy() {
    // An enemy dropped without ever being detached still leaves the count.
    if (counted_) --count;
}

void Enemy::enemyRemoved() {
    clearContents();
    hero = nullptr;
    if (counted_) {
        counted_ = false;
        --count;
    }
}

void Enemy::touchTrap(Trap& trap) { hit(trap); }
