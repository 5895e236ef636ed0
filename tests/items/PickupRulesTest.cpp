// The level's pickup rules: coins and blue coins, the exit key and its presentation, the extra
// life, hearts and power-ups, the lamp, the door's return and the door visit.
#include <cmath>

#include "access/LevelAccess.h"
#include "data/GameData.h"
#include "game/item/Coin.h"
#include "game/item/ExitKey.h"
#include "game/item/Help.h"
#include "game/item/Note.h"
#include "game/item/PointBrush.h"
#include "items/ItemsFixture.h"

namespace itemtest {
namespace {

// Gives an empty string when no note is open, so a comparison with the expected title fails
// cleanly instead of reading through a null pointer.
std::string noteTitle(const MainGame& L) {
    const Note* n = L.lifecycle().note();
    return n ? n->title().text() : std::string();
}
// Empty without a note, like the title.
std::string noteContent(const MainGame& L) {
    const Note* n = L.lifecycle().note();
    return n ? n->content().text() : std::string();
}

// --- What each collectible does ---

struct TouchCase {
    // Used twice: as the registry's class name and as the suffix of the test's name, so it may
    // hold only letters, digits and underscores.
    const char* cls;
    // Gains, not totals: the hero starts with no coins and 15 fireballs.
    int coins, fireBalls;
    double health;  // the hero's health after the touch, from 4.5
    bool staysInWorld;  // still attached right after the touch (it leaves by its own animation)
};

class TouchEffect : public ItemsTest, public ::testing::WithParamInterface<TouchCase> {};

// Each row drops one collectible, touches it directly and compares the hero's totals a second
// later, when delayed credits have arrived too.
TEST_P(TouchEffect, GivesTheHeroItsWorthAndLeavesTheItems) {
    const TouchCase& c = GetParam();
    auto& L = start();
    // Starting below 5 makes the heart's gain visible, as it lifts 4.5 to 5, while the other kinds
    // must leave 4.5 alone.
    hero->setHealth(4.5);
    hero->setFireBalls(15);
    // The stored coin count lives outside the level, so a value left by an earlier test has to be
    // cleared.
    GameData::store("coins", 0);
    auto it = item(c.cls, 600, 300);
    it->touchHero();
    // The touch takes the item out of the list at once, even when its picture stays for a while,
    // so it cannot be collected twice.
    EXPECT_FALSE(L.itemList().holds(it.get()));
    EXPECT_EQ(it->parent() == &L, c.staysInWorld);  // a coin flies into the panel
    runMs(1000);  // a blue coin's credits arrive over 0.8 s
    EXPECT_EQ(hero->getCoins(), c.coins);
    EXPECT_EQ(GameData::retrieve("coins"), c.coins);
    EXPECT_EQ(hero->getFireBalls(), 15 + c.fireBalls);
    EXPECT_DOUBLE_EQ(hero->getHealth(), c.health);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TouchEffect,
                         ::testing::Values(TouchCase{"Coin", 1, 0, 4.5, false}, TouchCase{"BlueCoin", 5, 0, 4.5, false},
                                           TouchCase{"Heart", 0, 0, 5, true}, TouchCase{"Power", 0, 5, 4.5, true}),
                         [](const auto& p) { return std::string(p.param.cls); });

TEST_F(ItemsTest, AHeartSpinsOutOverTwoSecondsThenLeaves) {
    start();
    auto heart = item("Heart", 600, 300);
    heart->touchHero();
    // The two checks at 1000 and 2100 ms lie on either side of the two-second animation.
    runMs(1000);
    EXPECT_NE(heart->parent(), nullptr);
    EXPECT_GT(heart->alpha, 0);
    runMs(1100);
    EXPECT_EQ(heart->parent(), nullptr);
}

TEST_F(ItemsTest, APowerUpShowsItsFireballsAbove) {
    auto& L = start();
    auto p = item("Power", 600, 300);
    p->touchHero();
    const PointBrush* pop = nullptr;
    for (const auto& ch : L.children())
        if (auto* b = dynamic_cast<const PointBrush*>(ch.get())) pop = b;
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->text(), "5 fireballs");
    // The text appears 30 above the item, which was placed at 300.
    EXPECT_DOUBLE_EQ(pop->y, 270);
}

// --- The exit key ---

TEST_F(ItemsTest, ABlueCoinCrossingTheThresholdStillCreditsDuringThePresentation) {
    auto& L = start();
    // The blue coin pays its five credits one by one: two have arrived by 300 ms, three by 450 ms
    // and all five by 900 ms. A threshold of 3 therefore falls in the middle of the payment.
    L.settings().numCoinsToGetKey = 3;
    item("BlueCoin", 600, 300)->touchHero();
    runMs(300);
    EXPECT_EQ(hero->getCoins(), 2);
    EXPECT_EQ(World::mode, World::PLAY);
    runMs(150);  // the third credit presents the key
    EXPECT_EQ(hero->getCoins(), 3);
    EXPECT_EQ(World::mode, World::PAUSE);
    ASSERT_NE(L.pickups().exitKey(), nullptr);
    // The world is paused for the presentation, yet the last two credits must still arrive, or the
    // coin would be worth only 3.
    runMs(450);
    EXPECT_EQ(hero->getCoins(), 5);
    EXPECT_EQ(World::mode, World::PAUSE);  // still being shown
    EXPECT_EQ(countChildren("ExitKey"), 1);
    // While it is shown the key is a child of the level but not one of its items, so the hero
    // cannot catch it yet.
    EXPECT_FALSE(L.itemList().holds(L.pickups().exitKey().get()));
    runMs(1200);  // the turn ends 1.6 s after the presentation began: the key is thrown
    EXPECT_EQ(World::mode, World::PLAY);
    EXPECT_TRUE(L.itemList().holds(L.pickups().exitKey().get()));
    // A negative speed is upwards: the key is thrown up before it falls.
    EXPECT_LT(L.pickups().exitKey()->getVt(), 0);
}

// Under a low ceiling the key rises only as far as the rock lets it: thrown from inside the rock it
// would be pushed along it to the far end of the level.
struct KeyCeiling {
    const char* where;
    double ceilingBottom;  // 0: open sky
};
class KeyRiseTest : public ItemsTest, public ::testing::WithParamInterface<KeyCeiling> {};

TEST_P(KeyRiseTest, TheKeyIsShownAndThrownBelowTheRock) {
    const KeyCeiling& c = GetParam();
    std::vector<rt::Rect> rock;
    // A slab over the whole width of the level, from the top down to the ceiling's lower edge.
    if (c.ceilingBottom > 0) rock.push_back(rt::Rect{0, 0, 3000, c.ceilingBottom});
    auto& L = start(600, rock);
    // With a threshold of 1 the single coin below brings out the key at once.
    L.settings().numCoinsToGetKey = 1;
    item("Coin", 600, 380)->touchHero();
    ASSERT_NE(L.pickups().exitKey(), nullptr);
    runMs(1000);  // risen, still being shown
    // The key's position is its centre, so half its size is taken off to get its top edge, which
    // must not enter the rock. Under open sky it rises the full KEY_RISE above the floor.
    if (c.ceilingBottom > 0)
        EXPECT_GE(L.pickups().exitKey()->y - LevelPickups::KEY_HALF, c.ceilingBottom);
    else
        EXPECT_DOUBLE_EQ(L.pickups().exitKey()->y, FLOOR - LevelPickups::KEY_RISE);
    // 1.7 s in all, just past the 1.6 s of the presentation.
    runMs(700);  // thrown into play
    ASSERT_TRUE(L.itemList().holds(L.pickups().exitKey().get()));
    frames(10);
    // A key thrown from inside the rock would be carried far along it, so staying within 60 of its
    // start shows that it came out in free space.
    EXPECT_NEAR(L.pickups().exitKey()->x, 600, 60);
}

INSTANTIATE_TEST_SUITE_P(Ceilings, KeyRiseTest,
                         // The floor is at 400: ceilings 75 and 60 over the hero's feet.
                         ::testing::Values(KeyCeiling{"OpenSky", 0}, KeyCeiling{"Ceiling75OverTheFeet", 325},
                                           KeyCeiling{"Ceiling60OverTheFeet", 340}),
                         [](const auto& p) { return std::string(p.param.where); });

TEST_F(ItemsTest, OneKeyPerLevelWhateverComesAfterTheThreshold) {
    auto& L = start();
    L.settings().numCoinsToGetKey = 2;
    for (int i = 0; i < 2; ++i) item("Coin", 600, 300)->touchHero();
    // Holding the pointer keeps the first key alive, so the comparison at the end cannot be fooled
    // by a new key at the same address.
    auto first = L.pickups().exitKey();
    ASSERT_NE(first, nullptr);
    runMs(2000);
    // Six more coins bring the total to 8, well past the threshold of 2, and none of them may
    // present a second key.
    for (int i = 0; i < 6; ++i) item("Coin", 600 + 20 * i, 300)->touchHero();
    runMs(2000);
    EXPECT_EQ(L.pickups().exitKey(), first);
    EXPECT_EQ(countChildren("ExitKey"), 1);
}

TEST_F(ItemsTest, AKeyTouchedInItsFirstTwoSecondsStaysInPlay) {
    auto& L = start();
    auto key = item("ExitKey", 600, 300);
    // The key refuses touches for its first two seconds: at 1.9 s nothing happens, and at 2.1 s a
    // new touch is needed to catch it.
    runMs(1900);
    key->touchHero();
    EXPECT_TRUE(L.itemList().holds(key.get()));
    EXPECT_FALSE(hero->hasItem("ExitKey"));
    runMs(200);
    key->touchHero();
    EXPECT_FALSE(L.itemList().holds(key.get()));
    EXPECT_TRUE(hero->hasItem("ExitKey"));
}

// --- The extra life ---

class ExtraLife : public ItemsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExtraLife, OnceAtTheHundredAndTenthCoinWhateverTheKeyThreshold) {
    auto& L = start();
    L.settings().numCoinsToGetKey = GetParam();
    hero->setLives(3);
    // This coin is never put into the world. Calling countCoin directly lets one object stand for
    // all 140 coins.
    Coin coin(&L);
    for (int i = 0; i < 109; ++i) L.pickups().countCoin(coin, 500);
    EXPECT_EQ(hero->getLives(), 3);
    L.pickups().countCoin(coin, 500);
    EXPECT_EQ(hero->getLives(), 4);
    EXPECT_TRUE(L.pickups().extraLiveFound());
    // Coins 111 to 140 must not give another life.
    for (int i = 0; i < 30; ++i) L.pickups().countCoin(coin, 500);
    EXPECT_EQ(hero->getLives(), 4);
    // No frames run in this test, so no pop-up has had time to leave and a second one would still
    // be found here.
    int pops = 0;
    for (const auto& ch : L.children())
        if (auto* b = dynamic_cast<const PointBrush*>(ch.get()); b && b->text() == "Extra Live") ++pops;
    EXPECT_EQ(pops, 1);
}

