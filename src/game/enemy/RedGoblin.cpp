/*
 * Replaces the patrol of GreenGoblin with one that leaves steps and edges to chance. moveX()
 * handles a step first, then an edge, and otherwise passes on to the inherited moveHorz();
 * stupidTimer keeps it from deciding anew on each step.
 */
#include "game/enemy/RedGoblin.h"

namespace {
const GreenGoblin::Look kRed{"goblin_red", 50, {1, 2, 3, 4}, 1, {5, 5, 6}, 6, 6, true};
}  // namespace

RedGoblin::RedGoblin(World* level) : RedGoblin(level, kRed) {}

RedGoblin::RedGoblin(World* level, const Look& look) : GreenGoblin(level, look) {
    maxSpeed = 60;
    jumpSpeed = 300;
    interval = 60;
    // The base constructor filled in its own coins; this replaces them.
    addEnemyBonus();
}

void RedGoblin::addEnemyBonus() {
    Enemy::addEnemyBonus();
    contents->assign(1, "BlueCoin");
}

void RedGoblin::moveX() {
    const bool right = moveDir == RIGHT, left = moveDir == LEFT;
    // A low step is open 60 above the feet and solid 10 above: at (100, 200) heading right it
    // tests (125, 140) and (125, 190).
    const bool step = (right && checkHole(x + STEP_AHEAD, y + STEP_TOP) && !checkHole(x + STEP_AHEAD, y + STEP_FOOT)) ||
        (left && checkHole(x - STEP_AHEAD, y + STEP_TOP) && !checkHole(x - STEP_AHEAD, y + STEP_FOOT));
    if (step) {
        // Hop up, or stand puzzled for a second; a wall it did not hop turns it.
        if (!stupidTimer.running()) {
            if (rt::uniform() < JUMP_PROB)
                jump();
            else
                stupidTimer.start(STUPID_DUR, [] {});
        }
        return;
    }
    const bool edge = !onAir &&
        ((right && checkHole(x + EDGE_AHEAD, y + EDGE_BELOW)) || (left && checkHole(x - EDGE_AHEAD, y + EDGE_BELOW)));
    if (edge && !stupidTimer.running()) {
        if (rt::uniform() < JUMP_PROB) flip();
        // Started whether it turned or not, so in the other 40 percent it can walk over the edge
        // without being asked again.
        stupidTimer.start(STUPID_DUR, [] {});
    }
    moveHorz();
}

void RedGoblin::enemyRemoved() {
    GreenGoblin::enemyRemoved();
    stupidTimer.stop();
}
