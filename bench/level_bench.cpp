// One frame of each level, with and without the software renderer, on the real built assets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "level/LevelClass.h"
#include "level/LevelLifecycle.h"
#include "level/MainGame.h"
#include "game/World.h"
#include "controller/TezrinGame.h"
#include "data/GameData.h"
#include "platform/Platform.h"
#include "platform/sdl/AssetLoader.h"
#include "platform/services/DataPaths.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"
#include "runtime/Bitmap.h"
#include "runtime/Shape.h"
#include "runtime/Sprite.h"

namespace {

struct Scene {
    std::unique_ptr<plat::Platform> platform;
    std::shared_ptr<TezrinGame> game;
    std::shared_ptr<LevelBase> level;
};

std::unique_ptr<Scene> openLevel(int index) {
    rt::Runtime::reset();
    svc::DataPaths::setDataDirOverride("/tmp/tezrin-bench-data");
    svc::TraceConsole::setEnabled(false);
    auto s = std::make_unique<Scene>();
    plat::PlatformOptions o;
    o.headless = true;
    o.assetDir = TEZRIN_ASSET_DIR;
    std::string err;
    s->platform = plat::Platform::create(o, &err);
    if (!s->platform || !s->platform->init(&err) || !s->platform->loader().loadAll()) {
        std::fprintf(stderr, "bench: %s\n", err.c_str());
        return nullptr;
    }
    s->game = TezrinGame::create();
    rt::Runtime::get().stage().addChild(s->game);
    rt::Runtime::get().frame();
    s->level = s->game->levels()[index].create(*s->game);
    s->game->addChild(s->level);
    // Past the start screen (3.2 s) and the door (5.3 s): the hero is out, the busy part of a level.
    for (int i = 0; i < 600; ++i) rt::Runtime::get().frame();
    return s;
}

// One frame of play. A help note (the desert's first ones) would hold the world still and time an
// idle level, so it is closed at once, as a player would.
void playFrame(Scene& s) {
    rt::Runtime::get().frame();
    if (World::mode == World::HELP)
        if (auto* level = dynamic_cast<MainGame*>(s.level.get())) level->lifecycle().removeHelp();
}

void BM_LevelUpdate(benchmark::State& state) {
    auto s = openLevel(int(state.range(0)));
    if (!s) {
        state.SkipWithError("no assets");
        return;
    }
    for (auto _ : state) playFrame(*s);
    state.SetLabel(s->level->levelName());
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LevelUpdateAndRender(benchmark::State& state) {
    auto s = openLevel(int(state.range(0)));
    if (!s) {
        state.SkipWithError("no assets");
        return;
    }
    for (auto _ : state) {
        playFrame(*s);
        s->platform->render();
    }
    state.SetLabel(s->level->levelName());
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// A busy scene for the renderer alone: 500 sprites of one sheet, some mirrored, some rotated.
void BM_RenderBusyScene(benchmark::State& state) {
    rt::Runtime::reset();
    plat::PlatformOptions o;
    o.headless = true;
    o.assetDir = TEZRIN_ASSET_DIR;
    std::string err;
    auto p = plat::Platform::create(o, &err);
    if (!p || !p->init(&err) || !p->loader().loadAll()) {
        state.SkipWithError("no assets");
        return;
    }
    auto& rt = rt::Runtime::get();
    auto sheet = rt.assets().bitmap("coin");
    for (int i = 0; i < 500; ++i) {
        auto b = std::make_shared<rt::Bitmap>(sheet, rt::Rect{0, 1, 20, 20});
        b->x = (i * 37) % 600;
        b->y = (i * 53) % 350;
        if (i % 3 == 0) b->scaleX = -1;
        if (i % 5 == 0) b->rotation = i;
        b->alpha = 0.5 + (i % 2) * 0.5;
        rt.stage().addChild(b);
    }
    for (auto _ : state) p->render();
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_LevelUpdate)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelUpdateAndRender)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderBusyScene)->Unit(benchmark::kMicrosecond);
