/*
 * Exercises the level's PlayerInput along each way a press can reach it: handler calls made
 * directly, keys queued on the stage, and the touch pad with its buttons. Results are read back
 * from the hero, the direction and attack flags, World::mode and the sound counters. The fixture
 * replaces the input's callbacks with counters, so a test sees which request a key made. Direct
 * calls act at once, but queued keys need connected listeners and a frame. The mute flag,
 * World::mode and the key bindings outlive a single call, so tests set or restore them themselves.
 */
#include "HeroFixture.h"
#include "controller/TezrinGame.h"
#include "level/PlayerInput.h"
#include "platform/services/KeyBindings.h"

class PlayerInputTest : public HeroTest {
protected:
    // The base set-up has to run first, because the input belongs to the level it creates.
    void SetUp() override {
        HeroTest::SetUp();
        input = &level->playerInput();
        // The count shows that a pause was asked for, and the call into the level really pauses
        // its objects, so a test can go on from a paused world.
        input->pauseGame = [this] {
            ++pauses;
            level->pauseAllObjects();
        };
        input->resumeGame = [this] {
            ++resumes;
            level->resumeAllObjects();
        };
        input->closeHelp = [this] { ++helpsClosed; };
        input->backToMain = [this] { ++exitQuestions; };
        // The mute flag is static and outlives the fixture. TearDown puts this value back, and the
        // hurt-period test compares against it.
        muteBefore = TezrinGame::mute;
    }
    // The listeners are removed while the level still exists. The pointer is cleared before the
    // base tears the level down, since it does not own the input.
    void TearDown() override {
        input->removeKeyboardListeners();
        input = nullptr;
        TezrinGame::mute = muteBefore;
        HeroTest::TearDown();
    }
    // Calls the handler directly, so no listeners and no frame are needed.
    void down(int key) { input->keyDown(rt::KeyboardEvent(rt::ev::KEY_DOWN, key)); }
    void up(int key) { input->keyUp(rt::KeyboardEvent(rt::ev::KEY_UP, key)); }
    // The count is cumulative, so tests note it first and compare against that start.
    size_t throws() const { return sound->playCount("throw"); }

    // The level's own: its frame loop steers the hero by it.
    PlayerInput* input = nullptr;
    int pauses = 0, resumes = 0, helpsClosed = 0, exitQuestions = 0;
    bool muteBefore = false;
};

TEST_F(PlayerInputTest, ArrowsSetAndClearTheLevelsDirectionFlags) {
    // Pairs each key with the getter of the flag it should drive, so one loop checks both press
    // and release.
    const std::pair<int, bool (PlayerInput::*)() const> cases[] = {{PlayerInput::LEFT_KEY, &PlayerInput::left},
                                                                   {PlayerInput::RIGHT_KEY, &PlayerInput::right},
                                                                   {PlayerInput::DOWN_KEY, &PlayerInput::down}};
    for (const auto& [key, held] : cases) {
        SCOPED_TRACE(key);
        down(key);
        EXPECT_TRUE((input->*held)());
        up(key);
        EXPECT_FALSE((input->*held)());
    }
    // The press only sets a flag. It takes a frame for the level to turn it into the hero's speed.
    down(PlayerInput::RIGHT_KEY);
    frame();
    EXPECT_DOUBLE_EQ(hero->getVtx(), 100);
}

TEST_F(PlayerInputTest, BothJumpKeysJump) {
    for (int key : {PlayerInput::JUMP_KEY, PlayerInput::JUMP_KEY_ALT}) {
        SCOPED_TRACE(key);
        down(key);
        EXPECT_TRUE(hero->isOnAir());
        EXPECT_DOUBLE_EQ(hero->getVt(), -350);
        // Long enough to land again. The check is an ASSERT because the second key's jump would
        // prove nothing if the hero were still in the air.
        runFor(1500);
        ASSERT_FALSE(hero->isOnAir());
    }
}

// One latch is shared by the stone and fireball keys. In each round the first press gives t0 + 1,
// two more presses change nothing, and after a release the next press gives t0 + 2 and costs one
// fireball.
TEST_F(PlayerInputTest, AnAttackKeyThrowsOnceUntilAnAttackKeyIsReleased) {
    const int stoneKeys[] = {PlayerInput::STONE_KEY, PlayerInput::STONE_KEY_ALT};
    const int fireKeys[] = {PlayerInput::FIREBALL_KEY, PlayerInput::FIREBALL_KEY_ALT};
    for (int i = 0; i < 2; ++i) {
        const size_t t0 = throws();
        down(stoneKeys[i]);
        EXPECT_EQ(throws(), t0 + 1);
        // Half a second separates the throws, so the refusal that follows comes from the held key
        // and not from the last throw being too recent.
        runFor(500);
        down(stoneKeys[i]);  // held: the key repeats
        down(fireKeys[i]);  // a stone key is still held
        EXPECT_EQ(throws(), t0 + 1);
        up(fireKeys[i]);  // any attack key's release allows the next throw
        const int balls = hero->getFireBalls();
        down(fireKeys[i]);
        EXPECT_EQ(throws(), t0 + 2);
        EXPECT_EQ(hero->getFireBalls(), balls - 1);
        up(fireKeys[i]);
        up(stoneKeys[i]);
        runFor(500);
    }
}

