// The real program, headless, in a real level, played by fingers: the `touch` lines of an input
// script. On the phone and on a desktop touch screen (no --phone) a tap does what a click does, once:
// each run is played twice, by taps and by the same presses of the mouse, and the two must pass
// through the very same states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunGame.h"

namespace fs = std::filesystem;

namespace {

// A finger put down at `frame` and lifted on the next frame, where it went down.
struct Tap {
    long long frame;
    double x, y;
};

// Where the controls are in the window.
constexpr double NOTE_X = 300, NOTE_Y = 150;  // the note card, anywhere on it
constexpr double SOUND_X = 557, SOUND_Y = 19;  // the panel's sound button
constexpr double EXIT_X = 525, EXIT_Y = 19;  // the panel's exit button
constexpr double YES_X = 269, NO_X = 349, ANSWER_Y = 212;  // the exit question's buttons
constexpr double MENU_SOUND_X = 570, MENU_SOUND_Y = 19;  // the main menu's sound button
constexpr double JUMP_X = 547, JUMP_Y = 297;  // the phone's jump button
constexpr double MIDDLE_X = 300, MIDDLE_Y = 175;

enum class By { Fingers, Mouse };

// The taps, by fingers or by the mouse, among the script's other lines, in frame order.
std::string script(const std::vector<Tap>& taps, const std::string& others, By by) {
    std::vector<std::pair<long long, std::string>> lines;
    std::istringstream in(others);
    for (std::string l; std::getline(in, l);) {
        long long f = -1;  // lines that are not "at F ..." (start, comments) go first
        std::sscanf(l.c_str(), "at %lld", &f);
        lines.emplace_back(f, l);
    }
    int id = 1;
    auto add = [&](long long f, const std::string& what, const Tap& t) {
        std::ostringstream l;
        l << "at " << f << ' ' << what << ' ' << t.x << ' ' << t.y;
        lines.emplace_back(f, l.str());
    };
    for (const Tap& t : taps) {
        const std::string finger = "touch " + std::to_string(id++);
        add(t.frame, by == By::Fingers ? finger + " begin" : "mouse down", t);
        add(t.frame + 1, by == By::Fingers ? finger + " end" : "mouse up", t);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string s;
    for (const auto& l : lines) s += l.second + "\n";
    return s;
}

class TouchPlay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tezrin-touch-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Every dump line of a headless run: one every 10 frames, then the end state.
    std::vector<nlohmann::json> run(const std::string& text, long long frames, const std::string& extra) {
        const int n = ++runs;
        const fs::path in = dir / ("script" + std::to_string(n) + ".txt"),
                       out = dir / ("dump" + std::to_string(n) + ".jsonl");
        std::ofstream(in) << text;
        std::string log;
        const int code =
            testrun::runGame("--headless " + extra + " --input '" + in.string() + "' --frames " +
                                 std::to_string(frames) + " --dump-every 10 --dump-state '" + out.string() +
                                 "' --data-dir '" + (dir / std::to_string(n)).string() + "'",
                             &log);
        EXPECT_EQ(code, 0) << log;
        std::vector<nlohmann::json> dumps;
        std::ifstream f(out);
        for (std::string line; std::getline(f, line);)
            if (!line.empty()) dumps.push_back(nlohmann::json::parse(line));
        return dumps;
    }
    static const nlohmann::json* at(const std::vector<nlohmann::json>& dumps, long long frame) {
        for (const auto& d : dumps)
            if (d["frame"] == frame) return &d;
        return nullptr;
    }
    // The same run by fingers and by the mouse: equal at every dump line.
    std::vector<nlohmann::json> playBoth(const std::vector<Tap>& taps, const std::string& keys, long long frames,
                                         const std::string& extra) {
        auto byFinger = run(script(taps, keys, By::Fingers), frames, extra);
        auto byMouse = run(script(taps, keys, By::Mouse), frames, extra);
        EXPECT_EQ(byFinger.size(), byMouse.size());
        for (size_t i = 0; i < std::min(byFinger.size(), byMouse.size()); ++i)
            if (byFinger[i]["stateHash"] != byMouse[i]["stateHash"]) {
                ADD_FAILURE() << "taps and clicks part at frame " << byFinger[i]["frame"] << ": "
                              << nlohmann::json::diff(byMouse[i], byFinger[i]).dump();
                break;
            }
        return byFinger;
    }
    fs::path dir;
    int runs = 0;
};

// What the dump shows after each step of the tour.
struct Expect {
    long long frame;
    const char* screen;
    const char* state;  // the level's lifecycle state ("" off the level)
    const char* message;  // what the level shows over the game
    bool mute;
};

struct Variant {
    const char* name;
    const char* extra;
    double playY;  // the main menu's "Play"
    const char* startDesert;  // the map's way into Desert, from frame 260
};

void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

class OnEachDevice : public TouchPlay, public ::testing::WithParamInterface<Variant> {};

// The menu's sound button (twice), "Play", the map, Desert; in the level a tap on the start screen,
// the note, the sound button (twice), the exit button and "No", the exit button again and "Yes",
// back on the map. On the phone by fingers alone; the desktop's map starts a level by a key only.
TEST_P(OnEachDevice, EveryControlOfALevelAnswersATapAsItAnswersAClickOnce) {
    const Variant& v = GetParam();
    const std::vector<Tap> taps = {
        {120, MENU_SOUND_X, MENU_SOUND_Y},  // sound off
        {140, MENU_SOUND_X, MENU_SOUND_Y},  // and on
        {200, 300, v.playY},  // "Play"
        {350, MIDDLE_X, MIDDLE_Y},  // the start screen
        {920, NOTE_X, NOTE_Y},  // the note the hero meets out of the door
        {1000, SOUND_X, SOUND_Y},  // sound off
        {1025, SOUND_X, SOUND_Y},  // and on
        {1030, EXIT_X, EXIT_Y},
        {1080, NO_X, ANSWER_Y},
        {1220, EXIT_X, EXIT_Y},
        {1270, YES_X, ANSWER_Y},
    };
    const auto dumps = playBoth(taps, v.startDesert, 1320, v.extra);

    const Expect table[] = {
        {130, "intro", "", "", true},  // the menu's sound button, pressed once
        {150, "intro", "", "", false},
        {190, "intro", "", "", false},
        {250, "map", "", "", false},
        {400, "level", "starting", "start", false},  // the tap on the start screen changed nothing
        {910, "level", "reading", "note", false},
        {930, "level", "playing", "", false},
        {1010, "level", "playing", "", true},  // one tap, one toggle
        {1040, "level", "asking", "exit", false},  // and the next one back, through the slash drawn over it
        {1090, "level", "playing", "", false},
        {1230, "level", "asking", "exit", false},
        {1300, "map", "", "", false},
    };
    for (const Expect& e : table) {
        const nlohmann::json* d = at(dumps, e.frame);
        ASSERT_NE(d, nullptr) << e.frame;
        EXPECT_EQ((*d)["screen"], e.screen) << "frame " << e.frame;
        EXPECT_EQ((*d)["mute"], e.mute) << "frame " << e.frame;
        if (std::string(e.state).empty()) continue;
        ASSERT_TRUE((*d)["level"].is_object()) << "frame " << e.frame;
        EXPECT_EQ((*d)["level"]["name"], "Desert");
        EXPECT_EQ((*d)["level"]["state"], e.state) << "frame " << e.frame;
        EXPECT_EQ((*d)["level"]["message"], e.message) << "frame " << e.frame;
        if (e.mute) {
            EXPECT_TRUE((*d)["level"]["panel"]["muted"].get<bool>()) << "frame " << e.frame;
        }
    }
}

// The pause box opens and closes with Space only: a tap on it, or on the jump button above it on
// the phone, changes nothing, as a click does not.
TEST_P(OnEachDevice, APausedLevelStaysPausedUnderTaps) {
    const Variant& v = GetParam();
    // The note the hero meets on the way out of the door goes first.
    const auto dumps = playBoth({{620, NOTE_X, NOTE_Y}, {680, MIDDLE_X, MIDDLE_Y}, {690, JUMP_X, JUMP_Y}},
                                "start Desert\nat 650 tap Space\nat 720 tap Space\n", 750, v.extra);
    const nlohmann::json *paused = at(dumps, 660), *tapped = at(dumps, 710), *resumed = at(dumps, 730);
    ASSERT_TRUE(paused && tapped && resumed);
    for (const nlohmann::json* d : {paused, tapped}) {
        EXPECT_EQ((*d)["level"]["state"], "paused");
        EXPECT_EQ((*d)["level"]["message"], "pause");
    }
    EXPECT_EQ((*tapped)["level"]["hero"], (*paused)["level"]["hero"]);  // no jump, no step
    EXPECT_EQ((*resumed)["level"]["state"], "playing");
    EXPECT_EQ((*resumed)["level"]["message"], "");
}

INSTANTIATE_TEST_SUITE_P(Variants, OnEachDevice,
                         ::testing::Values(Variant{"Phone", "--phone", 170,
                                                   "at 260 touch 99 begin 150 95\nat 261 touch 99 end 150 95\n"},
                                           Variant{"DesktopTouchScreen", "", 155, "at 260 tap Q\n"}),
                         [](const auto& p) { return std::string(p.param.name); });

// The level-completed sum on a desktop touch screen: Desert completed by keys (--quick-play), then a
// tap anywhere goes back to the map with Desert ticked, as a click does.
TEST_F(TouchPlay, ATapOnTheLevelCompletedScreenGoesBackToTheMap) {
    std::ifstream in(fs::path(TEZRIN_SOURCE_DIR) / "tests/items/scripts/quick-Desert.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    // The script's last line is the key that leaves the sum; a tap takes its place.
    long long last = 0;
    ASSERT_EQ(std::sscanf(lines.back().c_str(), "at %lld", &last), 1) << lines.back();
    lines.pop_back();
    std::string keys;
    for (const auto& l : lines) keys += l + "\n";
    const auto dumps = playBoth({{last, MIDDLE_X, MIDDLE_Y}}, keys, last + 120, "--quick-play");

    const nlohmann::json* before = at(dumps, (last - 1) / 10 * 10);
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(before->at("level").is_object());
    EXPECT_EQ(before->at("level")["message"], "levelCompleted");
    const auto& end = dumps.back();
    EXPECT_EQ(end["screen"], "map");
    EXPECT_TRUE(end["map"]["spots"][0]["ticked"].get<bool>());
    EXPECT_GT(end["savedData"]["DesertScore"].get<int>(), 0);
}

// Sent to the background the phone falls silent and still; back, it plays at 30 frames a second,
// and the level measures frames twice as long.
TEST_F(TouchPlay, BackFromTheBackgroundThePhonePlaysAtThirtyFramesASecond) {
    const auto dumps = run("start Desert\nat 560 focus lost\nat 660 focus gained\n", 800, "--phone");
    const nlohmann::json* before = at(dumps, 550);
    const nlohmann::json* away = at(dumps, 600);
    const nlohmann::json* stillAway = at(dumps, 650);
    const nlohmann::json* back = at(dumps, 790);
    ASSERT_TRUE(before && away && stillAway && back);
    EXPECT_EQ((*before)["phone"], (nlohmann::json{{"frameRate", 60}, {"volume", 1}, {"active", true}}));
    EXPECT_NEAR((*before)["level"]["step"].get<double>(), 1000.0 / 60, 1);

    EXPECT_EQ((*away)["phone"], (nlohmann::json{{"frameRate", 0}, {"volume", 0}, {"active", false}}));
    EXPECT_EQ((*stillAway)["clockMs"], (*away)["clockMs"]);  // frozen: not even time moves
    EXPECT_EQ((*stillAway)["level"], (*away)["level"]);

    EXPECT_EQ((*back)["phone"], (nlohmann::json{{"frameRate", 30}, {"volume", 1}, {"active", true}}));
    EXPECT_NEAR((*back)["level"]["step"].get<double>(), 1000.0 / 30, 1);
    EXPECT_FALSE((*back)["mute"].get<bool>());
}

}  // namespace
