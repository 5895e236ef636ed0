/*
 * Checks the level map: what it shows for given saved scores, how levels are started from it, and
 * the score board and game-completed screens that open over it. Tests launch the game with four
 * saved scores, open the map through the intro, and then press keys or buttons and let time run.
 * Completing a level writes its score to the saved data, and the next map is built from that.
 * Tests with several cases in one body restart the game between them.
 */
#include "screen/BackButton.h"
#include "screen/GameCompleted.h"
#include "kit/ui/MButton.h"
#include "screen/ScoreBoard.h"
#include "screens/ScreenFixture.h"

namespace {
// One set of saved scores and the map it must produce. The arrays follow the order of
// GameMap::spots(), with Desert first, City second and Castle last.
struct MapCase {
    const char* name;
    std::array<int, 4> saved;
    bool cheatButton;
    std::array<bool, 4> open;  // spots in their open frame
    std::array<bool, 4> ticked;
    const char* total;  // the total label's text, or nullptr for none
    // Counted from 1: the level after the last one done. No level done gives 1, and all four done
    // give 5, one past the last spot.
    int currentLevel;  // saved after the refresh
    bool finished;
};

// In DesertAndCityDone the last level done has index 1, so spots 0 to 2 are open, the current
// level is 3 and the total is 1200 + 800 = 2000.
const MapCase MAP_CASES[] = {
    {"FirstRun", {0, 0, 0, 0}, false, {true, false, false, false}, {false, false, false, false}, nullptr, 1, false},
    {"DesertAndCityDone",
     {1200, 800, 0, 0},
     false,
     {true, true, true, false},
     {true, true, false, false},
     "Total score : 2000",
     3,
     false},
    {"AllFourDone",
     {100, 200, 300, 400},
     false,
     {true, true, true, true},
     {true, true, true, true},
     "Total score : 1000",
     5,
     true},
    {"AllFourDoneWithCheatButton",
     {100, 200, 300, 400},
     true,
     {true, true, true, true},
     {true, true, true, true},
     "Total score : 1000",
     5,
     true},
    // Not whole numbers of zero or more: a negative best counts as none.
    {"NegativeBestCountsAsNone",
     {-5, 300, 0, 0},
     false,
     {true, true, true, false},
     {false, true, false, false},
     "Total score : 300",
     3,
     false},
    // Only City done: the map opens up to the level after the last one done.
    {"OnlyCityDone",
     {0, 700, 0, 0},
     false,
     {true, true, true, false},
     {false, true, false, false},
     "Total score : 700",
     3,
     false},
};

class MapRules : public ScreenTest, public ::testing::WithParamInterface<MapCase> {};
}  // namespace

