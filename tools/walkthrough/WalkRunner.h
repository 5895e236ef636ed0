#pragma once
// The game as the headless binary runs it, one frame at a time, inside this process: the same
// loader, preloader, seed, virtual clock and input queue as app::run with --headless and an input
// script, so what the planner finds is what `tezrin --headless --input` replays. The planner emits
// every input as a script line and this runner feeds it through the script parser, so the two
// cannot disagree about what a line means.
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"

class TezrinGame;
class MainGame;
class TezrinPreloader;
namespace plat {
class Platform;
}

class WalkRunner {
public:
    WalkRunner();
    ~WalkRunner();
    WalkRunner(const WalkRunner&) = delete;
    WalkRunner& operator=(const WalkRunner&) = delete;

    // Sets the game up; `start` is a level name or empty (the menu). False with a message.
    bool open(const std::string& assetDir, const std::string& dataDir, std::uint64_t seed, const std::string& start,
              std::string* error);
    // Adds "at F ..." for the coming frame (F is the frame about to run) and remembers the line.
    bool input(const std::string& command, std::string* error = nullptr);
    // Runs the coming frame. Nothing is drawn: the planner only reads the state, and a frame's
    // picture never changes what happens next.
    void frame();

    long long nextFrame() const { return frame_; }
    TezrinGame* game() const;
    // The level on stage, if any.
    MainGame* level() const;
    // The lines so far, as a script (with the `seed` and `start` header).
    std::string script() const;
    const std::string& screen() const { return screen_; }
    void refreshScreen();

private:
    std::unique_ptr<plat::Platform> platform_;
    std::shared_ptr<TezrinPreloader> pre_;
    std::weak_ptr<TezrinGame> game_;
    std::vector<app::ScriptEvent> pending_;
    std::vector<std::string> lines_;
    std::string header_;
    std::string screen_;
    long long frame_ = 0;
    bool started_ = false;
    int startIndex_ = -1;
};
