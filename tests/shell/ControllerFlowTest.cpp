/*
 * Drives the game controller through launch, level start, level end, menu music and the pause box,
 * with fake levels in place of real ones. `SetUp` registers a maker for each level name. A test
 * picks an index, dispatches the start event on the intro and runs the clock past the fade, then
 * ends the level with an event and reads the two stores, the tracker and the display list. The
 * phone controller is tested apart, without fake levels.
 */
#include "controller/TezrinAndroid.h"
#include "data/LevelNames.h"
#include "data/PersistentData.h"
#include "game/misc/MessagePause.h"
#include "kit/ui/MButton.h"
#include "kit/ui/MenuFocus.h"
#include "screen/Intro.h"
#include "screen/OptionsScreen.h"
#include "support/ShellFixture.h"

namespace {
// A level that reports its end when told to; the controller cannot tell it from a real one.
class FakeLevel : public LevelBase {
public:
    explicit FakeLevel(std::string n) : name_(std::move(n)) {}
    const std::string& levelName() const override { return name_; }
    // The figures go into GameData before the dispatch because the tests read the results straight
    // after it, with no frame in between. The time is filed under the level's own name, for
    // example "DesertTime".
    void finish(const std::string& how, int score = 0, int seconds = 0) {
        GameData::store("score", score);
        GameData::store(name_ + "Time", seconds);
        dispatch(how, true);
    }

private:
    std::string name_;
};
}  // namespace

class ControllerTest : public ShellTest {
protected:
    // The base set-up has to come first: it resets the runtime and clears GameData, and the game
    // made here goes onto that fresh stage.
    void SetUp() override {
        ShellTest::SetUp();
        game = TezrinGame::create();
        std::vector<LevelClass> l;
        for (std::string_view n : LEVEL_NAMES) {
            // The maker captures its own copy of the name. Each run also logs it in `made`, which
            // shows what was built and in what order.
            std::string name(n);
            l.push_back({name, [this, name](LevelHost&) {
                             made.push_back(name);
                             auto lv = std::make_shared<FakeLevel>(name);
                             return std::static_pointer_cast<LevelBase>(lv);
                         }});
        }
        game->setLevels(l);
        R().stage().addChild(game);
        R().frame();
        // Start-up switches the console off outside the developer's workspace; these tests read it.
        svc::TraceConsole::setEnabled(true);
    }
    // The cast is unchecked and holds because the makers in `SetUp` build nothing but FakeLevel.
    // It gives null while the game has no level.
    FakeLevel* level() { return static_cast<FakeLevel*>(game->level()); }
    // The map asks for the level under its arrow; the controller fades to black and creates it.
    void startLevel(int index) {
        game->setCurLevel(index);
        game->intro()->dispatch(TezrinGame::START_LEVEL, true);
        runMs(600);
        ASSERT_NE(level(), nullptr);
    }
    // Counts the tracker's hits with this action; page views are left out by their type.
    size_t events(const std::string& action) {
        size_t n = 0;
        for (auto& h : tracker->recent())
            if (h.type == "event" && h.action == action) ++n;
        return n;
    }
    std::shared_ptr<TezrinGame> game;
    std::vector<std::string> made;
};

TEST_F(ControllerTest, EveryLaunchPointsAtDesertWhateverIsSaved) {
    PersistentData::store("DesertScore", 900);
    PersistentData::store("CityScore", 700);
    // `SetUp` has already launched one game, so a second launch is played by resetting the runtime
    // and creating another controller. Desert and City both have saved scores by now, yet the
    // index must still be 0, while the saved score must turn up in GameData.
    rt::Runtime::reset();
    auto again = TezrinGame::create();
    R().stage().addChild(again);
    R().frame();
    EXPECT_EQ(again->curLevel(), 0);
    ASSERT_NE(again->intro(), nullptr);
    EXPECT_EQ(again->intro()->stageIndex(), 0);
    EXPECT_EQ(GameData::retrieve("DesertScore"), 900);
}

