// Frame cost with enemies awake: Castle with every enemy of its table inside the active window, and
// a crowd of goblins on one flat map (50, 200, 1000), with and without 100 fires, to show how the
// cost grows with their number.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "access/LevelAccess.h"
#include "controller/TezrinGame.h"
#include "game/HeroBody.h"
#include "game/bullets/Bullet.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/GreenGoblin.h"
#include "game/trap/fire/Fire.h"
#include "level/EnemyObjects.h"
#include "level/HeroObjects.h"
#include "level/ItemObjects.h"
#include "level/LevelClass.h"
#include "level/MainGame.h"
#include "platform/Platform.h"
#include "platform/sdl/AssetLoader.h"
#include "platform/services/DataPaths.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"

namespace {

std::unique_ptr<plat::Platform> headlessPlatform() {
    rt::Runtime::reset();
    svc::DataPaths::setDataDirOverride("/tmp/tezrin-bench-data");
    svc::TraceConsole::setEnabled(false);
    plat::PlatformOptions o;
    o.headless = true;
    o.assetDir = TEZRIN_ASSET_DIR;
    std::string err;
    auto p = plat::Platform::create(o, &err);
    if (!p || !p->init(&err) || !p->loader().loadAll()) {
        std::fprintf(stderr, "bench: %s\n", err.c_str());
        return nullptr;
    }
    return p;
}

// Castle with the hero out of the door, then every enemy of the level moved into the view, spread
// along the hero's floor: all of them move, chase and attack each frame.
void BM_CastleEveryEnemyAwake(benchmark::State& state) {
    auto platform = headlessPlatform();
    if (!platform) {
        state.SkipWithError("no assets");
        return;
    }
    auto game = TezrinGame::create();
    rt::Runtime::get().stage().addChild(game);
    rt::Runtime::get().frame();
    const auto levels = game->levels();
    std::shared_ptr<LevelBase> made;
    for (const auto& l : levels)
        if (l.levelName == "Castle") made = l.create(*game);
    auto* level = dynamic_cast<MainGame*>(made.get());
    if (!level) {
        state.SkipWithError("no Castle");
        return;
    }
    game->addChild(made);
    for (int i = 0; i < 400; ++i) rt::Runtime::get().frame();
    if (!level->getHero()) {
        state.SkipWithError("no hero");
        return;
    }
    const auto n = level->enemyList().size();
    // Back onto the hero's floor in view, for any that fell or walked out of it.
    auto gather = [&] {
        const double left = -level->x + 20, span = 560;
        std::size_t awake = 0;
        for (std::size_t i = 0; i < level->enemyList().size(); ++i) {
            Enemy* e = level->enemyList()[i].get();
            if (level->onTheScreen(*e, MainGame::ENEMY_MARGIN)) {
                ++awake;
                continue;
            }
            e->x = e->nextX = left + span * double(i) / double(n);
            e->y = e->nextY = level->getHero()->y - 20;
        }
        return awake;
    };
    gather();
    std::size_t awake = 0;
    for (auto _ : state) {
        // Keep the hero standing, so the world never stops for his death.
        level->getHero()->addHealth(HeroBody::MAX_HEALTH);
        awake = gather();
        rt::Runtime::get().frame();
    }
    state.counters["awake"] = double(awake);
    state.counters["shots"] = double(level->bulletList().size());
    state.counters["enemies"] = double(n);
    state.counters["awake"] = double(awake);
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// A flat map as wide as the window, so that every goblin on it is awake. The fires hang in a row
// above the goblins' heads: each goblin is tested against every one of them each frame, and none
// burns a goblin, so the crowd stays the same size while it is timed.
class CrowdLevel : public MainGame {
public:
    static constexpr double FIRE_ROW = 120;
    explicit CrowdLevel(int fires) {
        for (int i = 0; i < fires; ++i)
            trapPos.push_back({"Fire", 5 + 590.0 * i / fires, FIRE_ROW, {double(Fire::MIN_DOTS), 4, 30}});
        auto mask = std::make_shared<rt::BitmapData>(600, 350, true, 0);
        mask->fillRect({0, 300, 600, 50}, 0xFF000000);
        rt::Runtime::get().assets().addBitmap("Crowd_map", mask);
        rt::Runtime::get().assets().addBitmap("Crowd_art", std::make_shared<rt::BitmapData>(600, 350, true, 0));
        construct();
    }
    void gameSettings() override {
        levelName_ = "Crowd";
        mapWidth = 600;
        mapHeight = 350;
        loadMaps();
    }
};

void BM_GoblinCrowd(benchmark::State& state) {
    auto platform = headlessPlatform();
    if (!platform) {
        state.SkipWithError("no assets");
        return;
    }
    HeroObjects::registerAll();
    EnemyObjects::registerAll();
    ItemObjects::registerAll();
    const int n = int(state.range(0)), fires = int(state.range(1));
    auto level = std::make_shared<CrowdLevel>(fires);
    level->gameRun();
    // A bare hero in the middle: the goblins near him see him and leap, the others patrol.
    auto hero = std::make_shared<HeroBody>(level.get());
    hero->w = 20;
    hero->h = 55;
    hero->lSide = -10;
    hero->rSide = 10;
    hero->tSide = -55;
    LevelAccess::hero(*level) = hero;
    hero->x = hero->nextX = 300;
    hero->y = hero->nextY = 299;
    for (int i = 0; i < n; ++i) level->addEnemy(std::make_shared<GreenGoblin>(level.get()), 20 + 560.0 * i / n, 299);
    for (int i = 0; i < 120; ++i) {
        rt::Runtime::get().frame();
        level->eFrame();
    }
    for (auto _ : state) {
        rt::Runtime::get().frame();
        level->eFrame();
    }
    if (level->enemyList().size() != std::size_t(n)) state.SkipWithError("goblins died while timed");
    state.counters["goblins"] = double(level->enemyList().size());
    state.counters["fires"] = double(level->trapList().size());
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["us/goblin"] = benchmark::Counter(double(state.iterations()) * double(n),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_CastleEveryEnemyAwake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GoblinCrowd)
    ->ArgsProduct({{50, 200, 1000}, {0, 100}})
    ->ArgNames({"goblins", "fires"})
    ->Unit(benchmark::kMicrosecond);
