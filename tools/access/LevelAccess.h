#pragma once
// The one way for tests, tools and benchmarks to write a level's world lists: they lay out worlds
// by hand (a hero of their own, an enemy just there, a level stripped of its traps), which the
// game itself only does through its passes, the World services and the parts the level owns.
// Header only and outside src/: the game never compiles it. A caller that only looks uses the
// level's own const accessors (enemyList(), itemList(), getHero(), ...) instead.
#include <memory>
#include <vector>

#include "kit/game/WorldList.h"
#include "level/MainGame.h"

class LevelAccess {
public:
    LevelAccess() = delete;

    static std::shared_ptr<HeroBody>& hero(MainGame& level) { return level.hero; }
    static WorldList<Enemy>& enemies(MainGame& level) { return level.enemies; }
    static WorldList<GameItem>& items(MainGame& level) { return level.items; }
    static WorldList<SpecialItem>& specialItems(MainGame& level) { return level.specialItems; }
    static std::vector<std::shared_ptr<Trap>>& traps(MainGame& level) { return level.traps; }
    static std::vector<std::shared_ptr<Accessories>>& accessories(MainGame& level) { return level.accessories; }
    static WorldList<Bullet>& heroBullets(MainGame& level) { return level.heroBullets; }
    static WorldList<Bullet>& bullets(MainGame& level) { return level.bullets; }
};
