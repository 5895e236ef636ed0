/*
 * Checks the game-over screen, first alone and then as part of a whole run. Alone, it is followed
 * along the clock as title, score and button appear in turn, and its button is pressed before it
 * can be seen. In the full run a level is started from the map and ended as failed with a chosen
 * number of lives, which decides between a return to the map and the game-over screen.
 */
#include "screen/GameOver.h"
#include "kit/ui/MButton.h"
#include "screens/ScreenFixture.h"

TEST_F(ScreenTest, GameOverShowsTitleAt1sScoreAt2sAndButtonAt2500ms) {
    // Stored before the screen is made, because the label is expected to carry the total from the
    // start, while still invisible.
    GameData::store("totalScore", 1234);
    auto g = GameOver::make();
    R().stage().addChild(g);
    EXPECT_EQ(g->score().text(), "Your score : 1234");
    // What must be visible at one moment; the moments come in pairs just before and just after
    // each appearance.
    struct Step {
        double atMs;
        bool title, score, button;
    };
    // The times are absolute clock times, and the loop stops on the first frame at or past each.
    // With 60 frames a second, 980 is met at about 983 ms, still short of the title's 1000.
    for (Step s : {Step{980, false, false, false}, Step{1100, true, false, false}, Step{1980, true, false, false},
                   Step{2100, true, true, false}, Step{2480, true, true, false}, Step{2600, true, true, true}}) {
        while (R().clock().now() < s.atMs) R().frame();
        SCOPED_TRACE(s.atMs);
        EXPECT_EQ(g->title().alpha > 0, s.title);
        EXPECT_EQ(g->score().alpha > 0, s.score);
        EXPECT_EQ(g->button().alpha > 0, s.button);
    }
    // The label may still be moving here, so its exact resting place is checked after another 1500
    // ms.
    EXPECT_GT(g->score().y, 120);
    runMs(1500);
    EXPECT_EQ(g->score().y, 150);
    ASSERT_NE(g->musicChannel(), nullptr);
    EXPECT_NEAR(g->musicChannel()->volume(), 1, 1e-9);
}

TEST_F(ScreenTest, AnEarlyPressOnTheGameOverButtonsPlaceCountsAndOneElsewhereDoesNot) {
    // The listener sits on the parent, so the event has to get from the screen up to holder to be
    // counted.
    auto holder = std::make_shared<rt::Sprite>();
    int sent = 0;
    holder->on(ScreenFlow::GAME_OVER_MAIN_MENU, [&](rt::Event&) { ++sent; });
    R().stage().addChild(holder);
    auto g = GameOver::make();
    holder->addChild(g);
    runMs(500);
    click(40, 40);
    EXPECT_EQ(sent, 0);
    // Makes sure the press really is early: at about 500 ms the button is still fully transparent.
    ASSERT_EQ(g->button().alpha, 0);
    clickOn(g->button());
    EXPECT_EQ(sent, 1);
    EXPECT_FALSE(g->musicChannel()->playing());
    // A second press must not send the event again.
    clickOn(g->button());
    EXPECT_EQ(sent, 1);
}

TEST_F(ScreenTest, ALostLastLifeShowsGameOverAndItsButtonStartsAFreshMenu) {
    struct Case {
        int livesAfterDeath;
        bool gameOver;
    };
    // The border lies between 1 and 0: with a life left the map returns, while zero or less ends
    // the game.
    for (Case c : {Case{2, false}, Case{1, false}, Case{0, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.livesAfterDeath);
        PersistentData::store("totalScore", 300);
        launch({300, 0, 0, 0});
        intro().showGameMap();
        runMs(1100);
        key('Q');
        runMs(600);
        ASSERT_NE(level(), nullptr);
        // Sets the lives directly in place of playing a death; finish() then reports the failed
        // attempt with 55 points, so a lost game totals 300 + 55 = 355.
        GameData::store("lives", c.livesAfterDeath);
        level()->finish(ScreenFlow::GAME_FAILED, 55);
        EXPECT_EQ(game->level(), nullptr);
        EXPECT_TRUE(sawLine("trackEvent : game | exit | Desert | 1"));
        if (!c.gameOver) {
            ASSERT_NE(game->intro(), nullptr);
            EXPECT_TRUE(intro().mapShown());
            EXPECT_EQ(game->gameOverScreen(), nullptr);
        } else {
            EXPECT_EQ(game->intro(), nullptr);
            ASSERT_NE(game->gameOverScreen(), nullptr);
            EXPECT_EQ(game->gameOverScreen()->parent(), game.get());
            // The attempt's score joins the total for this run only.
            EXPECT_EQ(GameData::retrieve("totalScore"), 355);
            EXPECT_EQ(PersistentData::retrieve("totalScore"), 300);
            EXPECT_TRUE(sawLine("trackEvent : game | score | total | 355"));
            clickOn(game->gameOverScreen()->button());
            EXPECT_EQ(GameData::retrieve("lives"), 3);
            ASSERT_NE(game->intro(), nullptr);
            EXPECT_FALSE(intro().mapShown());
            EXPECT_EQ(game->gameOverScreen(), nullptr);
            EXPECT_TRUE(sawPage("/replay"));
        }
        restart(true);
    }
}
