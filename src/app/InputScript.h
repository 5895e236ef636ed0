#pragma once
// Scripted input and replays: a plain text file, one command a line, '#' starts a comment, frames
// counted from 0 at start-up.
//
//   seed N                      (optional, first)
//   start LEVEL                 (optional: Desert, City, Forest or Castle)
//   format N / version TEXT     (written by --record; a replay of another format is refused)
//   at F press KEY | release KEY | tap KEY
//   at F click X Y | pointer X Y | mouse down X Y | mouse up X Y
//   at F touch ID begin|move|end X Y
//   at F focus lost | focus gained
//   at F step MS                (recorded live clock step of frame F)
//
// KEY: Left Right Down Up Z X C A S D Space M Escape Return Back, or any letter or digit.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Stage.h"

namespace app {

struct ScriptEvent {
    long long frame = 0;
    rt::Stage::Input input;
};

struct InputScript {
    static constexpr int FORMAT = 1;

    std::optional<std::uint64_t> seed;
    std::string start;
    std::optional<int> format;
    std::string version;
    std::vector<ScriptEvent> events;                         // in frame order
    std::vector<std::pair<long long, double>> steps;         // recorded clock steps, in frame order

    // Parses text; on a fault returns false with one message naming the line.
    bool parse(const std::string& text, const std::string& fileName, std::string* error);
    bool load(const std::string& path, std::string* error);
    long long lastFrame() const;

    static std::optional<int> keyCode(const std::string& name);
    static std::string keyName(int code);  // empty when the code has no name
};

// Writes a replay while the game runs: what the player did, frame by frame.
class Recorder {
public:
    bool open(const std::string& path, std::uint64_t seed, const std::string& start, const std::string& version, std::string* error);
    void record(long long frame, const rt::Stage::Input& in);
    void recordStep(long long frame, double ms);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    ~Recorder() { close(); }

private:
    std::FILE* file_ = nullptr;
};

}  // namespace app
