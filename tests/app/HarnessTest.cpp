// Whole runs of the real program from scripts: the same script gives the same state, and a
// recorded session replays to the same state.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {
using testrun::slurp;
int run(const std::string& args, std::string* out = nullptr, const std::string& env = "") {
    return testrun::runGame(args, out, env);
}

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-harness-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    // Each run gets a data folder of its own, so saved progress cannot leak between runs.
    std::string data(const std::string& tag) { return "--data-dir '" + (dir / ("data-" + tag)).string() + "'"; }
    fs::path dir;
};

const char* MENU_SCRIPT =
    "seed 3\n"
    "at 10 click 300 200\n"  // Play
    "at 90 tap Z\n"  // any key on the map starts the level under the arrow
    "at 160 press Right\n"
    "at 200 tap Z\n"
    "at 230 release Right\n";
}  // namespace

TEST_F(HarnessTest, TheSameScriptGivesByteIdenticalDumps) {
    auto script = write("menu.txt", MENU_SCRIPT);
    std::string out;
    for (const char* tag : {"a", "b"}) {
        ASSERT_EQ(run("--headless --frames 300 --input '" + script.string() + "' --dump-state '" +
                          (dir / (std::string(tag) + ".json")).string() + "' --dump-every 50 " + data(tag),
                      &out),
                  0)
            << out;
    }
    std::string a = slurp(dir / "a.json"), b = slurp(dir / "b.json");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    // One line every 50 frames plus the end state, each a whole JSON object.
    std::istringstream lines(a);
    int n = 0;
    for (std::string l; std::getline(lines, l); ++n) {
        auto j = nlohmann::json::parse(l);
        for (const char* k :
             {"frame", "clockMs", "screen", "curLevel", "mute", "gameData", "savedData", "level", "stateHash"})
            EXPECT_TRUE(j.contains(k)) << k;
    }
    EXPECT_EQ(n, 7);
}

TEST_F(HarnessTest, ARecordedLiveSessionReplaysToTheSameState) {
    auto script = write("menu.txt", MENU_SCRIPT);
    auto rec = dir / "run.replay";
    std::string out;
    // A windowed run (dummy video driver) on the real clock, driven by the script and recorded.
    ASSERT_EQ(run("--frames 260 --input '" + script.string() + "' --record '" + rec.string() + "' --dump-state '" +
                      (dir / "live.json").string() + "' " + data("live"),
                  &out),
              0)
        << out;
    ASSERT_EQ(run("--headless --frames 260 --replay '" + rec.string() + "' --dump-state '" +
                      (dir / "replay.json").string() + "' " + data("replay"),
                  &out),
              0)
        << out;
    auto live = nlohmann::json::parse(slurp(dir / "live.json"));
    auto replay = nlohmann::json::parse(slurp(dir / "replay.json"));
    EXPECT_EQ(live["clockMs"], replay["clockMs"]);
    EXPECT_EQ(live["stateHash"], replay["stateHash"]);
    EXPECT_EQ(live["screen"], replay["screen"]);
}

TEST_F(HarnessTest, AReplayOfAnotherFormatIsRefused) {
    auto rec = write("old.replay", "format 99\nseed 1\nat 3 tap Z\n");
    std::string out;
    EXPECT_EQ(run("--headless --replay '" + rec.string() + "' " + data("x"), &out), 2);
    EXPECT_NE(out.find("format 99"), std::string::npos) << out;
}

TEST_F(HarnessTest, ABadScriptStopsBeforeAnythingRuns) {
    auto bad = write("bad.txt", "at 1 press Z\nat 0 press X\n");
    auto shot = dir / "never.png";
    std::string out;
    EXPECT_EQ(
        run("--headless --frames 5 --screenshot '" + shot.string() + "' --input '" + bad.string() + "' " + data("y"),
            &out),
        2);
    EXPECT_NE(out.find("bad.txt:2"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(shot));
}
