// The desktop map starts any open level: a click on an open spot, or the arrow moved there with
// Left, Right or Tab and then any other key. A locked spot starts nothing; the arrow still opens
// over the level that comes next.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "screens/ScreenFixture.h"
#include "support/RunGame.h"

namespace {

// Saved best scores for Desert and City: Desert, City and Forest are open.
constexpr std::array<int, 4> TWO_DONE = {1200, 800, 0, 0};

TEST_F(ScreenTest, AClickOnAnOpenSpotStartsItAndOnALockedOneNothing) {
    struct Case {
        int spot;
        const char* starts;  // nullptr: nothing starts
    };
    for (Case c : {Case{0, "Desert"}, Case{1, "City"}, Case{2, "Forest"}, Case{3, nullptr}}) {
        SCOPED_TRACE(c.spot);
        launch(TWO_DONE);
        intro().showGameMap();
        runMs(1100);
        clickOn(map().spot(c.spot));
        runMs(600);
        if (c.starts) {
            EXPECT_EQ(made, std::vector<std::string>{c.starts});
            EXPECT_EQ(game->curLevel(), c.spot);
        } else {
            EXPECT_TRUE(made.empty());
            EXPECT_TRUE(intro().mapShown());
        }
        made.clear();
        restart(true);
    }
}

TEST_F(ScreenTest, LeftRightAndTabMoveTheArrowOverTheOpenSpotsOnlyAndAKeyStartsTheOneUnderIt) {
    launch(TWO_DONE);
    intro().showGameMap();
    runMs(1100);
    auto arrowOn = [this] {
        for (int i = 0; i < GameMap::LEVELS; ++i)
            if (map().arrow().x == GameMap::spots()[i].x - 20) return i;
        return -1;
    };
    EXPECT_EQ(arrowOn(), 0);  // on Desert at every launch
    key(rt::key::RIGHT);
    EXPECT_EQ(arrowOn(), 1);
    key(MenuFocus::TAB);
    EXPECT_EQ(arrowOn(), 2);
    key(rt::key::RIGHT);  // past the last open spot: round to Desert, never onto locked Castle
    EXPECT_EQ(arrowOn(), 0);
    key(rt::key::LEFT);
    EXPECT_EQ(arrowOn(), 2);
    key(rt::key::LEFT);
    EXPECT_EQ(arrowOn(), 1);
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(game->levelStarting());
    key(rt::key::ENTER);
    runMs(600);
    EXPECT_EQ(made, std::vector<std::string>{"City"});
}

TEST_F(ScreenTest, UpAndDownStillReachTheMapsButtonsAndTheArrowTakesReturnBack) {
    launch(TWO_DONE);
    intro().showGameMap();
    runMs(1100);
    key(rt::key::DOWN);
    ASSERT_NE(map().focus().focused(), nullptr);
    key(rt::key::RIGHT);  // the arrow moves to City and Return is the level's again
    EXPECT_EQ(map().focus().focused(), nullptr);
    key(rt::key::ENTER);
    runMs(600);
    EXPECT_EQ(made, std::vector<std::string>{"City"});
}

TEST_F(ScreenTest, AFinishedMapStartsALevelByClickButNotByKey) {
    launch({100, 200, 300, 400});
    intro().showGameMap();
    runMs(1100);
    key(rt::key::ESCAPE);  // closes the game-completed screen
    runMs(700);
    key(rt::key::RIGHT);
    key('Q');
    EXPECT_FALSE(game->levelStarting());
    clickOn(map().spot(3));
    runMs(600);
    EXPECT_EQ(made, std::vector<std::string>{"Castle"});
}

// The real program over saved progress with Desert done: a click on City's spot starts City, and so
// does Right (the arrow from Desert to City) and then a key.
TEST(MapStartsAnyOpenLevelRun, AClickOnCityOrRightAndAKeyStartCity) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tezrin-mapstart-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    struct Case {
        const char* name;
        const char* script;  // after "Play" on the menu at frame 200
    };
    for (Case c : {Case{"click", "at 300 click 280 100\n"}, Case{"keys", "at 300 tap Right\nat 320 tap Q\n"}}) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir / c.name;
        fs::create_directories(data / "com.orvantis.games.Tezrin");
        std::ofstream(data / "com.orvantis.games.Tezrin" / "progress.json")
            << nlohmann::json{{"format", 1}, {"progress", {{"DesertScore", 640}, {"totalScore", 640}}}};
        std::ofstream(dir / "in.txt") << "at 200 click 300 155\n" << c.script;
        const fs::path out = dir / "out.json";
        std::string output;
        ASSERT_EQ(testrun::runGame("--headless --input '" + (dir / "in.txt").string() + "' --frames 420 --dump-state '" +
                                       out.string() + "' --data-dir '" + data.string() + "'",
                                   &output),
                  0)
            << output;
        std::ifstream f(out);
        const auto d = nlohmann::json::parse(f, nullptr, false);
        ASSERT_TRUE(d["level"].is_object()) << d.dump().substr(0, 200);
        EXPECT_EQ(d["level"]["name"], "City");
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
