#pragma once
// Runs the real game binary with a command line, headless-safe (no display, dummy SDL drivers),
// and reads files it wrote.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace testrun {

// The exit code (-1 when it did not exit normally); `out` gets stdout and stderr together. `env`
// goes before the program on the command line (extra variables, or a wrapper such as ulimit).
inline int runGame(const std::string& args, std::string* out = nullptr, const std::string& env = "") {
    std::string cmd =
        "env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " '" TEZRIN_EXE "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    std::array<char, 512> buf{};
    std::string text;
    while (fgets(buf.data(), buf.size(), p)) text += buf.data();
    if (out) *out = text;
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace testrun