// Runs once for each row above. The total row, the finished state and the cheat button are checked
// apart, since each depends on a different part of the row.
TEST_P(MapRules, SavedScoresDecideTicksTextsTotalAndOpenSpots) {
    const MapCase& c = GetParam();
    // Set before launch, so the flag is already in place when the map is made.
    GameFlags::allowCheat = c.cheatButton;
    launch(c.saved);
    intro().showGameMap();
    GameMap& m = map();
    const auto& spots = GameMap::spots();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(spots[i].name);
        EXPECT_EQ(m.spot(i).currentFrame(), c.open[i] ? spots[i].openFrame : spots[i].lockedFrame);
        EXPECT_EQ(m.ticked(i), c.ticked[i]);
        // Unticked spots show something other than a score, so their text is left out here.
        if (c.ticked[i]) {
            EXPECT_EQ(m.spotText(i).text(), "Score : " + std::to_string(c.saved[i]));
        }
    }
    EXPECT_EQ(PersistentData::retrieve("currentLevel"), c.currentLevel);
    // Saved values the map does not count stay in the file as they were.
    EXPECT_EQ(PersistentData::retrieve("DesertScore"), c.saved[0]);
    // Without a positive score there is no total, and nothing to submit.
    if (c.total) {
        ASSERT_NE(m.totalLabel(), nullptr);
        EXPECT_EQ(m.totalLabel()->text(), c.total);
        ASSERT_NE(m.submitButton().parent(), nullptr);
        // One row: label, separator, "submit", separator, "highscores".
        double right = m.totalLabel()->x + m.totalLabel()->width();
        EXPECT_NEAR(m.separator(0).x, right + 8, 1e-9);
        // A button's x is its middle, so half the width is taken off to get the left edge: 20 past
        // the label's right end, with the separator between at 8.
        EXPECT_NEAR(m.submitButton().x - m.submitButton().width() / 2, right + 20, 1e-9);
        EXPECT_LT(m.submitButton().x, m.highscoresButton().x);
    } else {
        // Both ways of having no label are accepted: never made, or made and taken off the map.
        EXPECT_TRUE(m.totalLabel() == nullptr || m.totalLabel()->parent() == nullptr);
        EXPECT_EQ(m.submitButton().parent(), nullptr);
        // With label and submit button absent, the highscores button moves to the left end of the
        // row, its left edge at 10.
        EXPECT_NEAR(m.highscoresButton().x - m.highscoresButton().width() / 2, 10, 1e-9);
    }
    EXPECT_EQ(m.isFinished, c.finished);
    EXPECT_EQ(m.arrow().visible, !c.finished);
    EXPECT_EQ(m.gameCompleted() != nullptr, c.finished);
    EXPECT_EQ(m.playAgainButton().parent() != nullptr, c.finished);
    if (c.finished) {
        EXPECT_EQ(m.prompt().text(), "You have completed this game,");
    }
    // The button is looked at just in the rows that allow cheating. It has no use once the game is
    // finished, so it is hidden then.
    if (c.cheatButton) {
        EXPECT_EQ(m.cheatButton()->visible, !c.finished);
    }
}

// The row's name becomes part of the test's name, so it must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MapRules, ::testing::ValuesIn(MAP_CASES),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ScreenTest, RightAfterStartTheArrowIsOverDesertAndItsTextNamesIt) {
    launch();
    intro().showGameMap();
    const auto& d = GameMap::spots()[0];
    EXPECT_EQ(map().arrow().x, d.x - 20);
    // The arrow bobs, so its height is checked as a range of 10 and not as one value.
    EXPECT_GE(map().arrow().y, d.y - 100);
    EXPECT_LE(map().arrow().y, d.y - 90);
    EXPECT_EQ(map().spotText(0).text(), "Desert");
}

TEST_F(ScreenTest, ThePromptShowsExactlyOneSecondAfterARefreshWithoutAFade) {
    launch();
    intro().showGameMap();
    runMs(980);
    // Still exactly 0 shortly before the second is up and exactly 1 at its end: a fade would show
    // a value in between.
    EXPECT_EQ(map().prompt().alpha, 0);
    runMs(20);
    EXPECT_EQ(map().prompt().alpha, 1);
    // A refresh hides the prompt and starts its wait again from zero.
    map().reset();
    EXPECT_EQ(map().prompt().alpha, 0);
    runMs(980);
    EXPECT_EQ(map().prompt().alpha, 0);
    runMs(20);
    EXPECT_EQ(map().prompt().alpha, 1);
}

TEST_F(ScreenTest, AKeyStartsTheLevelAtOnceAndACompletionMovesTheArrowAndOpensTheNext) {
    launch();
    clickOn(*intro().playBtn);
    ASSERT_TRUE(intro().mapShown());
    key('Q');  // any key, before the prompt has even shown
    // The start is under way at once, but the level itself exists only after a further wait, hence
    // the 600 ms before level() is used.
    EXPECT_TRUE(game->levelStarting());
    runMs(600);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(made, std::vector<std::string>{"Desert"});
    // Ends the level as won with 640 points without playing it; the 1200 ms after it give the map
    // time to come back.
    level()->finish(ScreenFlow::GAME_COMPLETED, 640);
    runMs(1200);
    ASSERT_TRUE(intro().mapShown());
    const auto& city = GameMap::spots()[1];
    EXPECT_EQ(map().arrow().x, city.x - 20);
    EXPECT_TRUE(map().ticked(0));
    EXPECT_EQ(map().spotText(0).text(), "Score : 640");
    EXPECT_EQ(map().spot(1).currentFrame(), city.openFrame);
    EXPECT_EQ(PersistentData::retrieve("DesertScore"), 640);
    EXPECT_EQ(PersistentData::retrieve("currentLevel"), 2);

    // A second run over the same data opens on the same map state.
    restart();
    // No scores are passed, so the tick on Desert must come from the 640 saved by the first run.
    // City is open as the next level and the third spot stays locked.
    launch();
    intro().showGameMap();
    EXPECT_TRUE(map().ticked(0));
    EXPECT_EQ(map().spot(1).currentFrame(), city.openFrame);
    EXPECT_EQ(map().spot(2).currentFrame(), GameMap::spots()[2].lockedFrame);
}

