/*
 * Drives one app::Run: open sets it up, input stamps a command with the coming frame's number and
 * hands it over, and frame advances the game one step. Accepted lines gather behind the seed
 * header, and script joins them into one text. open has to succeed before input is called, while
 * the getters answer with a default when there is no run.
 */
#include "session/ScriptedRun.h"

#include "controller/TezrinGame.h"
#include "level/MainGame.h"

ScriptedRun::ScriptedRun() = default;
ScriptedRun::~ScriptedRun() = default;

bool ScriptedRun::open(const Setup& setup, std::string* error) {
    options_ = {};
    options_.headless = true;
    options_.inputFromCaller = true;
    options_.assetDir = setup.assetDir;
    options_.dataDir = setup.dataDir;
    options_.seed = setup.seed;
    options_.start = setup.start;
    options_.quickPlay = setup.quickPlay;
    run_ = std::make_unique<app::Run>(options_);
    // A true result from start() means failure. Dropping the run then leaves game() null and
    // screen() at "loading".
    if (run_->start()) {
        if (error) *error = "the game could not be set up (its message is above)";
        run_.reset();
        return false;
    }
    header_ = "seed " + std::to_string(setup.seed) + "\n" + (setup.start.empty() ? "" : "start " + setup.start + "\n");
    return true;
}

bool ScriptedRun::input(const std::string& command, std::string* error) {
    const std::string line = "at " + std::to_string(nextFrame()) + " " + command;
    // A refused line is not remembered, so the script holds accepted commands only.
    if (!run_->addInput(line, error)) return false;
    lines_.push_back(line);
    return true;
}

void ScriptedRun::frame() {
    if (stopped_) return;
    bool done = false;
    if (run_->stepFrame(done) || done) stopped_ = true;
}

long long ScriptedRun::nextFrame() const { return run_ ? run_->nextFrame() : 0; }

TezrinGame* ScriptedRun::game() const { return run_ ? run_->game() : nullptr; }

MainGame* ScriptedRun::level() const {
    TezrinGame* g = game();
    if (!g || !g->level() || !g->level()->onStage()) return nullptr;
    return dynamic_cast<MainGame*>(g->level());
}

std::string ScriptedRun::screen() const { return run_ ? run_->screen() : "loading"; }

std::string ScriptedRun::script() const {
    std::string s = header_;
    for (auto& l : lines_) s += l + "\n";
    return s;
}
