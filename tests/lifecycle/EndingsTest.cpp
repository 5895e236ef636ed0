// How an attempt ends: the death fade, the exit question during it, the stored play time, the
// level-completed sum; and the panel's timings.
#include "game/misc/LevelCompleted.h"
#include "game/misc/MessageExit.h"
#include "level/TouchControls.h"
#include "level/PlayerInput.h"
#include "level/WorldObjectRegistry.h"
#include "lifecycle/LifecycleFixture.h"
#include "kit/ui/ExitBtn.h"

namespace lifetest {
namespace {

// The life is taken inside heroDie itself, before any time runs, while the end comes later: the
// two runs check at 5.9 s and at 6.1 s, so gameFailed has to be sent once between them.
TEST_F(LifecycleTest, DeathEndsAsFailedSixSecondsLaterWithOneLifeLess) {
    MainGame& G = playing();
    G.heroDie();
    EXPECT_EQ(GameData::retrieve("lives"), 2);
    runMs(5900);
    EXPECT_EQ(sent["gameFailed"], 0);
    runMs(200);
    EXPECT_EQ(sent["gameFailed"], 1);
    EXPECT_EQ(state(), L::ENDED);
}

// The runs add up to 1000 + 1000 + 4100 = 6100 ms after the death, just past the six-second fade,
// so the test also fails if the pause holds the fade back.
TEST_F(LifecycleTest, SpaceDuringTheFadeLeavesTheWorldStillAndTheAttemptFails) {
    MainGame& G = playing();
    G.heroDie();
    const double x = G.getHero()->x;
    runMs(1000);
    key(rt::key::SPACE);
    EXPECT_EQ(World::mode, World::PAUSE);
    G.playerInput().steer(false, true, false);  // a held Right walks no one while the world is still
    runMs(1000);
    EXPECT_DOUBLE_EQ(G.getHero()->x, x);
    runMs(4100);
    EXPECT_EQ(sent["gameFailed"], 1);
}

// Both keys are tried one second into the fade. Had either opened the exit question, message()
// would not be null; the remaining 5100 ms then bring the fade to its normal end.
TEST_F(LifecycleTest, BackDuringTheFadeAsksNothingAndTheAttemptFails) {
    MainGame& G = playing();
    G.heroDie();
    runMs(1000);
    key(rt::key::ESCAPE);
    key(rt::key::BACK);
    EXPECT_EQ(G.lifecycle().message(), nullptr);
    runMs(5100);
    EXPECT_EQ(sent["gameExit"], 0);
    EXPECT_EQ(sent["gameFailed"], 1);
}

TEST_F(LifecycleTest, NoShowsTheTouchControlsAgainSpaceLeavesThemHidden) {
    // Set before playing(), because the controls are expected to exist as soon as it returns.
    GameValues::touchInput = true;
    MainGame& G = playing();
    auto* c = G.touchControls();
    ASSERT_NE(c, nullptr);
    runMs(1000);  // shown 2 s after play started
    EXPECT_TRUE(c->pad().visible);
    key(rt::key::ESCAPE);
    EXPECT_FALSE(c->pad().visible);
    tapOn(*dynamic_cast<MessageExit*>(G.lifecycle().message())->noButton());
    EXPECT_TRUE(c->pad().visible);
    EXPECT_TRUE(c->button(TouchControls::Button::A).visible);
    // The question is opened a second time and closed with Space instead of the No button: play
    // resumes in the same way, but the pad has to stay hidden.
    key(rt::key::ESCAPE);
    key(rt::key::SPACE);
    EXPECT_EQ(state(), L::PLAYING);
    EXPECT_FALSE(c->pad().visible);
}

enum class End { Exit, Failed, Completed };
class StoredTimeTest : public LifecycleTest, public ::testing::WithParamInterface<End> {};

// One body serves all three endings. The 2.5 s between the two Space presses is the pause that
// must still be counted.
TEST_P(StoredTimeTest, IsTheWholeSecondsOfTheAttemptPausesIncluded) {
    MainGame& G = playing();
    key(rt::key::SPACE);
    runMs(2500);
    key(rt::key::SPACE);
    switch (GetParam()) {
        case End::Exit:
            key(rt::key::ESCAPE);
            dynamic_cast<MessageExit*>(G.lifecycle().message())->yesButton()->dispatch(rt::ev::CLICK);
            break;
        case End::Failed:
            G.heroDie();
            runMs(6100);
            break;
        case End::Completed:
            G.levelCompleted();
            // The sum needs time to finish before a key continues, so Z is pressed only after two
            // seconds.
            runMs(2000);
            key(rt::key::Z);
            break;
    }
    EXPECT_EQ(state(), L::ENDED);
    // Play started ~0.1 s into the last start-screen frames; every second since counts.
    const int expected = G.lifecycle().gameSec();
    EXPECT_EQ(GameData::retrieve("TestTime"), expected);
    const double sinceRun = R().clock().now() - (leveltest::LevelTest::START_SCREEN_MS - 100);
    // One second of slack is allowed below, none above: with sinceRun at 8650 ms, 7 and 8 pass.
    // Leaving out the 2.5 s pause would give 6 and fail.
    EXPECT_GE(expected, int(sinceRun / 1000) - 1);
    EXPECT_LE(expected, int(sinceRun / 1000));
    const int before = expected;
    // The count must stay frozen once the attempt has ended, however long the clock runs on.
    runMs(3000);
    EXPECT_EQ(G.lifecycle().gameSec(), before);
}
INSTANTIATE_TEST_SUITE_P(Ends, StoredTimeTest, ::testing::Values(End::Exit, End::Failed, End::Completed));

TEST_F(LifecycleTest, ExitButtonHiddenAndDeafForSevenSeconds) {
    make(1200, 700);
    attach();
    // The panel was made with the world, START_SCREEN_MS - ~100 ms ago at most.
    runMs(6500);
    EXPECT_FALSE(panel().exitButton().visible);
    // The button's place is clicked while it is hidden too, since being invisible alone would not
    // prove that it ignores input. The same click opens the question 700 ms later.
    click(525, 20);
    EXPECT_EQ(state(), L::PLAYING);  // the door let the hero out at 5.3 s
    runMs(700);
    EXPECT_TRUE(panel().exitButton().visible);
    click(525, 20);
    EXPECT_EQ(state(), L::ASKING);
}

TEST_F(LifecycleTest, CoinCounterChangesHalfASecondAfterThePickup) {
    MainGame& G = playing();
    auto coin = WorldObjectRegistry::createAs<GameItem>(G, "Coin", 400, 300);
    G.addChild(coin);
    G.getHero()->addCoin();
    // The hero's own count and the panel's are told separately. The panel takes the coin over as
    // its child at once, but its text still reads 0 at 450 ms and reads 1 by 550 ms.
    panel().addCoin(coin);
    EXPECT_EQ(coin->parent(), &panel());
    runMs(450);
    EXPECT_EQ(panel().coinCounter().text(), "0");
    runMs(100);
    EXPECT_EQ(panel().coinCounter().text(), "1");
}

TEST_F(LifecycleTest, LampFirstRestsAt250AndTheKeyAt300) {
    MainGame& G = playing();
    auto lamp = WorldObjectRegistry::createAs<GameItem>(G, "Lamp", 400, 300);
    auto keyItem = WorldObjectRegistry::createAs<GameItem>(G, "ExitKey", 500, 300);
    G.addChild(lamp);
    G.addChild(keyItem);
    // Both items are added with no time between them, so their resting places must differ even
    // though they travel together.
    panel().addItem(lamp);
    panel().addItem(keyItem);
    runMs(1100);
    EXPECT_DOUBLE_EQ(lamp->x, 250);
    EXPECT_DOUBLE_EQ(keyItem->x, 300);
}

TEST_F(LifecycleTest, MKeyAndSoundButtonShareOneStateAndTheSlashStaysWhenMuted) {
    playing();
    key(rt::key::M);
    EXPECT_TRUE(GameValues::mute);
    EXPECT_TRUE(panel().slashShown());
    EXPECT_DOUBLE_EQ(R().sound().globalVolume(), 0);
    // Moving the pointer over the button and away again must not wipe the slash while the sound is
    // muted.
    panel().soundButton().dispatch(rt::ev::MOUSE_OVER);
    panel().soundButton().dispatch(rt::ev::MOUSE_OUT);
    EXPECT_TRUE(panel().slashShown());
    panel().soundButton().dispatch(rt::ev::MOUSE_DOWN);
    EXPECT_FALSE(GameValues::mute);
    EXPECT_FALSE(panel().slashShown());
    EXPECT_DOUBLE_EQ(R().sound().globalVolume(), 1);
}

TEST_F(LifecycleTest, CompletedSumIsStoredBeforeInputAndBackDoesNotContinue) {
    MainGame& G = playing();
    GameData::store("score", 730);
    // Set before levelCompleted, which works from these values: 42 coins at 10 points each add 420
    // to 730, giving 1150.
    GameData::store("coins", 42);
    G.levelCompleted();
    runMs(1900);
    auto* done = G.lifecycle().completedScreen();
    ASSERT_NE(done, nullptr);
    EXPECT_TRUE(done->waiting());
    // The total is already stored while the screen still waits for a key.
    EXPECT_EQ(GameData::retrieve("score"), 1150);
    EXPECT_EQ(done->scoreLine(), "730 + (coin)x42");
    EXPECT_EQ(done->totalText(), "1150");
    key(rt::key::ESCAPE);
    key(rt::key::BACK);
    EXPECT_EQ(sent["gameCompleted"], 0);
    key(rt::key::Z);
    // A second key after the one that continued must not send gameCompleted again.
    key(rt::key::X);
    EXPECT_EQ(sent["gameCompleted"], 1);
}

// The level is taken off the stage while paused, and eight seconds is longer than the death fade,
// so a timer left running would have time to show itself.
TEST_F(LifecycleTest, NothingOfTheLevelRunsAfterItIsDetached) {
    MainGame& G = playing();
    key(rt::key::SPACE);
    const int sec = G.lifecycle().gameSec();
    stage().removeChild(level.get());
    runMs(8000);
    EXPECT_EQ(G.lifecycle().gameSec(), sec);
    EXPECT_FALSE(stage().hasEventListener(rt::ev::KEY_DOWN));
    EXPECT_FALSE(stage().hasEventListener(rt::ev::DEACTIVATE));
    EXPECT_EQ(G.lifecycle().music().channel(), nullptr);
    EXPECT_EQ(sent["gameFailed"] + sent["gameExit"] + sent["gameCompleted"], 0);
}

}  // namespace
}  // namespace lifetest
