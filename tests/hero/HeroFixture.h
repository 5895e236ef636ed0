#pragma once
// A level on flat ground built in code, with the real hero in it, driven frame by frame on the
// virtual clock (60 fps). The level is not attached to the stage, so no start screen, door or
// panel gets in the way; the hero sits in the level off stage (no entrance shield) unless a test
// attaches him.
#include <gtest/gtest.h>

#include <memory>

#include "access/LevelAccess.h"
#include "level/MainGame.h"
#include "level/PlayerInput.h"
#include "game/BodyFixtures.h"
#include "level/HeroObjects.h"
#include "game/Tezrin.h"
#include "game/bullets/Bullet.h"
#include "runtime/Sound.h"
#include "support/RuntimeFixture.h"

// A thing that hurts, placed somewhere in the world (an enemy body, a fire...).
class FakeHurt : public rt::DisplayObject, public HurtsHero {
public:
    explicit FakeHurt(double px, int dmg = 1) : damage(dmg) { x = px; }
    int getDamage() const override { return damage; }
    int damage;
};

class HeroTest : public RuntimeTest {
protected:
    static constexpr double GROUND = 300;  // top of the floor
    static constexpr double START_X = 300;
    static constexpr double DT = 1.0 / 60;

    void SetUp() override {
        RuntimeTest::SetUp();
        HeroObjects::registerAll();
        World::mode = World::PLAY;
        World::step = 0;
        sound = dynamic_cast<rt::NullSoundSystem*>(&R().sound());
        ASSERT_NE(sound, nullptr);
        for (const char* s : {"footstep", "throw", "hurt", "boom_fireball", "boom_stone", "rocket", "explosion"})
            sound->define(s, 100);
        // Blank sheets of the catalogue's sizes, so that every frame number exists.
        const struct {
            const char* name;
            int w, h;
        } sheets[] = {{"hero", 400, 248},
                      {"bullet_fireball", 350, 36},
                      {"bullet_stone", 225, 25},
                      {"bullet_knife", 20, 8},
                      {"bullet_bazooka", 120, 10},
                      {"bullet_2", 100, 25},
                      {"bullet_gule", 350, 36},
                      {"fireball_burst", 140, 40},
                      {"splash", 100, 40},
                      {"explosion_blast", 60, 60},
                      {"explosion_debris", 10, 10},
                      {"splinter", 8, 8},
                      {"smoke", 20, 20}};
        for (const auto& sh : sheets)
            R().assets().addBitmap(sh.name, std::make_shared<rt::BitmapData>(sh.w, sh.h, true, 0));
        level = std::make_shared<MainGame>();
        level->settings().mapWidth = 4000;
        level->settings().mapHeight = 400;
        level->collision().setMap(terrain(4000, 400, {{0, GROUND, 4000, 100}}));
        // The level listens for these once it runs; this one never starts running.
        level->on(Bullet::BULLET_EXPLODED, [this](rt::Event& e) {
            if (auto* b = dynamic_cast<Bullet*>(e.target)) level->removeBullet(*b);
        });
        level->on("removeExplosion", [this](rt::Event& e) {
            if (auto* o = dynamic_cast<GameSprite*>(e.target)) level->removeExplosion(*o);
        });
        hero = std::make_shared<Tezrin>(level.get());
        hero->setLives(3);
        hero->setFireBalls(15);
        LevelAccess::hero(*level) = hero;
        level->addChild(hero);
        hero->x = hero->nextX = START_X;
        hero->y = hero->nextY = GROUND - 1;
        hero->heroDieInLevel = [this] { ++deaths; };
        // Settle on the floor.
        for (int i = 0; i < 5; ++i) frame();
    }
    void TearDown() override {
        level.reset();
        hero.reset();
        World::mode = World::PLAY;
        RuntimeTest::TearDown();
    }
    // One display frame: timers and delayed calls, then the level's game frame.
    void frame() {
        R().frame();
        level->eFrame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void runFor(double ms) {
        const double end = R().clock().now() + ms;
        while (R().clock().now() + 1e-9 < end) frame();
    }
    void hold(bool left, bool right, bool down = false) {
        level->playerInput().steer(left, right, down);
    }
    double feet() const { return hero->y; }

    rt::NullSoundSystem* sound = nullptr;
    std::shared_ptr<MainGame> level;
    std::shared_ptr<Tezrin> hero;
    int deaths = 0;
};