TEST_F(PlayerInputTest, SpacePausesAndResumesAndClosesANote) {
    down(PlayerInput::PAUSE_KEY);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(World::mode, World::PAUSE);
    down(PlayerInput::JUMP_KEY);
    down(PlayerInput::RIGHT_KEY);
    EXPECT_FALSE(hero->isOnAir()) << "other keys do nothing in pause";
    EXPECT_FALSE(input->right());
    down(PlayerInput::PAUSE_KEY);
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(World::mode, World::PLAY);

    // The mode is set by hand, without opening a note. The same key now calls closeHelp instead of
    // pauseGame, which is why the pause count stays at 1.
    World::mode = World::HELP;
    down(PlayerInput::STONE_KEY);
    EXPECT_FALSE(input->attackPressed);
    down(PlayerInput::PAUSE_KEY);
    EXPECT_EQ(helpsClosed, 1);
    EXPECT_EQ(pauses, 1);
}

TEST_F(PlayerInputTest, MTogglesTheSoundOfTheWholeProgram) {
    // Flag and volume start in agreement, so that the first press must mute and the second must
    // bring the volume back to 1.
    TezrinGame::mute = false;
    R().sound().setGlobalVolume(1);
    down(PlayerInput::MUTE_KEY);
    EXPECT_TRUE(TezrinGame::mute);
    EXPECT_DOUBLE_EQ(R().sound().globalVolume(), 0);
    down(PlayerInput::MUTE_KEY);
    EXPECT_FALSE(TezrinGame::mute);
    EXPECT_DOUBLE_EQ(R().sound().globalVolume(), 1);
}

TEST_F(PlayerInputTest, DuringTheHurtPeriodPressesAreIgnoredButReleasesCount) {
    down(PlayerInput::RIGHT_KEY);
    down(PlayerInput::STONE_KEY);
    // Lets the first throw finish before the hit, so the count taken below stays still unless a
    // new throw starts.
    runFor(400);
    hero->touchEnemy(*std::make_shared<FakeHurt>(hero->x + 10));
    ASSERT_TRUE(hero->hurting());
    const size_t t0 = throws();
    // If releases were dropped too, the hero would walk on and the attack latch would stay shut
    // after the hurt period, with no key held.
    up(PlayerInput::STONE_KEY);
    up(PlayerInput::RIGHT_KEY);
    EXPECT_FALSE(input->attackPressed);
    EXPECT_FALSE(input->right());
    for (int key : {PlayerInput::PAUSE_KEY, PlayerInput::MUTE_KEY, PlayerInput::JUMP_KEY, PlayerInput::FIREBALL_KEY,
                    PlayerInput::LEFT_KEY}) {
        SCOPED_TRACE(key);
        down(key);
    }
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(TezrinGame::mute, muteBefore);
    EXPECT_FALSE(hero->isOnAir());
    EXPECT_EQ(throws(), t0);
    EXPECT_FALSE(input->left());
    // Outlasts the hurt period, after which the same jump key is accepted again.
    runFor(550);
    down(PlayerInput::JUMP_KEY);
    EXPECT_TRUE(hero->isOnAir());
}

TEST_F(PlayerInputTest, TheKeyboardWorksOnlyWhileConnected) {
    stage().queueKey(PlayerInput::RIGHT_KEY, true);
    frame();
    EXPECT_FALSE(input->right()) << "not connected yet: the key is lost";
    // Releases the key before the listeners are added, so that the press further down is a fresh
    // one.
    stage().queueKey(PlayerInput::RIGHT_KEY, false);
    frame();
    input->addKeyboardListeners();
    EXPECT_EQ(stage().focus, level.get());
    stage().queueKey(PlayerInput::RIGHT_KEY, true);
    frame();
    EXPECT_TRUE(input->right());
    input->removeKeyboardListeners();
    EXPECT_EQ(stage().focus, nullptr);
    // This release is not heard, and disconnecting does not clear the flags, so right() keeps its
    // last value.
    stage().queueKey(PlayerInput::RIGHT_KEY, false);
    frame();
    EXPECT_TRUE(input->right());
}

TEST_F(PlayerInputTest, TheBackKeyAsksToLeaveUnlessAMessageIsUpAndGoesNoFurther) {
    bool messageUp = false;
    input->messageShown = [&] { return messageUp; };
    input->addKeyboardListeners();
    int reachedStage = 0;
    // A listener behind the level's handlers.
    stage().on(rt::ev::KEY_DOWN, [&](rt::Event&) { ++reachedStage; });
    stage().queueKey(PlayerInput::BACK_KEY, true);
    frame();
    EXPECT_EQ(exitQuestions, 1);
    // The handler stops the event, so the listener added after it on the stage is not called.
    EXPECT_EQ(reachedStage, 0);
    messageUp = true;
    // The release comes first so that the second press counts as new. Only the message flag then
    // keeps the question from being asked again.
    stage().queueKey(PlayerInput::BACK_KEY, false);
    stage().queueKey(PlayerInput::BACK_KEY, true);
    frame();
    EXPECT_EQ(exitQuestions, 1);
}

