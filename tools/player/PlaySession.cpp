#include "PlaySession.h"

#include "controller/TezrinGame.h"
#include "kit/Preloader.h"
#include "level/MainGame.h"
#include "platform/Platform.h"
#include "platform/sdl/AssetLoader.h"
#include "platform/services/DataPaths.h"
#include "platform/services/TraceConsole.h"
#include "runtime/Runtime.h"
#include "screen/GameOver.h"
#include "screen/Intro.h"
#include "utility/TezrinPreloader.h"

namespace {
constexpr const char* LEVELS[] = {"Desert", "City", "Forest", "Castle"};

int levelIndex(const std::string& name) {
    for (int i = 0; i < 4; ++i)
        if (name == LEVELS[i]) return i;
    return -1;
}
}  // namespace

PlaySession::PlaySession() = default;

PlaySession::~PlaySession() {
    pre_.reset();
    rt::Runtime::reset();
}

bool PlaySession::open(const std::string& assetDir, const std::string& dataDir, std::uint64_t seed,
                       const std::string& level, std::string* error) {
    startIndex_ = levelIndex(level);
    if (startIndex_ < 0) {
        if (error) *error = "'" + level + "' is not a level (Desert, City, Forest or Castle)";
        return false;
    }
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
    header_ = "seed " + std::to_string(seed) + "\nstart " + level + "\n";
    return true;
}

bool PlaySession::input(const std::string& command, std::string* error) {
    const std::string line = "at " + std::to_string(frame_) + " " + command;
    app::InputScript one;
    std::string why;
    if (!one.parse(line + "\n", "player", &why)) {
        if (error) *error = why;
        return false;
    }
    for (auto& e : one.events) pending_.push_back(e);
    lines_.push_back(line);
    return true;
}

void PlaySession::frame() {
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
    // As `start LEVEL` does: the level's start screen as soon as the menu exists.
    if (startIndex_ >= 0) {
        if (auto g = game_.lock(); g && g->intro()) {
            g->setCurLevel(startIndex_);
            g->dispatch(TezrinGame::START_LEVEL, true);
            startIndex_ = -1;
        }
    }
    ++frame_;
}

TezrinGame* PlaySession::game() const { return game_.lock().get(); }

MainGame* PlaySession::level() const {
    TezrinGame* g = game();
    if (!g || !g->level() || !g->level()->onStage()) return nullptr;
    return dynamic_cast<MainGame*>(g->level());
}

std::string PlaySession::screen() const {
    // As the state dump names the screens, without making a whole dump every frame.
    const TezrinGame* g = game();
    if (!platform_->loader().done() || !g) return "loading";
    if (g->levelStarting()) return "levelStarting";
    if (g->level() && g->level()->onStage()) return "level";
    if (g->gameOverScreen() && g->gameOverScreen()->onStage()) return "gameOver";
    if (g->intro() && g->intro()->mapShown()) return "map";
    return "intro";
}

std::string PlaySession::script() const {
    std::string s = header_;
    for (auto& l : lines_) s += l + "\n";
    return s;
}
