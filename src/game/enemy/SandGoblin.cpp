/*
 * Adds two states before the usual goblin cycle: HIDE, entered in the constructor, and SHOW,
 * entered when moveHorz() finds the hero near. While buried it ignores hits, and while rising it
 * does not attack.
 */
#include "game/enemy/SandGoblin.h"

#include <cmath>

#include "game/HeroBody.h"
#include "game/World.h"
#include "game/item/Particle.h"

namespace {
const GreenGoblin::Look kSand{"goblin_sand", 50, {1, 2, 3, 4}, 1, {5, 5, 6}, 6, 6, false};
const std::vector<int> kRising{13, 14, 15, 16};
constexpr int HIDDEN_FRAME = 11;
}  // namespace

SandGoblin::SandGoblin(World* level) : RedGoblin(level, kSand) {
    interval = 100;
    hide();
}

void SandGoblin::hide() {
    vtx = 0;
    changeState(HIDE);
}

void SandGoblin::show() {
    // Forced, because HIDE refuses an ordinary change.
    changeState(SHOW, true);
    if (main) {
        for (int i = GRAINS - 1; i >= 0; --i) {
            auto grain = std::make_shared<Particle>(main);
            grain->setVt(-90 - 30 * rt::uniform());
            // The factor i - 3 fans the grains out: grain 0 flies left at up to 66, grain 3
            // straight up, grain 5 right at up to 44.
            grain->setVtx((i - 3) * rt::uniform() * 22);
            const double gx = x + (i - 3) * 2, gy = y - 10;
            grain->x = grain->nextX = gx;
            grain->y = grain->nextY = gy;
            main->addOtherItem(grain);
        }
    }
    if (hero) setDir(hero->x < x ? LEFT : RIGHT);
    playSound("sand_rise");
}

void SandGoblin::moveHorz() {
    if (state != HIDE) {
        RedGoblin::moveHorz();
        return;
    }
    // Buried: only watch. The rise distance is a little beyond the chase range.
    if (hero && std::fabs(hero->x - x) < range * 11 / 10 && std::fabs(hero->y - y) < rangeY) show();
}

void SandGoblin::hit(Mass& by) {
    // Returning before the base call means a buried goblin loses no health.
    if (state == HIDE) return;
    RedGoblin::hit(by);
}

void SandGoblin::attackOrNot() {
    if (state == SHOW) return;
    RedGoblin::attackOrNot();
}

void SandGoblin::changeState(const std::string& s, bool force) {
    // Force clears the state but keeps a running lock (the rise plays to its end).
    if (force) state.clear();
    if (state == DIE || state == HIDE || state == READY_TO_ATTACK) return;
    // A hit during the locked rise shows no hurt picture, but death still gets through.
    if (s != DIE && (state == s || lockState)) return;
    state = s;
    showState(s);
}

void SandGoblin::showState(const std::string& s) {
    if (s == HIDE)
        singleFrame(HIDDEN_FRAME);
    else if (s == SHOW)
        playFrames(kRising, false, true);
    else
        RedGoblin::showState(s);
}
