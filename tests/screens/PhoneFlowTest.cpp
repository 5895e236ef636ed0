/*
 * Plays the phone game by touch, from the menu to a level and back, and checks where it differs
 * from the desktop: keys start no level, the Back key leaves the map, nothing is tracked, and
 * losing the foreground silences and freezes the game. Each test must launch<TezrinAndroid>()
 * first, since the fixture's casts rely on it. Touches and focus notices go through the stage's
 * queue and take effect when a frame runs.
 */
#include "android/GameMapAndroid.h"
#include "screen/ImageButton.h"
#include "screen/BackButton.h"
#include "screen/GameCompleted.h"
#include "kit/ui/MButton.h"
#include "screens/ScreenFixture.h"

class PhoneFlowTest : public ScreenTest {
protected:
    // An unchecked cast, valid only after launch<TezrinAndroid>(); after a plain launch() it would
    // be undefined behaviour. The same holds for phoneMap().
    TezrinAndroid& phone() { return static_cast<TezrinAndroid&>(*game); }
    GameMapAndroid& phoneMap() { return static_cast<GameMapAndroid&>(map()); }
};

TEST_F(PhoneFlowTest, TouchesPlayTheWholeWayFromTheMenuToALevelAndBackWithoutAnyAnalytics) {
    launch<TezrinAndroid>();
    tapOn(*intro().playBtn);
    ASSERT_TRUE(intro().mapShown());
    EXPECT_EQ(map().prompt().text(), "Start your mission place");
    EXPECT_FALSE(map().arrow().visible);
    EXPECT_FALSE(map().highscoresButton().visible);
    key('Q');  // keys never start a level on the phone
    EXPECT_FALSE(game->levelStarting());
    tapOn(map().spot(1));  // City is locked on a first run
    EXPECT_FALSE(game->levelStarting());
    tapOn(map().spot(0));
    runMs(600);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(made, std::vector<std::string>{"Desert"});
    // Ends the level by hand with a score of 420, in place of playing it. That completes Desert,
    // which ticks its spot and opens City for the next tap.
    level()->finish(ScreenFlow::GAME_COMPLETED, 420);
    runMs(1200);
    ASSERT_TRUE(intro().mapShown());
    EXPECT_TRUE(map().ticked(0));
    tapOn(map().spot(1));
    runMs(600);
    EXPECT_EQ(made, (std::vector<std::string>{"Desert", "City"}));
    // Not one analytics call reached the tracker, nor the console.
    EXPECT_TRUE(tracker->recent().empty());
    // rfind with position 0 matches only at the start of a line, so a line that merely contains
    // "track" further on does not fail the test.
    for (auto& l : lines) EXPECT_EQ(l.rfind("track", 0), std::string::npos) << l;
}

TEST_F(PhoneFlowTest, TheBackKeyReturnsToTheMenuAlsoAfterATapOnALockedSpot) {
    launch<TezrinAndroid>();
    tapOn(*intro().playBtn);
    tapOn(map().spot(3));
    EXPECT_FALSE(game->levelStarting());
    key(rt::key::BACK);
    EXPECT_FALSE(intro().mapShown());
    // Back on the menu the key keeps the system's meaning: the game does nothing with it.
    key(rt::key::BACK);
    EXPECT_FALSE(intro().mapShown());
    // Opens the map a second time, to show that Back works again after having been ignored on the
    // menu.
    tapOn(*intro().playBtn);
    ASSERT_TRUE(intro().mapShown());
    key(rt::key::BACK);
    EXPECT_FALSE(intro().mapShown());
}

TEST_F(PhoneFlowTest, AFinishedPhoneMapStillStartsLevelsByTapping) {
    launch<TezrinAndroid>({1, 2, 3, 4});
    intro().showGameMap();
    EXPECT_TRUE(map().isFinished);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(phoneMap().openForPlay(i));
    runMs(1200);
    // The game-completed screen comes up by itself over a finished map and has to be closed before
    // a spot can be tapped.
    tapOn(*map().gameCompleted()->backButton());
    runMs(700);
    tapOn(map().spot(2));
    runMs(600);
    EXPECT_EQ(made, std::vector<std::string>{"Forest"});
}

TEST_F(PhoneFlowTest, MutedByThePlayerStaysMutedThroughTheBackground) {
    launch<TezrinAndroid>();
    tapOn(intro().muteButton());
    ASSERT_TRUE(ScreenFlow::mute);
    phone().deactivated();
    EXPECT_EQ(R().sound().globalVolume(), 0);
    EXPECT_EQ(R().stage().frameRate, 0);
    phone().activated();
    EXPECT_TRUE(ScreenFlow::mute);
    // Coming back restores the frame rate but not the volume, because the player's own mute
    // outlasts the pause. The second half repeats the trip unmuted, where the volume does return
    // to 1.
    EXPECT_EQ(R().sound().globalVolume(), 0);
    EXPECT_EQ(R().stage().frameRate, 30);
    tapOn(intro().muteButton());
    phone().deactivated();
    phone().activated();
    EXPECT_FALSE(ScreenFlow::mute);
    EXPECT_EQ(R().sound().globalVolume(), 1);
}

TEST_F(PhoneFlowTest, TheWindowsFocusNoticesSilenceAndFreezeTheGame) {
    launch<TezrinAndroid>();
    R().stage().queue({rt::Stage::InputType::FocusOut});
    R().frame();
    EXPECT_EQ(R().stage().frameRate, 0);
    EXPECT_EQ(R().sound().globalVolume(), 0);
    R().stage().queue({rt::Stage::InputType::FocusIn});
    // The test runs the frame itself, so the queued FocusIn is delivered even though the stage's
    // rate is 0.
    R().frame();
    EXPECT_EQ(R().stage().frameRate, 30);
    EXPECT_EQ(R().sound().globalVolume(), 1);
}

TEST_F(PhoneFlowTest, AFingerOnTheLikeButtonShowsItPressedUntilItLifts) {
    launch<TezrinAndroid>();
    auto p = middle(intro().likeButton());
    // Begin and end carry the same touch id, 4, and go in separate frames, so the pressed look can
    // be seen between them.
    R().stage().queueTouch(rt::Stage::InputType::TouchBegin, 4, p.x, p.y);
    R().frame();
    EXPECT_TRUE(intro().likeButton().showingDown());
    R().stage().queueTouch(rt::Stage::InputType::TouchEnd, 4, p.x, p.y);
    R().frame();
    EXPECT_FALSE(intro().likeButton().showingDown());
    ASSERT_EQ(svc::Services::defaultBrowser().opened().size(), 1u);  // and the tap opened the page
}