// With 2, 50 and 100 the key comes out before the 110th coin; 200 is not reached by the 140 coins
// counted.
INSTANTIATE_TEST_SUITE_P(Thresholds, ExtraLife, ::testing::Values(2, 50, 100, 200));

// --- Both mission items ---

class SecondMissionItem : public ItemsTest, public ::testing::WithParamInterface<bool> {};

// Runs in both orders: the first catch alone must change nothing, and the second must bring one
// more enemy and the door.
TEST_P(SecondMissionItem, RegeneratesTheEnemiesAndBringsTheDoorBack) {
    const bool keyFirst = GetParam();
    // The level is built step by step instead of with start(), because the enemy table and the
    // return point have to be in the settings before attach() sets the world going.
    auto& L = make(3000, 700, {rt::Rect{0, FLOOR, 3000, 300}});
    L.settings().enemyPos = {{"TestGoblin", 2000, 300, {}}};
    L.settings().doorReturn = {500, 100};
    attach();
    auto h = std::make_shared<TestHero>(&L);
    LevelAccess::hero(L) = h;
    hero = h.get();
    L.addChild(h);
    doorSettled();
    runMs(2500);  // the door has hidden itself after the hero came out
    // The door must be hidden by now, or its being visible later would not prove that it came
    // back.
    ASSERT_FALSE(L.door()->visible);
    putHero(300, FLOOR);
    const auto enemies = L.enemyList().size();
    // Out of the hero's way: each is caught when the test says so.
    auto first = item(keyFirst ? "ExitKey" : "Lamp", 450, 300);
    // Longer than the two seconds in which a key refuses to be caught. The lamp waits as long, so
    // both orders keep the same timing.
    runMs(2100);
    first->touchHero();
    // Past the 500 ms at which the step would run, so an unwanted reaction to the first item would
    // show.
    runMs(600);
    EXPECT_EQ(L.enemyList().size(), enemies);
    EXPECT_FALSE(L.door()->visible);
    auto second = item(keyFirst ? "Lamp" : "ExitKey", 450, 300);
    runMs(2100);
    second->touchHero();
    runMs(400);
    EXPECT_FALSE(L.door()->visible);  // the step runs 500 ms after the catch
    runMs(200);
    // The enemy table has a single row, so regenerating it adds exactly one.
    EXPECT_EQ(L.enemyList().size(), enemies + 1);
    EXPECT_TRUE(L.door()->visible);
    EXPECT_EQ(L.door()->x, 500);
    runMs(1000);
    EXPECT_GT(L.door()->y, 100);  // it drops from the return point
}

