/*
 * Fills the registry with makers for the hero, the shots and their effects. A maker gets the level
 * and a placement row and returns a new object. Most hand it to placed() together with the row,
 * while FireBall and Stone ignore the row and are built from the level's current hero, so they
 * depend on one being there.
 */
#include "level/HeroObjects.h"

#include "game/World.h"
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
    R::add("Tezrin", [](World& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<Tezrin>(&level), row);
    });
    // The hero's shots place themselves at his hand.
    R::add("FireBall", [](World& level, const PlacementRow&) -> std::shared_ptr<rt::DisplayObject> {
        // Without a hero there is no hand to start from, so the maker returns null and its caller
        // must expect that. The lambda's return type is written out because nullptr and a
        // shared_ptr<FireBall> would otherwise deduce to different types.
        HeroBody* hero = level.getHero();
        if (!hero) return nullptr;
        return std::make_shared<FireBall>(&level, *hero);
    });
    R::add("Stone", [](World& level, const PlacementRow&) -> std::shared_ptr<rt::DisplayObject> {
        HeroBody* hero = level.getHero();
        if (!hero) return nullptr;
        return std::make_shared<Stone>(&level, *hero);
    });
    R::add("Knife", [](World& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<Knife>(&level), row);
    });
    R::add("BazzokaBullet", [](World& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<BazzokaBullet>(&level), row);
    });
    R::add("Bullet2", [](World& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<Bullet2>(&level), row);
    });
    // This kind takes no level in its constructor, so the level parameter stays unnamed.
    R::add("GuleBullet", [](World&, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<GuleBullet>(), row);
    });
    // The burst turns as the fireball flew: its rotation comes as the row's first value.
    R::add("Explosion1", [](World& level, const PlacementRow& row) {
        // The rotation is set after placed(), so the row's value has the last word; a row with no
        // args leaves the rotation as it was.
        auto burst = WorldObjectRegistry::placed(std::make_shared<Explosion1>(&level), row);
        if (!row.args.empty()) burst->rotation = row.args[0];
        return burst;
    });
    R::add("Splinter", [](World&, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<item::Splinter>(), row);
    });
    R::add("Explosion", [](World&, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<game::Explosion>(), row);
    });
    R::add("Plop2", [](World& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<Plop2>(&level), row);
    });
    R::add("Smoke", [](World& level, const PlacementRow& row) {
        return WorldObjectRegistry::placed(std::make_shared<Smoke>(&level), row);
    });
}
