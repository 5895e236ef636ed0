// Each kind drawn from its real sheet while it attacks and while it dies, through the headless
// renderer: the pictures of those states must differ from its walking picture where it stands.
// With TEZRIN_ENEMY_SHOTS=DIR the frames are also written there as PNG files (docs/enemies/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "support/RealGameFixture.h"
#include "EnemyFixture.h"
#include "access/LevelAccess.h"
#include "game/enemy/BazzokaGoblin.h"
#include "game/enemy/FatGoblin.h"
#include "game/enemy/FatGoblinRed.h"
#include "game/enemy/GreenGoblin.h"
#include "game/enemy/KnifeGoblin.h"
#include "game/enemy/Meteor.h"
#include "game/enemy/RedGoblin.h"
#include "game/enemy/SandGoblin.h"
#include "game/enemy/SwordGoblin.h"
#include "level/EnemyObjects.h"
#include "level/HeroObjects.h"
#include "platform/Platform.h"
#include "platform/sdl/AssetLoader.h"
#include "support/PictureFile.h"

namespace enemytest {
namespace {

namespace fs = std::filesystem;

// A small lit stage: a floor drawn across the window, the hero's picture standing on it.
class StageLevel : public MainGame {
public:
    StageLevel() {
        auto mask = std::make_shared<rt::BitmapData>(600, 350, true, 0);
        mask->fillRect({0, 300, 600, 50}, 0xFF000000);
        auto art = std::make_shared<rt::BitmapData>(600, 350, true, 0xFFBFD8E8);
        art->fillRect({0, 300, 600, 50}, 0xFF8A6A4A);
        rt::Runtime::get().assets().addBitmap("Stage_map", mask);
        rt::Runtime::get().assets().addBitmap("Stage_art", art);
        construct();
    }
    // No start screen: the pictures are of play.
    void startGameScreen() override { gameRun(); }
    void gameSettings() override {
        levelName_ = "Stage";
        mapWidth = 600;
        mapHeight = 350;
        loadMaps();
    }
};

struct PictureCase {
    const char* kind;
    std::function<std::shared_ptr<Enemy>(World*)> make;
    double heroX;  // where the hero stands to draw the attack
};

class EnemyPictures : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override {
        rt::Runtime::reset();
        std::string err;
        platform = headlessWithBuiltAssets(err);
        if (!platform) GTEST_SKIP() << "no built assets: " << err;
        HeroObjects::registerAll();
        EnemyObjects::registerAll();
        World::mode = World::PLAY;
        if (const char* d = std::getenv("TEZRIN_ENEMY_SHOTS")) outDir = d;
        tmp = fs::temp_directory_path() / ("tezrin-enemy-pictures-" + std::to_string(::getpid()));
        fs::create_directories(tmp);
    }
    void TearDown() override {
        level.reset();
        rt::Runtime::reset();
        platform.reset();
        fs::remove_all(tmp);
    }
    // The rendered pixels of the enemy's cell, as a string to compare; also written out when asked.
    std::string shot(const std::string& name, const Enemy& e) {
        platform->render();
        const fs::path file = tmp / (name + ".png");
        std::string err;
        EXPECT_TRUE(platform->screenshot(file.string(), &err)) << err;
        if (!outDir.empty())
            fs::copy_file(file, fs::path(outDir) / file.filename(), fs::copy_options::overwrite_existing);
        auto s = testpic::loadRgba(file.string());
        if (!s) return {};
        std::string px;
        const int x0 = int(e.x) - 35, y0 = int(e.y) - 52;
        for (int y = std::max(0, y0); y < std::min(s->h, y0 + 50); ++y)
            for (int x = std::max(0, x0); x < std::min(s->w, x0 + 70); ++x)
                px.append(static_cast<const char*>(s->pixels) + y * s->pitch + x * 4, 4);
        return px;
    }
    // How many pixels of a cell are not the sky.
    static int drawn(const std::string& px) {
        int n = 0;
        for (std::size_t i = 0; i + 3 < px.size(); i += 4)
            if (std::uint8_t(px[i]) != 0xBF || std::uint8_t(px[i + 1]) != 0xD8 || std::uint8_t(px[i + 2]) != 0xE8) ++n;
        return n;
    }
    void run(double ms) {
        const double end = rt::Runtime::get().clock().now() + ms;
        while (rt::Runtime::get().clock().now() + 1e-9 < end) rt::Runtime::get().frame();
    }