TEST_F(ControllerTest, StartLevelFadesThenCreatesTheLevelAndSendsItsPageView) {
    game->setCurLevel(1);
    game->intro()->dispatch(TezrinGame::START_LEVEL, true);
    EXPECT_EQ(game->intro()->parent(), nullptr);  // the menu leaves at once
    EXPECT_TRUE(game->levelStarting());
    // The two waits straddle the moment the level is made: it is still absent after 400 ms and
    // there after 600, which is why `startLevel` waits 600.
    runMs(400);
    EXPECT_EQ(game->level(), nullptr);  // still fading
    runMs(200);
    ASSERT_NE(game->level(), nullptr);
    EXPECT_EQ(made, std::vector<std::string>{"City"});
    EXPECT_FALSE(game->levelStarting());
    // `back()` is the newest hit, so the page view has to be the last thing sent.
    EXPECT_EQ(tracker->recent().back().path, "/level/City");
}

TEST_F(ControllerTest, FirstCompletionRecordsInBothStoresAndAddsToBothTotals) {
    // The 100 is put in GameData alone. A total of 1300 in both stores therefore shows that the
    // sum is made from GameData's total, 100 + 1200, and then saved; adding to the saved total
    // would have left 1200 there.
    GameData::store("totalScore", 100);
    startLevel(0);
    level()->finish(TezrinGame::GAME_COMPLETED, 1200, 95);
    EXPECT_EQ(GameData::retrieve("DesertScore"), 1200);
    EXPECT_EQ(PersistentData::retrieve("DesertScore"), 1200);
    EXPECT_EQ(GameData::retrieve("totalScore"), 1300);
    EXPECT_EQ(PersistentData::retrieve("totalScore"), 1300);
    EXPECT_TRUE(sawLine("trackEvent : game | score | Desert | 1200"));
    EXPECT_TRUE(sawLine("trackEvent : game | time | Desert | 95"));
    EXPECT_EQ(game->curLevel(), 1);
}

TEST_F(ControllerTest, AnEqualScoreRecordsNothingButTheIndexMovesOn) {
    // Both stores hold 800, so the new score is equal whichever one it is compared with. Only a
    // higher score is recorded, and the total stays 0 because it is a value of its own, not a sum
    // taken over the level scores.
    PersistentData::store("CityScore", 800);
    GameData::store("CityScore", 800);
    startLevel(1);
    level()->finish(TezrinGame::GAME_COMPLETED, 800);
    EXPECT_EQ(events("score"), 0u);
    EXPECT_EQ(events("time"), 0u);
    EXPECT_EQ(GameData::retrieve("totalScore"), 0);
    EXPECT_EQ(game->curLevel(), 2);
}

TEST_F(ControllerTest, ABetterReplayAddsTheWholeNewScoreToTheTotalAgain) {
    startLevel(0);
    level()->finish(TezrinGame::GAME_COMPLETED, 1200);
    // Lets the cross-fade back to the map end before the next level is started.
    runMs(1200);
    startLevel(0);
    level()->finish(TezrinGame::GAME_COMPLETED, 1500);
    // 1200 from the first run plus the whole 1500 from the second makes 2700. Adding just the gain
    // of 300 would give 1500.
    EXPECT_EQ(GameData::retrieve("totalScore"), 2700);
    EXPECT_EQ(PersistentData::retrieve("totalScore"), GameData::retrieve("totalScore"));
    EXPECT_EQ(PersistentData::retrieve("DesertScore"), 1500);
}

TEST_F(ControllerTest, ExitAndFailureLeaveTheIndexAndShowTheMapAgain) {
    // Both endings are handled alike: the index stays at 2, and a failure is also sent with the
    // action "exit", so two rounds leave two such events.
    for (const std::string& how : {TezrinGame::GAME_EXIT, TezrinGame::GAME_FAILED}) {
        startLevel(2);
        level()->finish(how);
        EXPECT_EQ(game->level(), nullptr);
        EXPECT_EQ(game->curLevel(), 2);
        ASSERT_NE(game->intro(), nullptr);
        EXPECT_TRUE(game->intro()->mapShown());
        EXPECT_EQ(game->intro()->stageIndex(), 2);
        EXPECT_TRUE(sawLine("trackEvent : game | exit | Forest | 1"));
        // Without this the second round could pass on the line written by the first.
        lines.clear();
    }
    EXPECT_EQ(events("exit"), 2u);
}

