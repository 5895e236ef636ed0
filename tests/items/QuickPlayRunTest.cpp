// A scripted quick-play run of the real program: the hero collects two coins, catches the key and
// the lamp, and walks into the door; the level-completed sum shows, a key goes back to the map and
// the saved file holds the level's score, which opens the next one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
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

TEST_P(QuickPlayRun, TwoCoinsTheKeyTheLampAndTheDoorCompleteTheLevel) {
    const Route& r = GetParam();
    const fs::path out = dir / "run.json";
    const std::string cmd = std::string("env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TEZRIN_EXE
                                        "' --headless --quick-play --start ") +
        r.level + " --input '" TEZRIN_SOURCE_DIR "/tests/items/scripts/quick-" + r.level + ".txt' --frames " +
        std::to_string(r.frames) + " --dump-every 10 --dump-state '" + out.string() + "' --data-dir '" +
        (dir / "data").string() + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

    std::ifstream in(out);
    std::vector<nlohmann::json> dumps;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) dumps.push_back(nlohmann::json::parse(line));
    ASSERT_FALSE(dumps.empty());
    int mostCoins = 0;
    bool heldBoth = false, presented = false, sumShown = false;
    for (const auto& d : dumps) {
        if (!d["level"].is_object()) continue;
        const auto& lv = d["level"];
        presented = presented || lv["exitKey"] == "presenting";
        sumShown = sumShown || (lv["state"] == "completed" && lv["message"] == "levelCompleted");
        const auto& hero = lv["hero"];
        if (!hero.is_object()) continue;
        mostCoins = std::max(mostCoins, hero["coins"].get<int>());
        const auto items = hero["items"].get<std::vector<std::string>>();
        heldBoth = heldBoth ||
            (std::find(items.begin(), items.end(), "ExitKey") != items.end() &&
             std::find(items.begin(), items.end(), "Lamp") != items.end());
    }
    EXPECT_GE(mostCoins, 2);
    EXPECT_TRUE(presented);
    EXPECT_TRUE(heldBoth);
    EXPECT_TRUE(sumShown);
    // The key after the sum went back to the map, one level further on.
    const auto& last = dumps.back();
    EXPECT_TRUE(last["level"].is_null());
    EXPECT_EQ(last["screen"], "map");
    EXPECT_EQ(last["curLevel"], r.index + 1);
    // The score is in the file itself: it is what opens the next level on the map.
    const std::string score = std::string(r.level) + "Score";
    std::ifstream saved(dir / "data" / "com.orvantis.games.Tezrin" / "progress.json");
    ASSERT_TRUE(saved) << "no saved progress";
    const auto progress = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_FALSE(progress.is_discarded());
    const auto& values = progress.contains("progress") ? progress["progress"] : progress;
    ASSERT_TRUE(values.contains(score)) << progress.dump();
    EXPECT_GT(values[score].get<int>(), 0);
    EXPECT_EQ(values[score], last["savedData"][score]);
}

INSTANTIATE_TEST_SUITE_P(Levels, QuickPlayRun,
                         ::testing::Values(Route{"Desert", 0, 1760}, Route{"City", 1, 1580}, Route{"Forest", 2, 2400},
                                           Route{"Castle", 3, 1260}),
                         [](const auto& p) { return std::string(p.param.level); });
}  // namespace
