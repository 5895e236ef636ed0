// The level's frame: the clamped step, the modes, the on-screen margins, projectile removal and
// enemy regeneration.
#include <cmath>

#include "access/LevelAccess.h"
#include "game/bullets/Bullet.h"
#include "level/HeroObjects.h"
#include "game/item/DoorBase.h"
#include "level/LevelFixture.h"

namespace leveltest {
namespace {

// --- On-screen test ---

struct MarginCase {
    double offsetX, offsetY;
    double objX, objY;
    double margin;
    bool on;
};

class OnTheScreen : public LevelTest, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(OnTheScreen, WindowWidenedByTheMarginPlus20) {
    const MarginCase& c = GetParam();
    auto& L = make();
    L.x = c.offsetX;
    L.y = c.offsetY;
    rt::Sprite obj;
    obj.x = c.objX;
    obj.y = c.objY;
    EXPECT_EQ(L.onTheScreen(obj, c.margin), c.on)
        << "object at window (" << c.objX + c.offsetX << ", " << c.objY + c.offsetY << ") margin " << c.margin;
}

INSTANTIATE_TEST_SUITE_P(Cases, OnTheScreen,
                         ::testing::Values(
                             // margin 0: 20 units beyond every edge
                             MarginCase{0, 0, 620, 100, 0, true}, MarginCase{0, 0, 620.5, 100, 0, false},
                             MarginCase{0, 0, -20, 100, 0, true}, MarginCase{0, 0, -20.5, 100, 0, false},
                             MarginCase{0, 0, 300, 370, 0, true}, MarginCase{0, 0, 300, 370.5, 0, false},
                             MarginCase{0, 0, 300, -20.5, 0, false},
                             // margin 0.2: 120 + 20 across, 70 + 20 down
                             MarginCase{0, 0, 740, 100, 0.2, true}, MarginCase{0, 0, 740.5, 100, 0.2, false},
                             MarginCase{0, 0, 300, 440, 0.2, true}, MarginCase{0, 0, 300, 440.5, 0.2, false},
                             MarginCase{0, 0, -140, 100, 0.2, true}, MarginCase{0, 0, -140.5, 100, 0.2, false},
                             // margin 0.5: half a window plus 20
                             MarginCase{0, 0, 920, 100, 0.5, true}, MarginCase{0, 0, 920.5, 100, 0.5, false},
                             MarginCase{0, 0, 300, -195.5, 0.5, false},
                             // the world offset counts: the test is in the window
                             MarginCase{-1000, -500, 1620, 600, 0, true}, MarginCase{-1000, -500, 1621, 600, 0, false},
                             MarginCase{-1000, -500, 1300, 871, 0, false}));

// --- Step and modes ---

TEST_F(LevelTest, StepStartsAtZeroAndIsClampedAfterAStall) {
    auto& L = make();
    R().clock().advance(5000);
    L.eFrame();
    EXPECT_EQ(World::step, 0);  // the first frame of the loop
    frame(1000.0 / 60);
    EXPECT_EQ(World::step, 16);
    EXPECT_DOUBLE_EQ(L.dTime, 0.016);
    frame(40);
    EXPECT_EQ(World::step, 40);
    frame(500);  // a stall counts as 67 ms: the game slows down instead of jumping
    EXPECT_EQ(World::step, 67);
    EXPECT_EQ(L.timePassed, 67);
    EXPECT_DOUBLE_EQ(L.dTime, 0.067);
}

TEST_F(LevelTest, PauseMovesNothingButKeepsReadingTheClock) {
    auto& L = make(1200, 700);
    L.buildGame();
    auto e = goblin(400, 100);  // in mid-air: it falls while the game plays
    frame();
    frame();
    const double y0 = e->y;
    EXPECT_GT(y0, 100);
    L.pauseAllObjects();
    EXPECT_EQ(World::mode, World::PAUSE);
    frame(2000);
    EXPECT_EQ(e->y, y0);
    L.resumeAllObjects();
    EXPECT_EQ(World::mode, World::PLAY);
    frame(16);
    EXPECT_EQ(World::step, 16);  // an ordinary step, not the whole pause
    EXPECT_GT(e->y, y0);
}

TEST_F(LevelTest, AnEnemyFarFromTheViewHangsInTheAir) {
    auto& L = make(4000, 700);
    L.buildGame();
    auto near = goblin(600 + 120 + 20, 100);  // just inside the 0.2 margin
    auto far = goblin(600 + 120 + 21, 100);  // just outside
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_GT(near->y, 100);
    EXPECT_EQ(far->y, 100);
}

// --- Projectiles ---

TEST_F(LevelTest, AShotThatHitsTwoEnemiesIsRemovedOnceAndHitsBoth) {
    auto& L = make(1200, 700);
    L.gameRun();
    LevelAccess::hero(L).reset();
    auto a = goblin(400, 300), b = goblin(405, 300);
    auto shot = heroShot(400, 280);
    frame();
    EXPECT_EQ(shot->explosions, 2);  // once per target
    EXPECT_EQ(a->hits, 1);
    EXPECT_EQ(b->hits, 1);
    EXPECT_TRUE(L.heroBulletList().empty());
    EXPECT_EQ(shot->parent(), nullptr);
    EXPECT_EQ(shot->effects, 1);  // one mark, not two
}

TEST_F(LevelTest, AShotLeavesItsMarkOnceAndASilentShotNone) {
    auto& L = make(1200, 700);
    L.gameRun();
    LevelAccess::hero(L).reset();
    auto shot = heroShot(400, 280);
    shot->explode();
    shot->explode();  // a second explosion in the same frame (a wall, then a target)
    EXPECT_EQ(shot->effects, 1);
    EXPECT_TRUE(L.heroBulletList().empty());

    auto quiet = heroShot(400, 280);
    quiet->explode(true);
    EXPECT_EQ(quiet->effects, 0);
    EXPECT_TRUE(L.heroBulletList().empty());
}

TEST_F(LevelTest, EachProjectileKindLeavesItsOwnMark) {
    HeroObjects::registerAll();
    struct Case {
        const char* cls;
        bool heroShot;
        const char* child;  // what joins the level's display list ("" for nothing)
        bool burst;  // the mark is a body moved by the level
    };
    const Case cases[] = {
        {"FireBall", true, "Explosion1", true},
        {"Stone", true, "Splinter", false},
        {"BazzokaBullet", false, "Explosion", false},
        {"Knife", false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cls);
        auto& L = make(1200, 700);
        L.gameRun();
        auto count = [&](const char* name) {
            int n = 0;
            for (const auto& ch : L.children()) n += ch->name == name;
            return n;
        };
        auto shot = WorldObjectRegistry::createAs<Bullet>(L, c.cls, 300, 100);
        ASSERT_NE(shot, nullptr);
        if (c.heroShot) {
            L.addChild(shot);
            LevelAccess::heroBullets(L).push_back(shot);
        } else {
            L.addEnemyBullet(shot, 300, 100);
        }
        shot->explode();
        shot->explode();
        EXPECT_TRUE(L.heroBulletList().empty());
        EXPECT_TRUE(L.bulletList().empty());
        if (*c.child) {
            EXPECT_EQ(count(c.child), 1);
        }
        EXPECT_EQ(L.otherItems().size(), c.burst ? 1u : 0u);
        // Blasts of projectiles hurt nobody: their damage was the direct hit.
        EXPECT_TRUE(L.explosionList().empty());
    }
}

TEST_F(LevelTest, AShotLeavingTheWindowExplodesSilently) {
    auto& L = make(1200, 700);
    L.gameRun();
    LevelAccess::hero(L).reset();
    auto shot = heroShot(621, 100);  // 21 beyond the right edge
    shot->name = "FireBall";
    frame();
    EXPECT_EQ(shot->explosions, 1);
    EXPECT_TRUE(shot->noExplosion);
    EXPECT_TRUE(L.heroBulletList().empty());
    EXPECT_TRUE(L.otherItems().empty());

    // An enemy's projectile stays in play up to half a window beyond.
    auto knife = WorldObjectRegistry::createAs<TestShot>(L, "TestShot", 0, 0);
    L.addEnemyBullet(knife, 900, 100);
    frame();
    EXPECT_EQ(knife->explosions, 0);
    knife->x = 921;
    frame();
    EXPECT_EQ(knife->explosions, 1);
    EXPECT_TRUE(L.bulletList().empty());
}

// --- Regeneration ---

TEST_F(LevelTest, RegenerationSkipsRowsNearTheViewAndDropsNothing) {
    auto& L = make(4000, 700);
    L.settings().enemyPos = {{"TestGoblin", 200, 300, {}}, {"TestGoblin", 2000, 300, {}}, {"TestGoblin", 3000.7, 300.2, {}}};
    L.buildGame();
    ASSERT_EQ(L.enemyList().size(), 3u);
    EXPECT_EQ(L.enemyList()[2]->x, 3000);  // table positions are cut to whole units
    EXPECT_EQ(L.enemyList()[2]->y, 300);
    const std::vector<std::shared_ptr<Enemy>> first(L.enemyList().begin(), L.enemyList().end());
    L.regenerateEnemies();
    // The row at 200 lies in the view: none there. The others get a second enemy although the
    // first still lives.
    ASSERT_EQ(L.enemyList().size(), 5u);
    EXPECT_EQ(L.enemyList()[3]->x, 2000);
    EXPECT_EQ(L.enemyList()[4]->x, 3000);
    for (int i = 3; i < 5; ++i) {
        EXPECT_EQ(L.enemyList()[std::size_t(i)]->getContents(), nullptr);
        EXPECT_EQ(L.enemyList()[std::size_t(i)]->getHero(), L.getHero());
        EXPECT_EQ(L.enemyList()[std::size_t(i)]->parent(), &L);
    }
    for (const auto& e : first) ASSERT_NE(e->getContents(), nullptr);
    // The enemy made and dropped inside the view was counted and uncounted.
    EXPECT_EQ(Enemy::count, 5);
}

TEST_F(LevelTest, RegenerationDoesNothingWithTenEnemiesInPlay) {
    auto& L = make(4000, 700);
    for (int i = 0; i < 10; ++i) L.settings().enemyPos.push_back({"TestGoblin", 1000.0 + 100 * i, 300, {}});
    L.buildGame();
    ASSERT_EQ(Enemy::count, 10);
    L.regenerateEnemies();
    EXPECT_EQ(L.enemyList().size(), 10u);
    // One fewer in play: every row far from the view comes again.
    L.removeEnemy(*L.enemyList()[0]);
    EXPECT_EQ(Enemy::count, 9);
    L.regenerateEnemies();
    EXPECT_EQ(L.enemyList().size(), 19u);
}

TEST_F(LevelTest, ADeadEnemyLeavesTheWorldAndItsCoinsFlyOutLoose) {
    auto& L = make(4000, 700);
    L.settings().enemyPos = {{"TestGoblin", 1000, 300, {}}};
    L.gameRun();  // the level answers the in-level events while it runs
    auto e = L.enemyList()[0];
    const auto before = L.itemList().size();
    e->dispatch(Enemy::ENEMY_DIE, true);
    EXPECT_TRUE(L.enemyList().empty());
    EXPECT_EQ(e->parent(), nullptr);
    EXPECT_EQ(Enemy::count, 0);
    ASSERT_EQ(L.itemList().size(), before + 1);
    const auto& coin = L.itemList().back();
    EXPECT_EQ(coin->name, "Coin");
    EXPECT_FALSE(coin->fixed);
    EXPECT_EQ(coin->x, 1000);
    EXPECT_EQ(coin->y, 300);
    // 250 at an angle between 45 and 135 degrees: upward, never more sideways than up.
    EXPECT_LT(coin->getVt(), -250 * std::sin(M_PI / 4) + 1e-9);
    EXPECT_LE(std::abs(coin->getVtx()), -coin->getVt() + 1e-9);
    EXPECT_NEAR(std::hypot(coin->getVtx(), coin->getVt()), 250, 1e-9);
}

// --- Build ---

TEST_F(LevelTest, BuildDrawsTheWorldInItsLayerOrder) {
    auto& L = make(1200, 700);
    L.settings().itemPos = {{"Coin", 100, 100, {}}, {"Lamp", 300, 100, {}}};
    L.settings().specialItemPos = {{"Drum", 500, 300, {}}};
    L.settings().accessoriesPos = {{"WaterFountain", 600, 300, {}}};
    L.settings().enemyPos = {{"TestGoblin", 700, 300, {}}};
    L.settings().trapPos = {{"Fire", 800, 300, {60, 30, 25}}};
    L.buildGame();
    std::vector<std::string> order;
    for (const auto& c : L.children()) order.push_back(c->name.empty() ? "?" : c->name);
    // The artwork has no name; the container layer neither. The collision picture is only drawn
    // (and only kept) with the debug switch.
    const std::vector<std::string> want = {"?",    "Coin",       "Lamp", "?",    "WaterFountain",
                                           "Door", "TestGoblin", "Fire", "Panel"};
    EXPECT_EQ(order, want);
    EXPECT_EQ(L.debugMap(), nullptr);
    EXPECT_EQ(L.specialItemsCont()->numChildren(), 1);
    EXPECT_EQ(L.door()->x, MainGame::DOOR_X);
    EXPECT_EQ(L.door()->y, MainGame::DOOR_Y);
}

TEST_F(LevelTest, DebugShowsTheMapAndQuickPlayMovesLampsAndLowersTheKey) {
    TezrinGame::debug = TezrinGame::quickPlay = true;
    auto& L = make(1200, 700);
    L.settings().itemPos = {{"Lamp", 900, 300, {}}};
    attach();  // the start screen, then the world is built and play starts
    EXPECT_TRUE(L.debugMap()->visible);
    EXPECT_DOUBLE_EQ(L.debugMap()->alpha, 0.2);
    EXPECT_EQ(L.itemList()[0]->x, 200);
    EXPECT_GE(L.itemList()[0]->y, 100);  // put at 100, then it falls like any loose item
    EXPECT_EQ(L.settings().numCoinsToGetKey, 2);
    EXPECT_TRUE(L.running());
}

TEST_F(LevelTest, TheDoorBringsTheHeroIntoTheWorld) {
    auto& L = make(1200, 700);
    attach();
    ASSERT_NE(L.getHero(), nullptr);
    EXPECT_EQ(L.getHero()->parent(), nullptr);
    L.door()->x = 250;
    L.door()->dispatch(DoorBase::DOOR_READY, true);
    EXPECT_EQ(L.getHero()->parent(), &L);
    EXPECT_EQ(L.getHero()->x, 250);
    EXPECT_EQ(L.getHero()->nextX, 250);
}

}  // namespace
}  // namespace leveltest
