/*
 * Turns the class names listed in a dead enemy or a broken container into live objects at the spot
 * where it stood. Both paths copy the list, let WorldObjectRegistry build each object and send
 * collectibles through launch(), which sets their flight before the level takes them in. Enemies
 * from a container get a jump of their own instead.
 */
#include "level/LevelDrops.h"

#include <cmath>
#include <vector>

#include "level/MainGame.h"
#include "level/WorldObjectRegistry.h"
#include "game/enemy/Enemy.h"
#include "game/item/GameItem.h"
#include "game/item/SpecialItem.h"
#include "runtime/Runtime.h"

void LevelDrops::launch(const std::shared_ptr<GameItem>& coin, double px, double py, double minDeg, double maxDeg) {
    coin->fixed = false;
    // Screen y grows downward, hence the minus on the vertical speed: 90 degrees gives vtx 0 and
    // vt -250, 45 gives about 177 and -177.
    const double a = (minDeg + (maxDeg - minDeg) * rt::uniform()) * M_PI / 180;
    coin->setVtx(LAUNCH_SPEED * std::cos(a));
    coin->setVt(-LAUNCH_SPEED * std::sin(a));
    level_.addItem(coin, px, py);
}

void LevelDrops::releaseCoin(const std::string& cls, double px, double py, double minDeg, double maxDeg) {
    if (auto coin = WorldObjectRegistry::createAs<GameItem>(level_, cls, px, py)) launch(coin, px, py, minDeg, maxDeg);
}

void LevelDrops::enemyDied(Enemy& enemy) {
    const double px = enemy.x, py = enemy.y;
    if (const auto* drops = enemy.getContents())
        for (const auto& cls : std::vector<std::string>(*drops)) releaseCoin(cls, px, py, 45, 135);
    enemy.leaveRemains(level_);
}

void LevelDrops::containerBroke(SpecialItem& container) {
    const double px = container.x, py = container.y;
    if (auto sparkle = WorldObjectRegistry::createAs<GameSprite>(level_, "Coin2", px, py)) {
        sparkle->x = px;
        sparkle->y = py;
        level_.addTempItems(sparkle);
    }
    const auto* contents = container.getContents();
    if (!contents) return;
    const std::vector<std::string> list(*contents);
    const auto n = list.size();
    for (std::size_t k = 0; k < n; ++k) {
        // A container holds collectibles or goblins; what each entry is decides how it comes out.
        auto obj = WorldObjectRegistry::create(list[k], level_, {list[k], px, py, {}});
        // An entry that is neither a collectible nor an enemy fails both casts and is skipped.
        if (auto coin = std::dynamic_pointer_cast<GameItem>(obj)) {
            launch(coin, px, py, 67.5, 112.5);
            continue;
        }
        auto g = std::dynamic_pointer_cast<Enemy>(obj);
        if (!g) continue;
        // Two goblins jump out one to each side; a lone one would jump straight up.
        const double speed = n > 1 ? double(k) / double(n - 1) * 2 * GOBLIN_SPREAD - GOBLIN_SPREAD : 0;
        // The spread follows the entry's place in the whole list, coins included: two entries give
        // -200 and 200, three give -200, 0 and 200.
        g->setVtx(speed);
        g->setDir(speed < 0 ? Mass::LEFT : Mass::RIGHT);
        g->setVt(-GOBLIN_JUMP);
        level_.addEnemy(g, px, py);
    }
}
