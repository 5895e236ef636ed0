/*
 * Steps an app::Run on the caller's demand and keeps the accepted inputs as script text. open must
 * have succeeded before input or frame is called, as both use the run it makes; nextFrame, game,
 * level and screen can be asked without one.
 */
#include "PlaySession.h"

#include "controller/TezrinGame.h"
#include "level/MainGame.h"
#include "screen/GameOver.h"
#include "screen/Intro.h"

PlaySession::PlaySession() = default;
PlaySession::~PlaySession() = default;

bool PlaySession::open(const std::string& assetDir, const std::string& dataDir, std::uint64_t seed,
                       const std::string& level, std::string* error) {
    options_ = {};
    options_.headless = true;
    options_.inputFromCaller = true;
    options_.assetDir = assetDir;
    options_.dataDir = dataDir;
    options_.seed = seed;
    options_.start = level;
    run_ = std::make_unique<app::Run>(options_);
    // A non-zero result means failure. The run is then dropped, so the queries answer as they did
    // before open.
    if (run_->start()) {
        if (error) *error = "the game could not be set up (its message is above)";
        run_.reset();
        return false;
    }
    header_ = "seed " + std::to_string(seed) + "\nstart " + level + "\n";
    return true;
}

// The command is stamped with the coming frame: "press Right" before frame 120 becomes "at 120
// press Right". A line the run refuses is not kept, so the script holds only what the game
// accepted.
bool PlaySession::input(const std::string& command, std::string* error) {
    const std::string line = "at " + std::to_string(nextFrame()) + " " + command;
    if (!run_->addInput(line, error)) return false;
    lines_.push_back(line);
    return true;
}

void PlaySession::frame() {
    if (stopped_) return;
    bool done = false;
    if (run_->stepFrame(done) || done) stopped_ = true;
}

long long PlaySession::nextFrame() const { return run_ ? run_->nextFrame() : 0; }

TezrinGame* PlaySession::game() const { return run_ ? run_->game() : nullptr; }

MainGame* PlaySession::level() const {
    TezrinGame* g = game();
    if (!g || !g->level() || !g->level()->onStage()) return nullptr;
    // Null also when the level on stage is not a MainGame.
    return dynamic_cast<MainGame*>(g->level());
}

std::string PlaySession::screen() const {
    // As the state dump names the screens, without making a whole dump every frame.
    const TezrinGame* g = game();
    if (!g) return "loading";
    // The first match wins, so a level that is starting is reported as such even if it is already
    // on stage.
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
