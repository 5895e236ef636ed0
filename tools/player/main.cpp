// tezrin_player: a simple player at the keyboard plays levels of the real game, headless, and
// reports how far it gets and how each life ends, as markdown tables.
//
//   tezrin_player --level Desert [--seed N] [--max-frames N] [--script FILE]
//   tezrin_player --all [--seed N] [--max-frames N]
//
// It measures how the levels meet a person; it is not a test that a level can be finished (the
// walkthrough planner proves that). --script keeps the inputs it played, to be watched with
// `tezrin --input FILE`.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LevelRun.h"

namespace {
constexpr const char* LEVELS[] = {"Desert", "City", "Forest", "Castle"};
constexpr long long MAX_FRAMES_LIMIT = 10'000'000;

const char* USAGE =
    "usage: tezrin_player (--level LEVEL | --all) [--seed N] [--max-frames N] [--script FILE]\n"
    "  LEVEL is Desert, City, Forest or Castle; --script goes with --level\n";

bool number(const std::string& option, const std::string& text, unsigned long long low, unsigned long long high,
            unsigned long long& out) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || text[0] == '+' || *end != '\0' || errno == ERANGE || v < low || v > high) {
        std::fprintf(stderr, "tezrin_player: %s: '%s' is not a whole number from %llu to %llu\n", option.c_str(),
                     text.c_str(), low, high);
        return false;
    }
    out = v;
    return true;
}

// Plays each level in a process of its own (the game's runtime is one per process), all at once.
std::vector<LevelResult> playAll(const LevelRunSettings& base) {
    struct Child {
        pid_t pid;
        int fd;
        std::string level;
    };
    std::vector<Child> children;
    std::vector<LevelResult> results;
    for (const char* level : LEVELS) {
        int fds[2];
        if (pipe(fds) != 0) {
            results.push_back({});
            results.back().level = level;
            results.back().error = "no pipe";
            continue;
        }
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            LevelRunSettings s = base;
            s.level = level;
            const std::string text = toJson(playLevel(s)).dump();
            const bool ok = write(fds[1], text.data(), text.size()) == ssize_t(text.size());
            _exit(ok ? 0 : 1);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            results.push_back({});
            results.back().level = level;
            results.back().error = "cannot start a process";
            continue;
        }
        children.push_back({pid, fds[0], level});
    }
    for (const auto& c : children) {
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = read(c.fd, buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
        close(c.fd);
        waitpid(c.pid, nullptr, 0);
        auto j = nlohmann::json::parse(text, nullptr, false);
        LevelResult r;
        if (j.is_discarded()) {
            r.level = c.level;
            r.seed = base.seed;
            r.error = "its process ended without a report";
        } else {
            r = fromJson(j);
        }
        results.push_back(r);
    }
    // In the levels' order, whatever order the processes ended in.
    std::vector<LevelResult> ordered;
    for (const char* level : LEVELS)
        for (const auto& r : results)
            if (r.level == level) ordered.push_back(r);
    return ordered;
}
}  // namespace

int main(int argc, char** argv) {
    LevelRunSettings s;
    s.assetDir = TEZRIN_ASSET_DIR;
    bool all = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        auto value = [&]() { return std::string(argv[++i]); };
        unsigned long long v = 0;
        if ((a == "--level" || a == "--seed" || a == "--max-frames" || a == "--script" || a == "--assets") &&
            !hasValue) {
            std::fprintf(stderr, "tezrin_player: %s needs a value\n%s", a.c_str(), USAGE);
            return 2;
        }
        if (a == "--level") {
            s.level = value();
        } else if (a == "--all") {
            all = true;
        } else if (a == "--seed") {
            if (!number(a, value(), 0, ~0ULL, v)) return 2;
            s.seed = v;
        } else if (a == "--max-frames") {
            if (!number(a, value(), 1, MAX_FRAMES_LIMIT, v)) return 2;
            s.maxFrames = (long long)v;
        } else if (a == "--script") {
            s.scriptPath = value();
        } else if (a == "--assets") {
            s.assetDir = value();
        } else if (a == "--help" || a == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else {
            std::fprintf(stderr, "tezrin_player: unknown option '%s'\n%s", a.c_str(), USAGE);
            return 2;
        }
    }
    if (all == !s.level.empty()) {
        std::fprintf(stderr, "tezrin_player: give one of --level LEVEL or --all\n%s", USAGE);
        return 2;
    }
    if (all && !s.scriptPath.empty()) {
        std::fprintf(stderr, "tezrin_player: --script goes with --level\n");
        return 2;
    }
    if (!all) {
        bool known = false;
        for (const char* level : LEVELS) known = known || s.level == level;
        if (!known) {
            std::fprintf(stderr, "tezrin_player: --level: '%s' is not a level (Desert, City, Forest or Castle)\n",
                         s.level.c_str());
            return 2;
        }
    }
    const std::vector<LevelResult> results = all ? playAll(s) : std::vector<LevelResult>{playLevel(s)};
    std::fputs(markdown(results).c_str(), stdout);
    for (const auto& r : results)
        if (!r.error.empty()) {
            std::fprintf(stderr, "tezrin_player: %s: %s\n", r.level.c_str(), r.error.c_str());
            return 1;
        }
    return 0;
}
