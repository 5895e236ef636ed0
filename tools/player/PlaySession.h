#pragma once
// The real game, headless, one frame at a time inside this process: app::Run, the binary's own
// set-up and frame loop, so what the player does here is what `tezrin --headless --input` replays.
// Every key the player presses goes in as an "at F ..." line of the script format and is kept, so a
// run can be watched again with `tezrin --input` exactly as it was played.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Options.h"

class TezrinGame;
class MainGame;

class PlaySession {
public:
    PlaySession();
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Sets the game up on `level`'s start screen. False with a message (the game's own is on
    // standard error).
    bool open(const std::string& assetDir, const std::string& dataDir, std::uint64_t seed, const std::string& level,
              std::string* error);
    // A script command ("press Right", "tap Z") for the coming frame.
    bool input(const std::string& command, std::string* error = nullptr);
    // Runs the coming frame; nothing once the game has stopped. Nothing is drawn: a frame's
    // picture never changes what happens next.
    void frame();
    bool stopped() const { return stopped_; }

    long long nextFrame() const;
    TezrinGame* game() const;
    // The level on stage, if any.
    MainGame* level() const;
    // "loading", "levelStarting", "level", "map", "gameOver" or "intro", as the state dump names it.
    std::string screen() const;
    // The inputs so far as a script, with its `seed` and `start` lines.
    std::string script() const;

private:
    app::Options options_;  // before run_: the run reads them as long as it lives
    std::unique_ptr<app::Run> run_;
    std::vector<std::string> lines_;
    std::string header_;
    bool stopped_ = false;
};
