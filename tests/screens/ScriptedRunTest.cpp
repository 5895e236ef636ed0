// The real program, headless, played the normal way from its loading screen by an input script:
// the menu's "Play", the map, a key (or on the phone a touch) on Desert, and a second run over the
// same data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
class ScriptedRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-scripted-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    nlohmann::json run(const std::string& script, int frames, const std::string& extra = "") {
        static int n = 0;
        fs::path in = dir / ("script" + std::to_string(++n) + ".txt"),
                 out = dir / ("dump" + std::to_string(n) + ".json");
        std::ofstream(in) << script;
        std::string cmd = std::string("env -u DISPLAY SDL_AUDIODRIVER=dummy '" TEZRIN_EXE "' --headless ") + extra +
            " --input '" + in.string() + "' --frames " + std::to_string(frames) + " --dump-state '" + out.string() +
            "' --data-dir '" + (dir / "data").string() + "' >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream f(out);
        return nlohmann::json::parse(f, nullptr, false);
    }
    void saveProgress(const nlohmann::json& progress) {
        fs::create_directories(dir / "data" / "com.orvantis.games.Tezrin");
        std::ofstream(dir / "data" / "com.orvantis.games.Tezrin" / "progress.json")
            << nlohmann::json{{"format", 1}, {"progress", progress}};
    }
    fs::path dir;
};
}  // namespace

TEST_F(ScriptedRun, FromTheLoadingScreenPlayOpensTheMapAndAKeyStartsDesert) {
    auto d = run("at 200 click 300 155\n", 260);
    EXPECT_EQ(d["screen"], "map");
    EXPECT_EQ(d["savedData"]["currentLevel"], 1);
    d = run("at 200 click 300 155\nat 260 tap Q\n", 330);
    EXPECT_EQ(d["screen"], "level");
    EXPECT_EQ(d["level"]["name"], "Desert");
    EXPECT_TRUE(fs::exists(dir / "data" / "com.orvantis.games.Tezrin" / "analytics.jsonl"));
}

TEST_F(ScriptedRun, ASecondRunOverSavedScoresOpensOnTheSameMapState) {
    saveProgress({{"DesertScore", 640}, {"totalScore", 640}});
    auto d = run("at 200 click 300 155\n", 260);
    EXPECT_EQ(d["screen"], "map");
    EXPECT_EQ(d["gameData"]["DesertScore"], 640);
    EXPECT_EQ(d["savedData"]["currentLevel"], 2);  // City open
    // A key starts the level under the arrow: Desert again, since every launch points at it.
    d = run("at 200 click 300 155\nat 260 tap Q\n", 330);
    EXPECT_EQ(d["level"]["name"], "Desert");
}

TEST_F(ScriptedRun, ThePhoneIsPlayedByTouchesAndSendsNoAnalytics) {
    saveProgress({{"DesertScore", 640}, {"totalScore", 640}});
    // "Play", then a tap on City, open since Desert is done.
    auto d =
        run("at 200 touch 1 begin 300 170\nat 202 touch 1 end 300 170\nat 260 touch 2 begin 280 100\nat 262 touch 2 "
            "end 280 100\n",
            330, "--phone");
    EXPECT_EQ(d["screen"], "level");
    EXPECT_EQ(d["level"]["name"], "City");
    EXPECT_FALSE(fs::exists(dir / "data" / "com.orvantis.games.Tezrin" / "analytics.jsonl"));
}
