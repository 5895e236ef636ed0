// The real program as a desktop player meets it: the window's first mode and size against what was
// remembered and what the command line says, and the way out from the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {

class DesktopRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-desktop-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path app() const { return dir / "data" / "com.orvantis.games.Tezrin"; }
    void remember(const nlohmann::json& settings) const {
        fs::create_directories(app());
        std::ofstream(app() / "settings.json") << nlohmann::json{{"format", 1}, {"settings", settings}};
    }
    std::string data() const { return " --data-dir '" + (dir / "data").string() + "'"; }
    // A headless run of `script` for up to `frames` frames; the end state.
    nlohmann::json play(const std::string& script, int frames, int* code = nullptr) {
        std::ofstream(dir / "script.txt") << script;
        std::string out;
        int c = testrun::runGame("--headless --input '" + (dir / "script.txt").string() + "' --frames " +
                                     std::to_string(frames) + " --dump-state '" + (dir / "end.json").string() + "'" +
                                     data(),
                                 &out);
        if (code) *code = c;
        EXPECT_EQ(c, 0) << out;
        return nlohmann::json::parse(testrun::slurp(dir / "end.json"), nullptr, false);
    }
    fs::path dir;
};

TEST_F(DesktopRunTest, TheCommandLinesWindowWinsOverARememberedFullscreenForOneRun) {
    // SDL's stand-in display is 1024 x 768: a remembered 4 x (2400 x 1400) cannot fit it.
    remember({{"fullscreen", true}, {"scale", 4}});
    struct Case {
        const char* args;
        const char* window;
    };
    const Case cases[] = {
        {"", "window 600 x 350, desktop fullscreen"},
        {"--windowed", "window 600 x 350, windowed"},
        {"--fullscreen=false", "window 600 x 350, windowed"},
        {"--scale 1", "window 600 x 350, windowed"},
        {"--fullscreen --scale 1", "window 600 x 350, desktop fullscreen"},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_EQ(testrun::runGame(std::string("--frames 2 --trace ") + c.args + data(), &out), 0) << out;
        EXPECT_NE(out.find(c.window), std::string::npos) << c.args << "\n" << out;
        // Nothing the command line chose is remembered.
        auto saved = nlohmann::json::parse(testrun::slurp(app() / "settings.json"));
        EXPECT_EQ(saved["settings"]["fullscreen"], true) << c.args;
        EXPECT_EQ(saved["settings"]["scale"], 4) << c.args;
    }
    std::string out;
    testrun::runGame("--frames 2 --trace" + data(), &out);
    EXPECT_NE(out.find("window scale 4 does not fit the 1024 x 768 desktop; opening at scale 1"), std::string::npos)
        << out;
    EXPECT_EQ(testrun::runGame("--windowed --fullscreen --frames 1" + data(), &out), 2) << out;
}

TEST_F(DesktopRunTest, EscapeOnTheMenuAndYesEndTheRunThroughItsNormalEnd) {
    // The question opens with "No" focused: Right moves to "Yes", Return answers.
    auto d = play("at 200 tap Escape\nat 205 tap Right\nat 210 tap Return\n", 600);
    ASSERT_FALSE(d.is_discarded());  // the end state is written as at any normal end
    EXPECT_EQ(d["screen"], "intro");
    EXPECT_GE(d["frame"], 210);
    EXPECT_LT(d["frame"], 215);
    // "No" keeps the game going, and so does Escape on the question.
    d = play("at 200 tap Escape\nat 210 tap Return\nat 220 tap Escape\nat 230 tap Escape\n", 300);
    EXPECT_EQ(d["frame"], 299);
    // The menu's own Quit item, answered with the pointer.
    d = play("at 260 click 300 290\nat 270 click 270 210\n", 600);
    EXPECT_GE(d["frame"], 270);
    EXPECT_LT(d["frame"], 275);
}

// Every file below `root`, with its contents.
std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) files[fs::relative(it->path(), root).string()] = testrun::slurp(it->path());
    return files;
}

