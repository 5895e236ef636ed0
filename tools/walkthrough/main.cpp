// tezrin_walkthrough: finds a walkthrough script for a level, or for the whole game from the menu.
//
//   tezrin_walkthrough --level Desert --out tests/walkthroughs/Desert.txt [--jobs 6] [--verbose]
//   tezrin_walkthrough --whole --out /tmp/WholeGame.txt
//   tezrin_walkthrough --whole --seed N --join Desert.txt --join City.txt ... --out WholeGame.txt
//
// The script is written even when the plan falls short, so the place it stopped can be looked at
// with `tezrin --input`; the exit code is then 1.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WalkPlanner.h"

namespace {
// A whole number in [low, high], or a message and exit 2.
unsigned long long number(const std::string& option, const std::string& text, unsigned long long low,
                          unsigned long long high) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE || v < low || v > high) {
        std::fprintf(stderr, "tezrin_walkthrough: %s: '%s' is not a whole number from %llu to %llu\n", option.c_str(),
                     text.c_str(), low, high);
        std::exit(2);
    }
    return v;
}

// A script's "at" lines, its seed and its level (left as they are where it has none), or a
// message and exit 2 when it cannot be read.
void readScript(const std::string& option, const std::string& path, std::vector<std::string>& lines,
                std::uint64_t& seed, std::string& start) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "tezrin_walkthrough: %s: cannot be read\n", path.c_str());
        std::exit(2);
    }
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("at ", 0) == 0)
            lines.push_back(line);
        else if (line.rfind("seed ", 0) == 0)
            seed = number(option + " seed", line.substr(5), 0, ~0ULL);
        else if (line.rfind("start ", 0) == 0 && start.empty())
            start = line.substr(6);
    }
}
}  // namespace

int main(int argc, char** argv) {
    WalkPlanner::Settings s;
    s.assetDir = TEZRIN_ASSET_DIR;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "tezrin_walkthrough: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--level")
            s.start = value();
        else if (a == "--whole")
            s.levels = 4;
        else if (a == "--out")
            out = value();
        else if (a == "--assets")
            s.assetDir = value();
        else if (a == "--jobs")
            s.jobs = int(number(a, value(), 1, 64));
        else if (a == "--max-frames")
            s.maxFrames = (long long)number(a, value(), 1, 100000000);
        else if (a == "--prefix") {
            // Resume from a script (one that fell short, or ends where a hand-made part should take over).
            readScript(a, value(), s.prefix, s.seed, s.start);
        } else if (a == "--join") {
            // A level's own script, played where that level comes in a --whole run.
            WalkPlanner::Settings::LevelScript js;
            js.path = value();
            readScript(a, js.path, js.lines, js.seed, js.level);
            if (js.level.empty()) {
                std::fprintf(stderr, "tezrin_walkthrough: %s: a level script starts with 'start LEVEL'\n",
                             js.path.c_str());
                return 2;
            }
            s.join.push_back(std::move(js));
        } else if (a == "--seed")
            s.seed = number(a, value(), 0, ~0ULL);
        else if (a == "--quick-play")
            s.quickPlay = true;
        else if (a == "--verbose")
            s.verbose = true;
        else {
            std::fprintf(stderr,
                         "usage: tezrin_walkthrough (--level LEVEL | --whole) --out FILE [--jobs N] [--max-frames N] "
                         "[--prefix SCRIPT] [--seed N] [--join LEVEL_SCRIPT]... [--quick-play] [--verbose]\n");
            return 2;
        }
    }
    if (out.empty() || (s.start.empty() && s.levels != 4)) {
        std::fprintf(stderr, "tezrin_walkthrough: give --out and one of --level or --whole\n");
        return 2;
    }
    if (!s.join.empty() && (s.levels != 4 || !s.start.empty())) {
        std::fprintf(stderr, "tezrin_walkthrough: --join goes with --whole\n");
        return 2;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "tezrin-walk-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::fprintf(stderr, "tezrin_walkthrough: no scratch folder\n");
        return 1;
    }
    s.dataDir = dir;
    s.progressPath = out + ".partial";
    std::string error;
    bool ok;
    std::string script;
    {
        WalkPlanner planner(s);
        ok = planner.plan(&error);
        script = planner.script();
    }
    std::filesystem::remove_all(dir);
    std::filesystem::remove(s.progressPath);
    std::ofstream f(out);
    f << "# Found by tools/walkthrough (tezrin_walkthrough); see tests/walkthroughs/README.md.\n" << script;
    if (!f) {
        std::fprintf(stderr, "tezrin_walkthrough: %s: cannot be written\n", out.c_str());
        return 1;
    }
    if (!ok) {
        std::fprintf(stderr, "tezrin_walkthrough: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
