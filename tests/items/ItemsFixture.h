#pragma once
// A running test level with a floor, a hero that records what hurts him, and helpers that put
// items, containers and traps into the world the way the level's tables do.
#include <memory>
#include <string>
#include <vector>

#include "access/LevelAccess.h"
#include "game/item/DoorBase.h"
#include "game/item/GameItem.h"
#include "game/item/SpecialItem.h"
#include "game/trap/Trap.h"
#include "level/LevelLifecycle.h"
#include "level/LevelFixture.h"
#include "level/LevelPickups.h"

namespace itemtest {

// A bare hero with a 10 x 20 hit box standing on his origin, counting his hurts.
class TestHero : public HeroBody {
public:
    explicit TestHero(World* level) : HeroBody(level) {
        tileSheet = std::make_shared<rt::BitmapData>(20, 40, true, 0);
        gridWidth = 20;
        gridHeight = 40;
        drawObject();
        w = 10;
        h = 20;
        lSide = -5;
        rSide = 5;
        tSide = -20;
    }
    void touchEnemy(HurtsHero& source, bool burn) override {
        ++hurts;
        burnt = burnt || burn;
    }
    void setHealth(double v) { health = v; }
    int hurts = 0;
    bool burnt = false;
};

class ItemsTest : public leveltest::LevelTest {
protected:
    static constexpr double FLOOR = 400;

    // A 3000 x 700 level with the floor at y 400 (and any other rock), running, its hero out of the
    // door at (px, FLOOR).
    MainGame& start(double px = 300, std::vector<rt::Rect> rock = {}) {
        rock.push_back(rt::Rect{0, FLOOR, 3000, 300});
        auto& L = make(3000, 700, std::move(rock));
        // Past the start screen to the frame the world is built and runs; the rules are tried with
        // the hero standing in play at once (the door's own schedule still runs as in a level).
        stage().addChild(level);
        for (int i = 0; i < 600 && L.lifecycle().state() == LevelLifecycle::STARTING; ++i) R().frame();
        L.lifecycle().doorReady();
        auto h = std::make_shared<TestHero>(&L);
        LevelAccess::hero(L) = h;
        hero = h.get();
        L.addChild(h);
        putHero(px, FLOOR);
        return L;
    }
    void putHero(double px, double py) {
        hero->x = hero->nextX = px;
        hero->y = hero->nextY = py;
    }
    std::shared_ptr<GameItem> item(const std::string& cls, double px, double py = FLOOR) {
        auto it = WorldObjectRegistry::createAs<GameItem>(*level, cls, px, py);
        level->addItem(it, px, py);
        return it;
    }
    std::shared_ptr<SpecialItem> container(const std::string& cls, double px, std::vector<double> args = {}) {
        auto s = WorldObjectRegistry::createAs<SpecialItem>(*level, PlacementRow{cls, px, FLOOR, std::move(args)});
        LevelAccess::specialItems(*level).push_back(s);
        level->specialItemsCont()->addChild(s);
        s->x = s->nextX = px;
        s->y = s->nextY = FLOOR;
        return s;
    }
    // Waits out the door's own schedule (it reports ready at 5.3 s) so that later frames are plain.
    void doorSettled() {
        runMs(5500);
        frames(2);
    }
    int countChildren(const std::string& name) const {
        int n = 0;
        for (const auto& c : level->children())
            if (c->name == name) ++n;
        return n;
    }

    TestHero* hero = nullptr;
};

}  // namespace itemtest
