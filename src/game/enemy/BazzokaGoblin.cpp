/*
 * A goblin that fires rockets at a distant hero. Each moveHorz looks for him and drives on, unless
 * the goblin is firing or standing; facing him can lead to attack, which changes state and
 * launches the rocket. changeState decides which transitions are allowed, and showState gives each
 * its pictures and recoil.
 */
#include "game/enemy/BazzokaGoblin.h"

#include <algorithm>
#include <cmath>

#include "game/HeroBody.h"
#include "game/World.h"
#include "game/bullets/BazzokaBullet.h"

namespace {
const GreenGoblin::Look kBazooka{"goblin_bazooka", 50, {1, 2, 3, 4}, 1, {2}, 5, 5, true};
}  // namespace

BazzokaGoblin::BazzokaGoblin(World* level) : GreenGoblin(level, kBazooka) {
    health = 2;
    // One above attackRange, and both tests are strict: a hero exactly 500 away is faced but not
    // fired at.
    range = 501;
    attackRange = 500;
    attackWait = 3000;
    rangeY = 100;
}

double BazzokaGoblin::rocketSpeed(double distance) {
    // Grows with distance above a minimum: 300 units give 350 * 300 / 500 = 210, while 100 units
    // give 70, raised to 150.
    return std::max(MIN_ROCKET_SPEED, ROCKET_SPEED * std::fabs(distance) / ROCKET_REACH);
}

void BazzokaGoblin::moveHorz() {
    if (state != ATTACK && state != STAND) {
        // A shielded or absent hero leaves `chasing` as it was.
        if (hero && hero->isActive() && !hero->isShielded()) {
            // Height alone decides `chasing`; the horizontal distance is tested later, in
            // faceHero.
            if (std::fabs(hero->y - y) < rangeY) {
                chasing = true;
                faceHero();
            } else {
                chasing = false;
            }
        }
        drive();
    }
    limitSpeed();
    walk();
}

void BazzokaGoblin::attack() {
    // This test must come first, because a forced changeState clears the state before its own
    // check for DIE.
    if (state == DIE) return;
    changeState(ATTACK, true);
    if (!main || !hero) return;
    auto rocket = std::make_shared<BazzokaBullet>(main);
    rocket->setV(rocketSpeed(hero->x - x), LAUNCH_ANGLE);
    if (moveDir == RIGHT) {
        rocket->setDir(RIGHT);
        main->addEnemyBullet(rocket, x + MUZZLE_X, y + MUZZLE_Y);
    } else {
        rocket->setDir(LEFT);
        main->addEnemyBullet(rocket, x - MUZZLE_X, y + MUZZLE_Y);
    }
}

void BazzokaGoblin::flip(bool reset) {
    // A chasing goblin stands instead of turning. Dropping `chasing` lets a later flip turn it,
    // unless moveHorz has seen the hero again by then.
    if (chasing) {
        stand();
        chasing = false;
        return;
    }
    if (state == DIE || state == ATTACKED || state == ATTACK) return;
    GreenGoblin::flip(reset);
}

void BazzokaGoblin::stand() {
    changeState(STAND);
    vtx = 0;
}

void BazzokaGoblin::changeState(const std::string& s, bool force) {
    // Struck again while dying: the dying pictures end at once, and with them the goblin.
    if (s == DIE && state == DIE) {
        stopFrame();
        return;
    }
    if (force) state.clear();  // the lock stays
    if (state == DIE) return;
    // Death passes through a lock, other states do not. Repeating the current state is ignored, so
    // its pictures do not restart.
    if (s != DIE && (state == s || lockState)) return;
    state = s;
    showState(s);
}

void BazzokaGoblin::showState(const std::string& s) {
    if (s == ATTACK) {
        holdFrame(FIRE_FRAME, FIRE_MS);
        // The recoil slides it back; in "attack" nothing drives, limits or slows it.
        vtx = scaleX > 0 ? RECOIL : -RECOIL;
    } else if (s == STAND) {
        holdFrame(STAND_FRAME, STAND_MS);
    } else {
        GreenGoblin::showState(s);
    }
}
