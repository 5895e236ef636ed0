#pragma once
// A small level built in code: a blank collision picture of a chosen size with optional solid
// rectangles, tables filled by the test, and a few world-object classes that record what the
// level does to them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "access/LevelAccess.h"
#include "level/MainGame.h"
#include "controller/TezrinGame.h"
#include "game/HeroBody.h"
#include "level/HeroObjects.h"
#include "level/PanelObjects.h"
#include "level/ItemObjects.h"
#include "level/WorldObjectRegistry.h"
#include "game/bullets/Bullet.h"
#include "game/enemy/Enemy.h"
#include "game/item/GameItem.h"
#include "runtime/Runtime.h"
#include "support/RuntimeFixture.h"

namespace leveltest {

// A goblin that drops one coin and counts the hits it takes.
class TestGoblin : public Enemy {
public:
    explicit TestGoblin(World* level) : Enemy(level) {
        tileSheet = std::make_shared<rt::BitmapData>(40, 40, true, 0);
        gridWidth = gridHeight = 40;
        drawObject();
        w = 20;
        h = 40;
        lSide = -10;
        rSide = 10;
        tSide = -40;
        addEnemyBonus();
        contents->push_back("Coin");
    }
    void hit(Mass& by) override { ++hits; }
    int hits = 0;
};

// A hero of the real one's size and nothing more: the level's own rules, not the hero's, are
// what these tests try. A body box 20 x 55 standing on its origin, in a 50 x 62 cell.
class BareHero : public HeroBody {
public:
    explicit BareHero(World* level) : HeroBody(level) {
        tileSheet = std::make_shared<rt::BitmapData>(50, 62, true, 0);
        gridWidth = 50;
        gridHeight = 62;
        drawObject();
        w = 20;
        h = 55;
        lSide = -10;
        rSide = 10;
        tSide = -55;
        bSide = 0;
    }
};

// A projectile that reports every explosion, as the real kinds do.
class TestShot : public Bullet {
public:
    explicit TestShot(World* level) : Bullet(level) {
        tileSheet = std::make_shared<rt::BitmapData>(20, 20, true, 0);
        gridWidth = gridHeight = 20;
        align = ALIGN_CC;
        drawObject();
        w = h = 10;
        lSide = tSide = -5;
        rSide = bSide = 5;
        g = 0;
    }
    void explode(bool silent = false) override {
        Bullet::explode(silent);
        ++explosions;
        sendExploded();
    }
    void leaveEffect(World&, double, double) override { ++effects; }
    int explosions = 0;
    int effects = 0;
};

class TestLevel : public MainGame {
public:
    TestLevel(double width, double height, std::vector<rt::Rect> solids = {}) {
        auto mask = std::make_shared<rt::BitmapData>(int(width), int(height), true, 0);
        for (const auto& r : solids) mask->fillRect(r, 0xFF000000);
        rt::Runtime::get().assets().addBitmap("Test_map", mask);
        rt::Runtime::get().assets().addBitmap("Test_art",
                                              std::make_shared<rt::BitmapData>(int(width), int(height), true, 0));
        w_ = width;
        h_ = height;
        construct();
    }
    void gameSettings() override {
        levelName_ = "Test";
        mapWidth = w_;
        mapHeight = h_;
        loadMaps();
    }
    using MainGame::levelAdded;

private:
    double w_, h_;
};

class LevelTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Enemy::count = 0;
        World::mode = World::PLAY;
        World::step = 0;
        TezrinGame::quickPlay = TezrinGame::debug = TezrinGame::followMouse = false;
        ItemObjects::registerAll();
        WorldObjectRegistry::add("TestGoblin",
                                 [](World& l, const PlacementRow&) { return std::make_shared<TestGoblin>(&l); });
        WorldObjectRegistry::add("TestShot",
                                 [](World& l, const PlacementRow&) { return std::make_shared<TestShot>(&l); });
        WorldObjectRegistry::add("Tezrin",
                                 [](World& l, const PlacementRow&) { return std::make_shared<BareHero>(&l); });
        PanelObjects::registerAll();
    }
    void TearDown() override {
        level.reset();
        TezrinGame::quickPlay = TezrinGame::debug = TezrinGame::followMouse = false;
        World::mode = World::PLAY;
        // The game's own hero again, for the tests that run after this one in the same process.
        HeroObjects::registerAll();
        RuntimeTest::TearDown();
    }
    // Makes the level and builds its world without attaching it (no frame loop).
    TestLevel& make(double width = 1200, double height = 700, std::vector<rt::Rect> solids = {}) {
        level = std::make_shared<TestLevel>(width, height, std::move(solids));
        return *level;
    }
    // Attaches the level and lets its start screen run out: the world is built and play runs.
    void attach() {
        stage().addChild(level);
        runMs(START_SCREEN_MS);
    }
    static constexpr double START_SCREEN_MS = 3300;
    // Runs one game frame of the virtual clock through the level's own update.
    void frame(double ms = rt::Clock::VIRTUAL_STEP_MS) {
        R().clock().advance(ms);
        level->eFrame();
    }
    std::shared_ptr<TestShot> heroShot(double px, double py) {
        auto b = WorldObjectRegistry::createAs<TestShot>(*level, "TestShot", px, py);
        b->x = b->nextX = px;
        b->y = b->nextY = py;
        level->addChild(b);
        LevelAccess::heroBullets(*level).push_back(b);
        return b;
    }
    std::shared_ptr<TestGoblin> goblin(double px, double py) {
        auto e = WorldObjectRegistry::createAs<TestGoblin>(*level, "TestGoblin", px, py);
        e->x = e->nextX = px;
        e->y = e->nextY = py;
        level->addChild(e);
        LevelAccess::enemies(*level).push_back(e);
        return e;
    }

    std::shared_ptr<TestLevel> level;
};

}  // namespace leveltest