// The touch buttons follow the attack keys' rule: while one attack button is held the other throws
// nothing, and vTouchEnd opens the latch again.
TEST_F(PlayerInputTest, TouchButtonsActOnlyInPlayAndOutsideTheHurtPeriod) {
    const size_t t0 = throws();
    input->vTouchBegin(PlayerInput::Button::B);
    EXPECT_EQ(throws(), t0 + 1);
    runFor(500);
    input->vTouchBegin(PlayerInput::Button::A);
    EXPECT_EQ(throws(), t0 + 1) << "the stone button is still held";
    input->vTouchEnd(PlayerInput::Button::B);
    input->vTouchBegin(PlayerInput::Button::A);
    EXPECT_EQ(throws(), t0 + 2);
    input->vTouchEnd(PlayerInput::Button::A);
    runFor(500);

    World::mode = World::PAUSE;
    input->vTouchBegin(PlayerInput::Button::C);
    EXPECT_FALSE(hero->isOnAir());
    World::mode = World::PLAY;
    hero->touchEnemy(*std::make_shared<FakeHurt>(hero->x + 10));
    input->vTouchBegin(PlayerInput::Button::C);
    EXPECT_FALSE(hero->isOnAir());
    runFor(550);
    input->vTouchBegin(PlayerInput::Button::C);
    EXPECT_TRUE(hero->isOnAir());
}

TEST_F(PlayerInputTest, OnATouchScreenThePadOverwritesTheFlagsEveryFrame) {
    input->updateVirtualBtnStat();
    down(PlayerInput::RIGHT_KEY);
    input->updateVirtualBtnStat();
    EXPECT_TRUE(input->right()) << "not a touch screen: the keyboard's flags stay";

    // The pad reports left and down but not right, so the right flag set by the keyboard above is
    // overwritten with false.
    input->touchScreen = true;
    input->setPad(true, false, true);
    input->updateVirtualBtnStat();
    EXPECT_TRUE(input->left());
    EXPECT_FALSE(input->right());
    EXPECT_TRUE(input->down());

    hero->touchEnemy(*std::make_shared<FakeHurt>(hero->x + 10));
    // The pad is let go while the hero is hurt, but the update leaves the flags alone then. This
    // differs from the keyboard, whose releases count during the hurt period.
    input->setPad(false, false, false);
    input->updateVirtualBtnStat();
    EXPECT_TRUE(input->left()) << "held through the hurt period";
}

TEST_F(PlayerInputTest, SetVirtualTurnsButtonChangesIntoTouches) {
    const size_t t0 = throws();
    // Each call passes the state of all buttons, and only a change from the previous call acts.
    // The fifth value going from false to true begins an attack touch.
    input->setVirtual(false, false, false, false, true, false);
    EXPECT_EQ(throws(), t0 + 1);
    runFor(500);
    input->setVirtual(false, false, false, false, true, false);
    EXPECT_EQ(throws(), t0 + 1) << "a held button throws once";
    // Two changes in one call: the attack button goes up, which clears the latch, and the fourth
    // button goes down, which makes the hero jump.
    input->setVirtual(false, false, false, true, false, false);
    EXPECT_TRUE(hero->isOnAir());
    EXPECT_FALSE(input->attackPressed);
}

TEST_F(PlayerInputTest, ThePlayersKeysActInTheLevelAndAControllerKeepsItsButtons) {
    svc::KeyBindings::current().bind(svc::KeyBindings::RIGHT, 0, 'L');  // walk right on L, not Right
    input->addKeyboardListeners();
    struct Case {
        int key;
        bool pad;
        bool walks;
    };
    const Case cases[] = {
        {'L', false, true},
        {PlayerInput::RIGHT_KEY, false, false},  // given away
        {PlayerInput::RIGHT_KEY, true, true},  // the d-pad's right arrives as Right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(svc::KeyBindings::keyName(c.key) + (c.pad ? " (pad)" : ""));
        // The third argument marks the key as coming from a controller, which is what lets Right
        // walk although the keyboard has given it away.
        stage().queueKey(c.key, true, c.pad);
        frame();
        EXPECT_EQ(input->right(), c.walks);
        stage().queueKey(c.key, false, c.pad);
        frame();
        EXPECT_FALSE(input->right());
    }
    // The bindings are shared beyond this test. The loop uses EXPECT, so a failed case still
    // reaches this line, whereas an ASSERT would return early and leave L bound.
    svc::KeyBindings::current().restoreDefaults();
}
