#pragma once
// The real game, headless, one frame at a time inside this process: the same loader, preloader,
// seed, virtual clock and input queue as `tezrin --headless --input`. Every key the player presses
// goes through the script parser as an "at F ..." line and is kept, so a run can be watched again
// with `tezrin --input` exactly as it was played here.
#include <cstdint>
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

class PlaySession {
public:
    PlaySession();
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Loads the game and asks for `level`'s start screen. False with a message.
    bool open(const std::string& assetDir, const std::string& dataDir, std::uint64_t seed, const std::string& level,
              std::string* error);
    // A script command ("press Right", "tap Z") for the coming frame.
    bool input(const std::string& command, std::string* error = nullptr);
    // Runs the coming frame. Nothing is drawn: a frame's picture never changes what happens next.
    void frame();

    long long nextFrame() const { return frame_; }
    TezrinGame* game() const;
    // The level on stage, if any.
    MainGame* level() const;
    // "loading", "levelStarting", "level", "map", "gameOver" or "intro", as the state dump names it.
    std::string screen() const;
    // The inputs so far as a script, with its `seed` and `start` lines.
    std::string script() const;

private:
    std::unique_ptr<plat::Platform> platform_;
    std::shared_ptr<TezrinPreloader> pre_;
    std::weak_ptr<TezrinGame> game_;
    std::vector<app::ScriptEvent> pending_;
    std::vector<std::string> lines_;
    std::string header_;
    long long frame_ = 0;
    bool started_ = false;
    int startIndex_ = -1;
};
