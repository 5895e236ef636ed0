#include "level/HeroObjects.h"

#include "level/MainGame.h"
#include "game/HeroBody.h"
#include "game/Tezrin.h"
#include "level/WorldObjectRegistry.h"
#include "game/bullets/BazzokaBullet.h"
#include "game/bullets/Bullet2.h"
#include "game/bullets/FireBall.h"
#include "game/bullets/GuleBullet.h"
#include "game/bullets/Knife.h"
#include "game/bullets/Stone.h"
#include "game/item/Explosion.h"
#include "game/item/Explosion1.h"
#include "game/item/Plop2.h"
#include "game/item/Smoke.h"
#include "game/item/Splinter.h"

void HeroObjects::registerAll() {
    using R = WorldObjectRegistry;
    R::add("Tezrin", [](MainGame& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<Tezrin>(&level), row);
    });
    // The hero's shots place themselves at his hand.
    R::add("FireBall", [](MainGame& level, const PlacementRow&) -> std::shared_ptr<rt::DisplayObject> {
        if (!level.hero) return nullptr;
        return std::make_shared<FireBall>(&level, *level.hero);
    });
    R::add("Stone", [](MainGame& level, const PlacementRow&) -> std::shared_ptr<rt::DisplayObject> {
        if (!level.hero) return nullptr;
        return std::make_shared<Stone>(&level, *level.hero);
    });
    R::add("Knife", [](MainGame& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<Knife>(&level), row);
    });
    R::add("BazzokaBullet", [](MainGame& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<BazzokaBullet>(&level), row);
    });
    R::add("Bullet2", [](MainGame& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<Bullet2>(&level), row);
    });
    R::add("GuleBullet", [](MainGame&, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<GuleBullet>(), row);
    });
    // The burst turns as the fireball flew: its rotation comes as the row's first value.
    R::add("Explosion1", [](MainGame& level, const PlacementRow& row) {
        auto burst = WorldObjectRegistry::placed(std::make_shared<Explosion1>(&level), row);
        if (!row.args.empty()) burst->rotation = row.args[0];
        return burst;
    });
    R::add("Splinter", [](MainGame&, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<item::Splinter>(), row);
    });
    R::add("Explosion", [](MainGame&, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<game::Explosion>(), row);
    });
    R::add("Plop2", [](MainGame& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<Plop2>(&level), row);
    });
    R::add("Smoke", [](MainGame& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<Smoke>(&level), row);
    });
}
