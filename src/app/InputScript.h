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
//   at F step MS                (the clock step of frame F, in replays and scripts alike; frames
//                                without one step the virtual 1000/60 ms)
//   at F end                    (written by --record: the run's last frame)
//
// KEY: Left Right Down Up Z X C A S D Space M Escape Return Back, or any letter or digit.
//
// Only a regular file is read (a FIFO, a folder or a device is refused at once, never waited on).
// Limits (a file past any of them is refused with one message naming the line): MAX_FILE_BYTES,
// MAX_LINE characters a line, frames 0..MAX_FRAME, X and Y within +-MAX_COORDINATE, steps
// 0..MAX_STEP_MS, seeds 0..2^64-1; numbers are plain decimals (no hex, inf or nan).
#include <cstddef>
#include <cstdint>
#include <cstdio>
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
    static constexpr std::size_t MAX_FILE_BYTES = 32u << 20;
    static constexpr std::size_t MAX_LINE = 256;
    static constexpr long long MAX_FRAME = 10'000'000;  // about 46 hours at 60 frames a second
    static constexpr double MAX_COORDINATE = 100000;
    static constexpr double MAX_STEP_MS = 1000;
    static constexpr const char* COORDINATE_RANGE = " (each within -100000..100000)";

    std::optional<std::uint64_t> seed;
    std::string start;
    std::optional<int> format;
    std::string version;
    std::vector<ScriptEvent> events;  // in frame order
    std::vector<std::pair<long long, double>> steps;  // recorded clock steps, in frame order
    std::optional<long long> endFrame;  // the recorded run's last frame

    // Parses text; on a fault returns false with one message naming the line.
    bool parse(const std::string& text, const std::string& fileName, std::string* error);
    bool load(const std::string& path, std::string* error);
    long long lastFrame() const;

    static std::optional<int> keyCode(const std::string& name);
    static std::string keyName(int code);  // empty when the code has no name
};

// "is a folder", "is a FIFO", "is a device"... for a file mode that is not a regular file.
std::string notRegularFile(unsigned mode);

// The one line that refuses a file option naming something that is not a regular file (a FIFO
// would hang the run, a folder or a device cannot be one); nothing when the path is fine or
// missing. An output may be a character device (/dev/null, /dev/full).
std::optional<std::string> refuseSpecialFile(const std::string& option, const std::string& path, bool forReading);

// Writes a replay while the game runs: what the player did, frame by frame. A write the device
// refuses (disk full) is remembered and reported by finish(), so a cut replay never passes as whole.
class Recorder {
public:
    bool open(const std::string& path, std::uint64_t seed, const std::string& start, const std::string& version,
              std::string* error);
    void record(long long frame, const rt::Stage::Input& in);
    void recordStep(long long frame, double ms);
    // Marks the last frame of the run and closes the file; false (with the reason) when any write failed.
    bool finish(long long lastFrame, std::string* error);
    bool isOpen() const { return file_ != nullptr; }
    ~Recorder();

private:
    void check();
    std::FILE* file_ = nullptr;
    std::string path_;
    int writeErrno_ = 0;
};

}  // namespace app