TEST_F(ScreenTest, KeysDoNothingWhileTheMapIsFinishedOrInItsCheatMode) {
    struct Case {
        const char* name;
        std::array<int, 4> saved;
        bool cheat;
    };
    // The two cases block keys for different reasons: in the first all four levels are done, in
    // the second no level is done but the cheat mode is on.
    for (Case c : {Case{"finished", {1, 2, 3, 4}, false}, Case{"cheat", {0, 0, 0, 0}, true}}) {
        SCOPED_TRACE(c.name);
        GameFlags::allowCheat = c.cheat;
        launch(c.saved);
        intro().showGameMap();
        // The flag merely offers the button; the mode itself starts with the press on it.
        if (c.cheat) {
            clickOn(*map().cheatButton());
            EXPECT_TRUE(map().useCheat);
            EXPECT_TRUE(sawLine("trackEvent : game | settings | cheat | 1"));
        }
        runMs(1100);
        key('Q');
        key(rt::key::SPACE);
        EXPECT_FALSE(game->levelStarting());
        EXPECT_EQ(game->level(), nullptr);
        restart(true);
    }
}

TEST_F(ScreenTest, InTheCheatModeAPressOnAnySpotStartsItLockedOrNot) {
    GameFlags::allowCheat = true;
    launch();
    intro().showGameMap();
    clickOn(*map().cheatButton());
    // The button leaves the map once pressed, and even the locked last spot now shows its name.
    EXPECT_EQ(map().cheatButton()->parent(), nullptr);
    EXPECT_EQ(map().spotText(3).text(), "Castle");
    auto p = middle(map().spot(3));
    // Moving the pointer over a spot brings the arrow to it, so this is checked before the press
    // that starts the level.
    R().stage().queuePointer(rt::Stage::InputType::PointerMove, p.x, p.y);
    R().frame();
    EXPECT_TRUE(map().arrow().visible);
    EXPECT_EQ(map().arrow().x, GameMap::spots()[3].x - 20);
    click(p.x, p.y);
    runMs(600);
    EXPECT_EQ(made, std::vector<std::string>{"Castle"});
}

TEST_F(ScreenTest, HighscoresShowsTheBoardOnlyAndSubmitOffersTheTotal) {
    launch({500, 0, 0, 0});
    intro().showGameMap();
    clickOn(map().highscoresButton());
    ASSERT_NE(map().scoreBoard(), nullptr);
    // The same board serves both buttons; the difference is whether a score is handed to it. Here
    // there is none, while submit below passes the total of 500.
    EXPECT_FALSE(map().scoreBoard()->options().score.has_value());
    EXPECT_TRUE(sawPage("/map/highscore"));
    EXPECT_EQ(svc::Services::scoreService().shownLeaderboard().boardId, ScoreBoard::boardId());
    EXPECT_EQ(ScoreBoard::boardId().size(), 16u);
    // Plays the part of the player closing the board; the map must then let go of its own board,
    // or the next press would find the old one.
    svc::Services::scoreService().closedByPlayer();
    EXPECT_EQ(map().scoreBoard(), nullptr);

    clickOn(map().submitButton());
    ASSERT_NE(map().scoreBoard(), nullptr);
    EXPECT_EQ(map().scoreBoard()->options().score, 500);
    EXPECT_TRUE(sawPage("/map/submit"));
    // While the board is up, keys do not start a level under it.
    key('Q');
    EXPECT_FALSE(game->levelStarting());
}

