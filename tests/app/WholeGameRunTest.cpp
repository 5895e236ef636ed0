// The real program played the normal way, headless and without --start: the menu's "Play", the
// map, Desert started from it and completed (--quick-play), the level-completed sum, back on the
// map with Desert ticked and City open; a second run over the same data folder opens on the same
// map. On the desktop by keys and clicks, on the phone by touches only.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {
struct Variant {
    const char* name;
    const char* script;  // under tests/app/scripts
    const char* extra;
    int frames;
    const char* openMap;  // a second run's way from the menu to the map
};

class WholeGameRun : public ::testing::TestWithParam<Variant> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-whole-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Every dump line of a run (one each 10 frames and the end state last).
    std::vector<nlohmann::json> run(const fs::path& script, int frames, const std::string& extra) {
        static int n = 0;
        const fs::path out = dir / ("dump" + std::to_string(++n) + ".json");
        const std::string cmd =
            std::string("env -u DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TEZRIN_EXE "' --headless ") +
            extra + " --input '" + script.string() + "' --frames " + std::to_string(frames) +
            " --dump-every 10 --dump-state '" + out.string() + "' --data-dir '" + (dir / "data").string() +
            "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::vector<nlohmann::json> dumps;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) dumps.push_back(nlohmann::json::parse(line));
        return dumps;
    }
    nlohmann::json savedProgress() const {
        std::ifstream in(dir / "data" / "com.orvantis.games.Tezrin" / "progress.json");
        auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() && j.contains("progress") ? j["progress"] : nlohmann::json();
    }
    fs::path dir;
};

// The map as the player reads it: which spots are open and ticked, and their score texts.
std::vector<std::tuple<bool, bool, std::string>> spots(const nlohmann::json& dump) {
    std::vector<std::tuple<bool, bool, std::string>> r;
    for (const auto& s : dump["map"]["spots"]) {
        const std::string text = s["text"];
        r.emplace_back(s["open"].get<bool>(), s["ticked"].get<bool>(), text.rfind("Score", 0) == 0 ? text : "");
    }
    return r;
}
}  // namespace

TEST_P(WholeGameRun, FromTheMenuThroughDesertBackToTheMapAndTheSameMapNextTime) {
    const Variant& v = GetParam();
    const auto dumps = run(fs::path(TEZRIN_SOURCE_DIR) / "tests/app/scripts" / v.script, v.frames,
                           std::string("--quick-play ") + v.extra);
    ASSERT_FALSE(dumps.empty());

    // The screens in the order the player meets them, each once.
    std::vector<std::string> seen;
    bool completedSum = false;
    for (const auto& d : dumps) {
        std::string screen = d["screen"];
        if (screen == "levelStarting") screen = "level";
        if (seen.empty() || seen.back() != screen) seen.push_back(screen);
        if (d["level"].is_object())
            completedSum = completedSum ||
                (d["level"]["name"] == "Desert" && d["level"]["state"] == "completed" &&
                 d["level"]["message"] == "levelCompleted");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"intro", "map", "level", "map"}));
    EXPECT_TRUE(completedSum);

    const auto& last = dumps.back();
    ASSERT_EQ(last["screen"], "map");
    const int score = last["savedData"]["DesertScore"];
    EXPECT_GT(score, 0);
    const auto map = spots(last);
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map[0], std::make_tuple(true, true, "Score : " + std::to_string(score)));  // Desert ticked
    EXPECT_TRUE(std::get<0>(map[1]));  // City open
    EXPECT_FALSE(std::get<1>(map[1]));
    EXPECT_FALSE(std::get<0>(map[2]));
    EXPECT_FALSE(std::get<0>(map[3]));
    EXPECT_EQ(last["map"]["arrow"], 1);  // over the level that has just opened
    // The score is in the file, not only in memory.
    const auto saved = savedProgress();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved.value("DesertScore", 0), score);
    EXPECT_EQ(saved.value("totalScore", 0), score);

    // A new launch over the same folder: the same map.
    const fs::path again = dir / "again.txt";
    std::ofstream(again) << v.openMap;
    const auto second = run(again, 300, v.extra);
    ASSERT_FALSE(second.empty());
    ASSERT_EQ(second.back()["screen"], "map");
    EXPECT_EQ(spots(second.back()), map);
    EXPECT_EQ(second.back()["gameData"]["totalScore"], score);
}

INSTANTIATE_TEST_SUITE_P(Variants, WholeGameRun,
                         ::testing::Values(Variant{"Desktop", "whole-game-desktop.txt", "", 2040,
                                                   "at 200 click 300 155\n"},
                                           Variant{"Phone", "whole-game-phone.txt", "--phone", 2040,
                                                   "at 200 touch 1 begin 300 170\nat 202 touch 1 end 300 170\n"}),
                         [](const auto& p) { return std::string(p.param.name); });
