// Every level played to its end by the real program, headless, from the scripts beside this file:
// the coins the key needs, the key, the lamp, the door, the level-completed screen, a key, and the
// map again with the level ticked and the next one open. The whole-game script goes from the menu
// through all four levels; it is the four level scripts joined here by the planner (--join), so it
// cannot fall out of step with them. When a script stops completing, the failure names the frame
// and where the hero was, so it can be found again (tools/walkthrough) or played by hand (--record).
// Each script is played once: the golden state hashes (tests/app/LevelReplayTest.cpp) and the
// drawn-frames test already prove that a run repeats.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/LevelNames.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
struct Walk {
    const char* script;  // tests/walkthroughs/<script>.txt, or the name of the joined script
    std::vector<const char*> levels;  // completed in this order
    bool joined = false;  // made at test time from the level scripts of `levels`
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.script; }

const Walk WALKS[] = {
    {"Desert", {"Desert"}},
    {"City", {"City"}},
    {"Forest", {"Forest"}},
    {"Castle", {"Castle"}},
    // From the menu: "Play", the map, the four levels in a row, the game-completed screen.
    {"WholeGame", {"Desert", "City", "Forest", "Castle"}, true},
};

constexpr int DUMP_EVERY = 30;
constexpr int AFTER_LAST_INPUT = 400;  // frames run on after the script's last line: the map settles

int levelNumber(const std::string& name) { return levelIndex(name) + 1; }

long long lastFrameOf(const std::string& text) {
    long long last = 0;
    std::istringstream in(text);
    std::string line;
    static const std::regex at(R"(^\s*at\s+(\d+)\s)");
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, at)) last = std::max(last, std::stoll(m[1]));
    return last;
}

std::string describe(const json& row) {
    std::ostringstream s;
    s << "frame " << row.value("frame", -1LL) << ", screen " << row.value("screen", std::string("?"));
    if (row.contains("level") && row["level"].is_object()) {
        const json& lv = row["level"];
        s << ", " << lv.value("name", std::string("?")) << " " << lv.value("state", std::string("?"));
        if (lv["hero"].is_object()) {
            const json& h = lv["hero"];
            s << ", hero at (" << int(h.value("x", 0.0)) << ", " << int(h.value("y", 0.0)) << ") "
              << h.value("state", std::string("?")) << ", coins " << h.value("coins", 0) << "/"
              << lv.value("numCoinsToGetKey", 0) << ", health " << h.value("health", 0.0) << ", holding "
              << h["items"].dump();
        }
    }
    return s.str();
}

class WalkthroughTest : public ::testing::TestWithParam<Walk> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-walk-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        script = GetParam().joined ? join() : scriptPath(GetParam().script);
        if (script.empty()) return;  // join() failed the test
        std::ifstream in(script);
        ASSERT_TRUE(in) << script << " is missing";
        std::stringstream ss;
        ss << in.rdbuf();
        frames = lastFrameOf(ss.str()) + AFTER_LAST_INPUT;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static fs::path scriptPath(const std::string& name) {
        return fs::path(TEZRIN_SOURCE_DIR) / "tests" / "walkthroughs" / (name + ".txt");
    }
    // The level scripts joined into one run from the menu, as the walkthroughs README shows.
    fs::path join() {
        const fs::path out = dir / (std::string(GetParam().script) + ".txt");
        std::string cmd = std::string("env -u DISPLAY SDL_AUDIODRIVER=dummy '" TEZRIN_WALKTHROUGH_EXE
                                      "' --whole --seed 1 --max-frames 400000");
        for (const char* level : GetParam().levels) cmd += " --join '" + scriptPath(level).string() + "'";
        cmd += " --out '" + out.string() + "' >'" + (dir / "join.log").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ADD_FAILURE() << "the level scripts do not join: " << cmd << "\n" << slurpText(dir / "join.log");
            return {};
        }
        return out;
    }
    static std::string slurpText(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Plays the script; returns the dump's rows, the end state last.
    std::vector<json> play(const std::string& tag) {
        const fs::path out = dir / (tag + ".jsonl");
        const std::string cmd =
            std::string("env -u DISPLAY SDL_AUDIODRIVER=dummy '" TEZRIN_EXE "' --headless --input '") +
            script.string() + "' --frames " + std::to_string(frames) + " --dump-every " + std::to_string(DUMP_EVERY) +
            " --dump-state '" + out.string() + "' --data-dir '" + (dir / tag).string() + "' >/dev/null 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::vector<json> rows;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) rows.push_back(json::parse(line, nullptr, false));
        return rows;
    }
    json progressFile(const std::string& tag) {
        std::ifstream in(dir / tag / "com.orvantis.games.Tezrin" / "progress.json");
        return json::parse(in, nullptr, false);
    }
    // Where the run stood when it stopped getting anywhere: the last rows with the hero in a
    // level, the first time he died, and the end.
    static std::string lastRows(const std::vector<json>& rows) {
        std::string s;
        int shown = 0;
        for (auto it = rows.rbegin(); it != rows.rend() && shown < 3; ++it)
            if ((*it)["level"].is_object() && (*it)["level"]["hero"].is_object()) {
                s = "\n  " + describe(*it) + s;
                ++shown;
            }
        if (s.empty()) s = "\n  (the hero was never seen in a level)";
        for (const json& r : rows)
            if (r["level"].is_object() && r["level"]["state"] == "dying") {
                s += "\n  he died: " + describe(r);
                break;
            }
        return s + "\n  the run ended at " + describe(rows.back());
    }
    fs::path dir, script;
    long long frames = 0;
};
}  // namespace

TEST_P(WalkthroughTest, CompletesEveryLevelAndSavesTheProgress) {
    if (script.empty()) return;
    const auto rows = play("a");
    ASSERT_GE(rows.size(), 2u);
    const json& end = rows.back();
    ASSERT_TRUE(end.is_object());
    // Each level reached its completed state, in the order given.
    std::vector<std::string> done;
    for (const json& r : rows)
        if (r.is_object() && r["level"].is_object() && r["level"]["state"] == "completed" &&
            (done.empty() || done.back() != r["level"]["name"]))
            done.push_back(r["level"]["name"]);
    std::vector<std::string> want(GetParam().levels.begin(), GetParam().levels.end());
    ASSERT_EQ(done, want) << "the walkthrough stopped completing levels; where the hero was:" << lastRows(rows);
    EXPECT_EQ(end["screen"], "map") << describe(end);
    const json saved = progressFile("a");
    ASSERT_TRUE(saved.is_object() && saved["progress"].is_object()) << "no readable progress file";
    for (const std::string& level : want) {
        const std::string key = level + "Score";
        EXPECT_GT(end["gameData"][key].get<long long>(), 0) << key;
        EXPECT_EQ(end["savedData"][key], end["gameData"][key]) << key << ": the best score is not the one saved";
        EXPECT_EQ(saved["progress"][key], end["gameData"][key]) << key << " in progress.json";
    }
    // After the last level the game-completed screen is up over the map.
    if (want.size() == 4) {
        EXPECT_EQ(end["map"]["gameCompleted"], true) << describe(end);
    }
    // The level after the last one completed is open (5: all four done).
    const int next = levelNumber(want.back()) + 1;
    EXPECT_EQ(end["savedData"]["currentLevel"], next);
    EXPECT_EQ(saved["progress"]["currentLevel"], next);
}

INSTANTIATE_TEST_SUITE_P(Walkthroughs, WalkthroughTest, ::testing::ValuesIn(WALKS),
                         [](const ::testing::TestParamInfo<Walk>& p) { return std::string(p.param.script); });