TEST_F(ControllerTest, CompletionCrossFadesFromTheLevelToTheMap) {
    startLevel(0);
    // A weak pointer watches the level without keeping it alive. Once it has expired nothing owns
    // the level any more, which says more than its having left the display list.
    std::weak_ptr<rt::DisplayObject> lv = game->level()->weak_from_this();
    level()->finish(TezrinGame::GAME_COMPLETED, 10);
    // The level stays in view until the cover is black, and the menu arrives only then.
    runMs(450);
    EXPECT_FALSE(lv.expired());
    EXPECT_EQ(game->intro()->parent(), nullptr);
    // The swap falls between 450 and 550 ms. The 600 ms that follow, 1150 in all, are enough for
    // the cover to clear as well.
    runMs(100);
    EXPECT_TRUE(lv.expired());
    EXPECT_EQ(game->intro()->parent(), game.get());
    runMs(600);
    EXPECT_FALSE(Trans::running());
    EXPECT_EQ(game->intro()->stageIndex(), 1);
}

TEST_F(ControllerTest, GameOverMainMenuResetsAndShowsAFreshMenu) {
    // Lives and index are first moved away from the values a reset gives, 3 and 0, so the checks
    // below cannot pass on untouched state.
    GameData::store("lives", -1);
    game->setCurLevel(3);
    Intro* old = game->intro();
    game->intro()->dispatch(TezrinGame::GAME_OVER_MAIN_MENU, true);
    EXPECT_EQ(GameData::retrieve("lives"), 3);
    EXPECT_EQ(GameData::retrieve("initFireballs"), 15);
    EXPECT_EQ(game->curLevel(), 0);
    ASSERT_NE(game->intro(), nullptr);
    EXPECT_NE(game->intro(), old);
    EXPECT_EQ(tracker->recent().back().path, "/replay");
}

TEST_F(ControllerTest, RestartingTheMenuMusicWhileMutedKeepsTheMixerSilent) {
    // Muting acts on the global volume and the fade on the channel's own, so the two are read
    // separately.
    TezrinGame::mute = true;
    game->playBgSound();
    EXPECT_EQ(R().sound().globalVolume(), 0);
    ASSERT_NE(game->musicChannel(), nullptr);
    EXPECT_EQ(game->musicChannel()->volume(), 0);
    runMs(2100);
    EXPECT_NEAR(game->musicChannel()->volume(), 1, 1e-9);  // the channel fades in; the mixer stays off
    TezrinGame::mute = false;
}

TEST_F(ControllerTest, TheMenuMusicFadesOutLinearlyAndStops) {
    // Taken before `stopBgSound` so that the checks follow this same channel to its end.
    auto ch = game->musicChannel();
    ASSERT_NE(ch, nullptr);
    // The fade-in has to reach full volume first. A level of 0.5 after 750 ms then means a fall
    // from 1 to 0 over 1500 ms, and the last check, at 1550 ms, is just past its end.
    runMs(2100);
    game->stopBgSound();
    runMs(750);
    EXPECT_NEAR(ch->volume(), 0.5, 0.02);
    EXPECT_TRUE(ch->playing());
    runMs(800);
    EXPECT_FALSE(ch->playing());
}

// Builds on ShellTest rather than ControllerTest, so that no other game shares the stage with the
// phone controller.
class PhoneControllerTest : public ShellTest {};

TEST_F(PhoneControllerTest, BackgroundSilencesAndFreezesAndRemembersMute) {
    auto phone = TezrinAndroid::create();
    R().stage().addChild(phone);
    R().frame();
    struct Case {
        double volumeBefore;
        bool muteAfter;
        double volumeBack;
    };
    // A volume of 0 on going to the background is taken as muted and stays 0 on return. The other
    // volumes come back as full, so 0.25 returns as 1 and not as 0.25.
    for (Case c : {Case{1, false, 1}, Case{0, true, 0}, Case{0.25, false, 1}}) {
        R().sound().setGlobalVolume(c.volumeBefore);
        phone->deactivated();
        EXPECT_EQ(R().sound().globalVolume(), 0);
        EXPECT_EQ(R().stage().frameRate, 0);
        EXPECT_EQ(TezrinGame::mute, c.muteAfter);
        phone->activated();
        EXPECT_EQ(R().sound().globalVolume(), c.volumeBack);
        EXPECT_EQ(R().stage().frameRate, 30);
    }
    TezrinGame::mute = false;
    EXPECT_TRUE(tracker->recent().empty());  // the phone build sends no analytics at all
}

