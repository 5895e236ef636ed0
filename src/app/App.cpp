#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TezrinAndroid.h"
#include "TezrinGame.h"
#include "app/FramePacer.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/StateDump.h"
#include "kit/Preloader.h"
#include "kit/analytics/GA.h"
#include "platform/Platform.h"
#include "platform/sdl/AssetLoader.h"
#include "platform/services/DataPaths.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"
#include "screen/Gallery.h"
#include "screen/Intro.h"
#include "utility/TezrinPreloader.h"
#include "utility/TezrinPreloaderAndroid.h"

namespace app {

namespace {

std::string programPath() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string findAssets(const Options& o) {
    if (!o.assetDir.empty()) return o.assetDir;
    if (const char* env = std::getenv("TEZRIN_ASSETS"); env && *env) return env;
    std::filesystem::path exe = programPath();
    return (exe.parent_path() / "assets").string();
}

std::string framePath(const std::string& pattern, long long frame) {
    auto at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(frame) + pattern.substr(at + 2);
}

int levelIndex(const std::string& name) {
    const char* names[] = {"Desert", "City", "Forest", "Castle"};
    for (int i = 0; i < 4; ++i)
        if (name == names[i]) return i;
    return -1;
}

}  // namespace

int run(int argc, char** argv) {
    Options o;
    if (auto code = parseOptions(argc, argv, o)) return *code;

    if (!o.dataDir.empty()) svc::DataPaths::setDataDirOverride(o.dataDir);
    GA::programPath = programPath();
    TezrinGame::debug = o.debug;
    TezrinGame::quickPlay = o.quickPlay;
    TezrinGame::allowCheat = o.allowCheat;
    TezrinGame::followMouse = o.followMouse;
    TezrinGame::mute = o.mute;

    // Scripted input or a replay: read and check it all before anything starts.
    InputScript script;
    bool scripted = !o.input.empty() || !o.replay.empty();
    if (scripted) {
        const std::string& path = o.input.empty() ? o.replay : o.input;
        std::string why;
        if (!script.load(path, &why)) {
            std::fprintf(stderr, "tezrin: %s\n", why.c_str());
            return 2;
        }
        if (!o.replay.empty() && script.format != InputScript::FORMAT) {
            std::fprintf(stderr, "tezrin: %s: replay format %s, this build plays format %d\n", path.c_str(),
                         script.format ? std::to_string(*script.format).c_str() : "missing", InputScript::FORMAT);
            return 2;
        }
        if (!o.seed && script.seed) o.seed = script.seed;
        if (o.start.empty()) o.start = script.start;
    }

    auto& rt = rt::Runtime::get();
    std::uint64_t seed = o.seed ? *o.seed
                         : o.headless ? 1
                                      : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    rt.random().setSeed(seed);

    plat::PlatformOptions po;
    po.headless = o.headless;
    po.scale = o.scale;
    po.fullscreen = o.fullscreen;
    po.phone = o.phone;
    po.renderer = o.renderer;
    po.debug = o.debug;
    po.assetDir = findAssets(o);
    std::string err;
    auto platform = plat::Platform::create(po, &err);
    if (platform) platform->loader().setRequiredFolders({"fonts", "img", "snd", "music"});
    if (!platform || !platform->init(&err)) {
        std::fprintf(stderr, "tezrin: %s\n", err.c_str());
        return 1;
    }
    if (o.mute) rt.sound().setGlobalVolume(0);

    auto& loader = platform->loader();
    Preloader::progress = [&loader] { return loader.fraction(); };
    Preloader::contentComplete = [&loader] { return loader.done(); };
    std::weak_ptr<TezrinGame> game;
    Preloader::registerClass("TezrinGame", [&game] {
        auto g = TezrinGame::create();
        game = g;
        return g;
    });
    Preloader::registerClass("TezrinAndroid", [&game] {
        auto g = TezrinAndroid::create();
        game = g;
        return g;
    });

    Recorder recorder;
    if (!o.record.empty() && !recorder.open(o.record, seed, o.start, TEZRIN_VERSION, &err)) {
        std::fprintf(stderr, "tezrin: %s\n", err.c_str());
        return 1;
    }
    std::FILE* dumpFile = nullptr;
    if (!o.dumpState.empty()) {
        dumpFile = std::fopen(o.dumpState.c_str(), "w");
        if (!dumpFile) {
            std::fprintf(stderr, "tezrin: %s: cannot be written\n", o.dumpState.c_str());
            return 1;
        }
    }
    auto dump = [&](long long frame) {
        DumpContext dc;
        dc.frame = frame;
        dc.game = game.lock().get();
        dc.loading = !loader.done() || !dc.game;
        return stateDump(dc);
    };
    std::size_t nextEvent = 0, nextStep = 0;
    // A replay runs until its last recorded frame unless told otherwise.
    if (!o.replay.empty() && o.frames < 0) o.frames = script.lastFrame() + 1;

    // The loading screen needs its own pictures first: load everything up to them before it draws.
    std::shared_ptr<TezrinPreloader> pre = o.phone ? std::make_shared<TezrinPreloaderAndroid>() : std::make_shared<TezrinPreloader>();
    long long frames = o.frames >= 0 ? o.frames : (o.headless ? 1 : -1);
    bool started = false;
    int startIndex = o.start.empty() ? -1 : levelIndex(o.start);
    std::size_t nextShot = 0;
    std::sort(o.screenshotAt.begin(), o.screenshotAt.end());

    // Runs that must repeat exactly (headless, scripted, recorded) load everything before frame 0,
    // so loading speed cannot shift what happens at a frame; live play shows the bar moving.
    const bool loadFirst = o.headless || scripted || !o.record.empty();
    FramePacer pacer(platform->refreshHz());
    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (!loader.done()) {
            if (!loader.step(loadFirst ? 1e18 : 12)) {
                std::fprintf(stderr, "tezrin: %s\n", loader.error().c_str());
                return 1;
            }
        }
        if (o.gallery && !started) {
            // The gallery shows what was loaded: everything first, then the review screen.
            if (!loader.loadAll()) {
                std::fprintf(stderr, "tezrin: %s\n", loader.error().c_str());
                return 1;
            }
            std::string gerr;
            auto gallery = Gallery::make(po.assetDir + "/catalogue", &gerr, int(std::max(0LL, o.galleryPage - 1)));
            if (!gallery) {
                std::fprintf(stderr, "tezrin: %s\n", gerr.c_str());
                return 1;
            }
            rt.stage().addChild(gallery);
            started = true;
        }
        if (!started && (loader.done() || rt.assets().hasBitmap("preloader_bar"))) {
            rt.stage().addChild(pre);
            pre->start();
            started = true;
        }
        if (!platform->pollInput()) break;
        if (scripted) {
            // The script is the only input: live input during a scripted run is dropped.
            rt.stage().clearPendingInput();
            while (nextEvent < script.events.size() && script.events[nextEvent].frame <= frame)
                rt.stage().queue(script.events[nextEvent++].input);
        }
        for (auto& in : rt.stage().pendingInput()) recorder.record(frame, in);
        double step = platform->frameStepMs();
        if (!o.replay.empty()) {
            step = rt::Clock::VIRTUAL_STEP_MS;
            while (nextStep < script.steps.size() && script.steps[nextStep].first < frame) ++nextStep;
            if (nextStep < script.steps.size() && script.steps[nextStep].first == frame) step = script.steps[nextStep].second;
        } else if (!platform->isHeadless()) {
            // Live steps are kept to whole microseconds so that the recorded decimal replays exactly.
            step = std::round(std::min(step, 250.0) * 1000) / 1000;
            if (step != rt::Clock::VIRTUAL_STEP_MS) recorder.recordStep(frame, step);
        }
        if (rt.stage().frameRate > 0) rt.frame(step);
        if (startIndex >= 0) {
            if (auto g = game.lock(); g && g->intro()) {
                g->setCurLevel(startIndex);
                g->dispatch(TezrinGame::START_LEVEL, true);
                startIndex = -1;
            }
        }
        platform->render();
        platform->present();
        if (!platform->isHeadless()) pacer.wait();
        if (dumpFile && o.dumpEvery > 0 && frame % o.dumpEvery == 0) std::fprintf(dumpFile, "%s\n", dump(frame).dump().c_str());
        while (nextShot < o.screenshotAt.size() && o.screenshotAt[nextShot] <= frame) {
            if (o.screenshotAt[nextShot] == frame && !o.screenshot.empty()) {
                if (!platform->screenshot(framePath(o.screenshot, frame), &err)) std::fprintf(stderr, "tezrin: %s\n", err.c_str());
            }
            ++nextShot;
        }
        if (frames >= 0 && frame == frames - 1 && !o.screenshot.empty()) {
            if (!platform->screenshot(framePath(o.screenshot, frame), &err)) {
                std::fprintf(stderr, "tezrin: %s\n", err.c_str());
                return 1;
            }
        }
    }
    if (dumpFile) {
        long long last = frames >= 0 ? frames - 1 : 0;
        std::fprintf(dumpFile, "%s\n", o.dumpEvery > 0 ? dump(last).dump().c_str() : dump(last).dump(1).c_str());
        std::fclose(dumpFile);
    }
    recorder.close();
    // Drop the tree while the platform (textures, fonts, mixer) is still there.
    rt::Runtime::reset();
    return 0;
}

}  // namespace app