// The board listens to the controller while it is up. When the whole tree goes (the end of the
// program, a test's teardown) the board can be let go after the controller: it must not reach back
// into it then (the sanitizer build sees such a reach as a use of freed memory).
TEST_F(ScreenTest, TheBoardLetGoAfterTheControllerDoesNotReachBackIntoIt) {
    launch({500, 0, 0, 0});
    intro().showGameMap();
    clickOn(map().highscoresButton());
    ASSERT_NE(map().scoreBoard(), nullptr);
    // Keeps the board alive on its own after the tree that held it is gone.
    std::shared_ptr<rt::DisplayObject> board = map().scoreBoard()->shared_from_this();
    // A weak pointer, so that watching the controller does not keep it alive.
    std::weak_ptr<TezrinGame> controller = game;
    R().stage().removeChild(game.get());
    // The stage's reference went in the line before and this drops the fixture's. The check below
    // proves the controller is gone before the board, which is the order under test.
    game.reset();
    ASSERT_TRUE(controller.expired());
    board.reset();  // the board's end: no call into the controller that is gone
}

TEST_F(ScreenTest, AFailedConnectionClosesTheBoardAndTheNextPressConnectsAgain) {
    launch({500, 0, 0, 0});
    intro().showGameMap();
    auto& service = svc::Services::scoreService();
    // The failure stays set until it is cleared with nullopt further down, so the first press
    // meets a failing service and the second a working one.
    service.setConnectFailure(std::string("offline"));
    service.connect("x", nullptr);
    clickOn(map().highscoresButton());
    EXPECT_EQ(map().scoreBoard(), nullptr);
    EXPECT_TRUE(TezrinGame::scoreServiceFailed);
    service.setConnectFailure(std::nullopt);
    clickOn(map().highscoresButton());
    EXPECT_NE(map().scoreBoard(), nullptr);
    // A working connection must also clear the failure flag, not just open the board.
    EXPECT_FALSE(TezrinGame::scoreServiceFailed);
}

TEST_F(ScreenTest, GameCompletedClosesTheSameWayByItsSubmitOrItsBackButton) {
    for (bool bySubmit : {true, false}) {
        SCOPED_TRACE(bySubmit ? "submit" : "back");
        launch({1, 2, 3, 4});
        intro().showGameMap();
        GameCompleted* gc = map().gameCompleted();
        ASSERT_NE(gc, nullptr);
        // The screen needs time to come in and fill itself; its buttons are used only after
        // filled() holds.
        runMs(1200);
        ASSERT_TRUE(gc->filled());
        rt::DisplayObject* b = bySubmit ? static_cast<rt::DisplayObject*>(gc->submitButton()) : gc->backButton();
        clickOn(*b);
        // Closing begins with the press, but the screen stays on the map until its way out is
        // over, so its parent is checked 650 ms later.
        EXPECT_TRUE(gc->closing());
        runMs(650);
        EXPECT_EQ(gc->parent(), nullptr);
        // Holds for the submit button too: it closes this screen without opening the leaderboard.
        EXPECT_FALSE(svc::Services::scoreService().leaderboardShown());
        restart(true);
    }
}

TEST_F(ScreenTest, PlayAgainRestartsTheMenuAndTheNewMapIsFinishedAgain) {
    launch({1, 2, 3, 4});
    intro().showGameMap();
    runMs(1200);
    clickOn(*map().gameCompleted()->backButton());  // the game-completed screen covers the map first
    runMs(700);
    Intro* old = game->intro();
    clickOn(map().playAgainButton());
    ASSERT_NE(game->intro(), nullptr);
    EXPECT_NE(game->intro(), old);
    EXPECT_TRUE(sawPage("/replay"));
    intro().showGameMap();
    // Playing again builds a new menu but keeps the saved scores, so the new map counts all four
    // levels as done.
    EXPECT_TRUE(map().isFinished);
}

TEST_F(ScreenTest, ARefreshLeavesTheGameCompletedScreenOnTopOfTheMap) {
    launch({1, 2, 3, 4});
    intro().showGameMap();
    map().reset();
    ASSERT_NE(map().gameCompleted(), nullptr);
    // The last child is drawn on top, so a refresh that adds or reorders the map's parts must
    // still leave this screen at the end.
    EXPECT_EQ(map().getChildIndex(map().gameCompleted()), map().numChildren() - 1);
}