// The pause box lives in the level, which knows no screens: its Options button asks the
// controller, which opens the options screen over everything.
TEST_F(ControllerTest, ThePauseBoxsOptionsButtonOpensTheOptionsScreenOverTheLevel) {
    startLevel(0);
    auto box = std::make_shared<MessagePause>();
    level()->addChild(box);
    box->show();
    ASSERT_NE(box->optionsButton(), nullptr);
    // Looks through the stage's direct children, because the options screen is put there, over the
    // game, and not inside the level that holds the box.
    auto optionsOnStage = [this] {
        int n = 0;
        for (int i = 0; i < R().stage().numChildren(); ++i)
            if (dynamic_cast<OptionsScreen*>(R().stage().getChildAt(i))) ++n;
        return n;
    };
    EXPECT_EQ(optionsOnStage(), 0);
    box->optionsButton()->dispatch(rt::ev::CLICK, true);
    EXPECT_EQ(optionsOnStage(), 1);
    // A box on its way out takes no more clicks.
    box->hide();
    box->optionsButton()->dispatch(rt::ev::CLICK, true);
    EXPECT_EQ(optionsOnStage(), 1);
}

// The keyboard alone: Return goes on playing until an arrow or Tab has put the focus on "Options";
// then Return (or the pad's A) opens it and Escape still goes on playing.
struct PauseKeysCase {
    // Also becomes part of the generated test's name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    std::vector<int> keys;
    // How often, over the whole key list, `onContinue` should be called and an options screen
    // should open.
    int continued, options;
};

// ControllerTest already brings in the gtest base class, so only the parameter interface is added.
class PauseKeysTest : public ControllerTest, public ::testing::WithParamInterface<PauseKeysCase> {};

TEST_P(PauseKeysTest, ContinueOrOpenTheOptions) {
    const auto& c = GetParam();
    startLevel(0);
    auto box = std::make_shared<MessagePause>();
    level()->addChild(box);
    int continued = 0;
    box->onContinue = [&] { ++continued; };
    box->show();
    int options = 0;
    // The stage is searched after every key. Taking the screen away as it is counted keeps one
    // opening from being counted again after the next key.
    for (int key : c.keys) {
        box->key(key);
        for (int i = 0; i < R().stage().numChildren(); ++i)
            if (auto* o = dynamic_cast<OptionsScreen*>(R().stage().getChildAt(i))) {
                ++options;
                R().stage().removeChild(o);
            }
    }
    EXPECT_EQ(continued, c.continued) << c.name;
    EXPECT_EQ(options, c.options) << c.name;
}

namespace k = rt::key;
// In "DownReturn" the arrow puts the focus on Options, so Return opens it and nothing continues: 0
// and 1. "RightEscape" moves the focus too, yet Escape still continues: 1 and 0. "LeftLeftReturn"
// shows that a second arrow does not take the focus off Options again.
INSTANTIATE_TEST_SUITE_P(Keys, PauseKeysTest,
                         ::testing::Values(PauseKeysCase{"Return", {k::ENTER}, 1, 0},
                                           PauseKeysCase{"Escape", {k::ESCAPE}, 1, 0},
                                           PauseKeysCase{"DownReturn", {k::DOWN, k::ENTER}, 0, 1},
                                           PauseKeysCase{"TabPadA", {MenuFocus::TAB, k::Z}, 0, 1},
                                           PauseKeysCase{"RightEscape", {k::RIGHT, k::ESCAPE}, 1, 0},
                                           PauseKeysCase{"LeftLeftReturn", {k::LEFT, k::LEFT, k::ENTER}, 0, 1}),
                         [](const auto& p) { return std::string(p.param.name); });
