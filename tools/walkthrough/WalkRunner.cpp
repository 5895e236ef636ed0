#include "WalkRunner.h"

#include "controller/TezrinGame.h"
#include "app/StateDump.h"
#include "kit/Preloader.h"
#include "level/MainGame.h"
#include "platform/Platform.h"
#include "platform/sdl/AssetLoader.h"
#include "platform/services/DataPaths.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"
#include "screen/Intro.h"
#include "utility/TezrinPreloader.h"

namespace {
int levelIndex(const std::string& name) {
    const char* names[] = {"Desert", "City", "Forest", "Castle"};
    for (int i = 0; i < 4; ++i)
        if (name == names[i]) return i;
    return -1;
}
}  // namespace

WalkRunner::WalkRunner() = default;

WalkRunner::~WalkRunner() {
    pre_.reset();
    rt::Runtime::reset();
}

bool WalkRunner::open(const std::string& assetDir, const std::string& dataDir, std::uint64_t seed,
                      const std::string& start, std::string* error) {
    svc::TraceConsole::setAllowed(false);
    svc::DataPaths::setDataDirOverride(dataDir);
    auto& rt = rt::Runtime::get();
    rt.random().setSeed(seed);
    plat::PlatformOptions po;
    po.headless = true;
    po.assetDir = assetDir;
    po.iconPath = assetDir + "/icon.png";
    platform_ = plat::Platform::create(po, error);
    if (platform_) platform_->loader().setRequiredFolders({"fonts", "img", "snd", "music"});
    if (!platform_ || !platform_->init(error)) return false;
    auto& loader = platform_->loader();
    Preloader::progress = [&loader] { return loader.fraction(); };
    Preloader::contentComplete = [&loader] { return loader.done(); };
    Preloader::registerClass("TezrinGame", [this] {
        auto g = TezrinGame::create();
        game_ = g;
        return g;
    });
    pre_ = std::make_shared<TezrinPreloader>();
    startIndex_ = start.empty() ? -1 : levelIndex(start);
    header_ = "seed " + std::to_string(seed) + "\n" + (start.empty() ? "" : "start " + start + "\n");
    return true;
}

bool WalkRunner::input(const std::string& command, std::string* error) {
    const std::string line = "at " + std::to_string(frame_) + " " + command;
    app::InputScript one;
    std::string why;
    if (!one.parse(line + "\n", "planner", &why)) {
        if (error) *error = why;
        return false;
    }
    for (auto& e : one.events) pending_.push_back(e);
    lines_.push_back(line);
    return true;
}

void WalkRunner::frame() {
    auto& rt = rt::Runtime::get();
    auto& loader = platform_->loader();
    if (!loader.done()) loader.step(1e18);
    if (!started_ && (loader.done() || rt.assets().hasBitmap("preloader_bar"))) {
        rt.stage().addChild(pre_);
        pre_->start();
        started_ = true;
    }
    platform_->pollInput();
    rt.stage().clearPendingInput();
    for (auto& e : pending_) rt.stage().queue(e.input);
    pending_.clear();
    if (rt.stage().frameRate > 0) rt.frame(platform_->frameStepMs());
    if (startIndex_ >= 0) {
        if (auto g = game_.lock(); g && g->intro()) {
            g->setCurLevel(startIndex_);
            g->dispatch(TezrinGame::START_LEVEL, true);
            startIndex_ = -1;
        }
    }
    ++frame_;
}

TezrinGame* WalkRunner::game() const { return game_.lock().get(); }

MainGame* WalkRunner::level() const {
    TezrinGame* g = game();
    if (!g || !g->level() || !g->level()->onStage()) return nullptr;
    return dynamic_cast<MainGame*>(g->level());
}

void WalkRunner::refreshScreen() {
    app::DumpContext dc;
    dc.frame = frame_ - 1;
    dc.game = game();
    dc.loading = !platform_->loader().done() || !dc.game;
    screen_ = app::stateDump(dc)["screen"].get<std::string>();
}

std::string WalkRunner::script() const {
    std::string s = header_;
    for (auto& l : lines_) s += l + "\n";
    return s;
}
