#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TezrinAndroid.h"
#include "TezrinGame.h"
#include "app/AssetSearch.h"
#include "app/FramePacer.h"
#include "app/InputScript.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/SettingsKeeper.h"
#include "app/StateDump.h"
#include "kit/Preloader.h"
#include "kit/analytics/GA.h"
#include "platform/Platform.h"
#include "platform/sdl/AssetLoader.h"
#include "platform/services/DataPaths.h"
#include "platform/services/PlayerSettings.h"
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

AssetSearch searchAssets(const Options& o) {
    const char* env = std::getenv("TEZRIN_ASSETS");
    return findAssets(o.assetDir, env ? env : "", std::filesystem::path(programPath()).parent_path(), TEZRIN_DATA_DIR);
}

std::string framePath(const std::string& pattern, long long frame) {
    auto at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(frame) + pattern.substr(at + 2);
}

// While the phone variant is in the background no frame runs (its frame rate is 0), but window
// events must still be read, or the focus that wakes it is never seen. Everything else queued
// meanwhile is dropped, as a frozen game reads no input.
void dispatchWindowEventsOnly(rt::Stage& stage) {
    using T = rt::Stage::InputType;
    std::vector<rt::Stage::Input> window;
    for (const auto& in : stage.pendingInput())
        if (in.type == T::FocusIn || in.type == T::FocusOut) window.push_back(in);
    stage.clearPendingInput();
    for (const auto& in : window) stage.queue(in);
    stage.dispatchQueuedInput();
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

    // Quiet unless asked: the game's own trace lines are for whoever works on it.
    svc::TraceConsole::setAllowed(o.debug || o.trace);
    if (!o.dataDir.empty()) svc::DataPaths::setDataDirOverride(o.dataDir);
    // The player's last choices, unless this run's command line says otherwise.
    SettingsKeeper settings(svc::PlayerSettings::load());
    o.mute = o.mute || settings.saved().mute;
    if (o.scale == 0) o.scale = settings.saved().scale;
    o.fullscreen = o.fullscreen || settings.saved().fullscreen;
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
        // Same format, other build: it plays, but the game itself may have changed since.
        if (!o.replay.empty() && script.version != TEZRIN_VERSION)
            std::fprintf(stderr, "tezrin: warning: %s was recorded by version %s, this is version %s; it may play differently\n",
                         path.c_str(), script.version.empty() ? "(not given)" : script.version.c_str(), TEZRIN_VERSION);
        if (!o.seed && script.seed) o.seed = script.seed;
        if (o.start.empty()) o.start = script.start;
    }
    if (o.monkey) {
        // Random play is only useful when it ends: it needs a frame count.
        if (o.frames < 0) {
            std::fprintf(stderr, "tezrin: --monkey needs --frames N\n");
            return 2;
        }
        script = Monkey::make(*o.monkey, o.frames);
        scripted = true;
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
    AssetSearch assets = searchAssets(o);
    if (assets.found.empty()) {
        std::fprintf(stderr, "tezrin: %s\n", assets.message().c_str());
        return 1;
    }
    po.assetDir = assets.found;
    po.iconPath = po.assetDir + "/icon.png";
    std::string err;
    auto platform = plat::Platform::create(po, &err);
    if (platform) {
        platform->loader().setRequiredFolders({"fonts", "img", "snd", "music"});
        std::vector<std::string> levelFiles;
        for (const char* level : {"Desert", "City", "Forest", "Castle"})
            for (const char* part : {"_map.png", "_art.png"}) levelFiles.push_back(std::string("levels/") + level + part);
        platform->loader().setRequiredFiles(levelFiles);
    }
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
            std::fprintf(stderr, "tezrin: %s: cannot be written: %s\n", o.dumpState.c_str(), std::strerror(errno));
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
    long long lastRun = -1;  // the last frame that ran: what the end state and the replay's end mark say
    int exitCode = 0;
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
        settings.update(TezrinGame::mute, platform->fullscreen(), platform->windowScale());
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
        }
        if (rt.stage().frameRate > 0) {
            // A replay recorded again keeps its clock, so the new file plays the same run.
            if ((!o.replay.empty() || !platform->isHeadless()) && step != rt::Clock::VIRTUAL_STEP_MS) recorder.recordStep(frame, step);
            rt.frame(step);
        } else {
            dispatchWindowEventsOnly(rt.stage());
        }
        lastRun = frame;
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
                if (!platform->screenshot(framePath(o.screenshot, frame), &err)) {
                    std::fprintf(stderr, "tezrin: %s\n", err.c_str());
                    exitCode = 1;
                }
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
    const long long last = std::max(lastRun, 0LL);
    if (dumpFile) {
        std::fprintf(dumpFile, "%s\n", o.dumpEvery > 0 ? dump(last).dump().c_str() : dump(last).dump(1).c_str());
        bool written = !std::ferror(dumpFile);
        int why = errno;
        if (std::fclose(dumpFile) != 0 && written) {
            written = false;
            why = errno;
        }
        if (!written) {
            std::fprintf(stderr, "tezrin: %s: the state could not be written whole: %s\n", o.dumpState.c_str(), std::strerror(why ? why : EIO));
            exitCode = 1;
        }
    }
    if (!recorder.finish(lastRun, &err)) {
        std::fprintf(stderr, "tezrin: %s\n", err.c_str());
        exitCode = 1;
    }
    settings.update(TezrinGame::mute, platform->fullscreen(), platform->windowScale());
    // Drop the tree while the platform (textures, fonts, mixer) is still there.
    rt::Runtime::reset();
    return exitCode;
}

}  // namespace app
