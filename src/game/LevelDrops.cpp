/*
 * Turns a dead enemy or a broken container into what it leaves behind. Both entry points take the
 * position, show an effect where one applies, and walk a contents list of class names. Coins share
 * one launch routine, while a container's other contents are made as enemies that leap out. What
 * is thrown joins both the display tree and the level's own list, and a name that yields no object
 * is skipped.
 */
#include "game/LevelDrops.h"

#include <cmath>
#include <vector>

#include "MainGame.h"
#include "game/HeroBody.h"
#include "game/WorldObjectRegistry.h"
#include "game/enemy/Enemy.h"
#include "game/item/GameItem.h"
#include "game/item/SpecialItem.h"
#include "runtime/Runtime.h"

void LevelDrops::releaseCoin(MainGame& level, const std::string& cls, double px, double py, double minDeg, double maxDeg) {
    auto coin = WorldObjectRegistry::createAs<GameItem>(level, cls, px, py);
    if (!coin) return;
    coin->fixed = false;
    // Angles run from the right, and y grows downwards, hence the minus on vt: 90 degrees is
    // straight up, and 45 to 135 is an upward fan.
    const double a = (minDeg + (maxDeg - minDeg) * rt::uniform()) * M_PI / 180;
    coin->setVtx(LAUNCH_SPEED * std::cos(a));
    coin->setVt(-LAUNCH_SPEED * std::sin(a));
    level.addChild(coin);
    // The proposed position is set as well, because Mass::update copies nextX and nextY over x and
    // y.
    coin->x = coin->nextX = px;
    coin->y = coin->nextY = py;
    level.items.push_back(coin);
}

void LevelDrops::enemyDied(MainGame& level, Enemy& enemy) {
    const double px = enemy.x, py = enemy.y;
    if (const auto* drops = enemy.getContents())
        for (const auto& cls : std::vector<std::string>(*drops)) releaseCoin(level, cls, px, py, 45, 135);
    if (enemy.name == "Meteor") {
        // A meteor's blast hurts the hero on contact until its animation ends.
        if (auto blast = WorldObjectRegistry::create("Explosion", level, {"Explosion", px, py, {}})) {
            level.addAcc(blast, px, py);
            level.explosionList.push_back(blast);
        }
    } else if (enemy.name == "FatGoblin" || enemy.name == "FatGoblinRed") {
        if (auto plop = WorldObjectRegistry::createAs<GameSprite>(level, "Plop", px, py)) {
            plop->x = px;
            plop->y = py;
            level.addTempItems(plop);
        }
    }
}

void LevelDrops::containerBroke(MainGame& level, SpecialItem& container) {
    const double px = container.x, py = container.y;
    if (auto sparkle = WorldObjectRegistry::createAs<GameSprite>(level, "Coin2", px, py)) {
        sparkle->x = px;
        sparkle->y = py;
        level.addTempItems(sparkle);
    }
    const auto* contents = container.getContents();
    if (!contents) return;
    const std::vector<std::string> list(*contents);
    const auto n = list.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (list[k] == "Coin" || list[k] == "BlueCoin") {
            releaseCoin(level, list[k], px, py, 67.5, 112.5);
            continue;
        }
        auto g = WorldObjectRegistry::createAs<Enemy>(level, list[k], px, py);
        if (!g) continue;
        // Two goblins jump out one to each side; a lone one would jump straight up.
        const double speed = n > 1 ? double(k) / double(n - 1) * 400 - 200 : 0;
        // With two entries the speeds are -200 and 200, with three -200, 0 and 200. Coins in the
        // list count towards k and n too.
        g->setVtx(speed);
        g->setDir(speed < 0 ? Mass::LEFT : Mass::RIGHT);
        g->setVt(-GOBLIN_JUMP);
        g->setHero(level.hero.get());
        level.enemies.push_back(g);
        level.addChild(g);
        g->x = g->nextX = px;
        g->y = g->nextY = py;
    }
}
