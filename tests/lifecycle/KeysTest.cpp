// Every key the player has, pressed in every state of the level's life: where the level goes and
// what it shows. The death fade takes no key at all; the exit question and the pause box answer
// the keyboard (and the pad, whose A and B arrive as Z and C).
#include <string>
#include <vector>

#include "game/misc/MessageExit.h"
#include "level/LevelPickups.h"
#include "lifecycle/LifecycleFixture.h"
#include "kit/ui/ExitBtn.h"
#include "kit/ui/MenuFocus.h"

namespace lifetest {
namespace {

enum class From { Starting, Entering, Playing, Paused, Reading, Asking, Presenting, Dying, Completed };
const char* const FROM_NAMES[] = {"Starting", "Entering",   "Playing", "Paused",   "Reading",
                                  "Asking",   "Presenting", "Dying",   "Completed"};

struct Key {
    const char* name;
    int code;
};
const Key KEYS[] = {{"Space", rt::key::SPACE}, {"Escape", rt::key::ESCAPE}, {"Back", rt::key::BACK},
                    {"Return", rt::key::ENTER}, {"Left", rt::key::LEFT},    {"Right", rt::key::RIGHT},
                    {"Tab", MenuFocus::TAB},    {"Z", rt::key::Z},          {"X", rt::key::X},
                    {"C", rt::key::C},          {"M", rt::key::M}};
const char* const FROM_STATES[] = {L::STARTING, L::ENTERING, L::PLAYING,    L::PAUSED,   L::READING,
                                   L::ASKING,   L::PRESENTING, L::DYING, L::COMPLETED};
constexpr int KEY_COUNT = sizeof KEYS / sizeof KEYS[0];

// The state each key leads to, in the order of KEYS.
struct Row {
    From from;
    std::vector<const char*> to;
};
// The phone's Back key leaves the pause box and the question alone, as before; Escape is the
// desktop's answer "No" (and continues from the pause box).
const Row TABLE[] = {
    {From::Starting, {L::STARTING, L::STARTING, L::STARTING, L::STARTING, L::STARTING, L::STARTING, L::STARTING,
                      L::STARTING, L::STARTING, L::STARTING, L::STARTING}},
    // The keyboard joins a second after the hero is out of the door.
    {From::Entering, {L::ENTERING, L::ENTERING, L::ENTERING, L::ENTERING, L::ENTERING, L::ENTERING, L::ENTERING,
                      L::ENTERING, L::ENTERING, L::ENTERING, L::ENTERING}},
    {From::Playing, {L::PAUSED, L::ASKING, L::ASKING, L::PLAYING, L::PLAYING, L::PLAYING, L::PLAYING, L::PLAYING,
                     L::PLAYING, L::PLAYING, L::PLAYING}},
    {From::Paused, {L::PLAYING, L::PLAYING, L::PAUSED, L::PLAYING, L::PAUSED, L::PAUSED, L::PAUSED, L::PLAYING,
                    L::PAUSED, L::PLAYING, L::PAUSED}},
    {From::Reading, {L::PLAYING, L::ASKING, L::ASKING, L::READING, L::READING, L::READING, L::READING, L::READING,
                     L::READING, L::READING, L::READING}},
    // The focus opens on "No": Return and the pad's A press it; Left, Right and Tab only move it.
    {From::Asking, {L::PLAYING, L::PLAYING, L::ASKING, L::PLAYING, L::ASKING, L::ASKING, L::ASKING, L::PLAYING,
                    L::ASKING, L::PLAYING, L::ASKING}},
    {From::Presenting, {L::PLAYING, L::ASKING, L::ASKING, L::PRESENTING, L::PRESENTING, L::PRESENTING, L::PRESENTING,
                        L::PRESENTING, L::PRESENTING, L::PRESENTING, L::PRESENTING}},
    {From::Dying, {L::DYING, L::DYING, L::DYING, L::DYING, L::DYING, L::DYING, L::DYING, L::DYING, L::DYING, L::DYING,
                   L::DYING}},
    // Any key but Back (Escape on the desktop) goes on from the sum.
    {From::Completed, {L::ENDED, L::COMPLETED, L::COMPLETED, L::ENDED, L::ENDED, L::ENDED, L::ENDED, L::ENDED, L::ENDED,
                       L::ENDED, L::ENDED}},
};

struct Case {
    From from;
    int key;
};

class KeysTest : public LifecycleTest, public ::testing::WithParamInterface<Case> {
protected:
    void reach(From f) {
        if (f == From::Starting) {
            make(1200, 700);
            stage().addChild(level);
            frames(1);
            return;
        }
        if (f == From::Entering) {
            make(1200, 700);
            attach();
            return;
        }
        MainGame& G = playing();
        switch (f) {
            case From::Paused:
                key(rt::key::SPACE);
                break;
            case From::Reading:
                G.lifecycle().showHelp("A sign", "Read me");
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
                runMs(2000);  // the sum is up and waits for a key
                break;
            default:
                break;
        }
        runMs(100);
    }
};

TEST_P(KeysTest, GoesWhereTheTableSays) {
    const Case& c = GetParam();
    const Row& row = TABLE[int(c.from)];
    ASSERT_EQ(row.from, c.from);
    reach(c.from);
    ASSERT_EQ(state(), FROM_STATES[int(c.from)]);
    const int livesBefore = GameData::retrieve("lives");
    key(KEYS[c.key].code);
    EXPECT_EQ(state(), row.to[c.key]);
    // Whatever was pressed, the death fade runs its whole course: one life, one "gameFailed".
    if (c.from == From::Dying) {
        EXPECT_EQ(World::mode, World::PAUSE);
        EXPECT_EQ(level->lifecycle().onScreen(), "");
        runMs(6000);
        EXPECT_EQ(state(), L::ENDED);
        EXPECT_EQ(sent["gameFailed"], 1);
        EXPECT_EQ(sent["gameExit"], 0);
        EXPECT_EQ(GameData::retrieve("lives"), livesBefore);
    }
}

std::vector<Case> allCases() {
    std::vector<Case> all;
    for (const Row& r : TABLE)
        for (int k = 0; k < KEY_COUNT; ++k) all.push_back({r.from, k});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryKeyInEveryState, KeysTest, ::testing::ValuesIn(allCases()), [](const auto& p) {
    return std::string(FROM_NAMES[int(p.param.from)]) + "_" + KEYS[p.param.key].name;
});

MessageExit& question(MainGame& G) {
    auto* box = dynamic_cast<MessageExit*>(G.lifecycle().message());
    EXPECT_NE(box, nullptr);
    return *box;
}

TEST_F(LifecycleTest, TheExitQuestionOpensWithNoFocusedAndTheKeysChooseTheAnswer) {
    MainGame& G = playing();
    key(rt::key::ESCAPE);
    MessageExit& box = question(G);
    EXPECT_EQ(box.focused(), box.noButton());
    key(rt::key::LEFT);
    EXPECT_EQ(box.focused(), box.yesButton());
    key(rt::key::RIGHT);
    EXPECT_EQ(box.focused(), box.noButton());
    key(MenuFocus::TAB);
    EXPECT_EQ(box.focused(), box.yesButton());
    EXPECT_EQ(state(), L::ASKING);
    key(rt::key::ENTER);
    EXPECT_EQ(state(), L::ENDED);
    EXPECT_EQ(sent["gameExit"], 1);
}

TEST_F(LifecycleTest, EscapeAnswersNoAndDoesNotAskAgain) {
    MainGame& G = playing();
    key(rt::key::ESCAPE);
    question(G);
    key(rt::key::LEFT);  // "Yes" focused: Escape still means "No"
    key(rt::key::ESCAPE);
    EXPECT_EQ(state(), L::PLAYING);
    EXPECT_EQ(World::mode, World::PLAY);
    EXPECT_FALSE(G.lifecycle().messageShown());
    // A second question opens on "No" again.
    key(rt::key::ESCAPE);
    EXPECT_EQ(question(G).focused(), question(G).noButton());
}

TEST_F(LifecycleTest, NoKeyTouchesTheLevelOnceTheQuestionHasGone) {
    MainGame& G = playing();
    key(rt::key::ESCAPE);
    auto held = G.lifecycle().message()->self();
    auto* box = dynamic_cast<MessageExit*>(held.get());
    key(rt::key::ENTER);  // "No"
    ASSERT_EQ(state(), L::PLAYING);
    // The closed box, fading out, answers nothing more.
    EXPECT_FALSE(box->key(rt::key::LEFT));
    EXPECT_FALSE(box->key(rt::key::ENTER));
    EXPECT_EQ(state(), L::PLAYING);
}

TEST_F(LifecycleTest, DeathFadeIgnoresThePanelsExitButton) {
    MainGame& G = playing();
    runMs(7000);  // the exit button shows 7 s into the level
    ASSERT_TRUE(panel().exitButton().visible);
    G.heroDie();
    runMs(500);
    click(525, 20);
    G.backToMain();
    EXPECT_EQ(state(), L::DYING);
    runMs(6000);
    EXPECT_EQ(sent["gameFailed"], 1);
    EXPECT_EQ(sent["gameExit"], 0);
}

}  // namespace
}  // namespace lifetest