class PlayersFoldersTest : public DesktopRunTest {
protected:
    void SetUp() override {
        DesktopRunTest::SetUp();
        fs::create_directories(dir / "tmp");
        env = "HOME='" + (dir / "home").string() + "' XDG_DATA_HOME='" + (dir / "home/data").string() +
              "' XDG_CONFIG_HOME='" + (dir / "home/config").string() + "' XDG_STATE_HOME='" +
              (dir / "home/state").string() + "' TMPDIR='" + (dir / "tmp").string() + "'";
    }
    static void write(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string env;
};

TEST_F(PlayersFoldersTest, ScriptedRunsWithoutADataFolderLeaveThePlayersFilesAlone) {
    write(dir / "home/config/tezrin/settings.json", R"({"format": 1, "settings": {"mute": false}})");
    write(dir / "home/data/com.orvantis.games.Tezrin/progress.json", R"({"format": 1, "progress": {"DesertScore": 7}})");
    const auto before = filesUnder(dir / "home");
    // The mute button and "Play": a setting and a page view, each written somewhere at once.
    std::ofstream(dir / "script.txt") << "at 200 click 560 30\nat 230 click 300 155\n";
    const std::string runs[] = {
        "--headless --input '" + (dir / "script.txt").string() + "' --frames 260",
        "--headless --monkey 5 --frames 300",
        "--headless --frames 5",
    };
    for (const std::string& args : runs) {
        std::string out;
        ASSERT_EQ(testrun::runGame(args + " --dump-state '" + (dir / "end.json").string() + "'", &out, env), 0)
            << args << "\n" << out;
        EXPECT_EQ(filesUnder(dir / "home"), before) << args;
        EXPECT_TRUE(fs::is_empty(dir / "tmp")) << args << ": the run's own folder was left behind";
    }
    std::string out;
    testrun::runGame("--headless --input '" + (dir / "script.txt").string() + "' --frames 260 --dump-state '" +
                         (dir / "end.json").string() + "'",
                     &out, env);
    auto d = nlohmann::json::parse(testrun::slurp(dir / "end.json"));
    EXPECT_EQ(d["mute"], true);  // the click did reach the game
    EXPECT_EQ(d["gameData"]["DesertScore"], 0);  // and the player's progress was not read
}

TEST_F(PlayersFoldersTest, APlayersRunMovesTheOldSettingsOverOnceAndPlaysWithThem) {
    const std::string old = R"({"format": 1, "settings": {"mute": true, "musicVolume": 0.5}})";
    write(dir / "home/data/com.orvantis.games.Tezrin/settings.json", old);
    write(dir / "home/data/com.orvantis.games.Tezrin/analytics.jsonl", "{\"seq\":1}\n");
    std::string out;
    ASSERT_EQ(testrun::runGame("--frames 2 --dump-state '" + (dir / "end.json").string() + "'", &out, env), 0) << out;
    EXPECT_EQ(testrun::slurp(dir / "home/config/tezrin/settings.json"), old);
    EXPECT_EQ(testrun::slurp(dir / "home/state/tezrin/analytics.jsonl").rfind("{\"seq\":1}\n", 0), 0u);
    EXPECT_FALSE(fs::exists(dir / "home/data/com.orvantis.games.Tezrin/settings.json"));
    EXPECT_FALSE(fs::exists(dir / "home/data/com.orvantis.games.Tezrin/analytics.jsonl"));
    auto d = nlohmann::json::parse(testrun::slurp(dir / "end.json"));
    EXPECT_EQ(d["mute"], true);
}

TEST_F(DesktopRunTest, PlayMoreGamesOpensItsAddressInTheSystemsBrowser) {
    // A stand-in for the desktop's opener, found first on the PATH, writes down what it was given.
    fs::create_directories(dir / "bin");
    std::ofstream(dir / "bin" / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (dir / "opened").string()
                                            << ".part' && mv '" << (dir / "opened").string() << ".part' '"
                                            << (dir / "opened").string() << "'\n";
    fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
    std::ofstream(dir / "script.txt") << "at 200 click 300 215\n";
    std::string out;
    // A window run (SDL's stand-in display): the headless one has no browser.
    ASSERT_EQ(testrun::runGame("--input '" + (dir / "script.txt").string() + "' --frames 215" + data(), &out,
                               "PATH='" + (dir / "bin").string() + ":'\"$PATH\""),
              0)
        << out;
    for (int i = 0; i < 300 && !fs::exists(dir / "opened"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(testrun::slurp(dir / "opened"), "https://play.orvantis.example/?src=tezrin_menu\n");
}

TEST_F(DesktopRunTest, KeysAndVolumesSetOnTheOptionsScreenAreKeptAndPlayAfterARestart) {
    // Options, the music's "-", then Jump's first key and K.
    play("at 260 click 300 263\nat 290 click 187 80\nat 300 click 478 160\nat 310 tap K\n", 320);
    auto saved = nlohmann::json::parse(testrun::slurp(app() / "settings.json"));
    EXPECT_EQ(saved["settings"]["keys"]["jump"], nlohmann::json::array({'K', 'A'})) << saved.dump();
    EXPECT_DOUBLE_EQ(saved["settings"]["musicVolume"].get<double>(), 0.9);
    // The next run: K jumps in the desert, Z (given away) does not.
    for (const char* k : {"K", "Z"}) {
        SCOPED_TRACE(k);
        auto d = play(std::string("start Desert\nat 615 tap Space\nat 640 press ") + k + "\n", 650);
        ASSERT_EQ(d["screen"], "level");
        EXPECT_EQ(d["level"]["hero"]["onAir"], std::string(k) == "K");
    }
}

TEST_F(DesktopRunTest, ThePauseBoxOpensTheOptionsAndTheirKeysStayOutOfThePausedLevel) {
    const std::string script =
        "start Desert\nat 615 tap Space\nat 640 tap Space\nat 670 click 300 245\nat 700 tap Space\n"
        "at 705 tap Escape\n";
    // Space and Escape went to the options screen: the level is still paused, with no exit question.
    auto d = play(script, 704);
    EXPECT_EQ(d["level"]["mode"], "pause");
    EXPECT_EQ(d["level"]["message"], "pause");
    d = play(script, 712);
    EXPECT_EQ(d["level"]["mode"], "pause");
    EXPECT_EQ(d["level"]["message"], "pause");
    // Escape closed the screen; Space now resumes as ever.
    d = play(script + "at 715 tap Space\n", 740);
    EXPECT_EQ(d["level"]["mode"], "play");
}

}  // namespace
