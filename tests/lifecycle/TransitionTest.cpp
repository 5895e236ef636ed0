// The level's life as a table: each case brings a real level to a state through its own steps,
// applies one trigger and checks the state, the mode and what is on screen.
#include <functional>

#include "game/misc/MessageExit.h"
#include "level/LevelPickups.h"
#include "lifecycle/LifecycleFixture.h"

namespace lifetest {
namespace {

enum class From { Playing, Paused, Reading, Asking, Presenting, Dying, Completed };
enum class Trigger { Space, Back, Yes, No, Note, KeyTurnEnds, HeroDies, DoorWithBoth, AnyKey, ClickOutsideBox };

// One row of the table. A null mode leaves the mode unchecked, as the rows that end in ENDED or
// COMPLETED do. The state and the screen are compared in each row, so an empty onScreen demands
// that nothing is shown.
struct Case {
    const char* name;
    From from;
    Trigger trigger;
    const char* to;
    const char* mode;
    const char* onScreen;
};

class TransitionTest : public LifecycleTest, public ::testing::WithParamInterface<Case> {
protected:
    // Each case starts from playing(), which waits 1100 ms after the door is ready so that the
    // keyboard is connected; without that wait the Space for Paused and the Escape for Asking
    // would be lost. The 100 ms at the end let the new state settle but stay short of the timed
    // steps, so Dying has not yet run on to ENDED when the trigger comes.
    void reach(From f) {
        MainGame& G = playing();
        switch (f) {
            case From::Playing:
                break;
            case From::Paused:
                key(rt::key::SPACE);
                break;
            case From::Reading:
                G.lifecycle().showHelp("A sign", "Read me<br/>twice");
                break;
            case From::Asking:
                key(rt::key::ESCAPE);
                break;
            case From::Presenting:
                G.pickups().presentKey();
                break;
            case From::Dying:
                G.heroDie();
                break;
            case From::Completed:
                G.levelCompleted();
                break;
        }
        runMs(100);
    }
    void apply(Trigger t) {
        // Looked up before the trigger acts. The cast gives null when no message is up or when it
        // is another kind of box, so only Yes and No, which need the question, insist on it.
        auto* box = dynamic_cast<MessageExit*>(level->lifecycle().message());
        switch (t) {
            case Trigger::Space:
                key(rt::key::SPACE);
                break;
            case Trigger::Back:
                // The phone's Back: on the desktop Escape answers the boxes too (KeysTest).
                key(rt::key::BACK);
                break;
            case Trigger::Yes:
                ASSERT_NE(box, nullptr);
                // The click is sent straight to the button, so the answer does not depend on where
                // the box is laid out. ClickOutsideBox goes through the stage instead, because
                // there the position is the point.
                box->yesButton()->dispatch(rt::ev::CLICK);
                break;
            case Trigger::No:
                ASSERT_NE(box, nullptr);
                box->noButton()->dispatch(rt::ev::CLICK);
                break;
            case Trigger::Note:
                level->lifecycle().showHelp("Another", "note");
                break;
            case Trigger::KeyTurnEnds:
                // Reports the end of the key's turn directly, so the case need not wait for the
                // animation to run out.
                level->lifecycle().keyPresented();
                break;
            case Trigger::HeroDies:
                level->heroDie();
                break;
            case Trigger::DoorWithBoth:
                level->levelCompleted();
                break;
            case Trigger::AnyKey:
                // The sum takes a key only once it is fully up, and reach() has given it just 100
                // ms so far.
                runMs(2000);
                key(rt::key::X);
                break;
            case Trigger::ClickOutsideBox:
                click(160, 115);
                break;  // the box's picture, away from both buttons
        }
        // Triggers such as heroDie() or showHelp() are plain calls that run no frame, unlike key()
        // and click(). This gives each of them at least one before the checks.
        frames(1);
    }
};

TEST_P(TransitionTest, GoesWhereTheTableSays) {
    const Case& c = GetParam();
    reach(c.from);
    apply(c.trigger);
    EXPECT_EQ(state(), c.to);
    if (c.mode) {
        EXPECT_EQ(World::mode, c.mode);
    }
    EXPECT_EQ(level->lifecycle().onScreen(), c.onScreen);
}

const char* const PLAY = World::PLAY;
const char* const PAUSE = World::PAUSE;
const char* const HELP = World::HELP;

// Read a row as start, trigger, then the expected state, mode and screen. DyingSpaceIgnored, for
// example, kills the hero, waits 100 ms, presses Space and still expects DYING, PAUSE and an empty
// screen. ENDED does not imply an empty screen: Yes leaves nothing up, while a key after the sum
// leaves "levelCompleted" there. The row names become the test names, so they must stay unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, TransitionTest,
    ::testing::Values(
        Case{"PlayingSpace", From::Playing, Trigger::Space, L::PAUSED, PAUSE, "pause"},
        Case{"PausedSpace", From::Paused, Trigger::Space, L::PLAYING, PLAY, ""},
        Case{"AskingSpace", From::Asking, Trigger::Space, L::PLAYING, PLAY, ""},
        Case{"PresentingSpace", From::Presenting, Trigger::Space, L::PLAYING, PLAY, ""},
        Case{"DyingSpaceIgnored", From::Dying, Trigger::Space, L::DYING, PAUSE, ""},
        Case{"PlayingNote", From::Playing, Trigger::Note, L::READING, HELP, "note"},
        Case{"ReadingSecondNoteDropped", From::Reading, Trigger::Note, L::READING, HELP, "note"},
        Case{"ReadingSpace", From::Reading, Trigger::Space, L::PLAYING, PLAY, ""},
        Case{"PlayingBack", From::Playing, Trigger::Back, L::ASKING, PAUSE, "exit"},
        Case{"ReadingBack", From::Reading, Trigger::Back, L::ASKING, PAUSE, "exit"},
        Case{"PresentingBack", From::Presenting, Trigger::Back, L::ASKING, PAUSE, "exit"},
        Case{"DyingBackIgnored", From::Dying, Trigger::Back, L::DYING, PAUSE, ""},
        Case{"PausedBackIgnored", From::Paused, Trigger::Back, L::PAUSED, PAUSE, "pause"},
        Case{"AskingBackIgnored", From::Asking, Trigger::Back, L::ASKING, PAUSE, "exit"},
        Case{"AskingNo", From::Asking, Trigger::No, L::PLAYING, PLAY, ""},
        Case{"AskingYes", From::Asking, Trigger::Yes, L::ENDED, nullptr, ""},
        Case{"AskingClickOutsideKeepsItOpen", From::Asking, Trigger::ClickOutsideBox, L::ASKING, PAUSE, "exit"},
        Case{"PresentingTurnEnds", From::Presenting, Trigger::KeyTurnEnds, L::PLAYING, PLAY, ""},
        Case{"PlayingHeroDies", From::Playing, Trigger::HeroDies, L::DYING, PAUSE, ""},
        Case{"PlayingDoorWithBoth", From::Playing, Trigger::DoorWithBoth, L::COMPLETED, nullptr, "levelCompleted"},
        Case{"CompletedAnyKey", From::Completed, Trigger::AnyKey, L::ENDED, nullptr, "levelCompleted"},
        Case{"CompletedBackIgnored", From::Completed, Trigger::Back, L::COMPLETED, nullptr, "levelCompleted"}),
    [](const auto& p) { return std::string(p.param.name); });

// The level is added to the stage by hand, because attach() would already carry it past the start
// screen. The checks at 3100 ms and 3300 ms bracket the moment that screen ends, so a change to
// its length must keep it between the two or move both numbers.
TEST_F(LifecycleTest, StartsOnTheStartScreenAndEntersWhenItEnds) {
    make(1200, 700);
    stage().addChild(level);
    EXPECT_EQ(state(), L::STARTING);
    EXPECT_EQ(level->lifecycle().onScreen(), "start");
    EXPECT_FALSE(level->running());
    runMs(3100);
    EXPECT_EQ(state(), L::STARTING);
    runMs(200);
    EXPECT_EQ(state(), L::ENTERING);
    EXPECT_TRUE(level->running());
    level->door()->dispatch(DoorBase::DOOR_READY, true);
    EXPECT_EQ(state(), L::PLAYING);
    // Keys before the keyboard joins are lost.
    key(rt::key::SPACE);
    EXPECT_EQ(state(), L::PLAYING);
    // Together with the frame run by the lost key, this passes the second after which the keyboard
    // joins.
    runMs(1000);
    key(rt::key::SPACE);
    EXPECT_EQ(state(), L::PAUSED);
}

// The question remembers what it interrupted. "No" returns to PLAYING when it was asked during
// play, but here it must bring back READING and the HELP mode, and it takes a further Space to
// close the note itself.
TEST_F(LifecycleTest, ANoAfterBackFromANoteGoesBackToTheNote) {
    MainGame& G = playing();
    G.lifecycle().showHelp("A sign", "text");
    key(rt::key::ESCAPE);
    dynamic_cast<MessageExit*>(G.lifecycle().message())->noButton()->dispatch(rt::ev::CLICK);
    EXPECT_EQ(state(), L::READING);
    EXPECT_EQ(World::mode, World::HELP);
    key(rt::key::SPACE);
    EXPECT_EQ(state(), L::PLAYING);
}

TEST_F(LifecycleTest, DesktopFocusLossPausesPlayOnly) {
    playing();
    stage().queue({rt::Stage::InputType::FocusOut});
    frames(1);
    EXPECT_EQ(state(), L::PAUSED);
    // Closes the pause box first, so that the hero dies from play and the second focus loss meets
    // the death fade, which must not turn into a pause.
    key(rt::key::SPACE);
    level->heroDie();
    stage().queue({rt::Stage::InputType::FocusOut});
    frames(1);
    EXPECT_EQ(state(), L::DYING);
}

}  // namespace
}  // namespace lifetest
