#pragma once
// The command line. A malformed value is one message and exit code 2.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    long long frames = -1;  // -1: until the window closes (headless: 1)
    std::optional<std::uint64_t> seed;
    std::string screenshot;
    std::vector<long long> screenshotAt;
    std::string dataDir;
    std::string assetDir;
    std::string start;  // level name
    bool mute = false;
    bool phone = false;
    int scale = 0;  // 0: not given (the remembered size, else fit the desktop)
    bool fullscreen = false;
    bool fullscreenGiven = false;  // --fullscreen on the command line, true or false: it wins this run
    bool windowed = false;  // a window this run, whatever was remembered
    std::string renderer = "auto";  // auto, gl, gles, software
    bool debug = false;
    bool trace = false;  // the trace console on standard error
    bool quickPlay = false;
    bool allowCheat = false;
    bool followMouse = false;
    std::string input;  // scripted input
    std::string record;  // write a replay
    std::string replay;  // play a replay back
    std::optional<std::uint64_t> monkey;  // development: random input from this seed
    std::string dumpState;  // JSON of the state at the end
    long long dumpEvery = 0;
    bool gallery = false;  // review the art instead of playing
    long long galleryPage = 1;  // counted from 1, as the screen shows it
    bool drawEveryFrame = false;  // headless: draw frames nobody looks at too (to check that skipping them is safe)
    // Not on the command line: the program driving app::Run gives the input (Run::addInput), and a
    // headless run without --frames goes on until that program stops stepping.
    bool inputFromCaller = false;
};

// Parses argv. Returns the exit code to stop with (0 after --help/--version, 2 on a bad value), or
// nothing to go on.
std::optional<int> parseOptions(int argc, char** argv, Options& out);

}  // namespace app
