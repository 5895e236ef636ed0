#pragma once
// A tool's hold on the game (the planner's, the simple player's): app::Run, the binary's own set-up
// and frame loop, headless, with the tool's commands as its input, so what a tool plays is what
// `tezrin --headless --input` replays. Every input goes in as a script line through the script
// parser, so the two cannot disagree about what a line means. Nothing is drawn: a tool only reads
// the state, and a frame's picture never changes what happens next.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

class TezrinGame;
class MainGame;

class ScriptedRun {
public:
    struct Setup {
        std::string assetDir, dataDir;
        std::uint64_t seed = 1;
        std::string start;  // a level name, or empty for the menu
        bool quickPlay = false;  // the game's --quick-play
    };
    ScriptedRun();
    ~ScriptedRun();
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // Sets the game up. False with a message (the game's own is on standard error).
    bool open(const Setup& setup, std::string* error);
    // A script command ("press Right", "tap Z") for the coming frame; the line is remembered.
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
    // The state dump's name for what is on screen ("loading", "intro", "map", "level", ...).
    std::string screen() const;
    // The lines so far, as a script (with the `seed` and `start` header).
    std::string script() const;

private:
    app::Options options_;  // before run_: the run reads them as long as it lives
    std::unique_ptr<app::Run> run_;
    std::vector<std::string> lines_;
    std::string header_;
    bool stopped_ = false;
};
