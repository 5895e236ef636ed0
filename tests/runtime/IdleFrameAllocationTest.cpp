// An idle frame (nothing moves, nothing new) must not touch the heap: the frame loop, enterFrame
// walk, scheduler and tweens reuse their buffers.
#include <atomic>
#include <cstdlib>
#include <new>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "access/LevelAccess.h"
#include "controller/TezrinGame.h"
#include "level/MainGame.h"
#include "platform/Platform.h"
#include "screen/GameMap.h"
#include "screen/Intro.h"
#include "support/RealGameFixture.h"
#include "platform/sdl/AssetLoader.h"
#include "platform/services/DataPaths.h"

#include "game/backgrounds/Floor3D.h"
#include "enemies/EnemyFixture.h"
#include "game/enemy/BazzokaGoblin.h"
#include "game/enemy/FatGoblin.h"
#include "game/enemy/FatGoblinRed.h"
#include "game/enemy/GreenGoblin.h"
#include "game/enemy/KnifeGoblin.h"
#include "game/enemy/RedGoblin.h"
#include "game/enemy/SandGoblin.h"
#include "game/enemy/SwordGoblin.h"
#include "game/item/WaterFountain.h"
#include "items/ItemsFixture.h"
#include "runtime/Sprite.h"
#include "runtime/Timer.h"
#include "support/RuntimeFixture.h"

// The replacement pair below is malloc/free based on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer brings its own allocator; counting is done in the plain build.
#define TEZRIN_COUNT_ALLOCATIONS 0
#else
#define TEZRIN_COUNT_ALLOCATIONS 1
#endif

#if TEZRIN_COUNT_ALLOCATIONS
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

// Without the counting operator new there is nothing to count: the tests exist only where it is.
class IdleFrameTest : public RuntimeTest {};

TEST_F(IdleFrameTest, IdleFramesAllocateNothing) {
    // A typical resting scene: listeners on enterFrame, a running repeating timer, nested sprites.
    std::vector<std::shared_ptr<rt::Sprite>> keep;
    int ticks = 0, frames = 0;
    for (int i = 0; i < 50; ++i) {
        auto s = std::make_shared<rt::Sprite>();
        s->graphics.beginFill(0xFF);
        s->graphics.drawRect(0, 0, 10, 10);
        s->on(rt::ev::ENTER_FRAME, [&frames](rt::Event&) { ++frames; });
        stage().addChild(s);
        keep.push_back(s);
    }
    rt::Timer t(1000, 0);
    t.on(rt::ev::TIMER, [&](rt::Event&) { ++ticks; });
    t.start();
    for (int i = 0; i < 10; ++i) R().frame();  // warm-up: buffers reach their size
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 30; ++i) R().frame();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(frames, 50 * 40);
}

// A level frame in which enemies patrol, turn and animate, and none appears or dies, reuses what
// the earlier frames made.
class EnemyFrameTest : public enemytest::EnemyTest {};

TEST_F(EnemyFrameTest, AFrameWithNoEnemyCreatedOrDyingAllocatesNothing) {
    // A ledge to turn at, a wall to turn at; the hero is shielded, so nobody attacks (a shot would be
    // something created).
    world(590, FEET, {{120, 230, 60, 10}, {460, 250, 10, 50}});
    hero->shielded = true;
    spawn<GreenGoblin>(150, 229);
    spawn<GreenGoblin>(250);
    spawn<RedGoblin>(300);
    spawn<SandGoblin>(350);
    spawn<SwordGoblin>(400);
    spawn<KnifeGoblin>(200);
    spawn<BazzokaGoblin>(60);
    spawn<FatGoblin>(100);
    spawn<FatGoblinRed>(420);
    const int enemies = Enemy::count;
    steps(600);  // warm-up: buffers reach their size, every kind has walked and turned
    g_allocations = 0;
    g_counting = true;
    steps(300);
    g_counting = false;
    EXPECT_EQ(Enemy::count, enemies) << "nobody appeared or died";
    EXPECT_EQ(g_allocations.load(), 0);
}

// A level at rest with its items, containers, fires and scenery: coins spin, flames rise and
// restart, the fountain's sound follows the camera, and nothing is made, so nothing is allocated.
namespace {
class IdleLevelFrameTest : public itemtest::ItemsTest {};
}  // namespace

