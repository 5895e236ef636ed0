// The simple player (tools/player) plays a short span of a level and reports it; what it reports
// is what the real game does with the keys it pressed. How far it gets is not judged here: the
// player measures the levels, it is not a gate on them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {
constexpr int SPAN = 3000;  // frames: the start screen, the door, and half a minute of play
constexpr double DESERT_WIDTH = 4000;
constexpr double DOOR_X = 130;  // where the hero comes out in Desert

int run(const std::string& cmd, std::string* out) {
    FILE* p = popen(("env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + cmd + " 2>&1").c_str(), "r");
    if (!p) return -1;
    std::array<char, 512> buf{};
    std::string text;
    while (fgets(buf.data(), buf.size(), p)) text += buf.data();
    if (out) *out = text;
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string player(const std::string& args) {
    return std::string("'" TEZRIN_PLAYER_EXE "' ") + args;
}

struct TempDir {
    fs::path path;
    TempDir() {
        std::string p = (fs::temp_directory_path() / "player-test-XXXXXX").string();
        if (mkdtemp(p.data())) path = p;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};
}  // namespace

TEST(PlayerTool, PlaysASpanOfDesertAndItsReportIsWhatTheGameDidWithItsKeys) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    const fs::path script = dir.path / "played.txt";
    std::string out;
    ASSERT_EQ(run(player("--level Desert --seed 1 --max-frames " + std::to_string(SPAN) + " --script '" +
                             script.string() + "'"),
                  &out),
              0)
        << out;

    // The level's row: frames, furthest x, its share of the width, coins against the key's 50.
    std::smatch row;
    ASSERT_TRUE(std::regex_search(
        out, row, std::regex(R"(\| Desert \| 1 \| (\d+) \| (\d+) \| (\d+) % \| (\d+) / 50 \| (yes|no) \| (yes|no) \| no \|)")))
        << out;
    EXPECT_EQ(std::stoi(row[1]), SPAN);
    const double furthest = std::stod(row[2]);
    EXPECT_GT(furthest, DOOR_X + 100) << "the player never walked out from the door";
    EXPECT_LE(furthest, DESERT_WIDTH);
    EXPECT_NEAR(std::stod(row[3]), 100 * furthest / DESERT_WIDTH, 1);

    // The last life's row: the frames ran out, with the hero's place then.
    std::smatch end;
    ASSERT_TRUE(std::regex_search(out, end, std::regex(R"(\| frames ran out \| (\d+), (\d+) \| (\d+) \| (\d+) \|)")))
        << out;

    // The same keys, replayed by the game itself, leave the hero where the report says.
    const fs::path dump = dir.path / "end.json";
    std::string game;
    ASSERT_EQ(run(std::string("'" TEZRIN_EXE "' --headless --input '") + script.string() + "' --frames " +
                      std::to_string(SPAN) + " --data-dir '" + (dir.path / "data").string() + "' --dump-state '" +
                      dump.string() + "'",
                  &game),
              0)
        << game;
    std::ifstream in(dump);
    const auto state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << game;
    ASSERT_TRUE(state["level"].is_object() && state["level"]["hero"].is_object()) << state.dump();
    const auto& hero = state["level"]["hero"];
    EXPECT_NEAR(hero["x"].get<double>(), std::stod(end[1]), 1);
    EXPECT_NEAR(hero["y"].get<double>(), std::stod(end[2]), 1);
    EXPECT_EQ(hero["coins"].get<int>(), std::stoi(end[4]));
    EXPECT_LE(hero["x"].get<double>(), furthest + 0.5);
}

struct BadLine {
    const char* args;
    const char* says;
};

class PlayerToolRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(PlayerToolRefuses, ABadCommandLineWithAClearMessage) {
    std::string out;
    EXPECT_EQ(run(player(GetParam().args), &out), 2) << out;
    EXPECT_NE(out.find(GetParam().says), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Lines, PlayerToolRefuses,
                         ::testing::Values(BadLine{"", "give one of --level LEVEL or --all"},
                                           BadLine{"--level Moon", "'Moon' is not a level"},
                                           BadLine{"--level", "--level needs a value"},
                                           BadLine{"--level Desert --all", "give one of --level LEVEL or --all"},
                                           BadLine{"--level Desert --seed -3", "'-3' is not a whole number"},
                                           BadLine{"--level Desert --max-frames 0", "'0' is not a whole number"},
                                           BadLine{"--level Desert --max-frames 12x", "'12x' is not a whole number"},
                                           BadLine{"--all --script /tmp/x", "--script goes with --level"},
                                           BadLine{"--level Desert --fast", "unknown option '--fast'"}));
