#include "level/LevelDrops.h"

#include <cmath>
#include <vector>

#include "level/MainGame.h"
#include "level/WorldObjectRegistry.h"
#include "game/HeroBody.h"
#include "game/enemy/Enemy.h"
#include "game/item/GameItem.h"
#include "game/item/SpecialItem.h"
#include "runtime/Runtime.h"

namespace {
// Thrown out at LAUNCH_SPEED at an angle drawn from [minDeg, maxDeg) (90 is straight up), loose.
void launch(MainGame& level, const std::shared_ptr<GameItem>& coin, double px, double py, double minDeg,
            double maxDeg) {
    coin->fixed = false;
    const double a = (minDeg + (maxDeg - minDeg) * rt::uniform()) * M_PI / 180;
    coin->setVtx(LevelDrops::LAUNCH_SPEED * std::cos(a));
    coin->setVt(-LevelDrops::LAUNCH_SPEED * std::sin(a));
    level.addItem(coin, px, py);
}
}  // namespace

void LevelDrops::releaseCoin(MainGame& level, const std::string& cls, double px, double py, double minDeg,
                             double maxDeg) {
    if (auto coin = WorldObjectRegistry::createAs<GameItem>(level, cls, px, py))
        launch(level, coin, px, py, minDeg, maxDeg);
}

void LevelDrops::enemyDied(MainGame& level, Enemy& enemy) {
    const double px = enemy.x, py = enemy.y;
    if (const auto* drops = enemy.getContents())
        for (const auto& cls : std::vector<std::string>(*drops)) releaseCoin(level, cls, px, py, 45, 135);
    enemy.leaveRemains(level);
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
        // A container holds collectibles or goblins; what each entry is decides how it comes out.
        auto obj = WorldObjectRegistry::create(list[k], level, {list[k], px, py, {}});
        if (auto coin = std::dynamic_pointer_cast<GameItem>(obj)) {
            launch(level, coin, px, py, 67.5, 112.5);
            continue;
        }
        auto g = std::dynamic_pointer_cast<Enemy>(obj);
        if (!g) continue;
        // Two goblins jump out one to each side; a lone one would jump straight up.
        const double speed = n > 1 ? double(k) / double(n - 1) * 400 - 200 : 0;
        g->setVtx(speed);
        g->setDir(speed < 0 ? Mass::LEFT : Mass::RIGHT);
        g->setVt(-GOBLIN_JUMP);
        level.addEnemy(g, px, py);
    }
}
