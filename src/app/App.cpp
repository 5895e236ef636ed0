#include "app/App.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TezrinAndroid.h"
#include "TezrinGame.h"
#include "app/Options.h"
#include "kit/Preloader.h"
#include "kit/analytics/GA.h"
#include "platform/Platform.h"
#include "platform/sdl/AssetLoader.h"
#include "platform/services/DataPaths.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"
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

    // The loading screen needs its own pictures first: load everything up to them before it draws.
    std::shared_ptr<TezrinPreloader> pre = o.phone ? std::make_shared<TezrinPreloaderAndroid>() : std::make_shared<TezrinPreloader>();
    long long frames = o.frames >= 0 ? o.frames : (o.headless ? 1 : -1);
    bool started = false;
    int startIndex = o.start.empty() ? -1 : levelIndex(o.start);
    std::size_t nextShot = 0;
    std::sort(o.screenshotAt.begin(), o.screenshotAt.end());

    for (long long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (!loader.done()) {
            // Spend part of each frame loading so the bar moves; headless loads all at once.
            if (!loader.step(o.headless ? 1e18 : 12)) {
                std::fprintf(stderr, "tezrin: %s\n", loader.error().c_str());
                return 1;
            }
        }
        if (!started && (loader.done() || rt.assets().hasBitmap("preloader_bar"))) {
            rt.stage().addChild(pre);
            pre->start();
            started = true;
        }
        if (!platform->pollInput()) break;
        double step = platform->frameStepMs();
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
    // Drop the tree while the platform (textures, fonts, mixer) is still there.
    rt::Runtime::reset();
    return 0;
}

}  // namespace app
