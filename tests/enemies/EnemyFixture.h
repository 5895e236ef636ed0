#pragma once
// A flat level built in code with the real enemy kinds in it and a plain hero that stands where a
// test puts him, driven frame by frame on the virtual clock (timers included).
#include <gtest/gtest.h>

#include <memory>

#include "access/LevelAccess.h"
#include "game/HeroBody.h"
#include "game/item/DoorBase.h"
#include "game/bullets/Bullet.h"
#include "game/enemy/Enemy.h"
#include "game/trap/Trap.h"
#include "level/EnemyObjects.h"
#include "level/HeroObjects.h"
#include "level/LevelFixture.h"
#include "runtime/Sound.h"

namespace enemytest {

// A hero that stays where he is put and counts what hurts him.
class StillHero : public HeroBody {
public:
    explicit StillHero(World* level) : HeroBody(level) {
        tileSheet = std::make_shared<rt::BitmapData>(40, 60, true, 0);
        gridWidth = 40;
        gridHeight = 60;
        drawObject();
        w = 20;
        h = 55;
        lSide = -10;
        rSide = 10;
        tSide = -55;
        g = 0;
    }
    // Shows a real sheet instead of the blank one.
    void dress(const rt::BitmapDataPtr& sheet, double cellW, double cellH) {
        tileSheet = sheet;
        gridWidth = cellW;
        gridHeight = cellH;
        drawObject();
    }
    void touchEnemy(HurtsHero&, bool) override { ++hurts; }
    bool isShielded() const override { return shielded; }
    bool shielded = false;
    int hurts = 0;
};

// A hero projectile of a chosen damage and direction that never moves by itself.
class Shot : public Bullet {
public:
    Shot(World* level, double dmg, double speedX, double py) : Bullet(level) {
        damage = dmg;
        vtx = speedX;
        y = py;
    }
};

class Fire : public Trap {
public:
    Fire(World* level, double px) : Trap(level) {
        x = px;
        damage = 20;
    }
};

// A kind whose every attack decision attacks.
template <class T>
class Sure : public T {
public:
    explicit Sure(World* level) : T(level) { this->attackProb = 1; }
};

// A kind that records when it makes an attack decision (the wait is not running yet).
template <class T>
class Counting : public T {
public:
    using T::T;
    std::vector<double> decisions;

protected:
    void attackOrNot() override {
        if (!this->attackWaiting()) decisions.push_back(rt::Runtime::get().clock().now());
        T::attackOrNot();
    }
};

class EnemyTest : public leveltest::LevelTest {
public:
    static constexpr double GROUND = 300;  // top of the floor
    static constexpr double FEET = GROUND - 1;
    using leveltest::LevelTest::level;

protected:
    void SetUp() override {
        LevelTest::SetUp();
        HeroObjects::registerAll();
        EnemyObjects::registerAll();
        auto* sound = dynamic_cast<rt::NullSoundSystem*>(&R().sound());
        ASSERT_NE(sound, nullptr);
        for (const char* s : {"goblin_attack", "goblin_death", "sword", "shield", "knife", "sand_rise",
                              "fat_goblin_attack", "fat_goblin_death", "rocket", "explosion"})
            sound->define(s, 100);
        sound_ = sound;
        const struct {
            const char* name;
            int w, h;
        } sheets[] = {{"goblin_green", 200, 200},
                      {"goblin_red", 200, 200},
                      {"goblin_sand", 200, 250},
                      {"goblin_sword", 350, 200},
                      {"goblin_knife", 200, 250},
                      {"goblin_bazooka", 200, 200},
                      {"fat_goblin_green", 275, 120},
                      {"fat_goblin_red", 275, 120},
                      {"meteor", 12, 12},
                      {"sand_particle", 250, 25},
                      {"bullet_knife", 20, 8},
                      {"bullet_bazooka", 120, 10},
                      {"bullet_2", 100, 25},
                      {"splash", 100, 40},
                      {"explosion_blast", 60, 60},
                      {"explosion_debris", 10, 10},
                      {"smoke", 20, 20}};
        for (const auto& sh : sheets)
            R().assets().addBitmap(sh.name, std::make_shared<rt::BitmapData>(sh.w, sh.h, true, 0));
    }

    // A level with a floor and optional extra solids, running, with the still hero at (hx, hy).
    MainGame& world(double hx, double hy, std::vector<rt::Rect> solids = {}, double width = 600, bool floor = true) {
        if (floor) solids.push_back({0, GROUND, width, 50});
        auto& L = make(width, 350, std::move(solids));
        L.gameRun();
        // No door: its entrance would bring the level's own hero in.
        if (L.door() && L.door()->parent()) L.door()->parent()->removeChild(L.door());
        hero = std::make_shared<StillHero>(&L);
        LevelAccess::hero(L) = hero;
        L.addChild(hero);
        hero->x = hero->nextX = hx;
        hero->y = hero->nextY = hy;
        return L;
    }
    template <class T>
    std::shared_ptr<T> spawn(double px, double py = FEET) {
        auto e = std::make_shared<T>(level.get());
        level->addEnemy(e, px, py);
        return e;
    }
    // One display frame: timers and delayed calls, then the level's game frame.
    void step() {
        R().frame();
        level->eFrame();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    void runFor(double ms) {
        const double end = R().clock().now() + ms;
        while (R().clock().now() + 1e-9 < end) step();
    }
    size_t plays(const char* s) const { return sound_->playCount(s); }

    std::shared_ptr<StillHero> hero;
    rt::NullSoundSystem* sound_ = nullptr;
};

}  // namespace enemytest
