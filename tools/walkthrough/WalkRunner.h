#pragma once
// The planner's hold on the game: app::Run, the binary's own set-up and frame loop, headless, with
// the planner's lines as its input, so what the planner finds is what `tezrin --headless --input`
// replays. Every input goes in as a script line through the script parser, so the two cannot
// disagree about what a line means either. Nothing is drawn: the planner only reads the state, and
// a frame's picture never changes what happens next.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

class TezrinGame;
class MainGame;

class WalkRunner {
public:
    struct Setup {
        std::string assetDir, dataDir;
        std::uint64_t seed = 1;
        std::string start;  // a level name, or empty for the menu
        bool quickPlay = false;  // the game's --quick-play
    };
    WalkRunner();
    ~WalkRunner();
    WalkRunner(const WalkRunner&) = delete;
    WalkRunner& operator=(const WalkRunner&) = delete;

    // Sets the game up. False with a message.
    bool open(const Setup& setup, std::string* error);
    // Adds "at F ..." for the coming frame (F is the frame about to run) and remembers the line.
    bool input(const std::string& command, std::string* error = nullptr);
    // Runs the coming frame; nothing once the game has stopped.
    void frame();
    // The game stopped (an asset it could not load, a quit): the reason is on standard error, in
    // the binary's words, and no frame runs any more.
    bool stopped() const { return stopped_; }

    long long nextFrame() const;
    TezrinGame* game() const;
    // The level on stage, if any.
    MainGame* level() const;
    // The lines so far, as a script (with the `seed` and `start` header).
    std::string script() const;
    // The state dump's name for what is on screen ("intro", "map", "level", ...), as of refreshScreen().
    const std::string& screen() const { return screen_; }
    void refreshScreen();

private:
    app::Options options_;  // before run_: the run reads them as long as it lives
    std::unique_ptr<app::Run> run_;
    std::vector<std::string> lines_;
    std::string header_;
    std::string screen_;
    bool stopped_ = false;
};
