#include "level/WorldObjectRegistry.h"

#include <iostream>

#include "level/MainGame.h"
#include "game/HeroBody.h"
#include "game/enemy/Enemy.h"
#include "game/item/GameItem.h"
#include "game/item/SpecialItem.h"
#include "game/standin/StandIn.h"
#include "game/standin/StandInAccessory.h"
#include "game/standin/StandInDoor.h"
#include "game/standin/StandInEffect.h"
#include "game/standin/StandInLook.h"
#include "game/standin/StandInShot.h"
#include "game/trap/Trap.h"
#include "runtime/Bitmap.h"

namespace {
using Ptr = std::shared_ptr<rt::DisplayObject>;

// Stand-in for a level built before the enemy kinds are registered (level/EnemyObjects.cpp).
Ptr standInEnemy(MainGame& level, const PlacementRow& row) {
    return std::make_shared<StandIn<Enemy>>(*standInLook(row.cls), BodyKind::Enemy, &level);
}
// Stand-in until the collectible classes land.
Ptr standInItem(MainGame& level, const PlacementRow& row) {
    const bool coin = row.cls == "Coin" || row.cls == "BlueCoin";
    return std::make_shared<StandIn<GameItem>>(*standInLook(row.cls), coin ? BodyKind::Coin : BodyKind::Item, &level);
}
// Stand-in until the container classes land.
Ptr standInContainer(MainGame& level, const PlacementRow& row) {
    return std::make_shared<StandIn<SpecialItem>>(*standInLook(row.cls), BodyKind::Container, &level);
}
// Stand-in until the trap classes land: its hit box is the fire's area from the table.
Ptr standInTrap(MainGame& level, const PlacementRow& row) {
    auto t = std::make_shared<StandIn<Trap>>(*standInLook(row.cls), BodyKind::Other, &level);
    const double w = row.args.size() > 1 ? row.args[1] : 20, h = row.args.size() > 2 ? row.args[2] : 50;
    t->setBox(w, h, false);
    return t;
}
// Stand-in until the scenery classes land.
Ptr standInScenery(MainGame&, const PlacementRow& row) { return std::make_shared<StandInAccessory>(row.cls); }
// Stand-in until the hero class lands.
Ptr standInHero(MainGame& level, const PlacementRow& row) {
    return std::make_shared<StandIn<HeroBody>>(*standInLook(row.cls), BodyKind::Hero, &level);
}
// Stand-in until the door class lands.
Ptr standInDoor(MainGame& level, const PlacementRow& row) { return std::make_shared<StandInDoor>(*standInLook(row.cls), &level); }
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
// Stand-in until the effect classes land.
Ptr standInEffect(MainGame& level, const PlacementRow& row) {
    return std::make_shared<StandInEffect>(*standInLook(row.cls), &level, row.cls == "Explosion", row.cls == "Explosion1");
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
        standIn({"Coin", "BlueCoin", "Heart", "Power", "Lamp", "ExitKey", "Help", "HelpCoin", "HelpScore"}, standInItem);
        standIn({"Door"}, standInDoor);
        standIn({"Drum", "DrumGoblin", "SpringBox"}, standInContainer);
        standIn({"Fire", "Fire2"}, standInTrap);
        standIn({"WaterFountain"}, standInScenery);
        standIn({"Tezrin"}, standInHero);
        standIn({"FireBall", "Stone", "Knife", "BazzokaBullet", "Bullet2", "GuleBullet"}, standInShot);
        standIn({"Explosion1", "Splinter", "Explosion", "Coin2", "Plop"}, standInEffect);
        return m;
    }();
    return t;
}

std::shared_ptr<rt::DisplayObject> WorldObjectRegistry::create(const std::string& cls, MainGame& level, const PlacementRow& row) {
    auto it = table().find(cls);
    if (it == table().end()) {
        std::cerr << "WorldObjectRegistry: no class named '" << cls << "'; its row is left out\n";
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
    std::cerr << "WorldObjectRegistry: '" << cls << "' is not of the kind its table needs; its row is left out\n";
}
