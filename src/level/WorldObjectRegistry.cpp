#include "level/WorldObjectRegistry.h"


#include "level/MainGame.h"
#include "game/HeroBody.h"
#include "game/enemy/Enemy.h"
#include "game/standin/StandIn.h"
#include "game/standin/StandInLook.h"
#include "game/standin/StandInShot.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Bitmap.h"

namespace {
using Ptr = std::shared_ptr<rt::DisplayObject>;

// Stand-in for a level built before the enemy kinds are registered (level/EnemyObjects.cpp).
Ptr standInEnemy(MainGame& level, const PlacementRow& row) {
    return std::make_shared<StandIn<Enemy>>(*standInLook(row.cls), BodyKind::Enemy, &level);
}
// Stand-in until the hero class lands.
Ptr standInHero(MainGame& level, const PlacementRow& row) {
    return std::make_shared<StandIn<HeroBody>>(*standInLook(row.cls), BodyKind::Hero, &level);
}
// Stand-in until the projectile classes land: the hero's shots leave from the hero the way he faces.
Ptr standInShot(MainGame& level, const PlacementRow& row) {
    auto b = std::make_shared<StandInShot>(*standInLook(row.cls), &level);
    if ((row.cls == "FireBall" || row.cls == "Stone") && level.hero) {
        b->x = b->nextX = level.hero->x;
        b->y = b->nextY = level.hero->y - 30;
        b->aim(level.hero->scaleX < 0 ? Mass::LEFT : Mass::RIGHT);
    }
    return b;
}
}  // namespace

std::map<std::string, WorldObjectRegistry::Entry>& WorldObjectRegistry::table() {
    static std::map<std::string, Entry> t = [] {
        std::map<std::string, Entry> m;
        auto standIn = [&m](std::initializer_list<const char*> names, Factory f) {
            for (const char* n : names) m[n] = {f, true};
        };
        standIn({"GreenGoblin", "RedGoblin", "SandGoblin", "SwordGoblin", "KnifeGoblin", "BazzokaGoblin", "FatGoblin",
                 "FatGoblinRed", "Meteor"},
                standInEnemy);
        standIn({"Tezrin"}, standInHero);
        standIn({"FireBall", "Stone", "Knife", "BazzokaBullet", "Bullet2", "GuleBullet"}, standInShot);
        return m;
    }();
    return t;
}

std::shared_ptr<rt::DisplayObject> WorldObjectRegistry::create(const std::string& cls, MainGame& level,
                                                               const PlacementRow& row) {
    auto it = table().find(cls);
    if (it == table().end()) {
        svc::TraceConsole::report("WorldObjectRegistry: no class named '" + cls + "'; its row is left out");
        return nullptr;
    }
    PlacementRow r = row;
    r.cls = cls;
    auto obj = it->second.make(level, r);
    if (obj) obj->name = cls;
    return obj;
}

void WorldObjectRegistry::add(const std::string& cls, Factory f) { table()[cls] = {std::move(f), false}; }

bool WorldObjectRegistry::known(const std::string& cls) { return table().count(cls) != 0; }

bool WorldObjectRegistry::isStandIn(const std::string& cls) {
    auto it = table().find(cls);
    return it != table().end() && it->second.standIn;
}

void WorldObjectRegistry::wrongKind(const std::string& cls) {
    svc::TraceConsole::report("WorldObjectRegistry: '" + cls + "' is not of the kind its table needs; its row is left out");
}