INSTANTIATE_TEST_SUITE_P(Order, SecondMissionItem, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "KeyFirst" : "LampFirst"; });

// --- The door visit ---

struct DoorCase {
    bool key, lamp;
    bool completed;
};

class DoorVisit : public ItemsTest, public ::testing::WithParamInterface<DoorCase> {};

// The items are handed straight to the hero, so the door's decision is tested apart from how they
// are caught.
TEST_P(DoorVisit, BothItemsCompleteTheLevelInTheFrameOfTheTouch) {
    const DoorCase& c = GetParam();
    auto& L = start();
    doorSettled();
    if (c.key) hero->addItem("ExitKey");
    if (c.lamp) hero->addItem("Lamp");
    // A door that has been touched becomes ready again only after a frame with the hero away from
    // it. 200 to the side is far enough.
    putHero(L.door()->x + 200, L.door()->y);
    frames(1);  // out of the door: it is ready again
    ASSERT_TRUE(L.door()->isReady());
    putHero(L.door()->x, L.door()->y);
    frames(1);
    EXPECT_EQ(L.completed(), c.completed);
    EXPECT_EQ(L.running(), !c.completed);
}

INSTANTIATE_TEST_SUITE_P(Items, DoorVisit,
                         ::testing::Values(DoorCase{true, true, true}, DoorCase{true, false, false},
                                           DoorCase{false, true, false}, DoorCase{false, false, false}));

