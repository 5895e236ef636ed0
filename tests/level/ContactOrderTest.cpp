// Who is touched first decides how a frame plays out (which goblin a shot hits first, which fire
// throws an enemy), so contacts come in list order whatever the place of things in the world.
#include <functional>
#include <memory>
#include <vector>

#include "access/LevelAccess.h"
#include "game/trap/Trap.h"
#include "level/LevelFixture.h"

namespace leveltest {
namespace {

// A goblin that writes its name into a shared log when a shot or a fire touches it, and may throw
// another goblin when it is hit.
class LoggingGoblin : public TestGoblin {
public:
    LoggingGoblin(World* level, std::vector<int>* log, int id) : TestGoblin(level), log_(log), id_(id) {}
    void hit(Mass& by) override {
        TestGoblin::hit(by);
        log_->push_back(id_);
        if (onHit) onHit();
    }
    void touchTrap(Trap& trap) override { log_->push_back(trapId(trap)); }
    std::function<void()> onHit;
    std::function<int(Trap&)> trapId;

private:
    std::vector<int>* log_;
    int id_;
};

class BoxTrap : public Trap {
public:
    BoxTrap(World* level, double width, double height) : Trap(level) {
        inner = std::make_shared<rt::Shape>();
        inner->graphics.beginFill(0);
        inner->graphics.drawRect(-width / 2, -height, width, height);
        inner->graphics.endFill();
        addPart(inner);
    }
};

class ContactOrderTest : public LevelTest {
protected:
    std::shared_ptr<LoggingGoblin> logging(int id, double px, double py = FLOOR) {
        auto e = std::make_shared<LoggingGoblin>(level.get(), &log, id);
        e->x = e->nextX = px;
        e->y = e->nextY = py;
        level->addChild(e);
        LevelAccess::enemies(*level).push_back(e);
        return e;
    }
    std::shared_ptr<BoxTrap> trap(double px, double width = 10) {
        auto t = std::make_shared<BoxTrap>(level.get(), width, 30);
        t->x = t->nextX = px;
        t->y = t->nextY = FLOOR;
        level->addChild(t);
        LevelAccess::traps(*level).push_back(t);
        return t;
    }
    TestLevel& world() {
        auto& L = make(1200, 700, {rt::Rect{0, FLOOR, 1200, 100}});
        L.gameRun();
        LevelAccess::hero(L).reset();
        return L;
    }
    static constexpr double FLOOR = 300;
    std::vector<int> log;
};

// A long shot across three goblins listed right to left, with one between them it misses and one
// out of its reach: it hits the three in the order of the list, far apart in the world as they are.
TEST_F(ContactOrderTest, AShotAcrossThreeEnemiesHitsThemInListOrder) {
    world();
    logging(1, 560);
    logging(2, 100, 200);  // in the air above the shot's path
    logging(3, 330);
    logging(4, 900);  // beyond the shot's end
    logging(5, 120);
    auto shot = heroShot(340, 280);
    shot->scaleX = 50;  // 500 wide: from 90 to 590
    frame();
    EXPECT_EQ(log, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(shot->explosions, 3);
}

// A hit may throw another goblin into the shot: the shot goes on down the list and hits it too, as
// it stands after the throw, not where it was when the shot set out.
TEST_F(ContactOrderTest, AGoblinThrownIntoTheShotByAnEarlierHitIsHitToo) {
    world();
    auto first = logging(1, 400);
    logging(2, 1000);
    auto thrown = logging(3, 1100);
    first->onHit = [&] { thrown->x = thrown->nextX = 405; };
    heroShot(400, 280);
    frame();
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

// A goblin standing in two fires is thrown by the first fire of the list only.
TEST_F(ContactOrderTest, AnEnemyInTwoTrapsTouchesTheFirstOfTheList) {
    auto& L = world();
    auto right = trap(408), left = trap(392), far = trap(1000, 400);
    auto g = logging(1, 400);
    g->trapId = [&](Trap& t) { return &t == right.get() ? 10 : &t == left.get() ? 20 : 30; };
    frame();
    ASSERT_EQ(L.trapList().size(), 3u);
    EXPECT_EQ(log, (std::vector<int>{10}));

    // The same fires listed the other way round.
    log.clear();
    std::swap(LevelAccess::traps(L)[0], LevelAccess::traps(L)[1]);
    frame();
    EXPECT_EQ(log, (std::vector<int>{20}));
    (void)far;
}

}  // namespace
}  // namespace leveltest
