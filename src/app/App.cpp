#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/TezrinAndroid.h"
#include "controller/TezrinGame.h"
#include "app/AssetSearch.h"
#include "app/FramePacer.h"
#include "app/InputScript.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/SettingsKeeper.h"
#include "app/StateDump.h"
#include "data/LevelNames.h"
#include <nlohmann/json.hpp>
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

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

// A fresh folder for one run's files, removed with everything in it when the run ends.
struct RunFolder {
    std::filesystem::path path;
    bool make() {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "tezrin-run-XXXXXX").string();
        if (ec || !mkdtemp(pattern.data())) return false;
        path = pattern;
        return true;
    }
    ~RunFolder() {
        if (path.empty()) return;
        svc::DataPaths::setDataDirOverride({});
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

// One run of the program, in the order its steps are taken (Run::start, then the frames):
//   applyOptions      - the command line and the remembered settings become the game's switches
//   loadInput         - a script, a replay or the monkey: read and checked before anything starts
//   openPlatform      - the assets found, the window (or headless surface) and sound opened
//   registerShell     - the loading screen's two controllers, and the state dump's view of them
//   openOutputs       - the recording and the state dump, opened before frame 0 so a bad path fails early
//   startFrames       - what the frame loop needs before frame 0
//   stepFrame         - one turn of the loop: playFrame, then writeFrameOutputs
//   playFrame         - one frame: load, input, clock step, runtime frame, render, pacing
//   writeFrameOutputs - per-frame dump lines and screenshots
//   finish            - the end state, the recording's end mark, the settings
class Run::Steps {
public:
    explicit Steps(Options& o) : o_(o) {}

    // Each step returns an exit code to stop with, or nothing to go on.
    std::optional<int> applyOptions();
    std::optional<int> loadInput();
    std::optional<int> openPlatform();
    void registerShell();
    std::optional<int> openOutputs();
    std::optional<int> startFrames();
    // Plays the next frame; done once the run is over (quit, or its frame count reached).
    std::optional<int> stepFrame(bool& done);
    int finish();

    bool addInput(const std::string& line, std::string* error);
    long long nextFrame() const { return nextFrame_; }
    TezrinGame* game() const { return game_.lock().get(); }
    DumpContext context(long long frame) const;
    nlohmann::json dump(long long frame);
    long long lastRun() const { return lastRun_; }
    bool finished() const { return finished_; }
    bool platformOpen() const { return platform_ != nullptr; }

private:
    std::optional<int> playFrame(long long frame, bool& quit);
    std::optional<int> writeFrameOutputs(long long frame);
    bool pictureWanted(long long frame) const;

    Options& o_;
    RunFolder runFolder_;  // first, so it goes last: after everything that may write into it
    rt::Runtime& rt_ = rt::Runtime::get();
    std::optional<SettingsKeeper> settings_;
    InputScript script_;
    bool scripted_ = false;
    std::uint64_t seed_ = 1;
    plat::PlatformOptions po_;
    std::unique_ptr<plat::Platform> platform_;
    std::weak_ptr<TezrinGame> game_;
    Recorder recorder_;
    std::FILE* dumpFile_ = nullptr;
    std::shared_ptr<TezrinPreloader> preloader_;
    std::size_t nextEvent_ = 0, nextStep_ = 0, nextShot_ = 0;
    long long frames_ = -1;
    bool started_ = false;
    int startIndex_ = -1;
    bool loadFirst_ = false;
    long long lastRun_ = -1;  // the last frame that ran: what the end state and the replay's end mark say
    int exitCode_ = 0;
    std::optional<FramePacer> pacer_;
    long long nextFrame_ = 0;
    bool finished_ = false;
};

std::optional<int> Run::Steps::applyOptions() {
    // A FIFO named by a file option would hold the run forever, a folder or a device cannot be a
    // script: refused before anything runs.
    const std::pair<const char*, const std::string*> reads[] = {{"--input", &o_.input}, {"--replay", &o_.replay}};
    const std::pair<const char*, const std::string*> writes[] = {
        {"--record", &o_.record}, {"--dump-state", &o_.dumpState}, {"--screenshot", &o_.screenshot}};
    for (const auto& [option, path] : reads)
        if (auto why = refuseSpecialFile(option, *path, true)) {
            std::fprintf(stderr, "tezrin: %s\n", why->c_str());
            return 2;
        }
    for (const auto& [option, path] : writes)
        if (auto why = refuseSpecialFile(option, *path, false)) {
            std::fprintf(stderr, "tezrin: %s\n", why->c_str());
            return 2;
        }
    // Quiet unless asked: the game's own trace lines are for whoever works on it.
    svc::TraceConsole::setAllowed(o_.debug || o_.trace);
    svc::TraceConsole::setAlwaysOn(o_.debug || o_.trace);
    if (!o_.dataDir.empty()) {
        svc::DataPaths::setDataDirOverride(o_.dataDir);
    } else if (o_.headless || !o_.input.empty() || !o_.replay.empty() || o_.monkey) {
        // Runs made by tests and scripts never touch the player's saves and settings.
        if (!runFolder_.make()) {
            std::fprintf(stderr, "tezrin: cannot make a temporary data folder: %s\n", std::strerror(errno));
            return 1;
        }
        svc::DataPaths::setDataDirOverride(runFolder_.path);
    } else {
        for (const auto& line : svc::DataPaths::moveOldFiles()) std::fprintf(stderr, "tezrin: %s\n", line.c_str());
    }
    // The player's last choices, unless this run's command line says otherwise.
    settings_.emplace(svc::PlayerSettings::load());
    o_.mute = o_.mute || settings_->saved().mute;
    svc::KeyBindings::current() = settings_->saved().keys;
    // A size or a window asked for on the command line means a window this run; a remembered
    // fullscreen only holds when the command line says nothing about the window.
    const bool windowAsked = o_.windowed || o_.scale != 0;
    if (o_.scale == 0) o_.scale = settings_->saved().scale;
    if (!o_.fullscreenGiven) o_.fullscreen = !windowAsked && settings_->saved().fullscreen;
    GA::programPath = programPath();
    TezrinGame::debug = o_.debug;
    TezrinGame::quickPlay = o_.quickPlay;
    TezrinGame::allowCheat = o_.allowCheat;
    TezrinGame::followMouse = o_.followMouse;
    TezrinGame::mute = o_.mute;
    return std::nullopt;
}

std::optional<int> Run::Steps::loadInput() {
    scripted_ = !o_.input.empty() || !o_.replay.empty();
    if (scripted_) {
        const std::string& path = o_.input.empty() ? o_.replay : o_.input;
        std::string why;
        if (!script_.load(path, &why)) {
            std::fprintf(stderr, "tezrin: %s\n", why.c_str());
            return 2;
        }
        if (!o_.replay.empty() && script_.format != InputScript::FORMAT) {
            std::fprintf(stderr, "tezrin: %s: replay format %s, this build plays format %d\n", path.c_str(),
                         script_.format ? std::to_string(*script_.format).c_str() : "missing", InputScript::FORMAT);
            return 2;
        }
        // Same format, other build: it plays, but the game itself may have changed since.
        if (!o_.replay.empty() && script_.version != TEZRIN_VERSION)
            std::fprintf(
                stderr, "tezrin: warning: %s was recorded by version %s, this is version %s; it may play differently\n",
                path.c_str(), script_.version.empty() ? "(not given)" : script_.version.c_str(), TEZRIN_VERSION);
        if (!o_.seed && script_.seed) o_.seed = script_.seed;
        if (o_.start.empty()) o_.start = script_.start;
    }
    if (o_.monkey) {
        // Random play is only useful when it ends: it needs a frame count.
        if (o_.frames < 0) {
            std::fprintf(stderr, "tezrin: --monkey needs --frames N\n");
            return 2;
        }
        script_ = Monkey::make(*o_.monkey, o_.frames);
        scripted_ = true;
    }
    // Input handed in by the program driving the run plays like a script that grows as it goes.
    if (o_.inputFromCaller) scripted_ = true;
    seed_ = o_.seed   ? *o_.seed
        : o_.headless ? 1
                      : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    rt_.random().setSeed(seed_);
    return std::nullopt;
}

std::optional<int> Run::Steps::openPlatform() {
    po_.headless = o_.headless;
    po_.scale = o_.scale;
    po_.fullscreen = o_.fullscreen;
    po_.phone = o_.phone;
    po_.renderer = o_.renderer;
    po_.debug = o_.debug;
    AssetSearch assets = searchAssets(o_);
    if (assets.found.empty()) {
        std::fprintf(stderr, "tezrin: %s\n", assets.message().c_str());
        return 1;
    }
    po_.assetDir = assets.found;
    po_.iconPath = po_.assetDir + "/icon.png";
    std::string err;
    platform_ = plat::Platform::create(po_, &err);
    if (platform_) {
        platform_->loader().setRequiredFolders({"fonts", "img", "snd", "music"});
        std::vector<std::string> levelFiles;
        for (std::string_view level : LEVEL_NAMES)
            for (const char* part : {"_map.png", "_art.png"})
                levelFiles.push_back("levels/" + std::string(level) + part);
        platform_->loader().setRequiredFiles(levelFiles);
    }
    if (!platform_ || !platform_->init(&err)) {
        std::fprintf(stderr, "tezrin: %s\n", err.c_str());
        return 1;
    }
    if (o_.mute) rt_.sound().setGlobalVolume(0);
    rt_.sound().setPlayerLevels(settings_->saved().musicVolume, settings_->saved().effectsVolume);
    return std::nullopt;
}

void Run::Steps::registerShell() {
    auto& loader = platform_->loader();
    Preloader::progress = [&loader] { return loader.fraction(); };
    Preloader::contentComplete = [&loader] { return loader.done(); };
    Preloader::registerClass("TezrinGame", [this] {
        auto g = TezrinGame::create();
        game_ = g;
        return g;
    });
    Preloader::registerClass("TezrinAndroid", [this] {
        auto g = TezrinAndroid::create();
        game_ = g;
        return g;
    });
}

std::optional<int> Run::Steps::openOutputs() {
    std::string err;
    if (!o_.record.empty() && !recorder_.open(o_.record, seed_, o_.start, TEZRIN_VERSION, &err)) {
        std::fprintf(stderr, "tezrin: %s\n", err.c_str());
        return 1;
    }
    if (!o_.dumpState.empty()) {
        dumpFile_ = std::fopen(o_.dumpState.c_str(), "w");
        if (!dumpFile_) {
            std::fprintf(stderr, "tezrin: %s: cannot be written: %s\n", o_.dumpState.c_str(), std::strerror(errno));
            return 1;
        }
    }
    return std::nullopt;
}

DumpContext Run::Steps::context(long long frame) const {
    DumpContext dc;
    dc.frame = frame;
    dc.game = game_.lock().get();
    dc.loading = !platform_->loader().done() || !dc.game;
    return dc;
}

nlohmann::json Run::Steps::dump(long long frame) { return stateDump(context(frame)); }

std::optional<int> Run::Steps::startFrames() {
    // A replay runs until its last recorded frame unless told otherwise.
    if (!o_.replay.empty() && o_.frames < 0) o_.frames = script_.lastFrame() + 1;
    // The loading screen needs its own pictures first: load everything up to them before it draws.
    preloader_ = o_.phone ? std::make_shared<TezrinPreloaderAndroid>() : std::make_shared<TezrinPreloader>();
    frames_ = o_.frames >= 0 ? o_.frames : (o_.headless && !o_.inputFromCaller ? 1 : -1);
    startIndex_ = o_.start.empty() ? -1 : levelIndex(o_.start);
    std::sort(o_.screenshotAt.begin(), o_.screenshotAt.end());
    // Runs that must repeat exactly (headless, scripted, recorded) load everything before frame 0,
    // so loading speed cannot shift what happens at a frame; live play shows the bar moving.
    loadFirst_ = o_.headless || scripted_ || !o_.record.empty();
    pacer_.emplace(platform_->refreshHz());
    nextFrame_ = 0;
    return std::nullopt;
}

std::optional<int> Run::Steps::stepFrame(bool& done) {
    const long long frame = nextFrame_;
    done = frames_ >= 0 && frame >= frames_;
    if (done) return std::nullopt;
    if (auto code = playFrame(frame, done)) return code;
    if (done) return std::nullopt;
    if (auto code = writeFrameOutputs(frame)) return code;
    ++nextFrame_;
    return std::nullopt;
}

std::optional<int> Run::Steps::playFrame(long long frame, bool& quit) {
    auto& loader = platform_->loader();
    if (!loader.done()) {
        if (!loader.step(loadFirst_ ? 1e18 : 12)) {
            std::fprintf(stderr, "tezrin: %s\n", loader.error().c_str());
            return 1;
        }
    }
    if (o_.gallery && !started_) {
        // The gallery shows what was loaded: everything first, then the review screen.
        if (!loader.loadAll()) {
            std::fprintf(stderr, "tezrin: %s\n", loader.error().c_str());
            return 1;
        }
        std::string gerr;
        auto gallery = Gallery::make(po_.assetDir + "/catalogue", &gerr, int(std::max(0LL, o_.galleryPage - 1)));
        if (!gallery) {
            std::fprintf(stderr, "tezrin: %s\n", gerr.c_str());
            return 1;
        }
        rt_.stage().addChild(gallery);
        started_ = true;
    }
    if (!started_ && (loader.done() || rt_.assets().hasBitmap("preloader_bar"))) {
        rt_.stage().addChild(preloader_);
        preloader_->start();
        started_ = true;
    }
    if (!platform_->pollInput()) {
        quit = true;
        return std::nullopt;
    }
    settings_->update(TezrinGame::mute, platform_->fullscreen(), platform_->windowScale());
    if (scripted_) {
        // The script is the only input: live input during a scripted run is dropped.
        rt_.stage().clearPendingInput();
        while (nextEvent_ < script_.events.size() && script_.events[nextEvent_].frame <= frame)
            rt_.stage().queue(script_.events[nextEvent_++].input);
    }
    for (auto& in : rt_.stage().pendingInput()) recorder_.record(frame, in);
    double step = platform_->frameStepMs();
    // A replay, or an --input script with step lines, brings its own clock: its steps where it
    // gives them, the virtual step elsewhere.
    const bool scriptClock = !o_.replay.empty() || (scripted_ && !script_.steps.empty());
    if (scriptClock) {
        step = rt::Clock::VIRTUAL_STEP_MS;
        while (nextStep_ < script_.steps.size() && script_.steps[nextStep_].first < frame) ++nextStep_;
        if (nextStep_ < script_.steps.size() && script_.steps[nextStep_].first == frame)
            step = script_.steps[nextStep_].second;
    } else if (!platform_->isHeadless()) {
        // Live steps are kept to whole microseconds so that the recorded decimal replays exactly.
        step = std::round(std::min(step, 250.0) * 1000) / 1000;
    }
    if (rt_.stage().frameRate > 0) {
        // A replay recorded again keeps its clock, so the new file plays the same run.
        if ((scriptClock || !platform_->isHeadless()) && step != rt::Clock::VIRTUAL_STEP_MS)
            recorder_.recordStep(frame, step);
        rt_.frame(step);
    } else {
        dispatchWindowEventsOnly(rt_.stage());
    }
    lastRun_ = frame;
    if (startIndex_ >= 0) {
        if (auto g = game_.lock(); g && g->intro()) {
            g->setCurLevel(startIndex_);
            g->dispatch(TezrinGame::START_LEVEL, true);
            startIndex_ = -1;
        }
    }
    if (pictureWanted(frame)) {
        platform_->render();
        platform_->present();
    }
#ifndef __EMSCRIPTEN__
    // In a browser the page's own frame callback paces the loop.
    if (!platform_->isHeadless()) pacer_->wait();
#endif
    return std::nullopt;
}

// A window shows every frame. Headless, nobody looks unless the frame is written out: the picture
// is drawn from the display tree alone (each frame starts from a cleared target and the renderer's
// caches are keyed by content), so skipping the frames in between changes no picture, and drawing
// was nearly all of a replay's time.
bool Run::Steps::pictureWanted(long long frame) const {
    if (!platform_->isHeadless() || o_.drawEveryFrame) return true;
    if (o_.screenshot.empty()) return false;
    if (frames_ >= 0 && frame == frames_ - 1) return true;
    return std::binary_search(o_.screenshotAt.begin(), o_.screenshotAt.end(), frame);
}

std::optional<int> Run::Steps::writeFrameOutputs(long long frame) {
    std::string err;
    if (dumpFile_ && o_.dumpEvery > 0 && frame % o_.dumpEvery == 0)
        std::fprintf(dumpFile_, "%s\n", dump(frame).dump().c_str());
    while (nextShot_ < o_.screenshotAt.size() && o_.screenshotAt[nextShot_] <= frame) {
        if (o_.screenshotAt[nextShot_] == frame && !o_.screenshot.empty()) {
            if (!platform_->screenshot(framePath(o_.screenshot, frame), &err)) {
                std::fprintf(stderr, "tezrin: %s\n", err.c_str());
                exitCode_ = 1;
            }
        }
        ++nextShot_;
    }
    if (frames_ >= 0 && frame == frames_ - 1 && !o_.screenshot.empty()) {
        if (!platform_->screenshot(framePath(o_.screenshot, frame), &err)) {
            std::fprintf(stderr, "tezrin: %s\n", err.c_str());
            return 1;
        }
    }
    return std::nullopt;
}

int Run::Steps::finish() {
    const long long last = std::max(lastRun_, 0LL);
    if (dumpFile_) {
        std::fprintf(dumpFile_, "%s\n", o_.dumpEvery > 0 ? dump(last).dump().c_str() : dump(last).dump(1).c_str());
        bool written = !std::ferror(dumpFile_);
        int why = errno;
        if (std::fclose(dumpFile_) != 0 && written) {
            written = false;
            why = errno;
        }
        dumpFile_ = nullptr;
        if (!written) {
            std::fprintf(stderr, "tezrin: %s: the state could not be written whole: %s\n", o_.dumpState.c_str(),
                         std::strerror(why ? why : EIO));
            exitCode_ = 1;
        }
    }
    std::string err;
    if (!recorder_.finish(lastRun_, &err)) {
        std::fprintf(stderr, "tezrin: %s\n", err.c_str());
        exitCode_ = 1;
    }
    settings_->update(TezrinGame::mute, platform_->fullscreen(), platform_->windowScale());
    // Drop the tree while the platform (textures, fonts, mixer) is still there.
    rt::Runtime::reset();
    finished_ = true;
    return exitCode_;
}

bool Run::Steps::addInput(const std::string& line, std::string* error) {
    InputScript one;
    std::string why;
    if (!one.parse(line + "\n", "input", &why)) {
        if (error) *error = why;
        return false;
    }
    for (const auto& e : one.events)
        if (e.frame < nextFrame_) {
            if (error) *error = "'" + line + "': frame " + std::to_string(nextFrame_) + " is the next to play";
            return false;
        }
    // Kept in frame order among the events still to come, each after those given before it for
    // the same frame, as a script file would list them.
    for (const auto& e : one.events) {
        auto at = std::upper_bound(script_.events.begin() + std::ptrdiff_t(nextEvent_), script_.events.end(), e.frame,
                                   [](long long f, const ScriptEvent& x) { return f < x.frame; });
        script_.events.insert(at, e);
    }
    return true;
}

Run::Run(Options& o) : steps_(std::make_unique<Steps>(o)) {}

Run::~Run() {
    // A run stopped early still drops the display tree while the platform is there.
    if (steps_ && steps_->platformOpen() && !steps_->finished()) rt::Runtime::reset();
    // The loading screen's hooks point into this run's loader and set-up: no one may call them after it.
    Preloader::resetHooks();
}

std::optional<int> Run::start() {
    if (auto code = steps_->applyOptions()) return *code;
    if (auto code = steps_->loadInput()) return *code;
    if (auto code = steps_->openPlatform()) return *code;
    steps_->registerShell();
    if (auto code = steps_->openOutputs()) return *code;
    return steps_->startFrames();
}

std::optional<int> Run::stepFrame(bool& done) { return steps_->stepFrame(done); }
int Run::finish() { return steps_->finish(); }
bool Run::addInput(const std::string& line, std::string* error) { return steps_->addInput(line, error); }
long long Run::nextFrame() const { return steps_->nextFrame(); }
TezrinGame* Run::game() const { return steps_->game(); }
nlohmann::json Run::stateRow() { return steps_->dump(steps_->lastRun()); }

std::string Run::screen() const { return screenOf(steps_->context(steps_->lastRun())); }

namespace {

// Everything before frame 0; an exit code when the run stops before it.
std::optional<int> prepare(int argc, char** argv, Options& o, std::unique_ptr<Run>& r) {
    if (auto code = parseOptions(argc, argv, o)) return *code;
    r = std::make_unique<Run>(o);
    return r->start();
}

#ifdef __EMSCRIPTEN__
// The browser owns the loop: each of its animation frames plays one frame of ours, and the
// program's end is told to the page (which keeps the saved files and the state dump readable).
struct BrowserRun {
    Options options;
    std::unique_ptr<Run> run;
};

void endInBrowser(BrowserRun* b, int code) {
    emscripten_cancel_main_loop();
    b->run.reset();
    EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, code);
}

void browserFrame(void* arg) {
    auto* b = static_cast<BrowserRun*>(arg);
    bool done = false;
    if (auto code = b->run->stepFrame(done)) return endInBrowser(b, *code);
    if (done) return endInBrowser(b, b->run->finish());
    // The page counts frames (its frame rate, its first picture).
    EM_ASM({ if (Module.onGameFrame) Module.onGameFrame(); });
}
#endif

}  // namespace

int run(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
    // Kept for the whole page: the main loop below never returns here, and this stack is not kept.
    static BrowserRun b;
    if (auto code = prepare(argc, argv, b.options, b.run)) {
        b.run.reset();
        EM_ASM({ if (Module.onGameEnd) Module.onGameEnd($0); }, *code);
        return *code;
    }
    emscripten_set_main_loop_arg(browserFrame, &b, 0, 1);
    return 0;
#else
    Options o;
    std::unique_ptr<Run> r;
    if (auto code = prepare(argc, argv, o, r)) return *code;
    for (bool done = false; !done;)
        if (auto code = r->stepFrame(done)) return *code;
    return r->finish();
#endif
}

}  // namespace app
