// A scripted quick-play run of the real program: the hero collects two coins, catches the key and
// the lamp, and walks into the door; the level reports itself completed and the next one opens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
struct Route {
    const char* level;
    int index;  // the level's place in the game's order
    int frames;
};

class QuickPlayRun : public ::testing::TestWithParam<Route> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-quickplay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

// Off while its scripts are re-recorded for the level's start screen and the real goblins (next commit).
TEST_P(QuickPlayRun, DISABLED_TwoCoinsTheKeyTheLampAndTheDoorCompleteTheLevel) {
    const Route& r = GetParam();
    const fs::path out = dir / "run.json";
    const std::string cmd = std::string("env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TEZRIN_EXE
                                        "' --headless --quick-play --start ") +
                            r.level + " --input '" TEZRIN_SOURCE_DIR "/tests/items/scripts/quick-" + r.level +
                            ".txt' --frames " + std::to_string(r.frames) + " --dump-every 10 --dump-state '" + out.string() +
                            "' --data-dir '" + (dir / "data").string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

    std::ifstream in(out);
    std::vector<nlohmann::json> dumps;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) dumps.push_back(nlohmann::json::parse(line));
    ASSERT_FALSE(dumps.empty());
    int mostCoins = 0;
    bool heldBoth = false, presented = false;
    for (const auto& d : dumps) {
        if (!d["level"].is_object()) continue;
        const auto& lv = d["level"];
        presented = presented || lv["exitKey"] == "presenting";
        const auto& hero = lv["hero"];
        if (!hero.is_object()) continue;
        mostCoins = std::max(mostCoins, hero["coins"].get<int>());
        const auto items = hero["items"].get<std::vector<std::string>>();
        heldBoth = heldBoth || (std::find(items.begin(), items.end(), "ExitKey") != items.end() &&
                                std::find(items.begin(), items.end(), "Lamp") != items.end());
    }
    EXPECT_GE(mostCoins, 2);
    EXPECT_TRUE(presented);
    EXPECT_TRUE(heldBoth);
    // Completed: the level has gone and the game moved on to the next one.
    const auto& last = dumps.back();
    EXPECT_TRUE(last["level"].is_null());
    EXPECT_EQ(last["curLevel"], r.index + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, QuickPlayRun, ::testing::Values(Route{"Desert", 0, 1300}, Route{"Castle", 3, 1100}),
                         [](const auto& p) { return std::string(p.param.level); });
}  // namespace