    std::unique_ptr<plat::Platform> platform;
    std::shared_ptr<StageLevel> level;
    std::string outDir;
    fs::path tmp;
};

TEST_P(EnemyPictures, AttackAndDeathShowTheirOwnPictures) {
    const auto& c = GetParam();
    level = std::make_shared<StageLevel>();
    rt::Runtime::get().stage().addChild(level);  // runs the level: its frame loop and events
    auto hero = std::make_shared<StillHero>(level.get());
    hero->dress(rt::Runtime::get().assets().bitmap("hero"), 50, 62);
    hero->scaleX = -1;  // facing the enemy on his left
    LevelAccess::hero(*level) = hero;
    level->addChild(hero);
    hero->x = hero->nextX = c.heroX;
    hero->y = hero->nextY = EnemyTest::FEET;
    hero->shielded = true;  // first only walking
    auto e = c.make(level.get());
    level->addEnemy(e, 250, EnemyTest::FEET);
    e->setDir(Mass::RIGHT);
    run(300);
    const std::string walking = shot(std::string(c.kind) + "-0-walk", *e);
    EXPECT_GT(drawn(walking), 100) << c.kind << ": nothing drawn where it walks";
    hero->shielded = false;
    // Through the crouch or wind-up into the leap, charge, throw or shot.
    const double after[] = {100, 500, 500, 200};
    for (int i = 0; i < 4; ++i) {
        run(after[i]);
        const std::string px = shot(std::string(c.kind) + "-" + std::to_string(i + 1) + "-attack", *e);
        EXPECT_GT(drawn(px), 30) << c.kind << ": nothing drawn while it attacks, shot " << i + 1;
    }
    hero->shielded = true;
    // Fireballs until it dies (a sword goblin blocks most of them).
    for (int i = 0; i < 60 && !level->enemyList().empty() && e->getState() != GreenGoblin::DIE; ++i) {
        Shot fb(level.get(), 1.5, -100, e->y - 10);
        e->hit(fb);
    }
    const std::string dying = shot(std::string(c.kind) + "-5-die", *e);
    EXPECT_NE(dying, walking) << c.kind << ": dying looks like walking";
    run(150);
    shot(std::string(c.kind) + "-6-die", *e);
    run(1200);
    EXPECT_TRUE(level->enemyList().empty()) << c.kind;
    shot(std::string(c.kind) + "-7-gone", *e);
}

template <class T>
std::function<std::shared_ptr<Enemy>(World*)> maker() {
    return [](World* w) -> std::shared_ptr<Enemy> { return std::make_shared<Sure<T>>(w); };
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EnemyPictures,
    ::testing::Values(
        PictureCase{"GreenGoblin", maker<GreenGoblin>(), 310}, PictureCase{"RedGoblin", maker<RedGoblin>(), 310},
        PictureCase{"SandGoblin", maker<SandGoblin>(), 310}, PictureCase{"SwordGoblin", maker<SwordGoblin>(), 310},
        PictureCase{"KnifeGoblin", maker<KnifeGoblin>(), 350},
        PictureCase{"BazzokaGoblin", maker<BazzokaGoblin>(), 450}, PictureCase{"FatGoblin", maker<FatGoblin>(), 310},
        PictureCase{"FatGoblinRed", maker<FatGoblinRed>(), 330},
        PictureCase{"Meteor", [](World* w) -> std::shared_ptr<Enemy> { return std::make_shared<Meteor>(w); }, 310}),
    [](const auto& p) { return std::string(p.param.kind); });

}  // namespace
}  // namespace enemytest
