#pragma once
// The program's entry: parses the command line, sets up the platform and runs the frame loop.
//
// The loop itself is app::Run, one frame a step, so that a program driving the game from outside
// (the walkthrough planner) plays exactly the frames the binary plays:
//
//   app::Options o;            // as parseOptions would fill it
//   o.headless = true;
//   o.inputFromCaller = true;  // input comes from addInput() instead of a file
//   app::Run run(o);
//   if (auto code = run.start()) ...             // set-up failed: the exit code, a message printed
//   run.addInput("at 0 press Right", &why);     // lines of the --input script format
//   for (bool done = false; !done;) run.stepFrame(done);
//   run.stateRow();                               // the state dump's row of the last frame played
//   return run.finish();
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"

class TezrinGame;

namespace app {

int run(int argc, char** argv);

class Run {
public:
    // The options are read at each step, and may be changed by them (a replay sets its seed).
    explicit Run(Options& o);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Everything before frame 0: the switches, the input, the platform, the outputs. An exit code
    // (after a message on standard error) when the run stops before it.
    std::optional<int> start();
    // Plays the next frame and writes what it writes (dump lines, screenshots); done once the run
    // is over (quit, or its frame count reached). An exit code when it must stop.
    std::optional<int> stepFrame(bool& done);
    // The end state, the recording's end mark, the settings; the exit code.
    int finish();

    // With Options::inputFromCaller: one line of the --input script format ("at F press Z", ...)
    // for a frame not yet played, or false with the reason. Its events are played at their frames.
    bool addInput(const std::string& line, std::string* error = nullptr);
    // The frame stepFrame plays next.
    long long nextFrame() const;
    // The controller, once the loading screen has made it.
    TezrinGame* game() const;
    // The state dump's row (--dump-state) as of the last frame played.
    nlohmann::json stateRow();
    // Its "screen" alone, without making the whole row.
    std::string screen() const;

    class Steps;

private:
    std::unique_ptr<Steps> steps_;
};

}  // namespace app
