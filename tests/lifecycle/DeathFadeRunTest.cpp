// The real program, from the menu: Desert started from the map three times, the hero run into the
// fire past the valley each time, and during every death fade the player tries Space, Escape
// and "Yes" (Left, Return, and a click where "Yes" would be). Each fade still ends the attempt: the
// map comes back with one life fewer, and after the last life the game-over screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunGame.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {
constexpr int EVERY = 10;
constexpr long long START_KEY = 260;  // the key on the map that starts the first attempt
constexpr int CYCLE = 3;  // the clock's cycle of whole milliseconds (16, 17, 17), in frames

class DeathFadeRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-deathfade-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::vector<json> run(const std::string& tag, const std::string& script, long long frames) {
        const fs::path in = dir / (tag + ".txt"), out = dir / (tag + ".jsonl");
        std::ofstream(in) << script;
        const std::string command = "--headless --input '" + in.string() + "' --frames " + std::to_string(frames) +
            " --dump-every " + std::to_string(EVERY) + " --dump-state '" + out.string() + "' --data-dir '" +
            (dir / tag).string() + "'";
        std::string output;
        EXPECT_EQ(testrun::runGame(command, &output), 0) << command << "\n" << output;
        std::vector<json> rows;
        std::ifstream f(out);
        for (std::string line; std::getline(f, line);) rows.push_back(json::parse(line, nullptr, false));
        return rows;
    }
    static std::string levelState(const json& r) {
        return r.contains("level") && r["level"].is_object() ? r["level"].value("state", "") : "";
    }
    // One attempt from the map, `shift` frames after the first: the first note closed, then a run
    // to the right with a jump every 40 frames over the valley, and on into the fire past it.
    static std::string attempt(long long shift) {
        std::ostringstream s;
        s << "at " << START_KEY + shift << " tap Q\n"
          << "at " << 876 + shift << " tap Space\n"
          << "at " << 877 + shift << " press Right\n";
        for (int f = 961; f <= 1361; f += 40) s << "at " << f + shift << " tap Z\n";
        return s.str();
    }
    fs::path dir;
};

TEST_F(DeathFadeRun, SpaceEscapeAndYesDuringEveryFadeStillCostALifeAndTheLastEndsTheGame) {
    // Where the first attempt's hero dies and when the map is back, found by playing it.
    const std::string menu = "at 200 click 300 155\n";
    std::vector<json> probe = run("probe", menu + attempt(0), 4000);
    long long died = -1, mapAgain = -1;
    for (const json& r : probe) {
        if (died < 0 && levelState(r) == "dying") died = r["frame"];
        if (died >= 0 && mapAgain < 0 && r["screen"] == "map") mapAgain = r["frame"];
    }
    ASSERT_GT(died, 0) << "the run into the fire no longer ends the hero";
    ASSERT_GT(mapAgain, died);
    // Each attempt starts a whole number of clock cycles after the first, a second after the map
    // is back (keys start a level from then), so it plays frame for frame as the first.
    long long period = mapAgain + 90 - START_KEY;
    period += (CYCLE - period % CYCLE) % CYCLE;

    std::ostringstream script;
    script << menu;
    for (int k = 0; k < 3; ++k) {
        const long long shift = k * period, d = died + shift;
        script << attempt(shift) << "at " << d + 30 << " tap Space\n"
               << "at " << d + 60 << " tap Escape\n"
               << "at " << d + 90 << " tap Left\n"
               << "at " << d + 100 << " tap Return\n"
               << "at " << d + 110 << " click 240 200\n"  // "Yes" of an exit box, had one opened
               << "at " << d + 120 << " tap Space\n"
               << "at " << d + 130 << " release Right\n";
    }
    std::vector<json> rows = run("three", script.str(), 2 * period + mapAgain + 100);
    ASSERT_FALSE(rows.empty());

    // The screens in order, each with the lives it showed, and the level's states after each death.
    std::vector<std::pair<std::string, int>> screens;
    int deaths = 0;
    bool playedAfterDeath = false, dying = false;
    for (const json& r : rows) {
        const std::string screen = r["screen"], st = levelState(r);
        const int lives = r["gameData"].value("lives", -1);
        if (screens.empty() || screens.back().first != screen) screens.push_back({screen, lives});
        if (st == "dying" && !dying) ++deaths;
        if (dying && (st == "playing" || st == "asking")) playedAfterDeath = true;
        dying = st == "dying" || (dying && screen == "level");
    }
    EXPECT_EQ(deaths, 3);
    EXPECT_FALSE(playedAfterDeath) << "a key during the fade brought the level back";
    std::vector<std::pair<std::string, int>> maps;
    for (auto& s : screens)
        if (s.first == "map" || s.first == "gameOver") maps.push_back(s);
    const std::vector<std::pair<std::string, int>> expected = {{"map", 3}, {"map", 2}, {"map", 1}, {"gameOver", 0}};
    EXPECT_EQ(maps, expected);
    EXPECT_EQ(rows.back()["screen"], "gameOver");
}

}  // namespace