struct DoorNoteCase {
    bool key, lamp;
    const char* contains;
};

class FirstLevelDoorNote : public ItemsTest, public ::testing::WithParamInterface<DoorNoteCase> {};

TEST_P(FirstLevelDoorNote, ShownOncePerVisit) {
    const DoorNoteCase& c = GetParam();
    auto& L = start();
    L.settings().firstLevel = true;
    // This number appears in the note's text, where the cases look for it.
    L.settings().numCoinsToGetKey = 50;
    doorSettled();
    if (c.key) hero->addItem("ExitKey");
    if (c.lamp) hero->addItem("Lamp");
    // One visit is a frame away from the door, which makes it ready again, followed by a frame
    // standing in it.
    auto visit = [&] {
        putHero(L.door()->x + 200, L.door()->y);
        frames(1);
        putHero(L.door()->x, L.door()->y);
        frames(1);
    };
    visit();
    ASSERT_NE(L.lifecycle().note(), nullptr);
    EXPECT_EQ(World::mode, World::HELP);
    EXPECT_EQ(noteTitle(L), "The Exit Door");
    EXPECT_NE(noteContent(L).find(c.contains), std::string::npos) << noteContent(L);
    L.lifecycle().removeHelp();
    EXPECT_EQ(World::mode, World::PLAY);
    // Closing the note does not make the door ready while the hero stays in it, otherwise the note
    // would reopen every frame.
    frames(10);  // still standing in the door
    EXPECT_EQ(L.lifecycle().note(), nullptr);
    visit();
    EXPECT_NE(L.lifecycle().note(), nullptr);
}

