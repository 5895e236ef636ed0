#include "game/enemy/KnifeGoblin.h"

#include "game/World.h"
#include "game/bullets/Knife.h"

namespace {
const GreenGoblin::Look kKnife{"goblin_knife", 50, {1, 2, 3, 4}, 1, {13}, 6, 6, false};
}  // namespace

KnifeGoblin::KnifeGoblin(World* level) : GreenGoblin(level, kKnife) {
    attackRange = 120;
    range = 121;
    attackProb = 0.6;
}

void KnifeGoblin::attack() {
    // The knife flies even when the throwing picture is refused.
    changeState(ATTACK);
    if (!main) return;
    auto knife = std::make_shared<Knife>(main);
    knife->setV(KNIFE_SPEED, 0);
    knife->setDir(moveDir);
    const bool right = moveDir == RIGHT;
    main->addEnemyBullet(knife, right ? x + HAND_X : x - HAND_X, y + HAND_Y);
    playSound("knife");
}

void KnifeGoblin::moveHorz() {
    if (state == ATTACK) {
        vtx = 0;
        return;
    }
    GreenGoblin::moveHorz();
}

void KnifeGoblin::changeState(const std::string& s, bool force) {
    if (force) state.clear();  // the lock stays
    if (state == DIE) return;
    // Dying and a second hurt pass a lock: each hit restarts the hurt picture.
    if (s != DIE && s != ATTACKED && (state == s || lockState)) return;
    state = s;
    showState(s);
}

void KnifeGoblin::showState(const std::string& s) {
    if (s == ATTACK)
        holdFrame(THROW_FRAME, THROW_MS);
    else
        GreenGoblin::showState(s);
}
