/*
 * Decides whether a hit lands or glances off, and picks the pictures for each state. setDir() and
 * walk() turn moveDir into a walking state, and hit() either blocks or passes the hit to
 * GreenGoblin. Their state changes go through changeState(), which may refuse them, and then
 * showState(), which leaves unknown states to the base class.
 */
#include "game/enemy/SwordGoblin.h"

#include "game/bullets/Bullet.h"

namespace {
// Walking left it shows the shield on the near arm (13-15); the right-walking pictures are 1-4.
const GreenGoblin::Look kSword{"goblin_sword", 70, {1, 2, 3, 4}, 2, {11}, 11, 6, true};
const std::vector<int> kWalkLeft{13, 14, 15, 15};
const std::vector<int> kWalkRight{1, 2, 3, 4};
constexpr int SHIELD_FRAME = 12;
}  // namespace

SwordGoblin::SwordGoblin(World* level) : GreenGoblin(level, kSword) {
    health = 2.5;
    attackSnd = "sword";
}

void SwordGoblin::setDir(const std::string& dir) {
    GreenGoblin::setDir(dir);
    changeState(moveDir == RIGHT ? WALK_RIGHT : WALK_LEFT);
}

void SwordGoblin::walk() {
    if (!onAir) changeState(moveDir == LEFT ? WALK_LEFT : WALK_RIGHT);
}

void SwordGoblin::hit(Mass& by) {
    if (readyToAttack.running()) {
        readyToAttack.stop();
        // changeState() refuses to leave READY_TO_ATTACK, so the state is emptied before the base
        // class reacts.
        state.clear();
        GreenGoblin::hit(by);
        return;
    }
    // With the rate at 0.75, a draw of 0.8 hurts and 0.5 blocks.
    if (state == ATTACK || rt::uniform() >= shieldRate) {
        GreenGoblin::hit(by);
        return;
    }
    // Blocked: no damage, no score, no fire throw; a shot still pushes it back.
    changeState(SHIELD_ATTACK);
    playSound("shield");
    if (auto* b = dynamic_cast<Bullet*>(&by)) bulletKnockBack(*b);
}

void SwordGoblin::changeState(const std::string& s, bool force) {
    if (force) state.clear();  // the lock stays
    if (state == DIE || state == READY_TO_ATTACK) return;
    // DIE passes the lock; repeating the current state does not restart its pictures.
    if (s != DIE && (state == s || lockState)) return;
    state = s;
    showState(s);
}

void SwordGoblin::showState(const std::string& s) {
    if (s == WALK_LEFT)
        playFrames(kWalkLeft, true);
    else if (s == WALK_RIGHT)
        playFrames(kWalkRight, true);
    else if (s == SHIELD_ATTACK)
        holdFrame(SHIELD_FRAME, SHIELD_MS);
    else if (s == ATTACK)
        singleFrame(look_->attack.front());
    else
        GreenGoblin::showState(s);
}