// Without the key the note asks for coins whether or not the lamp was found. Only a hero who has
// the key is told about the lamp.
INSTANTIATE_TEST_SUITE_P(Items, FirstLevelDoorNote,
                         ::testing::Values(DoorNoteCase{false, false, "at least 50 coins"},
                                           DoorNoteCase{false, true, "at least 50 coins"},
                                           DoorNoteCase{true, false, "Magic Lamp"}));

TEST_F(ItemsTest, OtherLevelsShowNoDoorNote) {
    auto& L = start();
    doorSettled();
    putHero(L.door()->x + 200, L.door()->y);
    frames(1);
    putHero(L.door()->x, L.door()->y);
    frames(1);
    EXPECT_EQ(L.lifecycle().note(), nullptr);
    // The visit is used up even though nothing was shown.
    EXPECT_FALSE(L.door()->isReady());
}

TEST_F(ItemsTest, AHelpSignShowsItsNoteOnceAndStaysInvisible) {
    auto& L = start();
    auto sign = item("HelpScore", 600, 300);
    sign->touchHero();
    EXPECT_EQ(noteTitle(L), "Maximize your score");
    EXPECT_EQ(World::mode, World::HELP);
    L.lifecycle().removeHelp();
    EXPECT_FALSE(sign->visible);
    // The used sign stays in the list, unlike a collectible, so it can be touched again. The
    // second touch must neither open a note nor change the mode.
    EXPECT_TRUE(L.itemList().holds(sign.get()));
    sign->touchHero();
    EXPECT_EQ(L.lifecycle().note(), nullptr);
    EXPECT_EQ(World::mode, World::PLAY);
}

TEST_F(ItemsTest, TheFirstLevelTellsWhatIsMissingAfterACatch) {
    auto& L = start();
    L.settings().firstLevel = true;
    item("Lamp", 600, 300)->touchHero();
    // The note comes with the step 500 ms after the catch, so the test waits a little longer. Its
    // title names the item caught and its content the one still missing.
    runMs(600);
    EXPECT_EQ(noteTitle(L), "You've got the lamp");
    EXPECT_EQ(noteContent(L), "Good, now get the exit key");
}

TEST_F(ItemsTest, PointsFloatUpAndCountInTheScore) {
    auto& L = start();
    // The score is stored outside the level, so it is cleared first; then 50 + 10 must give 60.
    GameData::store("score", 0);
    L.addPoint(50, 700, 200);
    L.addPoint(10, 700, 200);
    EXPECT_EQ(GameData::retrieve("score"), 60);
    // Held here, so that it can still be asked once it has taken itself away.
    std::shared_ptr<const PointBrush> pop;
    // Both pop-ups are children of the level. The loop keeps the last match, which is the one
    // added second, showing 10.
    for (const auto& ch : L.children())
        if (auto b = std::dynamic_pointer_cast<const PointBrush>(ch)) pop = b;
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->text(), "10");
    runMs(700);
    EXPECT_NEAR(pop->alpha, 1, 0.05);
    // It rises 30 per second, so after 0.7 s it is 21 higher, at 179, and still opaque. By 1.05 s
    // it has removed itself.
    EXPECT_NEAR(pop->y, 200 - 30 * 0.7, 1);
    runMs(350);
    EXPECT_EQ(pop->parent(), nullptr);
}

}  // namespace
}  // namespace itemtest
