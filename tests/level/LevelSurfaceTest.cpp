// The level's world lists are written only by the level, its pickups and LevelAccess: code that
// merely holds a MainGame can read each list but neither reach the list itself nor change it
// through its reader. Checked when this file compiles; a list made public again, or a reader that
// hands out a writable list, stops the build here.
#include <memory>
#include <utility>

#include "access/LevelAccess.h"
#include "game/HeroBody.h"
#include "game/bullets/Bullet.h"
#include "game/enemy/Enemy.h"
#include "game/item/Accessories.h"
#include "game/item/GameItem.h"
#include "game/item/SpecialItem.h"
#include "game/trap/Trap.h"
#include "level/MainGame.h"

namespace {

// Each case names what an outsider might try on a level `l`, with a hero `h`, an item `it`, a trap
// `t`, scenery `a`, a shot `b` and a container `c` at hand; none of it may compile.
#define OUTSIDER_CANNOT(name, ...)                                                                                     \
    template <class L>                                                                                                 \
    concept name = requires(L & l, std::shared_ptr<HeroBody> h, std::shared_ptr<GameItem> it, std::shared_ptr<Trap> t, \
                            std::shared_ptr<Accessories> a, Bullet * b, SpecialItem * c) {                             \
        __VA_ARGS__;                                                                                                   \
    };                                                                                                                 \
    static_assert(!name<MainGame>, #name)

// clang-format off
// The lists themselves.
OUTSIDER_CANNOT(ReplaceTheHero,           l.hero = h);
OUTSIDER_CANNOT(ClearTheEnemies,          l.enemies.clear());
OUTSIDER_CANNOT(AddAnItem,                l.items.push_back(it));
OUTSIDER_CANNOT(TakeAContainer,           l.specialItems.take(c));
OUTSIDER_CANNOT(AddATrap,                 l.traps.push_back(t));
OUTSIDER_CANNOT(AddScenery,               l.accessories.push_back(a));
OUTSIDER_CANNOT(TakeAHeroShot,            l.heroBullets.take(b));
OUTSIDER_CANNOT(TakeAnEnemyShot,          l.bullets.take(b));
// Their readers.
OUTSIDER_CANNOT(ClearEnemiesByReader,     l.enemyList().clear());
OUTSIDER_CANNOT(AddAnItemByReader,        l.itemList().push_back(it));
OUTSIDER_CANNOT(TakeAContainerByReader,   l.getSpecialItemList().take(c));
OUTSIDER_CANNOT(ReplaceATrapByReader,     l.trapList()[0] = t);
OUTSIDER_CANNOT(AddSceneryByReader,       l.accessoryList().push_back(a));
OUTSIDER_CANNOT(TakeAHeroShotByReader,    l.heroBulletList().take(b));
OUTSIDER_CANNOT(TakeAnEnemyShotByReader,  l.bulletList().take(b));
// clang-format on
#undef OUTSIDER_CANNOT

// The door itself writes every list; without this the checks above would pass as well with the
// lists gone altogether.
template <class L>
concept WritesThroughTheDoor = requires(L& l, std::shared_ptr<HeroBody> h) {
    LevelAccess::hero(l) = h;
    LevelAccess::enemies(l).clear();
    LevelAccess::items(l).clear();
    LevelAccess::specialItems(l).clear();
    LevelAccess::traps(l).clear();
    LevelAccess::accessories(l).clear();
    LevelAccess::heroBullets(l).clear();
    LevelAccess::bullets(l).clear();
};
static_assert(WritesThroughTheDoor<MainGame>);

}  // namespace