TEST_F(IdleLevelFrameTest, ARestingLevelWithItemsAllocatesNothing) {
    auto& L = make(3000, 700, {rt::Rect{0, FLOOR, 3000, 300}});
    L.settings().itemPos = {{"Coin", 400, 380, {}},  {"BlueCoin", 430, 380, {}}, {"Heart", 460, 380, {}},
                 {"Power", 490, 370, {}}, {"Lamp", 520, 300, {}},     {"HelpCoin", 560, 400, {}}};
    L.settings().specialItemPos = {{"Drum", 250, 400, {}}, {"SpringBox", 150, 400, {}}};
    L.settings().trapPos = {{"Fire", 350, 400, {60, 30, 25}}, {"Fire2", 600, 400, {60, 10, 120}}};
    L.settings().accessoriesPos = {{"WaterFountain", 500, 400, {}}};
    dynamic_cast<rt::NullSoundSystem&>(R().sound()).define(WaterFountain::SND, 3000);
    attach();
    auto h = std::make_shared<itemtest::TestHero>(&L);
    LevelAccess::hero(L) = h;
    L.addChild(h);
    h->x = h->nextX = 2000;
    h->y = h->nextY = FLOOR;
    runMs(8000);  // past the door's schedule and the springs' first tick
    h->x = h->nextX = 300;
    frames(10);  // warm-up: buffers reach their size
    g_allocations = 0;
    g_counting = true;
    frames(30);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

namespace {
class TestFloor : public Floor3D {
public:
    TestFloor() : Floor3D(3000) { makeStrip(-60); }
};
}  // namespace

// A level's tipped floor is re-projected every frame the camera moves: once its grid has been as
// wide as it gets, scrolling must not touch the heap.
TEST_F(IdleFrameTest, ReprojectingTheFloorAllocatesNothing) {
    TestFloor floor;
    for (double x = 0; x > -3000; x -= 7) floor.project(x, 300);  // warm-up over the whole level
    g_allocations = 0;
    g_counting = true;
    for (double x = 0; x > -3000; x -= 13) floor.project(x, 300 + std::fmod(-x, 40));
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_FALSE(floor.mesh->vertices.empty());
}

// Desert as the game builds it from the real assets: the door opens, the hero comes out and stands,
// and from then on a frame of play (every pass, the camera, the panel, the scenery) reuses what the
// earlier frames made.
namespace {
class RealLevelFrameTest : public RealGameTest {
protected:
    RealLevelFrameTest() : RealGameTest("idle-level") {}
};
}  // namespace

TEST_F(RealLevelFrameTest, AFrameOfDesertWithTheHeroStandingAllocatesNothing) {
    game = TezrinGame::create();
    rt::Runtime::get().stage().addChild(game);
    // Into the level as a player goes: the menu, the map, a key on the map's first spot.
    int desert = -1;
    for (std::size_t i = 0; i < game->levels().size(); ++i)
        if (game->levels()[i].levelName == "Desert") desert = int(i);
    ASSERT_GE(desert, 0);
    for (int i = 0; i < 600 && !game->intro(); ++i) rt::Runtime::get().frame();
    ASSERT_NE(game->intro(), nullptr);
    game->intro()->showGameMap();
    for (int i = 0; i < 120; ++i) rt::Runtime::get().frame();
    ASSERT_TRUE(game->intro()->mapShown());
    game->intro()->setStage(desert);
    game->intro()->gameMap->kDown(0);
    for (int i = 0; i < 600 && !game->level(); ++i) rt::Runtime::get().frame();
    auto* play = dynamic_cast<MainGame*>(game->level());
    ASSERT_NE(play, nullptr);
    ASSERT_EQ(play->levelName(), "Desert");
    for (int i = 0; i < 400; ++i) rt::Runtime::get().frame();  // the door opens, the hero comes out
    ASSERT_NE(play->getHero(), nullptr) << "the hero is out of the door";
    ASSERT_EQ(World::mode, World::PLAY);
    for (int i = 0; i < 10; ++i) rt::Runtime::get().frame();  // warm-up: buffers reach their size
    ASSERT_EQ(World::mode, World::PLAY);
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 60; ++i) rt::Runtime::get().frame();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}

// Started as --start does (the game told to start a level while the map shows), the map's arrow
// rests behind the level: its bobbing made four tweens every 1.2 s while nobody could see it.
TEST_F(RealLevelFrameTest, ALevelStartedOverTheMapLeavesTheArrowAtRest) {
    game = TezrinGame::create();
    rt::Runtime::get().stage().addChild(game);
    int desert = -1;
    for (std::size_t i = 0; i < game->levels().size(); ++i)
        if (game->levels()[i].levelName == "Desert") desert = int(i);
    ASSERT_GE(desert, 0);
    for (int i = 0; i < 600 && !game->intro(); ++i) rt::Runtime::get().frame();
    ASSERT_NE(game->intro(), nullptr);
    ASSERT_TRUE(game->intro()->gameMap->arrowBobbing());
    game->setCurLevel(desert);
    game->dispatch(TezrinGame::START_LEVEL, true);
    for (int i = 0; i < 600 && !game->level(); ++i) rt::Runtime::get().frame();
    auto* play = dynamic_cast<MainGame*>(game->level());
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(game->intro()->gameMap->arrowBobbing());
    for (int i = 0; i < 320; ++i) rt::Runtime::get().frame();  // the start screen, the door opening
    ASSERT_NE(play->getHero(), nullptr);
    ASSERT_EQ(World::mode, World::PLAY);
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 160; ++i) rt::Runtime::get().frame();  // longer than two bobs, before the hero walks out
    g_counting = false;
    ASSERT_EQ(World::mode, World::PLAY);
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_FALSE(game->intro()->gameMap->arrowBobbing());
}
#endif  // TEZRIN_COUNT_ALLOCATIONS
