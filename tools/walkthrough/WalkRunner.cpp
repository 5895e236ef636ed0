/*
 * Drives one headless game run frame by frame and records the input lines that steered it. A
 * successful open() must come first, since input(), frame() and refreshScreen() use the run
 * unchecked. Accepted lines pile up after the header, and script() joins the two.
 */
#include "WalkRunner.h"

#include "controller/TezrinGame.h"
#include "level/MainGame.h"

WalkRunner::WalkRunner() = default;
WalkRunner::~WalkRunner() = default;

bool WalkRunner::open(const Setup& setup, std::string* error) {
    options_ = {};
    options_.headless = true;
    options_.inputFromCaller = true;
    options_.assetDir = setup.assetDir;
    options_.dataDir = setup.dataDir;
    options_.seed = setup.seed;
    options_.start = setup.start;
    options_.quickPlay = setup.quickPlay;
    run_ = std::make_unique<app::Run>(options_);
    if (run_->start()) {
        // The run printed why on standard error.
        if (error) *error = "the game could not be set up";
        run_.reset();
        return false;
    }
    // Seed 7 with start Desert gives the lines "seed 7" and "start Desert"; an empty start leaves
    // only the seed line.
    header_ = "seed " + std::to_string(setup.seed) + "\n" + (setup.start.empty() ? "" : "start " + setup.start + "\n");
    return true;
}

bool WalkRunner::input(const std::string& command, std::string* error) {
    const std::string line = "at " + std::to_string(nextFrame()) + " " + command;
    if (!run_->addInput(line, error)) return false;
    // Kept only after the run accepts it, so a refused command never reaches script().
    lines_.push_back(line);
    return true;
}

void WalkRunner::frame() {
    if (stopped_) return;
    bool done = false;
    // Either a nonzero result or done latches the stop.
    if (run_->stepFrame(done) || done) stopped_ = true;
}

long long WalkRunner::nextFrame() const { return run_ ? run_->nextFrame() : 0; }

TezrinGame* WalkRunner::game() const { return run_ ? run_->game() : nullptr; }

MainGame* WalkRunner::level() const {
    TezrinGame* g = game();
    if (!g || !g->level() || !g->level()->onStage()) return nullptr;
    // Null too when the level on stage is of another type.
    return dynamic_cast<MainGame*>(g->level());
}

void WalkRunner::refreshScreen() { screen_ = run_->stateRow()["screen"].get<std::string>(); }

std::string WalkRunner::script() const {
    std::string s = header_;
    for (auto& l : lines_) s += l + "\n";
    return s;
}
